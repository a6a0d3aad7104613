/*
 * Unit tests for FilterRule's default answers and for Filter, which holds an ordered list of owned
 * rules, some possibly null, and passes a record only when every non-null active rule matches it.
 * ValueRangeRule from the test support drives most cases. Its counter of live instances lets the
 * tests check that Filter copies deeply and frees the rules it replaces, and its count of Matches
 * calls shows where matching stops. AddRule keeps null entries so indexes still line up, while
 * copy construction and assignment drop them.
 */
#include "database/search/Filter.h"
#include "support/TestFilterRules.h"
#include "support/TestRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A rule with only the base class's answers.
class BareRule : public FilterRule
{
public:
    using FilterRule::FilterRule;
    bool Matches(const DatabaseRecord*) override { return false; }
    FilterRule* Clone() const override { return new BareRule(*this); }
};
}

TEST(FilterRule, BaseAnswers)
{
    BareRule shown;
    // The bool constructor argument marks the rule hidden; without it the rule is shown.
    BareRule hidden(true);
    EXPECT_FALSE(shown.IsHidden());
    EXPECT_TRUE(hidden.IsHidden());
    EXPECT_EQ(shown.EditorKind(), kFilterEditorNone);
    EXPECT_TRUE(shown.IsActive());
    wxString name = "kept";
    // With no name, GetName returns false and leaves its argument untouched, hence the pre-filled
    // value.
    EXPECT_FALSE(shown.GetName(name));
    EXPECT_EQ(name, "kept");
    // Reset on the base leaves the rule active.
    shown.Reset();
    EXPECT_TRUE(shown.IsActive());
    // Clone carries the hidden flag over; the copy is owned here and freed by the unique_ptr.
    std::unique_ptr<FilterRule> copy(hidden.Clone());
    EXPECT_TRUE(copy->IsHidden());
}

TEST(Filter, PassesWhenEveryActiveRuleMatches)
{
    struct Case
    {
        const char* name;
        std::vector<ValueRangeRule> rules; // an empty range stands for a null rule
        std::vector<int32_t> passing; // of the values 1..5
    };
    // A third ValueRangeRule argument of false makes the rule inactive. Inactive and null rules
    // never reject, so 'no rules' and 'only inactive rules' pass all five values. 'two rules'
    // leaves only 4, the overlap of 2..4 and 4..9.
    const Case cases[] = {
        {"no rules", {}, {1, 2, 3, 4, 5}},
        {"only inactive rules", {ValueRangeRule(9, 9, false), ValueRangeRule(0, 0, false)}, {1, 2, 3, 4, 5}},
        {"one rule", {ValueRangeRule(2, 4)}, {2, 3, 4}},
        {"two rules", {ValueRangeRule(2, 4), ValueRangeRule(4, 9)}, {4}},
        {"inactive rule skipped", {ValueRangeRule(2, 4), ValueRangeRule(9, 9, false)}, {2, 3, 4}},
        {"null rule skipped", {ValueRangeRule(1, 0), ValueRangeRule(3, 5)}, {3, 4, 5}},
        {"disjoint rules", {ValueRangeRule(1, 2), ValueRangeRule(4, 5)}, {}},
    };
    for (const Case& c : cases)
    {
        Filter filter(kKindClub);
        for (const ValueRangeRule& rule : c.rules)
            filter.AddRule(rule.low > rule.high ? nullptr : rule.Clone());
        EXPECT_EQ(filter.GetRuleCount(), c.rules.size()) << c.name;
        std::vector<int32_t> passing;
        for (int32_t v = 1; v <= 5; ++v)
        {
            TestRecord record;
            record.value = v;
            if (filter.Matches(&record))
                passing.push_back(v);
        }
        EXPECT_EQ(passing, c.passing) << c.name;
    }
}

TEST(Filter, EmptyFilterPassesANullRecordAndStopsAtTheFirstFailingRule)
{
    Filter empty;
    // An empty filter passes even a null record.
    EXPECT_TRUE(empty.Matches(nullptr));

    Filter filter;
    auto* first = new ValueRangeRule(0, 1);
    auto* second = new ValueRangeRule(0, 9);
    filter.AddRule(first);
    filter.AddRule(second);
    TestRecord record;
    record.value = 5;
    // 5 falls outside the first rule's range 0..1, so the second rule is never asked.
    EXPECT_FALSE(filter.Matches(&record));
    EXPECT_EQ(first->asked, 1);
    EXPECT_EQ(second->asked, 0);
    // Once rules are present, a null record fails.
    EXPECT_FALSE(filter.Matches(nullptr));
}

