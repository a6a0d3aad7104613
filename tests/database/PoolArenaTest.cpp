// A load makes its parts in an arena of the database's own, and a teardown
// lets the parts of releasable classes go with the arena at once when none
// of them can live elsewhere; otherwise every record is taken apart as
// before. Blocks of lists stay with the arena they came from.
#include "database/Database.h"
#include "database/PointerList.h"
#include "database/PoolArena.h"
#include "database/RecordTables.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/Contract.h"
#include "database/records/people/Relationship.h"
#include "sample/SampleDatabase.h"
#include "support/DatabaseFolder.h"
#include "support/RecordingProgress.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#ifndef GS_PLAIN_POOLS
namespace
{
class PoolArenaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SampleOptions options;
        options.persons = 300;
        options.rich = true;
        ASSERT_TRUE(WriteSavedSample(Dir(m_source), options));
    }

    bool Load(Database& db)
    {
        SetEveryLoadOption(db);
        return db.Load(Dir(m_source), nullptr);
    }

    // The first person with a contract that has clauses.
    static ActualPerson* PersonWithClauses(const Database& db)
    {
        for (int32_t i = 0; i < db.personTable->GetCount(); ++i)
        {
            ActualPerson* person = db.GetPerson(i)->GetActualPerson();
            ContractList* contracts = person ? person->GetContracts() : nullptr;
            if (contracts && contracts->GetCount() > 0 && contracts->GetAt(size_t(0))->GetClauses())
                return person;
        }
        return nullptr;
    }

    // Saves into a new folder and expects the source's files back.
    void ExpectSavesTheSourceBack(Database& db)
    {
        TempFolder copy;
        ASSERT_TRUE(db.Save(Dir(copy), nullptr));
        for (const wxString& name : kDatabaseFiles)
        {
            SCOPED_TRACE(name.ToStdString());
            EXPECT_EQ(copy.ReadFile(name), m_source.ReadFile(name));
        }
    }

    TempFolder m_source;
};

size_t HeapInUse()
{
#ifdef __GLIBC__
    return mallinfo2().uordblks;
#else
    return 0;
#endif
}
}

TEST_F(PoolArenaTest, ATeardownLetsTheLoadedPartsGoWithTheArena)
{
    const int arenas = PoolArena::GetLiveCount();
    const int64_t releases = PoolArena::GetReleaseCount();
    Database db;
    ASSERT_TRUE(Load(db));
    ASSERT_EQ(PoolArena::GetLiveCount(), arenas + 1);

    ActualPerson* person = PersonWithClauses(db);
    ASSERT_NE(person, nullptr);
    Contract* contract = person->GetContracts()->GetAt(size_t(0));
    PoolArena* arena = PoolArena::Find(person);
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(PoolArena::Find(contract), arena);
    EXPECT_EQ(PoolArena::Find(contract->GetClauses()), arena);
    // A list of more than two clauses has a block, and it is the arena's.
    if (contract->GetClauses()->GetCount() > 2)
    {
        EXPECT_EQ(PoolArena::Find(contract->GetClauses()->Elements().data()), arena);
    }

    db.Clear();
    EXPECT_EQ(PoolArena::GetReleaseCount(), releases + 1);
    EXPECT_EQ(PoolArena::GetLiveCount(), arenas);
    ExpectEmptyDatabase(db);

    // The database loads again into an arena of its own and saves back.
    ASSERT_TRUE(Load(db));
    EXPECT_EQ(PoolArena::GetLiveCount(), arenas + 1);
    ExpectSavesTheSourceBack(db);
}

