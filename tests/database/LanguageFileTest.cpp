/*
 * Tests loading and saving the language file. Its layout is a file header, a one-byte count, and
 * eight-byte index entries, each a language unique id and a block offset, followed by blocks of
 * twelve sections. Each test builds a main file with three languages and a language file byte by
 * byte, then loads both through LoadBoth. It then checks the index, the recorded progress calls,
 * or the exact bytes a save writes. LoadBoth resets the recorded progress after the main file is
 * read, so the counts cover only the language file.
 */
#include <gtest/gtest.h>

#include "database/Database.h"
#include "database/records/texts/Language.h"
#include "support/ByteBuilder.h"
#include "support/FileSizeLimit.h"
#include "support/MainFileBytes.h"
#include "support/MemoryStreams.h"
#include "support/RecordingProgress.h"
#include "support/TempFolder.h"

namespace
{
// Sections per language block; an empty block is twelve zero counts of four bytes, so 48 bytes.
constexpr int kSections = 12;
// An index entry is an i32 unique id followed by a u32 block offset, so an index of three entries
// takes 1 + 3 * 8 = 25 bytes.
constexpr size_t kIndexEntrySize = 8;

// A language table entry of the main file.
void AddLanguage(ByteBuilder& b, const char* name, int32_t id, int32_t uniqueId, uint32_t offset = 0)
{
    // The uniqueId written here is what language file index entries refer to; the offset is stored
    // in the record and defaults to zero.
    b.u8(0).text(name).u8(9).u32(offset).u8(0xFE).u8(3).i16(1).i16(2).i16(3).i32(-1).i32(id).i32(uniqueId);
}

// A main file whose tables are all empty but the languages.
std::vector<uint8_t> MainFile(int32_t currentLanguage, const std::vector<uint8_t>& languages)
{
    main_file::Layout layout;
    layout.language = currentLanguage;
    layout.tables[main_file::kMainLanguages] = languages;
    return main_file::MainFile(layout);
}

// Unique ids 100, 200 and 300 in that table order behind a u32 count; a current language argument
// of 0, 1 or 2 picks English, Deutsch or Français by position, as LanguageAt checks.
std::vector<uint8_t> ThreeLanguages()
{
    ByteBuilder b;
    b.u32(3);
    AddLanguage(b, "English", 0, 100);
    AddLanguage(b, "Deutsch", 1, 200);
    AddLanguage(b, "Français", 2, 300);
    return b.bytes();
}

// A block of twelve empty sections.
void AddEmptyBlock(ByteBuilder& b)
{
    for (int i = 0; i < kSections; ++i)
        b.u32(0);
}

class LanguageFileTest : public ::testing::Test
{
protected:
    // The main file is loaded first because the index is matched against its language table, and
    // the current language is resolved before LoadLanguageFile runs. With all false only the
    // current language's block is read. Returns false as soon as either load fails.
    bool LoadBoth(int32_t currentLanguage, const std::vector<uint8_t>& languageFile, bool all)
    {
        EXPECT_TRUE(folder.WriteFile(DataFileNames::kMainFile, MainFile(currentLanguage, ThreeLanguages())));
        EXPECT_TRUE(folder.WriteFile(DataFileNames::kLanguageFile, languageFile));
        db.Clear();
        db.loadAllLanguages = all;
        db.HoldSource(wxFileName::DirName(folder.GetPath()));
        db.progress = &progress;
        if (!db.LoadMainFile())
            return false;
        db.ResolveLanguage(db.currentLanguage);
        // From here on the recorded calls belong to the language file load alone.
        progress.Reset();
        return db.LoadLanguageFile();
    }

    Language* LanguageAt(int index) { return db.languageTable->GetAt(index); }

    TempFolder folder;
    Database db;
    RecordingProgress progress;
};
}

