// A filter is a record kind and an owned list of rules; a record passes when
// every active rule matches it.
#pragma once

#include <cstdint>
#include <vector>
#include <wx/string.h>

class DatabaseRecord;

// Editing control kinds of a rule.
enum FilterEditorKind
{
    kFilterEditorNone = 0,
    kFilterEditorRange = 1,
    kFilterEditorText = 2,
    kFilterEditorRecord = 3,
    kFilterEditorBoolean = 4,
    kFilterEditorList = 5,
};

class FilterRule
{
public:
    explicit FilterRule(bool hidden = false) : m_hidden(hidden) {}
    virtual ~FilterRule() = default;

    bool IsHidden() const { return m_hidden; }

    virtual bool Matches(const DatabaseRecord* record) = 0;
    virtual FilterRule* Clone() const = 0;
    virtual void Reset() {}
    virtual int EditorKind() const { return kFilterEditorNone; }
    virtual bool IsActive() const { return true; }
    virtual bool GetName(wxString& name) const;

protected:
    FilterRule(const FilterRule&) = default;
    FilterRule& operator=(const FilterRule&) = default;

private:
    bool m_hidden;
};

class Filter
{
public:
    explicit Filter(uint32_t recordKind = 0) : m_recordKind(recordKind) {}
    Filter(const Filter& other);
    Filter& operator=(const Filter& other);
    virtual ~Filter();

    // A filter of kind 0 with one rule (none when null).
    static Filter FilterWithRule(FilterRule* rule);

    uint32_t GetRecordKind() const { return m_recordKind; }
    void AddRule(FilterRule* rule);
    size_t GetRuleCount() const { return m_rules.size(); }
    FilterRule* GetRule(int index) const;
    bool Matches(const DatabaseRecord* record) const;
    void Assign(const Filter& other);

private:
    void DeleteRules();

    uint32_t m_recordKind;
    std::vector<FilterRule*> m_rules;
};
