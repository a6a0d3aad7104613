/*
 * Tests Database::Load over a whole folder: a main file, a people file, a language file and six
 * history files, which SmallFolder builds byte by byte. Load writes the files into a temporary
 * folder, sets which histories to load and records every progress call. Tests check the stage
 * count, the order of stage messages, the failure reason, and that a failed load leaves the
 * database empty. The expected order is 38 main-file stages, then the people files and histories,
 * then 32 resolving stages, with the languages last.
 */
#include <gtest/gtest.h>

#include <map>

#include "database/Database.h"
#include "database/records/people/CommonNameLink.h"
#include "database/records/people/PersonLanguageLink.h"
#include "database/records/texts/Language.h"
#include "records/MainFileBytes.h"
#include "support/ByteBuilder.h"
#include "support/DatabaseFolder.h"
#include "support/RecordingProgress.h"
#include "support/TempFolder.h"

namespace
{
using Folder = FolderFiles;

constexpr int kSections = 12;
// A count byte plus three eight-byte entries gives 25. Block k starts at 25 + 48k, the offset
// MainFile stores in each language and LanguageFile in its index.
constexpr uint32_t kLanguageIndexSize = 1 + 3 * 8;

// Playing files come first, then non-playing, each as index, id and dt; SmallFolder relies on this
// order through 3 * kind.
const wxString kHistoryFiles[] = {"pl_hist_index.dat",     "pl_hist_id.dat",     "pl_hist_dt.dat",
                                  "non_pl_hist_index.dat", "non_pl_hist_id.dat", "non_pl_hist_dt.dat"};

// A main file with three languages and every other table empty.
Bytes MainFile(int32_t currentLanguage, uint16_t version = kCurrentFileVersion)
{
    // Each language with the offset of its block in the language file.
    const char* names[] = {"English", "Deutsch", "Español"};
    // Unique ids 100 + k match the entries that LanguageFile writes into its index.
    std::vector<Bytes> languages;
    for (int k = 0; k < 3; ++k)
        languages.push_back(ByteBuilder()
                                .text(names[k])
                                .u8(9)
                                .u32(kLanguageIndexSize + k * kSections * 4)
                                .u8(0xFE)
                                .u8(3)
                                .i16(1)
                                .i16(2)
                                .i16(3)
                                .i32(-1)
                                .i32(k)
                                .i32(100 + k)
                                .bytes());
    // currentLanguage picks by table position: 1 is Deutsch, while -1 and 3 leave no current
    // language.
    return record_tests::MainFile(version, {{record_tests::kMainLanguages, record_tests::TableOf(languages)}}, false,
                                  currentLanguage);
}

// A people file without people: the four counts, empty data tables, two
// separators and the trailer.
Bytes PeopleFile(uint16_t version = kCurrentFileVersion)
{
    // Ten words after the header; DamagedPeopleFiles changes words 7 and 8 to test the two
    // separators and word 9 to test the trailer.
    return ByteBuilder().header(version).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).bytes();
}

Bytes LanguageFile()
{
    ByteBuilder b;
    b.header(kCurrentFileVersion).u8(3);
    for (uint32_t k = 0; k < 3; ++k)
        b.i32(100 + k).u32(kLanguageIndexSize + k * kSections * 4);
    for (int k = 0; k < 3 * kSections; ++k)
        b.u32(0);
    return b.bytes();
}

Folder SmallFolder()
{
    Folder folder{{DataFileNames::kMainFile, MainFile(1)},
                  {DataFileNames::kPeopleFile, PeopleFile()},
                  {DataFileNames::kLanguageFile, LanguageFile()}};
    for (int kind = 0; kind < 2; ++kind)
    {
        // An index file holds a zero count; the id and dt files hold only a header, with version
        // 1.
        folder[kHistoryFiles[3 * kind]] = ByteBuilder().header(kCurrentFileVersion).u32(0).bytes();
        folder[kHistoryFiles[3 * kind + 1]] = ByteBuilder().header(1).bytes();
        folder[kHistoryFiles[3 * kind + 2]] = ByteBuilder().header(1).bytes();
    }
    return folder;
}

