/*
 * Tests the relationship part, its array and pool, and the person and job preference blocks that
 * hold relationships. A stored relationship is eight bytes: kind, type, level, a reserved byte
 * that must be zero, and the target id. The tests read one, resolve the id against a Database
 * table, and write it back byte for byte. PersonPreferences is two optional relationship lists
 * closed by an end byte of 255, and JobPreferences is five job bytes that grow to seven from file
 * version 1026. Each read test also cuts the input at every shorter length and expects the read to
 * fail.
 */
#include "database/Database.h"
#include "database/records/people/PersonPreferences.h"
#include "database/records/people/Relationship.h"
#include "database/records/teams/Team.h"
#include "records/RecordStreams.h"
#include "support/ByteBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace record_tests;

namespace
{
Bytes StoredRelationship(uint8_t kind, uint8_t type, uint8_t level, int32_t target, uint8_t reserved = 0)
{
    // The target id follows as a little-endian 32-bit value, which the raw-id check of the
    // round-trip test reassembles by hand.
    return ByteBuilder().u8(kind).u8(type).u8(level).u8(reserved).i32(target).bytes();
}

template <class T>
Bytes WrittenPart(T& part)
{
    // Captures the bytes a part writes, for comparison with the stored forms.
    return Written([&](BufferedDataOutputStream& out) { return part.Write(out); });
}

// Heap-allocated so that a container can take it; a relationship that is refused stays with the
// caller to free, as the extra in the array test does.
Relationship* MakeRelationship(uint8_t type, DatabaseRecord* target = nullptr)
{
    auto* relationship = new Relationship();
    relationship->SetType(type);
    relationship->SetTarget(target);
    return relationship;
}

TEST(Relationship, TypeDecidesTheTargetKind)
{
    struct Case
    {
        uint8_t type;
        uint8_t kind;
    };
    // Pairs of a type and the kind SetType derives from it. Types 1-2 give kind 3, types 3-5 give
    // kind 1, types 6 and 70 give kind 2, and the other sampled types, up to 255, give kind 0.
    const Case cases[] = {{0, 0}, {1, 3}, {2, 3},  {3, 1},  {4, 1},  {5, 1},  {6, 2},
                          {7, 0}, {9, 0}, {23, 0}, {69, 0}, {70, 2}, {71, 0}, {255, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.type));
        Relationship relationship;
        relationship.SetType(c.type);
        EXPECT_EQ(relationship.GetType(), c.type);
        EXPECT_EQ(relationship.GetTargetKind(), c.kind);
        // SetType alone leaves the level at 0.
        EXPECT_EQ(relationship.GetLevel(), 0);
    }
}

TEST(Relationship, InternationalRetirementHasNoTargetAndLevel100)
{
    Relationship relationship;
    relationship.SetInternationalRetirement();
    EXPECT_TRUE(relationship.IsInternationalRetirement());
    EXPECT_FALSE(relationship.IsSecondNation());
    EXPECT_FALSE(relationship.IsStadium());
    EXPECT_EQ(relationship.GetNation(), nullptr);
    // Retirement is stored as kind 0, type 10, level 100 and target -1, and no nation is attached.
    EXPECT_EQ(WrittenPart(relationship), StoredRelationship(0, 10, 100, -1));
}

TEST(Relationship, StoredFormRoundTripsAndChecksTheReservedByte)
{
    // The first case stores type 9 with kind 2, while SetType gives kind 0 for type 9, so the
    // round trip shows that Read keeps the stored kind byte instead of deriving it.
    const Bytes cases[] = {StoredRelationship(2, 9, 100, 7), StoredRelationship(5, 23, 100, 0),
                           StoredRelationship(3, 1, 55, -1), StoredRelationship(9, 200, 255, 123456)};
    for (const Bytes& stored : cases)
    {
        Input input(stored);
        Relationship relationship;
        ASSERT_TRUE(relationship.Read(input.in));
        EXPECT_EQ(input.Left(), 0u);
        EXPECT_EQ(relationship.GetTargetRef().GetRawId(),
                  stored[4] | stored[5] << 8 | stored[6] << 16 | stored[7] << 24);
        EXPECT_EQ(WrittenPart(relationship), stored);
        // Even a cut at seven bytes must fail, so Read needs all eight.
        for (size_t size = 0; size < stored.size(); ++size)
        {
            Input cut(Prefix(stored, size));
            Relationship shortRead;
            EXPECT_FALSE(shortRead.Read(cut.in)) << size;
        }
    }
    // Only the reserved byte differs from the first good case, so a nonzero reserved byte on its
    // own makes Read fail.
    Input reserved(StoredRelationship(2, 9, 100, 7, 1));
    Relationship relationship;
    EXPECT_FALSE(relationship.Read(reserved.in));
}

