/*
 * Checks how person records are ordered. ComparePersonsByUniqueId and ComparePersonsByNation are
 * tested by the sign of their result in both argument orders, so each case also shows the
 * comparison is antisymmetric. MakePlayer builds real players by reading a person record from
 * bytes, then fixes its ranking value to a chosen ability. PersonTable sorts are checked for
 * keeping equal keys in their current table order.
 */
#include "database/Database.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/RetiredPerson.h"
#include "records/people/PersonFixtures.h"
#include "support/Sign.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

using namespace people_tests;
using record_tests::Input;

namespace
{

TEST(ComparePersonsByUniqueId, ComparesWithoutSubtracting)
{
    // The last two cases would overflow a plain a - b. INT32_MIN - INT32_MAX wraps to a positive
    // number, so a subtracting comparator would give 1 instead of -1.
    const struct
    {
        int32_t a, b;
        int expected;
    } cases[] = {{1, 2, -1}, {2, 1, 1}, {5, 5, 0}, {-1, 0, -1}, {INT32_MIN, INT32_MAX, -1}, {INT32_MAX, -1, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        RetiredPerson a, b;
        a.SetUniqueId(c.a);
        b.SetUniqueId(c.b);
        EXPECT_EQ(Sign(ComparePersonsByUniqueId(&a, &b)), c.expected);
        EXPECT_EQ(Sign(ComparePersonsByUniqueId(&b, &a)), -c.expected);
    }
}

// A player of the stored nation (-1 none) whose ranking score is the given
// current ability.
std::unique_ptr<Person> MakePlayer(int32_t nation, int16_t ranking)
{
    PersonValues v;
    v.nation = nation;
    std::unique_ptr<ActualPerson> person(new ActualPerson(kPersonPlayer));
    Input input(ActualPersonBytes(kCurrentFileVersion, kPersonPlayer, v).bytes());
    EXPECT_TRUE(person->Read(input.in));
    // The ranking value is the largest of ability, world reputation and half the current
    // reputation. With both reputations at the minimum, half the current reputation is -16384, so
    // any ranking down to -16384 comes out unchanged.
    person->GetPlayer()->SetCurrentReputation(-32768);
    person->GetPlayer()->SetWorldReputation(-32768);
    person->GetPlayer()->SetCurrentAbility(ranking);
    EXPECT_EQ(person->GetRankingValue(), ranking);
    return person;
}

TEST(ComparePersonsByNation, RetiredFirstThenNationThenStrongerFirst)
{
    const struct
    {
        const char* name;
        int32_t nationA; // -2 for a retired person
        int16_t rankingA;
        int32_t nationB;
        int16_t rankingB;
        int expected;
    } cases[] = {
        {"retired before a person", -2, 0, 3, 0, -1},
        {"two retired are equal", -2, 0, -2, 0, 0},
        {"no nation before a nation", -1, 10, 0, 90, -1},
        {"lower nation id first", 2, 10, 3, 90, -1},
        {"same nation: the stronger first", 3, 90, 3, 10, -1},
        {"same nation and score are equal", 3, 50, 3, 50, 0},
        {"both without nation: the stronger first", -1, 5, -1, 7, 1},
        {"scores are signed", 4, -5, 4, 3, 1},
        {"ranking score beyond a byte", 4, 300, 4, 299, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Nation -2 picks a RetiredPerson, which has no ranking, so the ranking column is ignored
        // for it.
        std::unique_ptr<Person> a(c.nationA == -2 ? new RetiredPerson() : MakePlayer(c.nationA, c.rankingA).release());
        std::unique_ptr<Person> b(c.nationB == -2 ? new RetiredPerson() : MakePlayer(c.nationB, c.rankingB).release());
        EXPECT_EQ(Sign(ComparePersonsByNation(a.get(), b.get())), c.expected);
        EXPECT_EQ(Sign(ComparePersonsByNation(b.get(), a.get())), -c.expected);
        // A person compared with itself must give exactly zero, not just a zero sign.
        EXPECT_EQ(ComparePersonsByNation(a.get(), a.get()), 0);
    }
}

TEST(PersonTable, SortsAreStable)
{
    PersonTable table;
    // Unique ids in stored order, equal keys kept in their order.
    const struct
    {
        int32_t nation;
        int16_t ranking;
        int32_t uniqueId;
    } rows[] = {{3, 10, 5}, {-2, 0, 9}, {3, 50, 5}, {-1, 1, 2}, {3, 10, 1}, {-2, 0, 7}};
    std::vector<Person*> persons;
    for (const auto& r : rows)
    {
        Person* person = r.nation == -2 ? new RetiredPerson() : MakePlayer(r.nation, r.ranking).release();
        person->SetUniqueId(r.uniqueId);
        ASSERT_TRUE(table.AddRecord(person));
        persons.push_back(person);
    }
    // The retired ids 9 and 7 come first, in stored order. The person without a nation follows,
    // then nation 3 with ranking 50 ahead of the two with ranking 10, which keep their stored
    // order.
    table.SortByNation();
    const std::vector<DatabaseRecord*> byNation = {persons[1], persons[5], persons[3],
                                                   persons[2], persons[0], persons[4]};
    EXPECT_EQ(table.Records(), byNation);
    // Id 5 occurs twice. persons[2] stays before persons[0], their order after the nation sort
    // rather than their insertion order, so stability is relative to the current table order.
    table.SortByUniqueId();
    const std::vector<DatabaseRecord*> byId = {persons[4], persons[3], persons[2], persons[0], persons[5], persons[1]};
    EXPECT_EQ(table.Records(), byId);
}
}