// The heap comes back to its level after every load and teardown: no part
// let go with an arena leaves memory of its own behind (the persons' full
// names, the lists and arrays of references that held objects own, the
// parts no arena holds).
TEST_F(PoolArenaTest, LoadsAndTeardownsLeaveNothingOnTheHeap)
{
#ifndef __GLIBC__
    GTEST_SKIP() << "the heap's figures come from glibc";
#endif
    Database db;
    ASSERT_TRUE(Load(db));
    // The sample holds persons with heap memory of their own: full names,
    // officials' competitions, bans and starting injuries.
    int names = 0, officials = 0, bans = 0, injuries = 0;
    for (int32_t i = 0; i < db.personTable->GetCount(); ++i)
        if (ActualPerson* person = db.GetPerson(i)->GetActualPerson())
        {
            names += person->GetFullName().empty() ? 0 : 1;
            officials += person->GetOfficial() ? 1 : 0;
            bans += person->GetBanCount() > 0 ? 1 : 0;
            injuries += person->GetStartingInjuryCount() > 0 ? 1 : 0;
        }
    EXPECT_GT(names, 0);
    EXPECT_GT(officials, 0);
    EXPECT_GT(bans, 0);
    EXPECT_GT(injuries, 0);
    db.Clear();
    const size_t before = HeapInUse();
    const int64_t releases = PoolArena::GetReleaseCount();
    for (int round = 0; round < 3; ++round)
    {
        ASSERT_TRUE(Load(db));
        db.Clear();
    }
    EXPECT_EQ(PoolArena::GetReleaseCount(), releases + 3);
    EXPECT_LE(HeapInUse(), before + 4096);
}

// A part of a releasable class made outside the arenas, as an edit makes
// one, could belong to a record: the teardown takes every record apart,
// one by one, and leaves nothing behind.
TEST_F(PoolArenaTest, APartMadeOutsideTheArenasTakesEveryRecordApart)
{
    Database db;
    ASSERT_TRUE(Load(db));
    db.Clear();
    const size_t before = HeapInUse();
    const int arenas = PoolArena::GetLiveCount();

    ASSERT_TRUE(Load(db));
    ActualPerson* person = PersonWithClauses(db);
    ASSERT_NE(person, nullptr);
    auto* relationship = new Relationship();
    EXPECT_EQ(PoolArena::Find(relationship), nullptr);
    ASSERT_TRUE(person->AddRelationship(relationship));
    // A part nobody owns yet, as a dialog holds one.
    std::unique_ptr<Clause> loose(new Clause());

    const int64_t releases = PoolArena::GetReleaseCount();
    db.Clear();
    EXPECT_EQ(PoolArena::GetReleaseCount(), releases);
    EXPECT_EQ(PoolArena::GetLiveCount(), arenas);
    ExpectEmptyDatabase(db);
    loose.reset();
    EXPECT_LE(HeapInUse(), before + 4096);

    // With the loose part gone, the next teardown goes whole again.
    ASSERT_TRUE(Load(db));
    db.Clear();
    EXPECT_EQ(PoolArena::GetReleaseCount(), releases + 1);
}

// What the load's progress runs (a window's events among them) makes
// nothing in the database's arena.
TEST_F(PoolArenaTest, TheProgressOfALoadRunsOutsideItsArena)
{
    class CheckingProgress : public RecordingProgress
    {
    public:
        void SetItem(int i) override
        {
            RecordingProgress::SetItem(i);
            inArena = inArena || PoolArena::Current() != nullptr;
        }
        void NextItem() override
        {
            RecordingProgress::NextItem();
            inArena = inArena || PoolArena::Current() != nullptr;
        }
        bool inArena = false;
    };
    CheckingProgress progress;
    Database db;
    SetEveryLoadOption(db);
    ASSERT_TRUE(db.Load(Dir(m_source), &progress));
    EXPECT_GT(progress.Calls().size(), 100u);
    EXPECT_FALSE(progress.inArena);
    EXPECT_EQ(db.progress, &progress);
}

