/*
 * Owns a list of heap-allocated rules: AddRule takes ownership, copying and assignment deep-clone
 * through Clone, and the destructor deletes them. Matches requires every active rule to pass.
 */
#include "database/search/Filter.h"

bool FilterRule::GetName(wxString&) const
{
    return false;
}

Filter::Filter(const Filter& other) : m_recordKind(0)
{
    Assign(other);
}

Filter& Filter::operator=(const Filter& other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

Filter::~Filter()
{
    DeleteRules();
}

Filter Filter::FilterWithRule(FilterRule* rule)
{
    Filter filter(0);
    if (rule)
        filter.AddRule(rule);
    return filter;
}

void Filter::AddRule(FilterRule* rule)
{
    m_rules.push_back(rule);
}

FilterRule* Filter::GetRule(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_rules.size())
        return nullptr;
    return m_rules[index];
}

bool Filter::Matches(const DatabaseRecord* record) const
{
    for (FilterRule* rule : m_rules)
    {
        // Null and inactive rules are skipped, so a filter with no active rule passes every
        // record, a null one included.
        if (!rule || !rule->IsActive())
            continue;
        if (!rule->Matches(record))
            return false;
    }
    return true;
}

void Filter::Assign(const Filter& other)
{
    if (this == &other)
        return;
    DeleteRules();
    for (FilterRule* rule : other.m_rules)
        if (rule)
            m_rules.push_back(rule->Clone());
    m_recordKind = other.m_recordKind;
}

void Filter::DeleteRules()
{
    for (FilterRule* rule : m_rules)
        delete rule;
    m_rules.clear();
}
