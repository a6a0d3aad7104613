// The people file and the history files loaded with real persons, as part of
// whole database folders.
#include <gtest/gtest.h>

#include <map>

#include "database/Database.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/Person.h"
#include "database/records/people/PersonDataRecords.h"
#include "database/records/people/RetiredPerson.h"
#include "records/MainFileBytes.h"
#include "records/people/PersonFixtures.h"
#include "support/DatabaseFolder.h"
#include "support/RecordingProgress.h"
#include "support/TempFolder.h"

using namespace people_tests;

namespace
{
using Folder = FolderFiles;

// A person entry of the people file: position, subtype, record.
struct Entry
{
    // Slot in the person table the entry is placed at.
    int32_t position;
    // Chooses the person class: 1 to 4 are actual-person types and 5 is a retired person.
    uint8_t subtype;
    // Record bytes that follow the position and subtype.
    Bytes record;
};

// A staff member (type 1) whose references are all empty but its
// non-playing data, which is the record at its own position.
Bytes StaffBytes(int32_t databaseId, int32_t uniqueId)
{
    PersonValues v;
    // -1 marks each name and link as empty, and the contract list and preferences are left out.
    v.firstName = v.secondName = v.commonName = -1;
    v.nation = v.linkedClub = v.nationalTeam = v.clubTeam = v.personData = v.city = -1;
    v.contracts.clear();
    v.preferences = false;
    v.databaseId = databaseId;
    v.uniqueId = uniqueId;
    return ActualPersonBytes(kCurrentFileVersion, 1, v).b.bytes();
}

Bytes RetiredBytes(int32_t databaseId, int32_t uniqueId)
{
    return RetiredPersonBytes(databaseId, uniqueId).b.bytes();
}

Bytes PeopleFile(const std::vector<Entry>& entries, uint16_t version = kCurrentFileVersion)
{
    // The staff role's non-playing data is record 3: four records.
    ByteBuilder b;
    // People file: header, entry count and three more words, then one entry per element, each an
    // i32 position, the subtype byte and the record bytes.
    b.header(version).u32(static_cast<uint32_t>(entries.size())).u32(0).u32(0).u32(4);
    for (const Entry& e : entries)
        b.i32(e.position).u8(e.subtype).raw(e.record);
    b.u32(0).u32(0).u32(4);
    // Four non-playing data records of 49 bytes each: a zero byte, 40 bytes filled with the index
    // plus one, the index, and 900 plus the index.
    for (int32_t i = 0; i < 4; ++i)
        b.u8(0).fill(40, static_cast<uint8_t>(i + 1)).i32(i).i32(900 + i);
    return b.u32(0).u32(0).u32(0).bytes();
}

// One owner of a history: its unique id and the entries' years (playing)
// or jobs (non-playing).
struct Owner
{
    // Matched against person unique ids, for example 500 and 501 for the staff and 77 for the
    // retired person.
    uint32_t uniqueId;
    std::vector<uint16_t> entries;
};

void AddPlayingEntry(ByteBuilder& b, uint16_t year)
{
    // A playing entry is 17 bytes: year, three bytes, and three i32 values.
    b.u16(year).u8(1).u8(20).u8(5).i32(1000).i32(-1).i32(-1);
}
void AddNonPlayingEntry(ByteBuilder& b, uint16_t job)
{
    // A non-playing entry is 14 bytes, and its job byte is the value listed for the owner.
    b.i32(-1).i16(10).u16(2001).i16(20).u16(2003).u8(static_cast<uint8_t>(job)).u8(1);
}

// The three files of a history kind, the chains in list order.
void AddHistory(Folder& folder, const char* stem, const std::vector<Owner>& owners, bool playing,
                uint16_t version = kCurrentFileVersion)
{
    ByteBuilder index, ids, data;
    // The index lists each owner's unique id with its row k in the id file.
    index.header(version).u32(static_cast<uint32_t>(owners.size()));
    ids.header(1);
    data.header(1);
    for (size_t k = 0; k < owners.size(); ++k)
    {
        index.u32(owners[k].uniqueId).u32(static_cast<uint32_t>(k));
        // Offsets count from the end of the data file's nine-byte header. For owner 500 with years
        // 2001 and 2002, first is 0, the link after the first entry is 21, and last is 21.
        const uint32_t first = static_cast<uint32_t>(data.size() - 9);
        uint32_t last = first;
        for (size_t j = 0; j < owners[k].entries.size(); ++j)
        {
            // last ends up as the offset of the owner's final entry. An owner with no entries
            // keeps first equal to last at the current end.
            last = static_cast<uint32_t>(data.size() - 9);
            if (playing)
                AddPlayingEntry(data, owners[k].entries[j]);
            else
                AddNonPlayingEntry(data, owners[k].entries[j]);
            const bool more = j + 1 < owners[k].entries.size();
            // Each link points just past itself, where the next entry will start. 0xFFFFFFFF ends
            // the chain.
            data.u32(more ? static_cast<uint32_t>(data.size() - 9 + 4) : 0xFFFFFFFF);
        }
        // One id-file row per owner, in index order, giving the first and last entry offsets of
        // its chain.
        ids.u32(first).u32(last);
    }
    const wxString s(stem);
    folder[s + "_index.dat"] = index.bytes();
    folder[s + "_id.dat"] = ids.bytes();
    folder[s + "_dt.dat"] = data.bytes();
}

// Two staff members and a retired person, in position order, with histories
// of both kinds.
Folder PeopleFolder()
{
    Folder folder;
    folder[DataFileNames::kMainFile] = record_tests::MainFile(kCurrentFileVersion, {});
    folder[DataFileNames::kLanguageFile] = ByteBuilder().header(kCurrentFileVersion).u8(0).bytes();
    folder[DataFileNames::kPeopleFile] =
        PeopleFile({{0, 1, StaffBytes(0, 500)}, {1, 1, StaffBytes(1, 501)}, {2, 5, RetiredBytes(2, 77)}});
    // Owner 501's playing chain starts at offset 42, after owner 500's two 21-byte steps.
    AddHistory(folder, "pl_hist", {{500, {2001, 2002}}, {501, {2003}}}, true);
    // Only 501 has a non-playing history: one entry with job 16.
    AddHistory(folder, "non_pl_hist", {{501, {16}}}, false);
    return folder;
}

class PeopleFileTest : public ::testing::Test
{
protected:
    // Writes the files into the temporary folder and resets progress so that StagesDone counts
    // only this load. The same Database object is reused across loads.
    bool Load(const Folder& files, bool histories = true)
    {
        WriteFolder(folder, files);
        db.loadAllLanguages = true;
        db.loadPlayingHistories = histories;
        db.loadNonPlayingHistories = histories;
        progress.Reset();
        return db.Load(wxFileName::DirName(folder.GetPath()), &progress);
    }
    bool LoadPeople(const std::vector<Entry>& entries)
    {
        Folder files = PeopleFolder();
        files[DataFileNames::kPeopleFile] = PeopleFile(entries);
        return Load(files, false);
    }
    ActualPerson* PersonAt(int32_t position)
    {
        Person* person = db.GetPerson(position);
        // Gives nullptr when the position holds no person or the person has no actual-person part,
        // as with a retired person.
        return person ? person->GetActualPerson() : nullptr;
    }
    void ExpectEmpty() { ExpectEmptyDatabase(db); }

