/*
 * Builds the choice lists of the coded-field filter rules. Each constructor hands RecordCodeRule a
 * name, a function that reads one field of an Injury, MediaSource or Stadium, and the any value,
 * then fills the list. The list comes either from a fixed label table or from a record class's
 * name function probed over a code range. In every rule here the "Any" item carries the same code
 * as the any value given to the base.
 */
#include "database/search/RecordCodeRules.h"

#include "database/records/people/Injury.h"
#include "database/records/places/Stadium.h"
#include "database/records/texts/MediaSource.h"

namespace
{
// One fixed list entry: the code a record's field must equal and the label passed to AddItem for
// it.
struct Item
{
    int code;
    const char* label;
};

// Adds the entries in array order. N is taken from the array reference, so only a real array can
// be passed, not a pointer.
template <size_t N>
void AddItems(ListFilterRule& rule, const Item (&items)[N])
{
    for (const Item& item : items)
        rule.AddItem(item.code, item.label);
}

// "Any", then every other code in [0, last] that the name function names.
template <class Code>
void AddNamedCodes(ListFilterRule& rule, int last, bool (*name)(Code, wxString&))
{
    // The any value is added first whatever its number, and it may lie outside [0, last], as -1
    // does for the category rule.
    rule.AddItem(rule.GetAnyValue(), "Any");
    for (int code = 0; code <= last; ++code)
    {
        wxString label;
        // Skipping the any value keeps it from being listed twice: for the cause rule, whose any
        // value is 0, code 0 is never probed, so only 1 to 255 can be named. A fresh label each
        // pass means a refused code leaves nothing behind.
        if (code != rule.GetAnyValue() && name(static_cast<Code>(code), label))
            rule.AddNamedItem(code, label);
    }
}

// Shared by the national-team and U21 usage rules; -1 is their any value, and the items are added
// in this order, not sorted by code.
const Item kUsageItems[] = {{-1, "Any"}, {0, "No Matches"}, {4, "Minor Matches"}, {3, "Medium Matches"},
                            {2, "Major Matches"}, {1, "All Matches"}};
}

// The any value -1 lies outside 0 to 127, so every code in that range is offered to the name
// function.
InjuryCategoryFilterRule::InjuryCategoryFilterRule(bool hidden)
    : RecordCodeRule("Category", [](const Injury& r) -> int32_t { return r.GetCategory(); }, -1, hidden)
{
    AddNamedCodes(*this, 127, &GetInjuryCategoryName);
}

InjuryCauseFilterRule::InjuryCauseFilterRule(bool hidden)
    : RecordCodeRule("Cause", [](const Injury& r) -> int32_t { return r.GetCause(); }, 0, hidden)
{
    AddNamedCodes(*this, 255, &GetInjuryCauseName);
}

InjurySeriousnessFilterRule::InjurySeriousnessFilterRule(bool hidden)
    : RecordCodeRule("Seriousness", [](const Injury& r) -> int32_t { return r.GetSeriousness(); }, 0, hidden)
{
    AddNamedCodes(*this, 255, &GetInjurySeriousnessName);
}

InjuryAgeRuleFilterRule::InjuryAgeRuleFilterRule(bool hidden)
    : RecordCodeRule("AgeRule", [](const Injury& r) -> int32_t { return r.GetAgeRule(); }, 2, hidden)
{
    static const Item items[] = {{2, "Any"}, {1, "Over 28"}};
    AddItems(*this, items);
}

InjuryCommonSeasonFilterRule::InjuryCommonSeasonFilterRule(bool hidden)
    : RecordCodeRule("CommonSeason", [](const Injury& r) -> int32_t { return r.GetCommonSeason(); }, 1, hidden)
{
    static const Item items[] = {{1, "Any"}, {2, "Summer"}, {3, "Winter"}};
    AddItems(*this, items);
}

MediaSourceTypeFilterRule::MediaSourceTypeFilterRule(bool hidden)
    : RecordCodeRule("Type", [](const MediaSource& r) -> int32_t { return r.GetMediaType(); }, 0, hidden)
{
    AddNamedCodes(*this, 255, &GetMediaSourceTypeName);
}

MediaSourcePeriodFilterRule::MediaSourcePeriodFilterRule(bool hidden)
    : RecordCodeRule("Period", [](const MediaSource& r) -> int32_t { return r.GetPeriod(); }, 0, hidden)
{
    AddNamedCodes(*this, 255, &GetMediaSourcePeriodName);
}

MediaSourceScopeFilterRule::MediaSourceScopeFilterRule(bool hidden)
    : RecordCodeRule("Scope", [](const MediaSource& r) -> int32_t { return r.GetScope(); }, 0, hidden)
{
    AddNamedCodes(*this, 255, &GetMediaSourceScopeName);
}

StadiumPitchTypeFilterRule::StadiumPitchTypeFilterRule(bool hidden)
    : RecordCodeRule("PitchType", [](const Stadium& r) -> int32_t { return r.GetPitchType(); }, 0, hidden)
{
    static const Item items[] = {{0, "Any"}, {1, "Grass"}, {2, "Synthetic"}};
    AddItems(*this, items);
}

StadiumStateFilterRule::StadiumStateFilterRule(bool hidden)
    : RecordCodeRule("State", [](const Stadium& r) -> int32_t { return r.GetState(); }, 0, hidden)
{
    static const Item items[] = {{0, "Any"}, {5, "Very Poor"}, {4, "Poor"}, {3, "Average"}, {2, "Good"},
                                 {1, "Very Good"}};
    AddItems(*this, items);
}

// A usage of 0 reads the national-team field, and any other value reads the U21 field. The unary
// plus turns each captureless lambda into a plain function pointer, so both branches of ?: share
// the Field type; two distinct closure types would not combine.
StadiumUsedByNationalTeamFilterRule::StadiumUsedByNationalTeamFilterRule(uint8_t usage, const wxString& name,
                                                                         bool hidden)
    : RecordCodeRule(name,
                     usage == 0 ? +[](const Stadium& r) -> int32_t { return r.GetUsedByNationalTeam(); }
                                : +[](const Stadium& r) -> int32_t { return r.GetUsedByNationalU21Team(); },
                     -1, hidden)
{
    AddItems(*this, kUsageItems);
}
