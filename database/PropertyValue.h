// Property tags and the values that records give for them, used by lists,
// filters and the sorting of search results.
#pragma once

#include <cstddef>
#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include <wx/string.h>

#include "database/StringClient.h"

class DatabaseRecord;
class PropertyValue;

// Four characters, the first in the most significant byte; shorter texts are
// padded with spaces: PropertyTag("name") == 0x6E616D65.
template <size_t N>
constexpr uint32_t PropertyTag(const char (&text)[N])
{
    static_assert(N >= 2 && N <= 5, "a property tag has one to four characters");
    uint32_t tag = 0;
    for (size_t i = 0; i < 4; ++i)
        tag = (tag << 8) | (i + 1 < N ? static_cast<unsigned char>(text[i]) : 0x20u);
    return tag;
}

// The same packing from a text: the low byte of each of the first four
// characters; the empty text gives 0.
uint32_t StringToPropertyTag(const wxString& text);

// The record that relative properties are read against; null when none.
DatabaseRecord* GetPropertyContextRecord();
void SetPropertyContextRecord(DatabaseRecord* record);

// Answers properties by tag, and (when it has one) a name.
class Propertied : public StringClient
{
public:
    virtual bool GetProperty(uint32_t tag, PropertyValue& value) = 0;
    // No name unless the class gives one.
    bool GetName(wxString&) override { return false; }
};

class PropertyValue
{
public:
    enum Kind : int32_t
    {
        kNone = 0,
        kInteger = 1,
        kString = 2,
        kRecord = 3,
        kBoolean = 4,
    };

    PropertyValue() = default;

    int32_t GetKind() const { return m_kind; }

    // Each setter stores its field and the kind; the other fields stay.
    void SetInt(int32_t value);
    // An unsigned 32-bit field: an integer that shows and sorts unsigned.
    void SetUnsigned(uint32_t value);
    PropertyValue& SetString(const wxString& value);
    void SetRecord(StringClient* record);
    void SetBool(bool value);

    // The string of a string value, else the empty text.
    const wxString& GetString() const;
    // The record of a record value, else null.
    StringClient* GetRecord() const;

    // The conversions also store their result in the field of their type.
    // An unsigned value above the signed range gives INT32_MAX.
    int32_t GetInt();
    // The integer of an integer value, unsigned ones whole; else GetInt().
    int64_t GetWideInt();
    bool GetBool();
    const wxString& GetText();

    // Sort order of search results: -1, 0 or 1, a strict weak ordering.
    int Compare(const PropertyValue& other) const;

private:
    friend class PropertySortKey;

    int32_t m_kind = kNone;
    int32_t m_int = -1;
    // The integer as set; an unsigned one may pass the range of m_int.
    int64_t m_wide = -1;
    wxString m_string;
    StringClient* m_record = nullptr;
    bool m_bool = false;
};

// A value's place in the sort order, worked out once (texts folded, record
// names looked up): Compare of two keys answers as PropertyValue::Compare of
// their values, so a sort decorates each record once.
class PropertySortKey
{
public:
    PropertySortKey() = default;
    explicit PropertySortKey(const PropertyValue& value) { Assign(value); }

    void Assign(const PropertyValue& value);
    // -1, 0 or 1; a strict weak ordering.
    int Compare(const PropertySortKey& other) const;
    // The first units of the text that decides first, packed four to a
    // word (zero past its end): keys whose heads differ compare as their
    // heads do; equal heads decide nothing.
    using Head = std::array<uint64_t, 3>;
    Head GetHead() const;

private:
    int32_t m_kind = PropertyValue::kNone;
    int64_t m_int = 0;
    bool m_bool = false;
    // The folded text of a string, the folded name of a record.
    std::u16string m_text;
};

// The rows of a property list; the items are not owned.
class PropertiedArray
{
public:
    // Null when the index is out of range.
    Propertied* GetAt(int32_t index) const;
    int32_t GetCount() const { return static_cast<int32_t>(m_items.size()); }

    void Add(Propertied* item) { m_items.push_back(item); }
    void Append(Propertied* item) { m_items.push_back(item); }
    void Append(const PropertiedArray& other);
    void Assign(const PropertiedArray& other);
    void Clear() { m_items.clear(); }

    // The same items in the same order.
    bool operator==(const PropertiedArray& other) const { return m_items == other.m_items; }

private:
    std::vector<Propertied*> m_items;
};