    TempFolder folder;
    Database db;
    RecordingProgress progress;
};
}

TEST_F(PeopleFileTest, WholeFolderWithPeopleAndHistoriesSavesBackByteForByte)
{
    const Folder files = PeopleFolder();
    ASSERT_TRUE(Load(files));
    // 77 stages with both history kinds against 75 without them, so each kind adds one stage.
    EXPECT_EQ(progress.StagesDone(), 77);
    ASSERT_EQ(db.personTable->GetCount(), 3);
    EXPECT_EQ(db.nonPlayingDataTable->GetCount(), 4);
    ASSERT_NE(PersonAt(0), nullptr);
    EXPECT_EQ(PersonAt(0)->GetPlayingHistoryCount(), 2);
    EXPECT_EQ(PersonAt(0)->GetPlayingHistoryEntry(1)->GetYear(), 2002);
    EXPECT_EQ(PersonAt(0)->GetNonPlayingHistoryCount(), 0);
    EXPECT_EQ(PersonAt(1)->GetPlayingHistoryCount(), 1);
    ASSERT_EQ(PersonAt(1)->GetNonPlayingHistoryCount(), 1);
    EXPECT_EQ(PersonAt(1)->GetNonPlayingHistoryEntry(0)->GetJob(), 16);
    EXPECT_NE(dynamic_cast<RetiredPerson*>(db.GetPerson(2)), nullptr);
    // Saving must reproduce every input file byte for byte.
    ExpectSavesBack(db, files);
}

