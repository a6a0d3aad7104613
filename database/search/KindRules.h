// Rules that read one field of one record class, or of a record reached from
// it, that no property tag exposes.
#pragma once

#include <utility>

#include "database/search/FilterRules.h"

class ActualPerson;
class Club;
class Injury;
class MediaSource;
class Nation;
class Stadium;
class Team;

// The record of class R that a record stands for, null when none. Persons,
// injuries, media sources and stadiums stand for themselves; a nation's team
// stands for its nation. A club side is a club or a team's club; a team side
// is a team or a club's first team.
const ActualPerson* RecordSide(const DatabaseRecord* record, const ActualPerson*);
const Injury* RecordSide(const DatabaseRecord* record, const Injury*);
const MediaSource* RecordSide(const DatabaseRecord* record, const MediaSource*);
const Stadium* RecordSide(const DatabaseRecord* record, const Stadium*);
const Nation* RecordSide(const DatabaseRecord* record, const Nation*);
const Club* RecordSide(const DatabaseRecord* record, const Club*);
const Team* RecordSide(const DatabaseRecord* record, const Team*);

// Whether a field's value is the rule's setting.
inline bool IsSetting(const ListFilterRule& rule, int32_t value)
{
    return value == rule.GetValue();
}
inline bool IsSetting(const BooleanFilterRule& rule, bool value)
{
    return value == rule.GetValue();
}
inline bool IsSetting(const DBRecordFilterRule& rule, const DatabaseRecord* value)
{
    return value == rule.GetRecord();
}

// A rule of the family Base that passes a record whose R side has the field
// at the rule's setting; records without an R side fail.
template <class R, class Base, class Value>
class KindRule : public Base
{
public:
    using Field = Value (*)(const R&);

    bool Matches(const DatabaseRecord* record) override
    {
        const R* side = RecordSide(record, static_cast<const R*>(nullptr));
        return side && IsSetting(*this, m_field(*side));
    }
    bool GetName(wxString& name) const override
    {
        name = m_name;
        return true;
    }

protected:
    template <class... BaseArgs>
    KindRule(const wxString& name, Field field, BaseArgs&&... baseArgs)
        : Base(std::forward<BaseArgs>(baseArgs)...), m_name(name), m_field(field)
    {
    }

    const R* SideOf(const DatabaseRecord* record) const { return RecordSide(record, static_cast<const R*>(nullptr)); }
    Value FieldOf(const R& side) const { return m_field(side); }

private:
    wxString m_name;
    Field m_field;
};

// A coded byte chosen from a list (any value, hidden).
template <class R>
using RecordCodeRule = KindRule<R, ListFilterRule, int32_t>;
// A yes-or-no answer of the record (hidden).
template <class R>
using RecordFlagRule = KindRule<R, BooleanFilterRule, bool>;
// A record reached from the record (table, hidden).
template <class R>
using RecordLinkRule = KindRule<R, DBRecordFilterRule, const DatabaseRecord*>;

#define GS_KIND_RULE(Class, Base) \
    class Class : public Base \
    { \
    public: \
        explicit Class(bool hidden = false); \
        FilterRule* Clone() const override { return new Class(*this); } \
    };

GS_KIND_RULE(InjuryCategoryFilterRule, RecordCodeRule<Injury>)
GS_KIND_RULE(InjuryCauseFilterRule, RecordCodeRule<Injury>)
GS_KIND_RULE(InjurySeriousnessFilterRule, RecordCodeRule<Injury>)
GS_KIND_RULE(InjuryAgeRuleFilterRule, RecordCodeRule<Injury>)
GS_KIND_RULE(InjuryCommonSeasonFilterRule, RecordCodeRule<Injury>)
GS_KIND_RULE(MediaSourceTypeFilterRule, RecordCodeRule<MediaSource>)
GS_KIND_RULE(MediaSourcePeriodFilterRule, RecordCodeRule<MediaSource>)
GS_KIND_RULE(MediaSourceScopeFilterRule, RecordCodeRule<MediaSource>)
GS_KIND_RULE(StadiumPitchTypeFilterRule, RecordCodeRule<Stadium>)
GS_KIND_RULE(StadiumStateFilterRule, RecordCodeRule<Stadium>)
GS_KIND_RULE(NationGameImportanceFilterRule, RecordCodeRule<Nation>)
GS_KIND_RULE(NationDevelopmentFilterRule, RecordCodeRule<Nation>)
GS_KIND_RULE(PersonNationFilterRule, RecordLinkRule<ActualPerson>)
GS_KIND_RULE(PersonNationalTeamFilterRule, RecordLinkRule<ActualPerson>)
GS_KIND_RULE(PersonCityFilterRule, RecordLinkRule<ActualPerson>)
GS_KIND_RULE(PersonOnLoanFilterRule, RecordFlagRule<ActualPerson>)
GS_KIND_RULE(PersonFutureTransferFilterRule, RecordFlagRule<ActualPerson>)
GS_KIND_RULE(PersonBanFilterRule, RecordFlagRule<ActualPerson>)
GS_KIND_RULE(PersonInjuryFilterRule, RecordFlagRule<ActualPerson>)
GS_KIND_RULE(PersonRetirementFilterRule, RecordFlagRule<ActualPerson>)
GS_KIND_RULE(PersonFemaleFilterRule, RecordFlagRule<ActualPerson>)
GS_KIND_RULE(ClubNationFilterRule, RecordLinkRule<Club>)
GS_KIND_RULE(ClubDivisionFilterRule, RecordLinkRule<Team>)
GS_KIND_RULE(ClubStadiumFilterRule, RecordLinkRule<Team>)
GS_KIND_RULE(ClubContinentalCupFilterRule, RecordLinkRule<Team>)
GS_KIND_RULE(ClubCityFilterRule, RecordLinkRule<Team>)
GS_KIND_RULE(ClubYouthAcademyFilterRule, RecordFlagRule<Club>)
GS_KIND_RULE(ClubPLCFilterRule, RecordFlagRule<Club>)
GS_KIND_RULE(ClubSugarDaddyFilterRule, RecordFlagRule<Club>)
GS_KIND_RULE(ClubDebtFilterRule, RecordFlagRule<Club>)
GS_KIND_RULE(ClubStatusFilterRule, RecordCodeRule<Club>)
#undef GS_KIND_RULE

// A stadium's national-team usage (selector 0) or national U21 usage.
class StadiumUsedByNationalTeamFilterRule : public RecordCodeRule<Stadium>
{
public:
    StadiumUsedByNationalTeamFilterRule(uint8_t usage, const wxString& name, bool hidden = false);
    FilterRule* Clone() const override { return new StadiumUsedByNationalTeamFilterRule(*this); }
};

// The person's club job: the chosen job, with "Player" every player variant
// and otherwise also the job's player variant.
class PersonJobRule : public RecordCodeRule<ActualPerson>
{
public:
    explicit PersonJobRule(bool hidden = false);
    bool Matches(const DatabaseRecord* record) override;
    FilterRule* Clone() const override { return new PersonJobRule(*this); }
};