// Two databases loaded side by side: tearing one down leaves the other's
// records whole.
TEST_F(PoolArenaTest, EachDatabaseLetsGoOfItsOwnArena)
{
    Database first;
    Database second;
    ASSERT_TRUE(Load(first));
    ASSERT_TRUE(Load(second));
    EXPECT_NE(PoolArena::Find(first.GetPerson(0)), PoolArena::Find(second.GetPerson(0)));
    first.Clear();
    ExpectSavesTheSourceBack(second);
}

// Where no address space can be had, the load goes on without an arena and
// the teardown takes every record apart, as before.
TEST_F(PoolArenaTest, ALoadWithoutAnArenaWorksAsBefore)
{
    PoolArena::SetReservationRefused(true);
    Database db;
    const bool loaded = Load(db);
    PoolArena::SetReservationRefused(false);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(PoolArena::Find(db.GetPerson(0)), nullptr);
    ExpectSavesTheSourceBack(db);
    const int64_t releases = PoolArena::GetReleaseCount();
    db.Clear();
    EXPECT_EQ(PoolArena::GetReleaseCount(), releases);
    ExpectEmptyDatabase(db);
}

// A list takes its block from the arena that holds it, else from the
// thread's, else from the heap; a move or a swap between homes hands the
// elements over and leaves every block where it came from.
TEST(PoolArena, BlocksOfListsStayWithTheirHomes)
{
    std::unique_ptr<PoolArena> arena = PoolArena::Create();
    ASSERT_NE(arena, nullptr);
    std::vector<Clause*> fives(5, nullptr), sevens(7, nullptr);
    for (size_t i = 0; i < fives.size(); ++i)
        fives[i] = reinterpret_cast<Clause*>(uintptr_t(16) * (i + 1));
    for (size_t i = 0; i < sevens.size(); ++i)
        sevens[i] = reinterpret_cast<Clause*>(uintptr_t(16) * (i + 100));

    ClauseArray* inside;
    auto outside = std::make_unique<PointerList<Clause*>>();
    {
        PoolArena::Scope scope(arena.get());
        inside = new ClauseArray();
        // Made in the scope but outside the arena: it holds one of its blocks.
        outside->assign(sevens.begin(), sevens.end());
    }
    ASSERT_EQ(PoolArena::Find(inside), arena.get());
    PointerList<Clause*>& list = inside->Elements();
    // Out of the scope, the list still takes its blocks from its arena.
    list.assign(fives.begin(), fives.end());
    EXPECT_EQ(PoolArena::Find(list.data()), arena.get());
    EXPECT_EQ(PoolArena::Find(outside->data()), arena.get());
    EXPECT_EQ(arena->GetHeldOutside(), 1);

    // A list on the heap, outside any scope, swaps with the arena's.
    PointerList<Clause*> plain;
    plain.assign(sevens.begin(), sevens.end());
    EXPECT_EQ(PoolArena::Find(plain.data()), nullptr);
    list.swap(plain);
    EXPECT_EQ(std::vector<Clause*>(list.begin(), list.end()), sevens);
    EXPECT_EQ(std::vector<Clause*>(plain.begin(), plain.end()), fives);
    EXPECT_EQ(PoolArena::Find(list.data()), arena.get());
    EXPECT_EQ(PoolArena::Find(plain.data()), nullptr);

    // A move out of the arena copies; the held block moves with its list.
    PointerList<Clause*> moved(std::move(list));
    EXPECT_EQ(std::vector<Clause*>(moved.begin(), moved.end()), sevens);
    EXPECT_EQ(PoolArena::Find(moved.data()), nullptr);
    EXPECT_TRUE(list.empty());
    PointerList<Clause*> taken(std::move(*outside));
    EXPECT_EQ(std::vector<Clause*>(taken.begin(), taken.end()), sevens);
    EXPECT_EQ(PoolArena::Find(taken.data()), nullptr);
    outside.reset();
    EXPECT_EQ(arena->GetHeldOutside(), 0);

    inside->SetOwns(false);
    delete inside;
    EXPECT_EQ(arena->GetUsedCount(), 0);
}
#endif