TEST_F(PeopleFileTest, WithoutTheHistoryOptionsPersonsHaveNoHistories)
{
    ASSERT_TRUE(Load(PeopleFolder(), false));
    EXPECT_EQ(progress.StagesDone(), 75);
    EXPECT_EQ(PersonAt(0)->GetPlayingHistoryCount(), 0);
    EXPECT_EQ(PersonAt(1)->GetNonPlayingHistoryCount(), 0);
}

TEST_F(PeopleFileTest, PersonsTakeTheirStoredPositions)
{
    // The entries are listed out of order but land at their stored positions, so position i holds
    // unique id 70 + i.
    ASSERT_TRUE(LoadPeople({{2, 5, RetiredBytes(2, 72)}, {0, 5, RetiredBytes(0, 70)}, {1, 1, StaffBytes(1, 71)}}));
    ASSERT_EQ(db.personTable->GetCount(), 3);
    for (int32_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(db.GetPerson(i)->GetUniqueId(), 70 + i);
        EXPECT_EQ(db.GetPerson(i)->GetDatabaseId(), i);
    }
}

TEST_F(PeopleFileTest, PositionsThatDoNotNameAFreeSlotFailTheLoad)
{
    struct Case
    {
        const char* name;
        std::vector<Entry> entries;
    };
    const Case cases[] = {
        {"position twice", {{0, 5, RetiredBytes(0, 70)}, {0, 5, RetiredBytes(0, 71)}}},
        {"position equal to the count", {{0, 5, RetiredBytes(0, 70)}, {2, 5, RetiredBytes(2, 71)}}},
        {"negative position", {{-1, 5, RetiredBytes(-1, 70)}, {1, 5, RetiredBytes(1, 71)}}},
        {"position not the stored id", {{0, 5, RetiredBytes(0, 70)}, {1, 5, RetiredBytes(0, 71)}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(LoadPeople(c.entries));
        // Every one of these failures happens after 38 stages, and the database is left empty.
        EXPECT_EQ(progress.StagesDone(), 38);
        ExpectEmpty();
    }
}

TEST_F(PeopleFileTest, TheSubtypeByteChoosesThePersonClass)
{
    // Subtype 0, subtypes above 5, and values with the high bit set are rejected.
    for (int subtype : {0, 6, 0x80, 255})
    {
        SCOPED_TRACE(subtype);
        EXPECT_FALSE(LoadPeople({{0, static_cast<uint8_t>(subtype), RetiredBytes(0, 70)}}));
        ExpectEmpty();
    }
    for (uint8_t type = 1; type <= 4; ++type)
    {
        SCOPED_TRACE(static_cast<int>(type));
        PersonValues v;
        v.databaseId = 0;
        // Subtypes 1 to 4 each build an actual person whose person type equals the subtype.
        ASSERT_TRUE(LoadPeople({{0, type, ActualPersonBytes(kCurrentFileVersion, type, v).b.bytes()}}));
        ASSERT_NE(PersonAt(0), nullptr);
        EXPECT_EQ(PersonAt(0)->GetPersonType(), type);
    }
    ASSERT_TRUE(LoadPeople({{0, 5, RetiredBytes(0, 70)}}));
    EXPECT_NE(dynamic_cast<RetiredPerson*>(db.GetPerson(0)), nullptr);
}

TEST_F(PeopleFileTest, HistoriesSkipUnknownAndRetiredPersonsAndJoinTwiceListedChains)
{
    Folder files = PeopleFolder();
    // This replaces the standard playing history. 77 is the retired person and 4242 matches
    // nobody, so both are skipped. 500 is listed twice and its chains are joined in list order,
    // giving 2001, 2002 and 2003. 501 is no longer listed and gets no playing history.
    AddHistory(files, "pl_hist", {{77, {1990}}, {500, {2001}}, {4242, {1991}}, {500, {2002, 2003}}}, true);
    ASSERT_TRUE(Load(files));
    ASSERT_EQ(PersonAt(0)->GetPlayingHistoryCount(), 3);
    EXPECT_EQ(PersonAt(0)->GetPlayingHistoryEntry(2)->GetYear(), 2003);
    EXPECT_EQ(PersonAt(1)->GetPlayingHistoryCount(), 0);
}

TEST_F(PeopleFileTest, APersonsTwoHundredFiftySixthEntryFailsTheLoad)
{
    // 200 plus 55 makes 255 entries, which load. 200 plus 56 makes 256, which fails the whole
    // load.
    for (size_t second : {55u, 56u})
    {
        SCOPED_TRACE(second);
        Folder files = PeopleFolder();
        AddHistory(files, "non_pl_hist",
                   {{500, std::vector<uint16_t>(200, 3)}, {500, std::vector<uint16_t>(second, 4)}}, false);
        const bool loaded = Load(files);
        EXPECT_EQ(loaded, second == 55u);
        if (loaded)
            EXPECT_EQ(PersonAt(0)->GetNonPlayingHistoryCount(), 255);
        else
            ExpectEmpty();
    }
}

TEST_F(PeopleFileTest, HistoryEntriesAreReadWithTheIndexFilesVersion)
{
    // A 1020 index: playing entries without a competition.
    Folder files = PeopleFolder();
    ByteBuilder data;
    // At index version 1020 a playing entry is 13 bytes, one i32 shorter than the 17-byte current
    // form. The third byte after the year, 8, is read as goals.
    data.header(1).u16(1999).u8(0).u8(7).u8(8).i32(9).i32(-1).u32(0xFFFFFFFF);
    files["pl_hist_index.dat"] = ByteBuilder().header(1020).u32(1).u32(501).u32(0).bytes();
    // The single chain starts and ends at offset 0, right after the data header.
    files["pl_hist_id.dat"] = ByteBuilder().header(1).u32(0).u32(0).bytes();
    files["pl_hist_dt.dat"] = data.bytes();
    ASSERT_TRUE(Load(files));
    ASSERT_EQ(PersonAt(1)->GetPlayingHistoryCount(), 1);
    EXPECT_EQ(PersonAt(1)->GetPlayingHistoryEntry(0)->GetGoals(), 8);
}

TEST_F(PeopleFileTest, EveryTruncationOfThePeopleAndHistoryFilesFailsAndLeavesTheDatabaseEmpty)
{
    const Folder full = PeopleFolder();
    // A full load first shows that the untruncated folder is valid.
    ASSERT_TRUE(Load(full));
    for (const auto& file : full)
    {
        if (file.first == DataFileNames::kMainFile || file.first == DataFileNames::kLanguageFile)
            continue;
        // Every prefix shorter than the full file, including the empty one, must fail and leave
        // the database empty.
        for (size_t size = 0; size < file.second.size(); ++size)
        {
            SCOPED_TRACE(file.first.ToStdString() + " cut at " + std::to_string(size));
            ASSERT_TRUE(folder.WriteFile(file.first, Bytes(file.second.begin(), file.second.begin() + size)));
            EXPECT_FALSE(db.Load(wxFileName::DirName(folder.GetPath()), nullptr));
            ExpectEmpty();
        }
        // The full file is restored before the next file is cut, so only one file is ever
        // truncated at a time.
        ASSERT_TRUE(folder.WriteFile(file.first, file.second));
    }
}
