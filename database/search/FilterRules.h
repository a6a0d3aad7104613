// The rule families that are not tied to one record kind: ranges over a
// property, texts, booleans, coded lists and referenced records.
#pragma once

#include <cstdint>
#include <vector>
#include <wx/string.h>

#include "database/search/Filter.h"

class BaseDatabaseTable;
class Club;

// Passes values in [minimum, maximum]; inactive at its limits.
class MinMaxFilterRule : public FilterRule
{
public:
    MinMaxFilterRule(int32_t lowerLimit, int32_t upperLimit, bool hidden = false);

    void Reset() override;
    int EditorKind() const override { return kFilterEditorRange; }
    bool IsActive() const override;

    int32_t GetLowerLimit() const { return m_lowerLimit; }
    int32_t GetUpperLimit() const { return m_upperLimit; }
    int32_t GetMinimum() const { return m_minimum; }
    int32_t GetMaximum() const { return m_maximum; }
    void SetMinimum(int32_t value) { m_minimum = value; }
    void SetMaximum(int32_t value) { m_maximum = value; }

protected:
    bool InRange(int64_t value) const { return m_minimum <= value && value <= m_maximum; }

private:
    int32_t m_lowerLimit;
    int32_t m_upperLimit;
    int32_t m_minimum;
    int32_t m_maximum;
};

class PropertyFilterRule : public MinMaxFilterRule
{
public:
    PropertyFilterRule(uint32_t tag, const wxString& name, int32_t lowerLimit, int32_t upperLimit, bool hidden = false);

    bool Matches(const DatabaseRecord* record) override;
    FilterRule* Clone() const override { return new PropertyFilterRule(*this); }
    bool GetName(wxString& name) const override;

private:
    uint32_t m_tag;
    wxString m_name;
};

// Active while its text is not empty.
class StringFilterRule : public FilterRule
{
public:
    explicit StringFilterRule(const wxString& text = wxString(), bool hidden = false);

    void Reset() override { m_text.clear(); }
    int EditorKind() const override { return kFilterEditorText; }
    bool IsActive() const override { return !m_text.empty(); }
    virtual void SetText(const wxString& text) { m_text = text; }
    const wxString& GetText() const { return m_text; }

private:
    wxString m_text;
};

// Case- and accent-insensitive substring test on the record's names.
class NameRule : public StringFilterRule
{
public:
    explicit NameRule(const wxString& text = wxString(), bool hidden = false);

    bool Matches(const DatabaseRecord* record) override;
    FilterRule* Clone() const override { return new NameRule(*this); }
    bool GetName(wxString& name) const override;
    void SetText(const wxString& text) override;

private:
    wxString m_folded;
};

// Active exactly when its value is true; then asks for true.
class BooleanFilterRule : public FilterRule
{
public:
    explicit BooleanFilterRule(bool hidden = false) : FilterRule(hidden) {}

    void Reset() override { m_value = false; }
    int EditorKind() const override { return kFilterEditorBoolean; }
    bool IsActive() const override { return m_value; }
    bool GetValue() const { return m_value; }
    void SetValue(bool value) { m_value = value; }

private:
    bool m_value = false;
};

class BooleanPropertyFilterRule : public BooleanFilterRule
{
public:
    BooleanPropertyFilterRule(uint32_t tag, const wxString& name, bool hidden = false);

    bool Matches(const DatabaseRecord* record) override;
    FilterRule* Clone() const override { return new BooleanPropertyFilterRule(*this); }
    bool GetName(wxString& name) const override;

private:
    uint32_t m_tag;
    wxString m_name;
};

// A code chosen from a list whose first item is the neutral "Any".
class ListFilterRule : public FilterRule
{
public:
    explicit ListFilterRule(int32_t anyValue, bool hidden = false);

    void Reset() override { m_value = m_anyValue; }
    int EditorKind() const override { return kFilterEditorList; }
    bool IsActive() const override { return m_value != m_anyValue; }

    // The label is translated here.
    void AddItem(int code, const wxString& label);
    // An item whose label is translated already.
    void AddNamedItem(int code, const wxString& label);
    size_t GetItemCount() const { return m_codes.size(); }
    // -1 when out of range.
    int GetItemCode(int index) const;
    // The empty text when out of range.
    wxString GetItemLabel(int index) const;
    int32_t GetValue() const { return m_value; }
    void SetValue(int32_t code) { m_value = code; }
    int32_t GetAnyValue() const { return m_anyValue; }

private:
    std::vector<int> m_codes;
    std::vector<wxString> m_labels;
    int32_t m_value;
    int32_t m_anyValue;
};

// A record chosen from a table; the table and record are not owned.
class DBRecordFilterRule : public FilterRule
{
public:
    explicit DBRecordFilterRule(BaseDatabaseTable* table, bool hidden = false) : FilterRule(hidden), m_table(table) {}

    void Reset() override { m_record = nullptr; }
    int EditorKind() const override { return kFilterEditorRecord; }
    bool IsActive() const override { return m_record != nullptr; }
    bool GetName(wxString& name) const override;

    BaseDatabaseTable* GetTable() const { return m_table; }
    DatabaseRecord* GetRecord() const { return m_record; }
    void SetRecord(DatabaseRecord* record) { m_record = record; }

private:
    BaseDatabaseTable* m_table;
    DatabaseRecord* m_record = nullptr;
};

class DBRecordPropertyFilterRule : public DBRecordFilterRule
{
public:
    DBRecordPropertyFilterRule(uint32_t tag, const wxString& name, BaseDatabaseTable* table, bool hidden = false);

    bool Matches(const DatabaseRecord* record) override;
    FilterRule* Clone() const override { return new DBRecordPropertyFilterRule(*this); }
    bool GetName(wxString& name) const override;

private:
    uint32_t m_tag;
    wxString m_name;
};

// Persons whose club team belongs to the chosen club.
class PersonClubRule : public DBRecordFilterRule
{
public:
    explicit PersonClubRule(Club* club = nullptr, bool hidden = false);

    bool Matches(const DatabaseRecord* record) override;
    FilterRule* Clone() const override { return new PersonClubRule(*this); }
    bool GetName(wxString& name) const override;
};

// Passes records of one subtype; always active.
class TeamTypeRule : public FilterRule
{
public:
    explicit TeamTypeRule(uint8_t subtype, bool hidden = false) : FilterRule(hidden), m_subtype(subtype) {}

    bool Matches(const DatabaseRecord* record) override;
    FilterRule* Clone() const override { return new TeamTypeRule(*this); }

private:
    uint8_t m_subtype;
};

// Persons whose type has every bit of the chosen type.
class PersonTypeRule : public ListFilterRule
{
public:
    explicit PersonTypeRule(int32_t personType = 0, bool hidden = false);

    bool Matches(const DatabaseRecord* record) override;
    FilterRule* Clone() const override { return new PersonTypeRule(*this); }
    bool GetName(wxString& name) const override;
};