TEST(Filter, RulesByIndex)
{
    Filter filter;
    auto* rule = new ValueRangeRule(1, 2);
    filter.AddRule(rule);
    filter.AddRule(nullptr);
    EXPECT_EQ(filter.GetRule(0), rule);
    EXPECT_EQ(filter.GetRule(1), nullptr);
    // Indexes past the end and negative indexes give null rather than failing.
    EXPECT_EQ(filter.GetRule(2), nullptr);
    EXPECT_EQ(filter.GetRule(-1), nullptr);
}

TEST(Filter, CopiesAreDeepAndDropNullRules)
{
    {
        Filter source(kKindPerson);
        source.AddRule(new ValueRangeRule(2, 4, true, true));
        source.AddRule(nullptr);
        source.AddRule(new ValueRangeRule(0, 9, false));

        // The copy keeps the record kind but drops the null rule, so it holds 2 rules, and they
        // are its own clones rather than the source's pointers.
        Filter copy(source);
        EXPECT_EQ(copy.GetRecordKind(), static_cast<uint32_t>(kKindPerson));
        ASSERT_EQ(copy.GetRuleCount(), 2u);
        EXPECT_NE(copy.GetRule(0), source.GetRule(0));
        EXPECT_TRUE(copy.GetRule(0)->IsHidden());
        EXPECT_FALSE(copy.GetRule(1)->IsActive());

        // Changing the copy leaves the source as it was.
        static_cast<ValueRangeRule*>(copy.GetRule(0))->low = 5;
        copy.GetRule(1)->Reset();
        TestRecord three;
        three.value = 3;
        EXPECT_TRUE(source.Matches(&three));
        EXPECT_FALSE(copy.Matches(&three));
        EXPECT_EQ(static_cast<ValueRangeRule*>(source.GetRule(0))->low, 2);

        // Assigning replaces (and destroys) the rules held before.
        Filter other(kKindClub);
        other.AddRule(new ValueRangeRule(7, 7));
        other.AddRule(new ValueRangeRule(8, 8));
        // Six live rules: two each in source, copy and other.
        EXPECT_EQ(ValueRangeRule::live, 6);
        other = source;
        EXPECT_EQ(other.GetRecordKind(), static_cast<uint32_t>(kKindPerson));
        EXPECT_EQ(other.GetRuleCount(), 2u);
        // Still six: other's two old rules were destroyed and replaced by two clones of source's.
        EXPECT_EQ(ValueRangeRule::live, 6);

        // Self-assignment, by operator and by Assign, must keep the rules rather than free them
        // before copying.
        other = other;
        other.Assign(other);
        EXPECT_EQ(other.GetRuleCount(), 2u);
        EXPECT_TRUE(other.Matches(&three));

        Filter empty;
        other = empty;
        EXPECT_EQ(other.GetRecordKind(), 0u);
        EXPECT_EQ(other.GetRuleCount(), 0u);
        // Assigning an empty filter resets the kind to 0 and frees other's two rules, leaving the
        // four held by source and copy.
        EXPECT_EQ(ValueRangeRule::live, 4);
    }
    // Destroying a filter destroys every rule it holds.
    EXPECT_EQ(ValueRangeRule::live, 0);
}

TEST(Filter, FilterWithRuleHasKindZero)
{
    {
        // FilterWithRule takes ownership of the rule and sets kind 0; unlike AddRule it stores no
        // null, so a null rule yields an empty filter.
        Filter one = Filter::FilterWithRule(new ValueRangeRule(1, 1));
        EXPECT_EQ(one.GetRecordKind(), 0u);
        EXPECT_EQ(one.GetRuleCount(), 1u);
        Filter none = Filter::FilterWithRule(nullptr);
        EXPECT_EQ(none.GetRuleCount(), 0u);
        EXPECT_EQ(ValueRangeRule::live, 1);
    }
    EXPECT_EQ(ValueRangeRule::live, 0);
}
