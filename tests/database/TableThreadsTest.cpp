// Work on a table shared with another thread gives what the same work on
// one thread gives: tables written a block of records at a time give the
// bytes of a write one record after the other, and persons resolved in two
// halves the references of persons resolved in order. What a thread throws
// fails the work, with every thread joined. The test command also runs these
// tests under ThreadSanitizer.
#include "database/Database.h"
#include "database/OrderedBlocks.h"
#include "database/RecordTables.h"
#include "database/Worker.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/Player.h"
#include "sample/SampleDatabase.h"
#include "support/DatabaseFolder.h"
#include "support/RecordingProgress.h"
#include "support/ScopedHook.h"
#include "support/StreamFixtures.h"
#include "support/TempFolder.h"
#include "support/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
class TableThreadsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.Clear();
        SampleOptions options;
        options.persons = 300;
        options.rich = true;
        ASSERT_TRUE(BuildSampleDatabase(db, options));
    }
    void TearDown() override { db.Clear(); }

    Database& db = *GetDatabase();
};

// The table written through a stream of that variant, records in blocks of
// that many (0: one by one), and whether the write succeeded.
Bytes WriteInBlocks(const BaseDatabaseTable& table, int32_t count, bool indexed, bool client, int32_t blockRecords,
                    bool& ok, DatabaseProgress* progress = nullptr)
{
    return WrittenBytes(
        [&](BufferedDataOutputStream& out) {
            out.SetClientVariant(client);
            return table.WriteTableRecords(out, count, progress, indexed, blockRecords);
        },
        &ok);
}
}

TEST_F(TableThreadsTest, BlocksWriteTheBytesOfOneByOne)
{
    struct Case
    {
        const char* name;
        const BaseDatabaseTable* table;
        bool indexed;
        bool client;
    };
    const Case cases[] = {
        {"people, indexed", db.personTable, true, false},
        {"clubs", db.clubTable, false, false},
        {"clubs, client variant", db.clubTable, false, true},
        {"nations, client variant", db.nationTable, false, true},
        {"teams", db.teamTable, false, false},
        {"playing data", db.playingDataTable, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int32_t count = c.table->GetCount();
        ASSERT_GT(count, 3);
        bool ok = false;
        const Bytes one = WriteInBlocks(*c.table, count, c.indexed, c.client, 0, ok);
        ASSERT_TRUE(ok);
        ASSERT_FALSE(one.empty());
        for (int32_t blockRecords : {1, 2, 3, 7, count - 1, count})
        {
            SCOPED_TRACE(blockRecords);
            RecordingProgress progress;
            bool written = false;
            EXPECT_EQ(WriteInBlocks(*c.table, count, c.indexed, c.client, blockRecords, written, &progress), one);
            EXPECT_TRUE(written);
            EXPECT_EQ(progress.Calls().front(), "SetItemCount(" + std::to_string(count) + ")");
            EXPECT_EQ(progress.Calls().back(), "SetItem(" + std::to_string(count) + ")");
        }
    }
}

TEST_F(TableThreadsTest, ARecordPastTheTableFailsInAnyBlock)
{
    // The count asks for one record more than the table holds: the write
    // fails whichever block it falls into, and whichever thread writes it.
    const int32_t count = db.personTable->GetCount();
    for (int32_t blockRecords : {0, 1, 2, 5, count, count + 1})
    {
        SCOPED_TRACE(blockRecords);
        bool ok = true;
        WriteInBlocks(*db.personTable, count + 1, true, false, blockRecords, ok);
        EXPECT_FALSE(ok);
    }
}

namespace
{
// The records a person's references name, by table and database id.
std::vector<int32_t> ReferencedIds(const Person* person)
{
    const auto id = [](const DatabaseRecord* record) { return record ? record->GetDatabaseId() : -1; };
    const ActualPerson* actual = person ? person->GetActualPerson() : nullptr;
    if (!actual)
        return {};
    const Player* player = actual->GetPlayer();
    return {id(actual->GetFirstNameEntry()), id(actual->GetSecondNameEntry()), id(actual->GetCommonNameEntry()),
            id(actual->GetNation()),         id(actual->GetClubTeam()),         id(actual->GetNationalTeam()),
            id(actual->GetPersonData()),     id(actual->GetCityOfBirth()),      id(player ? player->GetPlayingData() : nullptr)};
}
}

TEST(TableThreads, PersonsResolvedInTwoHalvesNameWhatPersonsResolvedInOrderName)
{
    TempFolder folder;
    SampleOptions options;
    options.persons = 300;
    options.rich = true;
    ASSERT_TRUE(WriteSampleDatabase(wxFileName::DirName(folder.GetPath()), options));
    Database inOrder, halves;
    for (Database* db : {&inOrder, &halves})
    {
        SetEveryLoadOption(*db);
        ASSERT_TRUE(db->HoldSource(wxFileName::DirName(folder.GetPath())));
        ASSERT_TRUE(db->LoadMainFile());
        ASSERT_TRUE(db->LoadPeopleAndHistories());
    }
    const int32_t count = inOrder.personTable->GetCount();
    ASSERT_GT(count, 4);
    RecordingProgress progress;
    inOrder.personTable->ResolveTable(inOrder, nullptr);
    halves.personTable->ResolveTable(halves, &progress, 2);
    EXPECT_EQ(progress.Calls().front(), "SetItemCount(" + std::to_string(count) + ")");
    EXPECT_EQ(progress.Calls().back(), "SetItem(" + std::to_string(count) + ")");
    int resolved = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        SCOPED_TRACE(i);
        const std::vector<int32_t> ids = ReferencedIds(inOrder.GetPerson(i));
        EXPECT_EQ(ReferencedIds(halves.GetPerson(i)), ids);
        resolved += static_cast<int>(std::count_if(ids.begin(), ids.end(), [](int32_t id) { return id >= 0; }));
    }
    // The halves had something to resolve.
    EXPECT_GT(resolved, count);
}