TEST(Relationship, ResolvesInTheTableOfItsKind)
{
    Database db;
    for (int i = 0; i < 2; ++i)
    {
        Team* team = new Team();
        team->SetDatabaseId(i);
        ASSERT_TRUE(db.teamTable->AddRecord(team));
    }
    struct Case
    {
        uint8_t kind;
        int32_t id;
        DatabaseRecord* expected;
    };
    // Only kind 4 looks in the team table, where ids 0 and 1 find the two teams. Id 2, id -1 and
    // the other kinds find nothing, even where a team with that id exists.
    const Case cases[] = {
        {4, 1, db.teamTable->GetAt(1)},
        {4, 0, db.teamTable->GetAt(0)},
        {4, 2, nullptr},
        {4, -1, nullptr},
        {0, 1, nullptr},
        {6, 1, nullptr},
        {3, 1, nullptr},
        {2, 0, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.kind) << "/" << c.id);
        Input input(StoredRelationship(c.kind, 0, 1, c.id));
        Relationship relationship;
        ASSERT_TRUE(relationship.Read(input.in));
        relationship.ResolvePointers(db);
        // The reference counts as resolved even when no record was found.
        EXPECT_TRUE(relationship.GetTargetRef().IsResolved());
        EXPECT_EQ(relationship.GetTarget(), c.expected);
        EXPECT_EQ(relationship.GetStadium(), nullptr);
        // After resolving, the written id comes from the found record, and an unfound target is
        // written as -1. For example, kind 4 with id 2 reads 2 but writes -1.
        const int32_t written = c.expected ? c.expected->GetDatabaseId() : -1;
        EXPECT_EQ(WrittenPart(relationship), StoredRelationship(c.kind, 0, 1, written));
    }
}

TEST(RelationshipArray, RefusesThe256thAndRemovesEveryRelationshipOfATarget)
{
    Team a, b;
    a.SetDatabaseId(3);
    b.SetDatabaseId(8);
    RelationshipArray array;
    // Types 0 to 254 fill the array to 255 entries. The 85 types divisible by 3 point at a, and
    // the other 170 point at b.
    for (int i = 0; i < 255; ++i)
        ASSERT_TRUE(array.Add(MakeRelationship(static_cast<uint8_t>(i), i % 3 == 0 ? &a : &b)));
    std::unique_ptr<Relationship> extra(MakeRelationship(1));
    // The 256th add is refused, and the unique_ptr still frees the extra relationship.
    EXPECT_FALSE(array.Add(extra.get()));
    EXPECT_EQ(array.GetCount(), 255u);

    // A null target matches nothing, so the removal count is 0.
    EXPECT_EQ(array.RemoveTarget(nullptr), 0u);
    EXPECT_EQ(array.RemoveTarget(&a), 85u);
    EXPECT_EQ(array.GetCount(), 170u);
    for (const Relationship* relationship : array)
        EXPECT_EQ(relationship->GetTarget(), &b);
    // Remaining order kept.
    EXPECT_EQ(array.GetAt(size_t(0))->GetType(), 1);
    // With types 0 and 3 removed, the first three left are 1, 2 and 4.
    EXPECT_EQ(array.GetAt(size_t(1))->GetType(), 2);
    EXPECT_EQ(array.GetAt(size_t(2))->GetType(), 4);
}

TEST(RelationshipPool, IsOnePoolOf1024Blocks)
{
    auto* pool = GetRelationshipPool();
    ASSERT_NE(pool, nullptr);
    // Every call returns the same pool.
    EXPECT_EQ(pool, GetRelationshipPool());
    EXPECT_EQ(pool->GetBlocksPerChunk(), 1024);
}