TEST_F(LanguageFileTest, CurrentLanguageIsReadFromItsOwnBlock)
{
    // Index: English, Deutsch (current), Français. The first block is
    // damaged (a section that no table can hold), so only a reader that
    // goes to the current language's own block succeeds.
    const uint32_t indexSize = 1 + 3 * kIndexEntrySize;
    const uint32_t blockSize = kSections * 4;
    ByteBuilder b;
    b.header(kCurrentFileVersion).u8(3);
    // Offsets 25, 73 and 121: the index is 25 bytes and each block 48.
    b.i32(100).u32(indexSize).i32(200).u32(indexSize + blockSize).i32(300).u32(indexSize + 2 * blockSize);
    // The first block claims five items in its first section and the rest is 0xEE filler, so
    // reading it fails.
    b.u32(5);
    b.fill(blockSize - 4, 0xEE);
    AddEmptyBlock(b);
    AddEmptyBlock(b);

    // Current language 1 is Deutsch, unique id 200, so only the second block is read; every index
    // entry is still matched to its language.
    EXPECT_TRUE(LoadBoth(1, b.bytes(), false));
    ASSERT_EQ(db.languageIndexArray->GetCount(), 3u);
    EXPECT_EQ(db.languageIndexArray->GetAt(0)->GetLanguage(), LanguageAt(0));
    EXPECT_EQ(db.languageIndexArray->GetAt(2)->GetLanguage(), LanguageAt(2));
    // One NextItem per section of the single block read, and one stage for the whole file.
    EXPECT_EQ(progress.CallsStartingWith("NextItem").size(), static_cast<size_t>(kSections));
    EXPECT_EQ(progress.StagesDone(), 1);

    // Reading every language reaches the damaged block and fails.
    EXPECT_FALSE(LoadBoth(1, b.bytes(), true));
}

TEST_F(LanguageFileTest, DamagedIndexOrHeaderFails)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    ByteBuilder pastEnd;
    // A single entry pointing 5000 bytes in, far past the 48-byte block that follows.
    pastEnd.header(kCurrentFileVersion).u8(1).i32(200).u32(5000);
    AddEmptyBlock(pastEnd);
    ByteBuilder shortIndex;
    // The count says two entries but the second stops after its unique id, with no offset.
    shortIndex.header(kCurrentFileVersion).u8(2).i32(100).u32(17).i32(200);
    ByteBuilder badTag;
    // The current version with a wrong tag.
    badTag.header(kCurrentFileVersion, 0x12345678).u8(0);
    ByteBuilder oldVersion;
    // LoadSequenceTest shows 1015 is refused as older than the oldest version read.
    oldVersion.header(1015).u8(0);
    const Case cases[] = {
        {"offset past the end", pastEnd.bytes()},
        {"index cut short", shortIndex.bytes()},
        {"wrong tag", badTag.bytes()},
        {"version 1015", oldVersion.bytes()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(LoadBoth(1, c.bytes, false));
    }
}

TEST_F(LanguageFileTest, UnknownLanguageIsSkippedAndDroppedOnSave)
{
    const uint32_t indexSize = 1 + 2 * kIndexEntrySize;
    ByteBuilder b;
    // Index size is 1 + 2 * 8 = 17. Unique id 999 names no language and points at 17, while
    // English's block starts at 17 + 48 = 65.
    b.header(kCurrentFileVersion).u8(2).i32(999).u32(indexSize).i32(100).u32(indexSize + kSections * 4);
    b.u32(3); // the unknown language's block is never read
    b.fill(kSections * 4 - 4, 0xEE);
    AddEmptyBlock(b);
    ASSERT_TRUE(LoadBoth(0, b.bytes(), true));
    // An unmatched entry stays in the index with a null language instead of failing the load.
    EXPECT_EQ(db.languageIndexArray->GetAt(0)->GetLanguage(), nullptr);
    EXPECT_EQ(db.languageIndexArray->GetAt(1)->GetLanguage(), LanguageAt(0));

    db.targetFolder = wxFileName::DirName(folder.GetPath());
    ASSERT_TRUE(db.SaveLanguageFile());
    ASSERT_EQ(db.languageIndexArray->GetCount(), 1u);
    ByteBuilder expected;
    // One entry remains, so the index is 1 + 8 = 9 bytes and English's block starts at 9.
    expected.header(kCurrentFileVersion).u8(1).i32(100).u32(9);
    AddEmptyBlock(expected);
    EXPECT_EQ(folder.ReadFile(DataFileNames::kLanguageFile), expected.bytes());
}