class LoadSequenceTest : public ::testing::Test
{
protected:
    bool Load(const Folder& files, bool playing = true, bool nonPlaying = true)
    {
        WriteFolder(folder, files);
        // Every language is always loaded, so the languages stage is always counted.
        db.loadAllLanguages = true;
        db.loadPlayingHistories = playing;
        db.loadNonPlayingHistories = nonPlaying;
        progress.Reset();
        return db.Load(wxFileName::DirName(folder.GetPath()), &progress);
    }

    void ExpectEmpty()
    {
        ExpectEmptyDatabase(db);
        // The link arrays, which are not record tables.
        EXPECT_EQ(db.personLanguageTable->GetCount(), 0u);
        EXPECT_EQ(db.commonNameLinkTable->GetCount(), 0u);
    }

    TempFolder folder;
    Database db;
    RecordingProgress progress;
};
}

TEST_F(LoadSequenceTest, StagesFollowTheHistoryOptions)
{
    struct Case
    {
        bool playing;
        bool nonPlaying;
        int stages;
    };
    // 75 stages without histories, plus one for each history option; the resolving stages stay at
    // 32 in every case.
    for (const Case& c : {Case{false, false, 75}, Case{true, false, 76}, Case{false, true, 76}, Case{true, true, 77}})
    {
        SCOPED_TRACE(c.stages);
        ASSERT_TRUE(Load(SmallFolder(), c.playing, c.nonPlaying));
        EXPECT_TRUE(db.loaded);
        EXPECT_EQ(progress.Calls().front(), "SetStageCount(" + std::to_string(c.stages) + ")");
        EXPECT_EQ(progress.StagesDone(), c.stages);
        EXPECT_EQ(db.GetLoadStageCount(), c.stages);
        EXPECT_EQ(progress.CallsStartingWith("SetMessage(Loading Playing Histories)").size(), c.playing ? 1u : 0u);
        EXPECT_EQ(progress.CallsStartingWith("SetMessage(Loading Non Playing Histories)").size(),
                  c.nonPlaying ? 1u : 0u);
        EXPECT_EQ(progress.CallsStartingWith("SetMessage(Resolving").size(), 32u);
    }
}

TEST_F(LoadSequenceTest, StagesComeInTheirOrder)
{
    ASSERT_TRUE(Load(SmallFolder()));
    std::vector<std::string> messages;
    for (const std::string& call : progress.CallsStartingWith("SetMessage("))
        messages.push_back(call.substr(11, call.size() - 12));
    ASSERT_EQ(messages.size(), 77u);
    EXPECT_EQ(messages[0], "Loading Awards");
    // Messages 0 to 37 are the main file's stages.
    EXPECT_EQ(messages[37], "Loading Club Links");
    const std::vector<std::string> afterMain(messages.begin() + 38, messages.begin() + 45);
    EXPECT_EQ(afterMain, (std::vector<std::string>{"Loading People", "Loading Person Data", "Loading Playing Data",
                                                   "Loading Non Playing Data", "Loading Playing Histories",
                                                   "Loading Non Playing Histories", "Resolving Award Pointers"}));
    EXPECT_EQ(messages[48], "Resolving Media Pointers");
    EXPECT_EQ(messages[64], "Resolving Hall Of Fame Pointers");
    EXPECT_EQ(messages[67], "Resolving Average Point Pointers");
    EXPECT_EQ(messages[70], "Resolving Monthly Installment Pointers");
    EXPECT_EQ(messages[75], "Resolving Person Pointers");
    // Resolving runs from 44 to 75, and the language file is loaded last, after every pointer is
    // resolved.
    EXPECT_EQ(messages[76], "Loading Languages");
}

