// The named records' texts in the language file, in several languages.
#include "database/Database.h"
#include "database/records/competitions/Award.h"
#include "database/records/competitions/Competition.h"
#include "database/records/people/Injury.h"
#include "database/records/places/City.h"
#include "database/records/places/Continent.h"
#include "database/records/texts/Language.h"
#include "database/records/texts/StageName.h"
#include "records/MainFileBytes.h"
#include "records/RecordStreams.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace record_tests;

namespace
{
// Each language block has twelve sections; Block writes a zero count for every section that no
// Kind claims.
constexpr int kSections = 12;
constexpr int kLanguages = 3;
// Unique ids of the three languages, in the order their blocks appear; both the file index and the
// language records carry them.
const int32_t kLanguageUniqueIds[kLanguages] = {100, 200, 300};

// One kind of named record: where its table and its language section stand,
// the stored bodies of its records (without the ids) and its text entries.
struct Kind
{
    const char* name;
    // tablePosition keys the main-file table map in BuildFiles, and section is the block section,
    // 0 to 11, that holds this kind's entries.
    int tablePosition;
    int section;
    std::vector<Bytes> bodies;
    // Appends one record's entry in one language, without the leading unique id that Block writes
    // before it.
    std::function<void(ByteBuilder&, int language, int record)> entry;
    // The entry count of a record after a load of every language.
    std::function<size_t(Database&, int record)> entryCount;
    // Reads one entry into a new entry of the kind.
    std::function<bool(const Bytes&)> readEntry;
};

// Gives record ids that differ across kinds, for example section 2, record 1 gives 3001; the
// main-file record and its entries in every block carry the same id.
int32_t UniqueId(int section, int record)
{
    return 1000 * (section + 1) + record;
}

// Makes each text distinct per language and record, e.g. Text("Stadt", 1, 0) is "Stadt-1-0", so a
// text from the wrong language or record shows in the loaded names.
std::string Text(const char* stem, int language, int record)
{
    return std::string(stem) + "-" + std::to_string(language) + "-" + std::to_string(record);
}

// Builds an entryCount from a pointer to a Database table member: the lambda fetches the record at
// the given position and returns its number of language entries.
template <class Table>
std::function<size_t(Database&, int)> CountsOf(Table* Database::*table)
{
    return [table](Database& db, int record) { return (db.*table)->GetAt(record)->GetLanguageCount(); };
}

// Parses the bytes as one new entry of class L and succeeds only when Read succeeds and no byte is
// left over.
template <class L>
bool ReadEntry(const Bytes& bytes)
{
    std::unique_ptr<L> entry(L::Create(nullptr));
    Input input(bytes);
    return entry->Read(input.in) && input.Left() == 0;
}

std::vector<Kind> Kinds()
{
    // One main-file body per kind, reused for each of its records; only the ids appended in
    // BuildFiles tell the records apart.
    ByteBuilder city;
    city.u8(1).f32(1.5f).f32(-0.0f).u8(2).i32(-1).i32(-1).text("x").u8(3).i16(-5).u8(4).i32(1);
    ByteBuilder injury;
    injury.u8(4).u16(1).u16(2).u8(3).u8(1).u32(0).u8(5).u8(6).u8(1).u8(2).u8(0).u8(3).u8(4).u8(5).u8(0x0F);
    ByteBuilder award;
    award.u8(1).u8(2).u8(3).u16(1).u16(2).u16(3).u8(4).u16(5).u16(6).u8(7).u8(6).i16(1).u16(2000);
    award.i32(0).i32(-1).u8(1).u8(2).u8(3).u8(4).u8(5).i32(1).u8(6).u8(0).i32(2);
    for (int i = 0; i < 8; ++i)
        award.i32(-1);
    award.u8(3).u8(2).u8(17);
    ByteBuilder competition;
    competition.u8(1).u8(2).u16(1).u16(2).u16(3).u8(4).u16(100).u16(0).u8(0).u8(3).i32(0).i32(-1).i32(-1);
    competition.i32(-1).i32(-1).u8(1).u32(5).u16(6);
    ByteBuilder continent;
    continent.u8(1).u8(2).u8(3).u32(0x7FC00001).u8(0);
    // Six kinds; a kind's record count is the size of its bodies list, and stage names have empty
    // bodies, so their main-file records hold just the two ids.
    return {
        {"City",
         kMainCities,
         0,
         {city.bytes(), city.bytes()},
         [](ByteBuilder& b, int l, int r) {
             // The entry mixes odd text and flag bytes such as 0xFF, so the byte-for-byte save in
             // the first test shows they survive unchanged.
             b.text(Text("Stadt", l, r)).u8(static_cast<uint8_t>(l)).text(u"K\u00F6lner\xD800").u8(0xFF);
         },
         CountsOf(&Database::cityTable),
         ReadEntry<CityLang>},
        {"Continent",
         kMainContinents,
         2,
         {continent.bytes()},
         [](ByteBuilder& b, int l, int r) {
             b.text(Text("Europa", l, r)).u8(1).text("EUR").text("European").text("UEFA").u8(2).text("").u8(3);
             // This byte counts the further names that follow, here equal to the language index:
             // language 0 has none and language 2 has two.
             b.u8(static_cast<uint8_t>(l));
             for (int i = 0; i < l; ++i)
                 b.text(Text("Other", i, r));
         },
         CountsOf(&Database::continentTable),
         ReadEntry<ContinentLang>},
        {"Injury",
         kMainInjuries,
         3,
         {injury.bytes(), injury.bytes()},
         [](ByteBuilder& b, int l, int r) {
             // The last byte is the record index, so the two injuries' entries differ beyond their
             // texts as well.
             b.text(Text("Knee", l, r)).u8(9).text(Text("a knee injury", l, r)).u8(static_cast<uint8_t>(r));
         },
         CountsOf(&Database::injuryTable),
         ReadEntry<InjuryLang>},
        {"Award",
         kMainAwards,
         5,
         {award.bytes(), award.bytes(), award.bytes()},
         [](ByteBuilder& b, int l, int r) {
             b.text(Text("Award", l, r)).u8(0x80).text(Text("A", l, r)).u8(static_cast<uint8_t>(l));
         },
         CountsOf(&Database::awardTable),
         ReadEntry<AwardLang>},
        {"Competition",
         kMainCompetitions,
         8,
         {competition.bytes(), competition.bytes()},
         [](ByteBuilder& b, int l, int r) {
             b.text(Text("League", l, r)).u8(1).text(Text("Lge", l, r)).u8(2).text(u"LÉÛFF");
         },
         CountsOf(&Database::competitionTable),
         ReadEntry<CompetitionLang>},
        {"StageName",
         kMainStageNames,
         7,
         {{}, {}, {}},
         [](ByteBuilder& b, int l, int r) {
             b.text(Text("Final", l, r)).u8(0).text("F").u8(1).text(Text("Finals", l, r)).u8(2);
         },
         CountsOf(&Database::stageNameTable),
         ReadEntry<StageNameLang>},
    };
}

// A language record whose offset points at its own block; its database id is its index and its
// nation is -1.
Bytes LanguageRecord(int index, uint32_t offset)
{
    return ByteBuilder()
        .text(Text("Language", index, 0))
        .u8(9)
        .u32(offset)
        .u8(0xFE)
        .u8(3)
        .i16(1)
        .i16(2)
        .i16(3)
        .i32(-1)
        .i32(index)
        .i32(kLanguageUniqueIds[index])
        .bytes();
}

// A language block: the twelve sections with every record's entry.
Bytes Block(const std::vector<Kind>& kinds, int language)
{
    ByteBuilder b;
    // Sections go out in order 0 to 11, each as a count followed by that many pairs of unique id
    // and entry.
    for (int section = 0; section < kSections; ++section)
    {
        const Kind* kind = nullptr;
        for (const Kind& k : kinds)
            if (k.section == section)
                kind = &k;
        if (!kind)
        {
            b.u32(0);
            continue;
        }
        b.u32(static_cast<uint32_t>(kind->bodies.size()));
        for (size_t r = 0; r < kind->bodies.size(); ++r)
        {
            b.i32(UniqueId(section, static_cast<int>(r)));
            kind->entry(b, language, static_cast<int>(r));
        }
    }
    return b.bytes();
}

struct Files
{
    Bytes main;
    Bytes language;
};

// The main file and the language file with consistent offsets.
Files BuildFiles(const std::vector<Kind>& kinds, int32_t currentLanguage)
{
    std::vector<Bytes> blocks;
    for (int l = 0; l < kLanguages; ++l)
        blocks.push_back(Block(kinds, l));
    // Offsets count from the end of the header: one count byte plus, per language, a 4-byte unique
    // id and a 4-byte offset, so the first block starts at 1 + 8 * 3 = 25.
    uint32_t offset = 1 + 8 * kLanguages;
    ByteBuilder index;
    index.u8(kLanguages);
    std::vector<Bytes> languages;
    for (int l = 0; l < kLanguages; ++l)
    {
        index.i32(kLanguageUniqueIds[l]).u32(offset);
        languages.push_back(LanguageRecord(l, offset));
        // Each later block starts where the previous one ends, e.g. block 1 at 25 plus the size of
        // block 0.
        offset += static_cast<uint32_t>(blocks[l].size());
    }
    ByteBuilder language;
    language.header(kCurrentFileVersion).raw(index.bytes());
    for (const Bytes& block : blocks)
        language.raw(block);

    std::map<int, Bytes> tables = {{kMainLanguages, TableOf(languages)}};
    for (const Kind& kind : kinds)
    {
        std::vector<Bytes> records;
        // Each main-file record is its body followed by its position as database id and its unique
        // id.
        for (size_t r = 0; r < kind.bodies.size(); ++r)
            records.push_back(ByteBuilder()
                                  .raw(kind.bodies[r])
                                  .i32(static_cast<int32_t>(r))
                                  .i32(UniqueId(kind.section, static_cast<int>(r)))
                                  .bytes());
        tables[kind.tablePosition] = TableOf(records);
    }
    // The current-language argument goes into the main file; the second test looks up that same
    // position in the language table.
    return {MainFile(kCurrentFileVersion, tables, false, currentLanguage), language.bytes()};
}

class LanguageTextsFileTest : public ::testing::Test
{
protected:
    // Writes both files to the source folder and loads them in this order: main file, every table
    // resolving its links, the current language, then the language file. all decides whether every
    // language's texts are read or only the current one's.
    bool Load(const Files& files, bool all)
    {
        EXPECT_TRUE(source.WriteFile(DataFileNames::kMainFile, files.main));
        EXPECT_TRUE(source.WriteFile(DataFileNames::kLanguageFile, files.language));
        // Clear lets the one fixture Database be loaded repeatedly within a test.
        db.Clear();
        db.loadAllLanguages = all;
        db.HoldSource(wxFileName::DirName(source.GetPath()));
        if (!db.LoadMainFile())
            return false;
        for (BaseDatabaseTable* table : db.GetRecordTables())
            table->ResolveTable(db, nullptr);
        db.ResolveLanguage(db.currentLanguage);
        return db.LoadLanguageFile();
    }