TEST_F(LanguageFileTest, SaveSetsEveryOffsetInIndexAndLanguage)
{
    // Offsets in the loaded index are stale; a save puts the right ones in.
    const uint32_t indexSize = 1 + 3 * kIndexEntrySize;
    const uint32_t blockSize = kSections * 4;
    ByteBuilder b;
    b.header(kCurrentFileVersion).u8(3);
    // The index order 300, 100, 200 differs from table order; the save keeps index order, so the
    // file written equals the one read.
    b.i32(300).u32(indexSize).i32(100).u32(indexSize + blockSize).i32(200).u32(indexSize + 2 * blockSize);
    for (int k = 0; k < 3; ++k)
        AddEmptyBlock(b);
    // -1 picks no current language; with all set, every block is still read.
    ASSERT_TRUE(LoadBoth(-1, b.bytes(), true));
    EXPECT_EQ(db.currentLanguage.Get(), nullptr);

    // Every offset is overwritten with a wrong value to show that the save recomputes them.
    for (LanguageIndex* index : *db.languageIndexArray)
        index->SetOffset(77);
    db.targetFolder = wxFileName::DirName(folder.GetPath());
    progress.Reset();
    ASSERT_TRUE(db.SaveLanguageFile());
    EXPECT_EQ(folder.ReadFile(DataFileNames::kLanguageFile), b.bytes());
    const uint32_t expectedOffsets[] = {indexSize, indexSize + blockSize, indexSize + 2 * blockSize};
    for (int k = 0; k < 3; ++k)
    {
        LanguageIndex* index = db.languageIndexArray->GetAt(k);
        EXPECT_EQ(index->GetOffset(), expectedOffsets[k]);
        // The language record's own language-file offset is updated together with its index entry.
        EXPECT_EQ(index->GetLanguage()->GetLanguageFileOffset(), expectedOffsets[k]);
    }
    EXPECT_EQ(progress.CallsStartingWith("SetMessage(Saving Languages)").size(), 1u);
    // Saving reports one NextItem per language rather than one per section.
    EXPECT_EQ(progress.CallsStartingWith("NextItem").size(), 3u);
    EXPECT_EQ(progress.StagesDone(), 1);
}

TEST_F(LanguageFileTest, BlockOffsetsAreCountedWithoutAskingTheStream)
{
    ByteBuilder b;
    // The stale offsets of 77 still fall on zero-filled bytes, so the load succeeds; only the
    // offsets computed by the save are checked.
    b.header(kCurrentFileVersion).u8(3).i32(300).u32(77).i32(100).u32(77).i32(200).u32(77);
    for (int k = 0; k < 3; ++k)
        AddEmptyBlock(b);
    ASSERT_TRUE(LoadBoth(-1, b.bytes(), true));

    // The blocks follow 25 bytes already written.
    MemoryOutput memory;
    {
        GSDataOutputFile out(memory, kDataFileTag, kCurrentFileVersion);
        // Twenty-five bytes take the place of a three-entry index, so the blocks start where they
        // would in a real file.
        ASSERT_TRUE(out.WriteBytes(std::vector<uint8_t>(25, 0).data(), 25));
        ASSERT_TRUE(db.SaveLanguages(out));
        ASSERT_TRUE(out.Finish());
    }
    const uint32_t blockSize = kSections * 4;
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(db.languageIndexArray->GetAt(k)->GetOffset(), 25 + k * blockSize);
    EXPECT_EQ(memory.bytes().size(), kDataFileHeaderSize + 25 + 3 * blockSize);
    // At most one Tell and no Seek: the offsets come from a running count of bytes written.
    EXPECT_LE(memory.TellCount(), 1);
    EXPECT_EQ(memory.SeekCount(), 0);
}

TEST_F(LanguageFileTest, FailedSaveKeepsTheOldFileAndLeavesNoTemporary)
{
    ByteBuilder b;
    b.header(kCurrentFileVersion).u8(3).i32(300).u32(77).i32(100).u32(77).i32(200).u32(77);
    for (int k = 0; k < 3; ++k)
        AddEmptyBlock(b);
    ASSERT_TRUE(LoadBoth(-1, b.bytes(), true));
    // Snapshot of the folder's entries, used to show that a failed save leaves no extra file
    // behind.
    const std::vector<std::string> entries = folder.EntryNames();
    db.targetFolder = wxFileName::DirName(folder.GetPath());
    progress.Reset();
    {
        // The file opens, but the disk takes only its first bytes.
        FileSizeLimit limit(40);
        ASSERT_TRUE(limit.IsOk());
        EXPECT_FALSE(db.SaveLanguageFile());
    }
    EXPECT_EQ(folder.ReadFile(DataFileNames::kLanguageFile), b.bytes());
    EXPECT_EQ(folder.EntryNames(), entries);
    // No stage is completed when the save fails.
    EXPECT_EQ(progress.StagesDone(), 0);

    // With room on the disk the same save succeeds.
    ASSERT_TRUE(db.SaveLanguageFile());
    // The file now differs from b because b held offsets of 77 and the save writes 25, 73 and 121.
    EXPECT_NE(folder.ReadFile(DataFileNames::kLanguageFile), b.bytes());
    EXPECT_EQ(folder.EntryNames(), entries);
}

