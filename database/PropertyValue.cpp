/*
 * Implements property tags, the values records give for them, those values' conversions and sort
 * keys, and the unowned list of propertied rows. A PropertyValue keeps one field per kind plus a
 * kind marker; each getter for another type converts from the current kind and stores the result
 * in its own field. Compare builds a PropertySortKey for each side, so texts are folded and record
 * names looked up once per key, and two keys then compare without touching the values.
 */
#include "database/PropertyValue.h"

#include <wx/intl.h>

#include "database/FileHelpers.h"

namespace
{

// One process-wide record with no locking, read and written only through the two functions below.
DatabaseRecord* g_propertyContextRecord = nullptr;

template <typename T>
int Sign(T a, T b)
{
    // Needs only operator<, so it also orders bools: Sign(false, true) gives -1.
    return a < b ? -1 : (b < a ? 1 : 0);
}

wxString RecordName(StringClient* record)
{
    wxString name;
    // A failed GetName clears the text, so an unnamed record shows and sorts as the empty text; a
    // null record also gives the empty text.
    if (record && !record->GetName(name))
        name.clear();
    return name;
}

// Order of kinds whose texts tie: integer, string, record, boolean, none.
int KindRank(int32_t kind)
{
    // kNone is 0 and would rank first; mapping it to 5 puts it after boolean (4), so none versus
    // boolean gives 1.
    return kind == PropertyValue::kNone ? 5 : kind;
}

} // namespace

uint32_t StringToPropertyTag(const wxString& text)
{
    if (text.empty())
        return 0;
    uint32_t tag = 0;
    for (size_t i = 0; i < 4; ++i)
    {
        // Each character keeps only its low byte, and missing ones pad with spaces: "ab" gives
        // 0x61, 0x62, 0x20, 0x20, so 0x61622020.
        const uint32_t byte = i < text.length() ? (static_cast<uint32_t>(text[i].GetValue()) & 0xFF) : 0x20;
        tag = (tag << 8) | byte;
    }
    return tag;
}

DatabaseRecord* GetPropertyContextRecord()
{
    return g_propertyContextRecord;
}

void SetPropertyContextRecord(DatabaseRecord* record)
{
    g_propertyContextRecord = record;
}

void PropertyValue::SetInt(int32_t value)
{
    m_int = value;
    m_wide = value;
    m_kind = kInteger;
}

