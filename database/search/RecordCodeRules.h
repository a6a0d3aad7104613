// List rules that compare one coded byte of one record class.
#pragma once

#include "database/search/FilterRules.h"

class Injury;
class MediaSource;
class Stadium;

// Passes records of class R whose field equals the chosen code; records of
// any other class fail.
template <class R>
class RecordCodeRule : public ListFilterRule
{
public:
    using Field = int32_t (*)(const R&);

    bool Matches(const DatabaseRecord* record) override
    {
        const R* typed = dynamic_cast<const R*>(record);
        return typed && m_field(*typed) == GetValue();
    }
    bool GetName(wxString& name) const override
    {
        name = m_name;
        return true;
    }

protected:
    RecordCodeRule(const wxString& name, Field field, int32_t anyValue, bool hidden)
        : ListFilterRule(anyValue, hidden), m_name(name), m_field(field) {}

private:
    wxString m_name;
    Field m_field;
};

#define GS_CODE_RULE(Class, Record) \
    class Class : public RecordCodeRule<Record> \
    { \
    public: \
        explicit Class(bool hidden = false); \
        FilterRule* Clone() const override { return new Class(*this); } \
    };

GS_CODE_RULE(InjuryCategoryFilterRule, Injury)
GS_CODE_RULE(InjuryCauseFilterRule, Injury)
GS_CODE_RULE(InjurySeriousnessFilterRule, Injury)
GS_CODE_RULE(InjuryAgeRuleFilterRule, Injury)
GS_CODE_RULE(InjuryCommonSeasonFilterRule, Injury)
GS_CODE_RULE(MediaSourceTypeFilterRule, MediaSource)
GS_CODE_RULE(MediaSourcePeriodFilterRule, MediaSource)
GS_CODE_RULE(MediaSourceScopeFilterRule, MediaSource)
GS_CODE_RULE(StadiumPitchTypeFilterRule, Stadium)
GS_CODE_RULE(StadiumStateFilterRule, Stadium)
#undef GS_CODE_RULE

// A stadium's national-team usage (selector 0) or national U21 usage.
class StadiumUsedByNationalTeamFilterRule : public RecordCodeRule<Stadium>
{
public:
    StadiumUsedByNationalTeamFilterRule(uint8_t usage, const wxString& name, bool hidden = false);
    FilterRule* Clone() const override { return new StadiumUsedByNationalTeamFilterRule(*this); }
};