    TempFolder source;
    TempFolder target;
    Database db;
};

TEST_F(LanguageTextsFileTest, EveryKindInThreeLanguagesSavesBackByteForByte)
{
    const std::vector<Kind> kinds = Kinds();
    const Files files = BuildFiles(kinds, 1);
    // With every language loaded, each record must hold exactly one entry per language.
    ASSERT_TRUE(Load(files, true));
    for (const Kind& kind : kinds)
    {
        SCOPED_TRACE(kind.name);
        for (size_t r = 0; r < kind.bodies.size(); ++r)
            EXPECT_EQ(kind.entryCount(db, static_cast<int>(r)), static_cast<size_t>(kLanguages));
    }
    db.targetFolder = wxFileName::DirName(target.GetPath());
    // Saving into a separate folder and comparing with the built bytes shows that nothing read is
    // lost, altered or reordered.
    ASSERT_TRUE(db.SaveLanguageFile());
    ASSERT_TRUE(db.SaveMainFile(false));
    EXPECT_EQ(target.ReadFile(DataFileNames::kLanguageFile), files.language);
    EXPECT_EQ(target.ReadFile(DataFileNames::kMainFile), files.main);
}

TEST_F(LanguageTextsFileTest, OnlyTheCurrentLanguageIsReadWhenAsked)
{
    const std::vector<Kind> kinds = Kinds();
    for (int32_t current : {0, 2})
    {
        SCOPED_TRACE(current);
        // Loading only the current language must leave one entry per record, holding that
        // language's texts.
        ASSERT_TRUE(Load(BuildFiles(kinds, current), false));
        Language* language = db.languageTable->GetAt(current);
        for (const Kind& kind : kinds)
        {
            SCOPED_TRACE(kind.name);
            for (size_t r = 0; r < kind.bodies.size(); ++r)
                EXPECT_EQ(kind.entryCount(db, static_cast<int>(r)), 1u);
        }
        wxString name;
        // Name lookups go through the process database's current language, so it is set here and
        // cleared at the end of each pass.
        GetDatabase()->currentLanguage = language;
        ASSERT_TRUE(db.cityTable->GetAt(1)->GetName(name));
        EXPECT_EQ(name, Text("Stadt", current, 1));
        ASSERT_TRUE(db.stageNameTable->GetAt(2)->GetName(name));
        EXPECT_EQ(name, Text("Final", current, 2));
        // The continent's entry for language l has l further names, so the count shows which block
        // was read.
        EXPECT_EQ(db.continentTable->GetAt(0)->GetCurrentLanguage()->otherNames.GetCount(),
                  static_cast<size_t>(current));
        GetDatabase()->currentLanguage.Clear();
    }
}

TEST(LanguageTexts, EveryTruncationOfAnEntryFails)
{
    for (const Kind& kind : Kinds())
    {
        SCOPED_TRACE(kind.name);
        ByteBuilder b;
        // The language-2 entry of record 0, which for continents includes two further names, must
        // read in full while every shorter prefix fails.
        kind.entry(b, 2, 0);
        const Bytes entry = b.bytes();
        EXPECT_TRUE(kind.readEntry(entry));
        for (size_t size = 0; size < entry.size(); ++size)
            EXPECT_FALSE(kind.readEntry(Prefix(entry, size))) << "cut at " << size;
    }
}
}