TEST_F(LanguageFileTest, WithoutAllLanguagesNothingIsWritten)
{
    ByteBuilder b;
    b.header(kCurrentFileVersion).u8(1).i32(100).u32(9);
    AddEmptyBlock(b);
    ASSERT_TRUE(LoadBoth(0, b.bytes(), false));
    TempFolder target;
    db.targetFolder = wxFileName::DirName(target.GetPath());
    // Only the current language's block was read, and the save writes no file yet still returns
    // true.
    EXPECT_TRUE(db.SaveLanguageFile());
    EXPECT_FALSE(wxFileName::FileExists(target.GetFilePath(DataFileNames::kLanguageFile)));
}

TEST_F(LanguageFileTest, LanguageRecordsKeepTheirFields)
{
    ByteBuilder b;
    // An empty index: just the header and a zero count.
    b.header(kCurrentFileVersion).u8(0);
    // Current language 2 is Français; an empty index does not stop the load.
    ASSERT_TRUE(LoadBoth(2, b.bytes(), true));
    Language* french = LanguageAt(2);
    ASSERT_NE(french, nullptr);
    EXPECT_EQ(db.currentLanguage.Get(), french);
    wxString name;
    EXPECT_TRUE(french->GetName(name));
    EXPECT_EQ(name, wxString::FromUTF8("Français"));
    PropertyValue value;
    EXPECT_TRUE(french->GetProperty(PropertyTag("infl"), value));
    EXPECT_EQ(value.GetInt(), -2);
    EXPECT_TRUE(french->GetProperty(PropertyTag("diff"), value));
    EXPECT_EQ(value.GetInt(), 3);
    EXPECT_EQ(french->GetDeleteMode(), 0);
    EXPECT_EQ(french->GetType(), kKindLanguage);

    // Written back unchanged (after resolving, references write their ids).
    for (int i = 0; i < 3; ++i)
        LanguageAt(i)->ResolvePointers(db);
    db.targetFolder = wxFileName::DirName(folder.GetPath());
    TempFolder copy;
    // Saving into a fresh folder leaves the original main file untouched; the copy is compared
    // with the bytes MainFile builds.
    db.targetFolder = wxFileName::DirName(copy.GetPath());
    ASSERT_TRUE(db.SaveMainFile(false));
    EXPECT_EQ(copy.ReadFile(DataFileNames::kMainFile), MainFile(2, ThreeLanguages()));
}

#include "support/TestRecords.h"
#include "database/records/texts/Language.h"

TEST_F(LanguageFileTest, NewRecordsGetOneEntryPerKnownLanguage)
{
    // Three index entries, the second naming no language.
    ByteBuilder b;
    const uint32_t indexSize = 1 + 3 * kIndexEntrySize;
    // All three entries share the one block's offset. That is enough with all false, since only
    // English's block (current language 0) is read.
    b.header(kCurrentFileVersion).u8(3).i32(100).u32(indexSize).i32(555).u32(indexSize).i32(300).u32(indexSize);
    AddEmptyBlock(b);
    ASSERT_TRUE(LoadBoth(0, b.bytes(), false));
    TestRecord record;
    db.AddAllLanguages(record);
    // One text per index entry whose unique id matched, 100 and 300, in index order; 555 adds
    // nothing.
    ASSERT_EQ(record.texts.GetCount(), 2u);
    EXPECT_EQ(record.texts.GetAt(0)->GetLanguage(), LanguageAt(0));
    EXPECT_EQ(record.texts.GetAt(1)->GetLanguage(), LanguageAt(2));

    // After Clear there is no index, so no text is added.
    db.Clear();
    TestRecord other;
    db.AddAllLanguages(other);
    EXPECT_EQ(other.texts.GetCount(), 0u);
}