TEST_F(LoadSequenceTest, LoadedDatabaseIsResolvedAndHasNoUniqueIdMaps)
{
    ASSERT_TRUE(Load(SmallFolder()));
    EXPECT_EQ(db.currentLanguage.Get(), db.languageTable->GetAt(1));
    EXPECT_EQ(db.languageIndexArray->GetCount(), 3u);
    EXPECT_EQ(db.sourceFolder.GetPath(), folder.GetPath());
    for (BaseDatabaseTable* table : db.GetRecordTables())
        EXPECT_FALSE(table->HasUniqueIdMap());
    EXPECT_EQ(db.languageTable->FindByUniqueId(101), nullptr);
    EXPECT_EQ(db.headerDates[3].GetYear(), main_file::kHeaderDates[3].year);

    Folder noLanguage = SmallFolder();
    noLanguage[DataFileNames::kMainFile] = MainFile(-1);
    ASSERT_TRUE(Load(noLanguage));
    EXPECT_EQ(db.currentLanguage.Get(), nullptr);
    // 3 is one past the last of three positions, so like -1 it matches no language.
    noLanguage[DataFileNames::kMainFile] = MainFile(3);
    ASSERT_TRUE(Load(noLanguage));
    EXPECT_EQ(db.currentLanguage.Get(), nullptr);
}

TEST_F(LoadSequenceTest, WholeFolderSavesBackByteForByte)
{
    const Folder files = SmallFolder();
    ASSERT_TRUE(Load(files));
    ExpectSavesBack(db, files);
}

TEST_F(LoadSequenceTest, PeopleOfAnotherVersionAreRefusedAndTheDatabaseCleared)
{
    Folder files = SmallFolder();
    // The main file stays at the current version, named 1071 in the reason, while the people file
    // is 1070.
    files[DataFileNames::kPeopleFile] = PeopleFile(1070);
    EXPECT_FALSE(Load(files));
    EXPECT_EQ(db.GetFailureReason(), "people_db.dat: version 1070 differs from version 1071 of server_db.dat");
    EXPECT_EQ(progress.Calls().front(), "SetStageCount(77)");
    // All 38 main-file stages complete before the people file is refused.
    EXPECT_EQ(progress.StagesDone(), 38);
    ExpectEmpty();
    // Clearing the database after the failure keeps the load options.
    EXPECT_TRUE(db.loadAllLanguages);
    EXPECT_TRUE(db.loadPlayingHistories);

    // Both at 1070 load.
    files[DataFileNames::kMainFile] = MainFile(1, 1070);
    // The versions only have to match each other, so two older files load together.
    EXPECT_TRUE(Load(files));
}