// Whatever throws, on this thread or the helper, is thrown by the run once
// the helper is joined; blocks placed before stay placed.
TEST(OrderedBlocks, WhatEitherThreadThrowsIsThrownOnceBothAreDone)
{
    struct Case
    {
        const char* name;
        // The block that throws where.
        int32_t here;
        int32_t render;
        int32_t place;
    };
    const Case cases[] = {
        {"this thread's block", 4, -1, -1},
        {"the helper's block", -1, 5, -1},
        {"placing the helper's block", -1, -1, 3},
        {"the helper's first block, before this thread waits", -1, 1, -1},
    };
    constexpr int32_t kItems = 3;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<int32_t> placed;
        const auto throwAt = [](int32_t block, int32_t at) {
            if (block == at)
                throw std::runtime_error("block " + std::to_string(block));
        };
        EXPECT_THROW(RunInOrderedBlocks<int32_t>(
                         40 * kItems, kItems,
                         [&](int32_t begin, int32_t) {
                             throwAt(begin / kItems, c.here);
                             placed.push_back(begin / kItems);
                             return true;
                         },
                         [&](int32_t begin, int32_t, int32_t& block) {
                             block = begin / kItems;
                             throwAt(block, c.render);
                             return true;
                         },
                         [&](int32_t& block, int32_t) {
                             throwAt(block, c.place);
                             placed.push_back(block);
                             return true;
                         }),
                     std::runtime_error);
        const int32_t first =
            std::min({c.here < 0 ? 40 : c.here, c.render < 0 ? 40 : c.render, c.place < 0 ? 40 : c.place});
        std::vector<int32_t> before(static_cast<size_t>(first));
        for (int32_t i = 0; i < first; ++i)
            before[static_cast<size_t>(i)] = i;
        EXPECT_EQ(placed, before);
    }
}

namespace
{
// Every load option, and the threads at work on a few hundred persons.
void LoadEverything(Database& db, int32_t threadRecords)
{
    SetEveryLoadOption(db);
    db.threadTunings.peopleWriteBlock = threadRecords;
    db.threadTunings.historyWriteBlock = threadRecords;
    db.threadTunings.personResolveSplit = threadRecords;
}

class ThreadedStepTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SampleOptions options;
        options.persons = 300;
        options.rich = true;
        ASSERT_TRUE(WriteSavedSample(Dir(folder), options));
    }

    TempFolder folder;
};
}

// A load and a save of the rich sample with every thread at work, in blocks
// of a few persons, give the files of a load and a save on one thread.
TEST_F(ThreadedStepTest, ALoadAndASaveOnThreadsGiveTheFilesOfOneThread)
{
    FolderFiles oneThread;
    for (const int32_t threadRecords : {0, 7})
    {
        SCOPED_TRACE(threadRecords);
        Database db;
        LoadEverything(db, threadRecords);
        ASSERT_TRUE(db.Load(Dir(folder), nullptr)) << db.GetFailureReason();
        TempFolder saved;
        ASSERT_TRUE(db.Save(Dir(saved), nullptr)) << db.GetFailureReason();
        for (const wxString& name : kDatabaseFiles)
        {
            SCOPED_TRACE(name.ToStdString());
            const std::vector<uint8_t> bytes = saved.ReadFile(name);
            EXPECT_FALSE(bytes.empty());
            if (threadRecords == 0)
                oneThread[name] = bytes;
            else
                EXPECT_EQ(bytes, oneThread[name]);
        }
    }
}

// An exception on any thread of a load or a save (an allocation that
// fails) fails it as one on the main thread does: with the reason, the
// load's database empty, the save's folder as it was; and nothing ends
// the program.
TEST_F(ThreadedStepTest, AThrowingThreadFailsTheStepWithItsReason)
{
    struct Case
    {
        const char* name;
        // The workers that throw.
        const char* worker;
        bool save;
        ThreadTunings tunings;
    };
    const Case cases[] = {
        {"the history reader", "history reader", false, {0, 0, 0}},
        {"the person resolver", "resolver", false, {0, 0, 7}},
        {"the history writer", "block writer", true, {0, 7, 0}},
        {"the people writer", "block writer", true, {7, 0, 0}},
    };
    const TreeSnapshot before = TakeTreeSnapshot(folder.GetFsPath());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Database db;
        LoadEverything(db, 0);
        if (c.save)
        {
            ASSERT_TRUE(db.Load(Dir(folder), nullptr)) << db.GetFailureReason();
        }
        db.threadTunings = c.tunings;
        ScopedHook<&Worker::SetFaultHook, Worker::FaultHook> workers([&c](const char* name) {
            if (std::strcmp(name, c.worker) == 0)
                throw std::bad_alloc();
        });
        const bool done = c.save ? db.Save(Dir(folder), nullptr) : db.Load(Dir(folder), nullptr);
        EXPECT_FALSE(done);
        const std::string reason = db.GetFailureReason().ToStdString();
        EXPECT_NE(reason.find("there was not enough memory"), std::string::npos) << reason;
        if (!c.save)
            ExpectEmptyDatabase(db);
        EXPECT_EQ(TakeTreeSnapshot(folder.GetFsPath()), before);
    }
}