Bytes StoredPreferences(const std::vector<Bytes>& relationships, const std::vector<Bytes>& blends, uint8_t end = 255)
{
    ByteBuilder b;
    // The relationship count is one byte but the blend count is 32 bits; end defaults to the 255
    // that closes a valid block.
    b.u8(static_cast<uint8_t>(relationships.size()));
    for (const Bytes& r : relationships)
        b.raw(r);
    b.u32(static_cast<uint32_t>(blends.size()));
    for (const Bytes& r : blends)
        b.raw(r);
    return b.u8(end).bytes();
}

TEST(PersonPreferences, ListsExistOnlyWhenTheyHoldSomething)
{
    struct Case
    {
        const char* name;
        Bytes stored;
        bool relationships;
        bool blends;
    };
    const Bytes r1 = StoredRelationship(2, 9, 100, 4);
    const Bytes r2 = StoredRelationship(1, 3, 20, 6);
    // A list with a count of zero is left null rather than created empty, and it is still written
    // back with its zero count.
    const Case cases[] = {
        {"one relationship, empty blend list", StoredPreferences({r1}, {}), true, false},
        {"only blends", StoredPreferences({}, {r2, r1}), false, true},
        {"both", StoredPreferences({r1, r2}, {r2}), true, true},
        {"neither", StoredPreferences({}, {}), false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Input input(c.stored);
        PersonPreferences preferences;
        ASSERT_TRUE(preferences.Read(input.in));
        EXPECT_EQ(input.Left(), 0u);
        EXPECT_EQ(preferences.GetRelationships() != nullptr, c.relationships);
        EXPECT_EQ(preferences.GetTeamBlends() != nullptr, c.blends);
        EXPECT_EQ(preferences.IsEmpty(), !c.relationships && !c.blends);
        EXPECT_EQ(WrittenPart(preferences), c.stored);
        // The cuts include one that stops just before the closing 255, so the end byte is
        // required.
        for (size_t size = 0; size < c.stored.size(); ++size)
        {
            Input cut(Prefix(c.stored, size));
            PersonPreferences shortRead;
            EXPECT_FALSE(shortRead.Read(cut.in)) << size;
        }
    }
    // An end byte other than 255 fails, and so does a nonzero reserved byte in a relationship of
    // either list.
    for (const Bytes& damaged : {StoredPreferences({r1}, {}, 254), StoredPreferences({r1}, {}, 0),
                                 StoredPreferences({StoredRelationship(2, 9, 100, 4, 1)}, {}),
                                 StoredPreferences({}, {StoredRelationship(2, 9, 100, 4, 7)})})
    {
        Input input(damaged);
        PersonPreferences preferences;
        EXPECT_FALSE(preferences.Read(input.in));
    }
}

TEST(PersonPreferences, ContainerSlotsCreateTheListAndIgnoreIndexesOutOfRange)
{
    PersonPreferences preferences;
    // With no list yet, the count is 0, lookups return null, and the removals below must do
    // nothing.
    EXPECT_EQ(preferences.GetRelationshipCount(), 0);
    EXPECT_EQ(preferences.GetRelationship(0), nullptr);
    preferences.RemoveRelationshipAt(0);
    preferences.RemoveRelationship(nullptr);

    Relationship* first = MakeRelationship(1);
    // The first add creates the relationship list.
    ASSERT_TRUE(preferences.AddRelationship(first));
    ASSERT_TRUE(preferences.AddRelationship(MakeRelationship(2)));
    ASSERT_TRUE(preferences.AddRelationship(MakeRelationship(3)));
    EXPECT_EQ(preferences.GetRelationshipCount(), 3);
    EXPECT_EQ(preferences.GetRelationship(0), first);
    EXPECT_EQ(preferences.GetRelationship(3), nullptr);

    // Index 3 is one past the last entry and 255 is far past it, so both calls are ignored.
    preferences.RemoveRelationshipAt(3);
    preferences.RemoveRelationshipAt(255);
    EXPECT_EQ(preferences.GetRelationshipCount(), 3);
    // Removing index 1 drops type 2, and type 3 shifts down into its place.
    preferences.RemoveRelationshipAt(1);
    EXPECT_EQ(preferences.GetRelationshipCount(), 2);
    EXPECT_EQ(preferences.GetRelationship(1)->GetType(), 3);
    preferences.RemoveRelationship(first);
    EXPECT_EQ(preferences.GetRelationshipCount(), 1);
    EXPECT_EQ(preferences.GetRelationship(0)->GetType(), 3);
    // A relationship it does not hold stays with its caller.
    Relationship stranger;
    preferences.RemoveRelationship(&stranger);
    EXPECT_EQ(preferences.GetRelationshipCount(), 1);
}

TEST(PersonPreferences, ForgettingATargetCleansBothListsAndKeepsThePreferences)
{
    Database db;
    Team* kept = new Team();
    Team* deleted = new Team();
    kept->SetDatabaseId(0);
    deleted->SetDatabaseId(1);
    ASSERT_TRUE(db.teamTable->AddRecord(kept));
    ASSERT_TRUE(db.teamTable->AddRecord(deleted));
    const Bytes toKept = StoredRelationship(4, 0, 1, 0);
    const Bytes toDeleted = StoredRelationship(4, 0, 2, 1);
    // The deleted team appears twice among the relationships and once among the blends, so
    // RemoveRecord must clear every match in both lists.
    Input input(StoredPreferences({toDeleted, toKept, toDeleted}, {toDeleted}));
    PersonPreferences preferences;
    ASSERT_TRUE(preferences.Read(input.in));
    // RemoveRecord is given record pointers, so the stored ids are resolved to the teams first.
    preferences.ResolvePointers(db);

    preferences.RemoveRecord(deleted);
    // Only the link to the kept team remains, and the emptied blend list is written with a zero
    // count.
    EXPECT_EQ(WrittenPart(preferences), StoredPreferences({toKept}, {}));
    preferences.RemoveRecord(kept);
    // Removing the last match leaves both lists empty, yet the block is still written with its two
    // zero counts and its end byte.
    EXPECT_TRUE(preferences.IsEmpty());
    EXPECT_EQ(WrittenPart(preferences), StoredPreferences({}, {}));
}

TEST(JobPreferences, TheTwoLastJobsAreStoredFrom1026)
{
    // The five-byte form is the older one; the sixth and seventh bytes, for goalkeeping and
    // fitness coach, are read only from version 1026.
    const Bytes five = ByteBuilder().raw({1, 2, 3, 4, 5}).bytes();
    const Bytes seven = ByteBuilder().raw({1, 2, 3, 4, 5, 6, 7}).bytes();
    struct Case
    {
        uint16_t version;
        Bytes stored;
        uint8_t goalkeeping;
        uint8_t fitness;
    };
    const Case cases[] = {
        {1016, five, 0, 0}, {1025, five, 0, 0}, {1026, seven, 6, 7}, {kCurrentFileVersion, seven, 6, 7}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        Input input(c.stored, c.version);
        JobPreferences jobs;
        ASSERT_TRUE(jobs.Read(input.in));
        EXPECT_EQ(input.Left(), 0u);
        EXPECT_EQ(jobs.GetManager(), 1);
        EXPECT_EQ(jobs.GetAssistantManager(), 2);
        EXPECT_EQ(jobs.GetCoach(), 3);
        EXPECT_EQ(jobs.GetPhysio(), 4);
        EXPECT_EQ(jobs.GetScout(), 5);
        EXPECT_EQ(jobs.GetGoalkeepingCoach(), c.goalkeeping);
        EXPECT_EQ(jobs.GetFitnessCoach(), c.fitness);
        // Every case writes seven bytes, so a five-byte record written back gains two zeros.
        EXPECT_EQ(WrittenPart(jobs), ByteBuilder().raw({1, 2, 3, 4, 5, c.goalkeeping, c.fitness}).bytes());
        for (size_t size = 0; size < c.stored.size(); ++size)
        {
            Input cut(Prefix(c.stored, size), c.version);
            JobPreferences shortRead;
            EXPECT_FALSE(shortRead.Read(cut.in)) << size;
        }
    }
}

TEST(JobPreferences, IsEmptyOnlyWhenEveryValueIsZero)
{
    JobPreferences jobs;
    EXPECT_TRUE(jobs.IsEmpty());
    // Setting any single job makes the preferences non-empty, and clearing it again restores
    // emptiness.
    for (int job = 0; job < JobPreferences::kJobCount; ++job)
    {
        SCOPED_TRACE(job);
        jobs.Set(static_cast<JobPreferences::Job>(job), 9);
        EXPECT_FALSE(jobs.IsEmpty());
        jobs.Set(static_cast<JobPreferences::Job>(job), 0);
        EXPECT_TRUE(jobs.IsEmpty());
    }
}
}