TEST_F(LoadSequenceTest, DamagedPeopleFilesFail)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        int stagesDone;
        const char* reason;
    };
    auto people = [](std::initializer_list<uint32_t> words) {
        ByteBuilder b;
        b.header(kCurrentFileVersion);
        for (uint32_t word : words)
            b.u32(word);
        return b.bytes();
    };
    // Failures found at the separators or trailer leave 42 stages done: the main file's 38 plus
    // people, person data, playing data and non-playing data. Failures in the header or the first
    // records stop at 38.
    const Case cases[] = {
        {"trailer", people({0, 0, 0, 0, 0, 0, 0, 0, 0, 1}), 42, "the file holds a record this editor cannot read"},
        {"first separator", people({0, 0, 0, 0, 0, 0, 0, 1, 0, 0}), 42,
         "the file holds a record this editor cannot read"},
        {"second separator", people({0, 0, 0, 0, 0, 0, 0, 0, 1, 0}), 42,
         "the file holds a record this editor cannot read"},
        {"a person the file does not hold", people({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 38,
         "the file holds a record this editor cannot read"},
        {"more persons than bytes", people({4, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 38, "the file ends before its last record"},
        {"no trailer", people({0, 0, 0, 0, 0, 0, 0, 0, 0}), 42, "the file ends before its last record"},
        {"wrong tag", ByteBuilder().header(kCurrentFileVersion, 0x2E646175).fill(40).bytes(), 38,
         "the file is not a database file"},
        {"older version", ByteBuilder().header(1015).fill(40).bytes(), 38,
         "version 1015 is older than the oldest this editor reads"},
        {"newer version", ByteBuilder().header(1072).fill(40).bytes(), 38,
         "version 1072 is newer than the newest this editor reads"},
        {"half a header", Bytes{2, 1, 0x74, 0x61}, 38, "the file ends before the end of its header"},
        {"empty", Bytes{}, 38, "the file ends before the end of its header"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Folder files = SmallFolder();
        files[DataFileNames::kPeopleFile] = c.bytes;
        EXPECT_FALSE(Load(files));
        EXPECT_EQ(progress.StagesDone(), c.stagesDone);
        EXPECT_EQ(db.GetFailureReason(), wxString("people_db.dat: ") + c.reason);
        ExpectEmpty();
    }
    // The three data counts are for information only; no people reads none.
    Folder files = SmallFolder();
    // A first word of 0xFFFFFFFF with data counts 7, 8 and 9 loads, although the tables after them
    // are empty; the failure reason is cleared on success.
    files[DataFileNames::kPeopleFile] = people({0xFFFFFFFF, 7, 8, 9, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(Load(files));
    EXPECT_EQ(db.GetFailureReason(), "");
}

TEST_F(LoadSequenceTest, AFolderThatIsNotOneFailsAtOnceAndEmptiesTheDatabase)
{
    ASSERT_TRUE(Load(SmallFolder()));
    // A file rather than a folder, a subfolder that does not exist, and an empty path.
    const wxString paths[] = {folder.GetFilePath(DataFileNames::kMainFile), folder.GetFilePath("absent/"), wxString()};
    for (const wxString& path : paths)
    {
        SCOPED_TRACE(path.ToStdString());
        // Loaded again first, so the test shows that a failed load empties a loaded database.
        ASSERT_TRUE(Load(SmallFolder()));
        progress.Reset();
        // Fails before SetStageCount, so no progress call at all is recorded.
        EXPECT_FALSE(db.Load(wxFileName(path), &progress));
        EXPECT_EQ(db.GetFailureReason(), wxFileName(path).GetFullPath() + ": the folder does not exist");
        EXPECT_TRUE(progress.Calls().empty());
        ExpectEmpty();
    }
}

TEST_F(LoadSequenceTest, HistoryFilesAreNeededOnlyWhenTheirOptionIsSet)
{
    Folder files = SmallFolder();
    for (const wxString& name : kHistoryFiles)
        files.erase(name);
    // With both options off, the history files are not looked for.
    EXPECT_TRUE(Load(files, false, false));
    for (int kind = 0; kind < 2; ++kind)
    {
        SCOPED_TRACE(kind);
        TempFolder other;
        db.loadPlayingHistories = kind == 0;
        db.loadNonPlayingHistories = kind == 1;
        WriteFolder(other, files);
        // A null progress is accepted.
        EXPECT_FALSE(db.Load(wxFileName::DirName(other.GetPath()), nullptr));
        EXPECT_EQ(db.GetFailureReason(),
                  kind == 0 ? "pl_hist_index.dat: the file is missing" : "non_pl_hist_index.dat: the file is missing");
        ExpectEmpty();
    }
}

TEST_F(LoadSequenceTest, EveryTruncationOfEveryFileFailsAndLeavesTheDatabaseEmpty)
{
    const Folder full = SmallFolder();
    ASSERT_TRUE(Load(full));
    for (const auto& file : full)
    {
        // Sizes from zero to one byte short, so every proper prefix of the file, the empty one
        // included.
        for (size_t size = 0; size < file.second.size(); ++size)
        {
            SCOPED_TRACE(file.first.ToStdString() + " cut at " + std::to_string(size));
            ASSERT_TRUE(folder.WriteFile(file.first, Bytes(file.second.begin(), file.second.begin() + size)));
            // The files are written straight into the folder, so only one file is cut at a time
            // while the others stay whole.
            EXPECT_FALSE(db.Load(wxFileName::DirName(folder.GetPath()), nullptr));
            ExpectEmpty();
        }
        // Restores the file before the next one is cut.
        ASSERT_TRUE(folder.WriteFile(file.first, file.second));
    }
}
