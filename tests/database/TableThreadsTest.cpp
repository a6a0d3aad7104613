// Work on a table shared with another thread gives what the same work on
// one thread gives: tables written a block of records at a time give the
// bytes of a write one record after the other, and persons resolved in two
// halves the references of persons resolved in order.
#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/Player.h"
#include "sample/SampleDatabase.h"
#include "support/RecordingProgress.h"
#include "support/StreamFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        db->loadAllLanguages = db->loadPlayingHistories = db->loadNonPlayingHistories = true;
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