void PropertyValue::SetUnsigned(uint32_t value)
{
    m_wide = value;
    // m_wide keeps the whole value while m_int is clamped: 0x80000000 leaves m_wide at 2147483648
    // and m_int at INT32_MAX.
    m_int = value > uint32_t(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(value);
    m_kind = kInteger;
}

PropertyValue& PropertyValue::SetString(const wxString& value)
{
    m_string = value;
    m_kind = kString;
    return *this;
}

void PropertyValue::SetRecord(StringClient* record)
{
    m_record = record;
    m_kind = kRecord;
}

void PropertyValue::SetBool(bool value)
{
    m_bool = value;
    m_kind = kBoolean;
}

const wxString& PropertyValue::GetString() const
{
    static const wxString empty;
    return m_kind == kString ? m_string : empty;
}

StringClient* PropertyValue::GetRecord() const
{
    return m_kind == kRecord ? m_record : nullptr;
}

int32_t PropertyValue::GetInt()
{
    switch (m_kind)
    {
    case kInteger:
        break;
    case kString:
    {
        long long parsed = 0;
        // A text that is not a whole base-10 number, or lies outside the int32 range, gives -1:
        // "12" gives 12, "3000000000" gives -1.
        m_int = (m_string.ToLongLong(&parsed, 10) && parsed >= INT32_MIN && parsed <= INT32_MAX)
                    ? static_cast<int32_t>(parsed)
                    : -1;
        break;
    }
    case kBoolean:
        m_int = m_bool ? 1 : 0;
        break;
    default:
        m_int = -1;
        break;
    }
    // An integer keeps its own m_wide, so an unsigned value above INT32_MAX is not cut down to the
    // clamped m_int.
    if (m_kind != kInteger)
        m_wide = m_int;
    return m_int;
}

int64_t PropertyValue::GetWideInt()
{
    return m_kind == kInteger ? m_wide : GetInt();
}

bool PropertyValue::GetBool()
{
    switch (m_kind)
    {
    case kBoolean:
        break;
    case kInteger:
        m_bool = m_int != 0;
        break;
    case kRecord:
        m_bool = m_record != nullptr;
        break;
    default:
        m_bool = false;
        break;
    }
    return m_bool;
}

const wxString& PropertyValue::GetText()
{
    switch (m_kind)
    {
    case kString:
        break;
    case kInteger:
        // Prints m_wide, so an unsigned value shows whole rather than as INT32_MAX.
        m_string.Printf("%lld", static_cast<long long>(m_wide));
        break;
    case kRecord:
        if (m_record)
            m_string = RecordName(m_record);
        else
            m_string = _("<None>");
        break;
    case kBoolean:
        m_string = m_bool ? _("Yes") : _("No");
        break;
    default:
        m_string.clear();
        break;
    }
    return m_string;
}

int PropertyValue::Compare(const PropertyValue& other) const
{
    return PropertySortKey(*this).Compare(PropertySortKey(other));
}

void PropertySortKey::Assign(const PropertyValue& value)
{
    m_kind = value.GetKind();
    m_int = 0;
    m_bool = false;
    m_text.clear();
    switch (m_kind)
    {
    case PropertyValue::kInteger:
        // Integers sort by m_wide, so unsigned values above the signed range still order by their
        // true size.
        m_int = value.m_wide;
        break;
    case PropertyValue::kBoolean:
        m_bool = value.m_bool;
        break;
    case PropertyValue::kString:
        FoldedSortKey(value.GetString(), m_text);
        break;
    case PropertyValue::kRecord:
        FoldedSortKey(RecordName(value.GetRecord()), m_text);
        break;
    default:
        break;
    }
}

PropertySortKey::Head PropertySortKey::GetHead() const
{
    Head head{};
    if (m_kind != PropertyValue::kString)
        return head;
    // Packs up to 12 16-bit units, four per word, the first unit in the high bits: "ab" sets word
    // 0 to 'a' shifted by 48 OR 'b' shifted by 32. Keys of other kinds keep an all-zero head,
    // matching their empty deciding text.
    for (size_t i = 0; i < 4 * head.size() && i < m_text.size(); ++i)
        head[i / 4] |= static_cast<uint64_t>(m_text[i]) << (16 * (3 - i % 4));
    return head;
}

// The folded text of a string decides first, a value of another kind
// counting as the empty text; then the kind (integer, string, record,
// boolean, none); then within the kind: integers by value, records by folded
// name, false before true. The order of (text, kind, value) triples, so a
// strict weak ordering.
int PropertySortKey::Compare(const PropertySortKey& other) const
{
    static const std::u16string empty;
    // A value of any other kind counts as the empty text, so integer 5 against string "a" gives -1
    // before kinds are looked at.
    const std::u16string& text = m_kind == PropertyValue::kString ? m_text : empty;
    const std::u16string& otherText = other.m_kind == PropertyValue::kString ? other.m_text : empty;
    if (const int result = text.compare(otherText))
        return result < 0 ? -1 : 1;
    if (m_kind != other.m_kind)
        return Sign(KindRank(m_kind), KindRank(other.m_kind));
    switch (m_kind)
    {
    case PropertyValue::kInteger:
        return Sign(m_int, other.m_int);
    case PropertyValue::kRecord:
    {
        // For records m_text holds the folded name, so equal texts fall through to here.
        const int result = m_text.compare(other.m_text);
        return result < 0 ? -1 : (result > 0 ? 1 : 0);
    }
    case PropertyValue::kBoolean:
        return Sign(m_bool, other.m_bool);
    default:
        return 0;
    }
}

Propertied* PropertiedArray::GetAt(int32_t index) const
{
    // A negative index or one at or past the count gives null.
    if (index < 0 || static_cast<size_t>(index) >= m_items.size())
        return nullptr;
    return m_items[static_cast<size_t>(index)];
}

void PropertiedArray::Append(const PropertiedArray& other)
{
    if (&other == this)
    {
        // Inserting a vector's own range into itself is not allowed, so the items are copied
        // first; appending [A, B] to itself gives [A, B, A, B].
        const std::vector<Propertied*> copy = m_items;
        m_items.insert(m_items.end(), copy.begin(), copy.end());
        return;
    }
    m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
}

void PropertiedArray::Assign(const PropertiedArray& other)
{
    if (&other != this)
        m_items = other.m_items;
}
