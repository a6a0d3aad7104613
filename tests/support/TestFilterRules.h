// A filter rule over TestRecord values and checks of single rules, for the
// tests of filters and of the table search.
#pragma once

#include "database/search/Filter.h"
#include "support/TestRecords.h"

#include <gtest/gtest.h>

// Passes test records whose value lies in [low, high]; counts its live
// objects and the records it was asked about.
class ValueRangeRule : public FilterRule
{
public:
    ValueRangeRule(int32_t low, int32_t high, bool active = true, bool hidden = false)
        : FilterRule(hidden), low(low), high(high), active(active)
    {
        ++live;
    }
    ValueRangeRule(const ValueRangeRule& other)
        : FilterRule(other), low(other.low), high(other.high), active(other.active)
    {
        ++live;
    }
    ~ValueRangeRule() override { --live; }

    bool Matches(const DatabaseRecord* record) override
    {
        ++asked;
        const auto* test = dynamic_cast<const TestRecord*>(record);
        return test && test->value >= low && test->value <= high;
    }
    FilterRule* Clone() const override { return new ValueRangeRule(*this); }
    bool IsActive() const override { return active; }
    void Reset() override { active = false; }

    int32_t low;
    int32_t high;
    bool active;
    int asked = 0;
    static inline int live = 0;
};

// Whether a filter holding only a copy of the rule passes the record.
inline bool PassesRule(const FilterRule& rule, const DatabaseRecord* record)
{
    Filter filter = Filter::FilterWithRule(rule.Clone());
    return filter.Matches(record);
}

// The rule answers its name.
inline void ExpectRuleName(const FilterRule& rule, const wxString& expected)
{
    wxString name;
    EXPECT_TRUE(rule.GetName(name));
    EXPECT_EQ(name, expected);
}
