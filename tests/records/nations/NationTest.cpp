/*
 * Tests the nation record's read and write at every file version gate, its client form, the
 * per-language name section of the nation table, the name ranges rebuilt from the sorted
 * person-name tables, and whole main files holding nations and international friendlies.
 * NationFields holds the parts of one stored nation that vary, NationBytes lays them out for a
 * chosen version or in the client form, and Full fills every list so each optional part is
 * present. Reads are checked to consume exactly the stored bytes, to write back the newest layout
 * byte for byte, and to fail on truncated prefixes. NationMainFileTest loads and saves complete
 * files through the main-file base fixture.
 */
#include "database/Database.h"
#include "database/records/links/InternationalFriendly.h"
#include "database/records/nations/Nation.h"
#include "database/records/people/PersonName.h"
#include "records/LanguageSections.h"
#include "records/MainFileBytes.h"
#include "records/RecordStreams.h"
#include "records/teams/ContainerBytes.h"
#include "support/RecordingProgress.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace container_tests;
using record_tests::Input;
using record_tests::Prefix;
using record_tests::Written;

namespace
{
// The parts of a stored nation that tests vary; each list is written as a count followed by its
// entries, and NationBytes writes the fixed values itself.
struct NationFields
{
    int32_t secondStadium = -1;
    // Three starts followed by three counts; reading Full gives a second-name start of 3 and a
    // first-name count of 2 from them.
    int32_t nameRanges[6] = {0, 3, -1, 2, 4, 0};
    // Raw bit patterns written as u32, so a NaN pattern such as 0x7F800001 is kept bit for bit and
    // read back unchanged.
    std::vector<uint32_t> floats;
    std::vector<Bytes> transferInfos;
    std::vector<Bytes> futureRegens;
    std::vector<Bytes> secondFutureRegens;
    std::vector<Bytes> worldclassPlayers;
    std::vector<Bytes> languages;
    // Written only from file version 1039; the tests expect it back as 0 for older files.
    uint32_t fourthWord = 24;
    // The float constant after the 255 (step 5).
    float floatConstant = 0.0f;
    // The trailing part written by AppendContainer in both the full and the client form.
    ContainerFields container;
};

// One future-regen entry; besides the name only the club unique id varies between entries.
Bytes FutureRegenBytes(const char* name, int32_t clubUniqueId)
{
    return ByteBuilder().text(name).text("").text("x").u16(1990).u8(3).i32(clubUniqueId).u8(4).bytes();
}

// Full stores INT64_MAX here, so a read that kept fewer than 64 bits would not match.
Bytes WorldclassBytes(int32_t person, int64_t value)
{
    return ByteBuilder().i32(person).i64(value).bytes();
}

Bytes NationLanguageBytes(int32_t language, uint8_t value)
{
    return ByteBuilder().i32(language).u8(value).bytes();
}

// Steps 14 to 16: ratings, references, spoken languages.
void AppendRatings(ByteBuilder& b, const NationFields& f)
{
    // The same ratings block opens the client form and sits near the end of the full form.
    b.u16(160).u8(1).u8(2).u8(2).u8(3).u8(17).u8(1).i8(-5).u8(5);
    b.i32(-1).i32(-1).i32(-1);
    // The count is one byte; the cast keeps only the low byte of a larger size.
    b.u8(static_cast<uint8_t>(f.languages.size()));
    for (const Bytes& l : f.languages)
        b.raw(l);
}

// Lays out a nation for the given version; each test on the version adds or drops bytes at a gate
// the reader must honour.
Bytes NationBytes(const NationFields& f, uint16_t version = kCurrentFileVersion, bool client = false)
{
    ByteBuilder b;
    // The client form is only the ratings block and the container in its client layout.
    if (client)
    {
        AppendRatings(b, f);
        return AppendContainer(b, f.container, true).bytes();
    }
    b.u16(11).u32(5000).u32(12);
    b.i32(0);
    // The fifty-six zero bytes the constants test calls the fourteen zeros; only files from 1062
    // have them.
    if (version >= 1062)
        b.fill(56);
    // From 1051 the word is 1000 and from 1037 to 1050 it is 0, so 1050 and 1051 files have the
    // same length while 1037 is two bytes longer than 1036.
    if (version >= 1051)
        b.u16(1000);
    else if (version >= 1037)
        b.u16(0);
    b.i32(0).i32(0).i16(0);
    // In the newest layout the 255 lands at offset 88 and the float constant at 89 to 92: 11,
    // 5000, 12 and the i32 take 14 bytes, the zero fill 56, the 1000 two, the i32, i32 and i16
    // ten, the 13 two and the stadium four.
    b.u16(13).i32(f.secondStadium).u8(255).f32(f.floatConstant).i16(0);
    for (int32_t value : f.nameRanges)
        b.i32(value);
    b.u8(0).u8(0).u8(0).u8(14);
    // Files from 1023 to 1056 keep both of these bytes; older ones keep only the first and newer
    // ones only the second.
    if (version < 1057)
        b.u8(0);
    if (version >= 1023)
        b.u8(0);
    b.u8(0);
    b.u8(static_cast<uint8_t>(f.floats.size()));
    for (uint32_t bits : f.floats)
        b.u32(bits);
    b.i16(0).fill(36);
    b.u16(static_cast<uint16_t>(f.transferInfos.size()));
    for (const Bytes& t : f.transferInfos)
        b.raw(t);
    b.i16(0);
    // The two regen lists are laid out alike, each with a two-byte count.
    for (const auto* regens : {&f.futureRegens, &f.secondFutureRegens})
    {
        b.u16(static_cast<uint16_t>(regens->size()));
        for (const Bytes& r : *regens)
            b.raw(r);
    }
    b.i16(0);
    b.u16(static_cast<uint16_t>(f.worldclassPlayers.size()));
    for (const Bytes& w : f.worldclassPlayers)
        b.raw(w);
    AppendRatings(b, f);
    // Fixed bit patterns, a NaN, 1.0, 0 and -0.0, that a read and write must carry through; they
    // are not the checked float constant.
    b.u32(0x7FC00001).u32(0x3F800000).u32(0).u32(0x80000000);
    b.u32(21).u32(22).u32(23);
    // Written only from 1039, so older files lack fourthWord.
    if (version >= 1039)
        b.u32(f.fourthWord);
    b.u32(25).u32(26).u32(27).u32(28);
    if (version >= 1041)
        b.u8(0);
    if (version >= 1045)
        b.i32(-1).i32(-1);
    if (version >= 1046)
        b.u32(0);
    if (version >= 1056)
        b.u8(0);
    // The container closes the record in both layouts.
    return AppendContainer(b, f.container).bytes();
}

// Fills every list with at least one entry so each optional part is read and written; the
// container lists one kit and one team.
NationFields Full()
{
    NationFields f;
    f.secondStadium = 3;
    f.floats = {0x7F800001, 0};
    f.transferInfos = {ByteBuilder().u8(7).i32(9).u32(100).i32(2).bytes(), ByteBuilder().u8(16).i8(0).bytes()};
    f.futureRegens = {FutureRegenBytes("Regen", 44)};
    f.secondFutureRegens = {FutureRegenBytes("Two", -1), FutureRegenBytes("Three", 45)};
    f.worldclassPlayers = {WorldclassBytes(5, -2), WorldclassBytes(-1, INT64_MAX)};
    f.languages = {NationLanguageBytes(0, 90), NationLanguageBytes(7, 10)};
    f.container.kits = {Kit(1, 2, 3, 4)};
    f.container.teams = {0};
    return f;
}

// Writes with the stream's client flag set as asked and returns the bytes.
Bytes WrittenNation(Nation& nation, bool client = false)
{
    return Written([&](BufferedDataOutputStream& out) {
        out.SetClientVariant(client);
        return nation.Write(out);
    });
}

TEST(Nation, FullLayoutAtTheNewestVersion)
{
    const Bytes stored = NationBytes(Full());
    Input input(stored);
    Nation nation;
    ASSERT_TRUE(nation.Read(input.in));
    // Nothing may be left over: the read must consume exactly the bytes laid out.
    EXPECT_EQ(input.Left(), 0u);
    EXPECT_EQ(nation.GetKind(), 1);
    EXPECT_EQ(nation.GetPersonCount(), 5000u);
    EXPECT_EQ(nation.GetNameStart(Nation::kSecondNames), 3);
    EXPECT_EQ(nation.GetNameCount(Nation::kFirstNames), 2);
    EXPECT_EQ(nation.GetReputation(), 160);
    EXPECT_EQ(nation.GetStateOfDevelopment(), 2);
    EXPECT_TRUE(nation.GetGroupMembership());
    EXPECT_EQ(nation.GetGameImportance(), 3);
    EXPECT_EQ(nation.GetLeagueStandard(), 17);
    EXPECT_TRUE(nation.GetFifaFullMember());
    EXPECT_EQ(nation.GetEconomicFactor(), -5);
    EXPECT_EQ(nation.GetYearsToGainNationality(), 5);
    EXPECT_EQ(nation.GetTransferInfos()->GetPlayerBuyBackInfoCount(), 1);
    EXPECT_EQ(nation.GetFutureRegens()->GetCount(), 1u);
    EXPECT_EQ(nation.GetSecondFutureRegens()->GetCount(), 2u);
    EXPECT_EQ(nation.GetWorldclassPlayers()->GetAt(size_t(1))->value, INT64_MAX);
    EXPECT_EQ(nation.GetLanguages()->GetAt(size_t(0))->value, 90);
    EXPECT_EQ(nation.GetFloats()->GetAt(0), 0x7F800001u);
    EXPECT_EQ(nation.GetKitCount(), 1);
    EXPECT_EQ(nation.GetDatabaseId(), 4);
    // Written back in the newest layout, byte for byte.
    EXPECT_EQ(WrittenNation(nation), stored);

    // Every proper prefix, down to the empty one, must fail to read, so no step may accept a short
    // stream.
    for (size_t size = 0; size < stored.size(); ++size)
    {
        Input cut(Prefix(stored, size));
        Nation shortRead;
        EXPECT_FALSE(shortRead.Read(cut.in)) << size;
    }
}

TEST(Nation, EmptyListsReadBackAsMissingAndStaySeparate)
{
    NationFields f;
    // Only the second regen list has an entry, so the two lists must not share storage or swap
    // places on write.
    f.secondFutureRegens = {FutureRegenBytes("Only", 1)};
    const Bytes stored = NationBytes(f);
    Input input(stored);
    Nation nation;
    ASSERT_TRUE(nation.Read(input.in));
    // An empty stored list reads back as a null pointer rather than an empty object, and is
    // written back as a zero count.
    EXPECT_EQ(nation.GetFloats(), nullptr);
    EXPECT_EQ(nation.GetTransferInfos(), nullptr);
    EXPECT_EQ(nation.GetFutureRegens(), nullptr);
    ASSERT_NE(nation.GetSecondFutureRegens(), nullptr);
    EXPECT_EQ(nation.GetWorldclassPlayers(), nullptr);
    EXPECT_EQ(nation.GetLanguages(), nullptr);
    EXPECT_EQ(WrittenNation(nation), stored);
}

TEST(Nation, EachVersionGateOnBothSides)
{
    // Versions either side of every gate; each reads its own form and is
    // written back in the newest.
    const uint16_t versions[] = {1016, 1022, 1023, 1036, 1037, 1038, 1039, 1040, 1041, 1044,
                                 1045, 1046, 1050, 1051, 1055, 1056, 1057, 1061, 1062, kCurrentFileVersion};
    NationFields f = Full();
    for (uint16_t version : versions)
    {
        SCOPED_TRACE(version);
        // Stored and read at the same version, so each gate is crossed from both sides.
        const Bytes stored = NationBytes(f, version);
        Input input(stored, version);
        Nation nation;
        ASSERT_TRUE(nation.Read(input.in));
        EXPECT_EQ(input.Left(), 0u);
        // A missing fourth word is written as 0.
        NationFields expected = f;
        if (version < 1039)
            expected.fourthWord = 0;
        EXPECT_EQ(WrittenNation(nation), NationBytes(expected));
        // Only every seventh prefix is tried at each of the twenty versions.
        for (size_t size = 0; size < stored.size(); size += 7)
        {
            Input cut(Prefix(stored, size), version);
            Nation shortRead;
            EXPECT_FALSE(shortRead.Read(cut.in)) << size;
        }
    }
    // Step 3 and step 8 sizes on either side of their gates.
    EXPECT_EQ(NationBytes(f, 1037).size(), NationBytes(f, 1036).size() + 2);
    // 1050 writes the word as 0 and 1051 as 1000, so the length stays equal.
    EXPECT_EQ(NationBytes(f, 1051).size(), NationBytes(f, 1050).size());
    EXPECT_EQ(NationBytes(f, 1023).size(), NationBytes(f, 1022).size() + 1);
    // Both carry the byte added at 1056; 1056 also keeps the byte dropped from 1057, hence one
    // more.
    EXPECT_EQ(NationBytes(f, 1056).size(), NationBytes(f, 1057).size() + 1);
}

TEST(Nation, FloatConstantIsComparedAsANumberAtEveryGate)
{
    const uint16_t versions[] = {1016, 1022, 1023, 1036, 1037, 1038, 1039, 1040, 1041, 1044,
                                 1045, 1046, 1050, 1051, 1055, 1056, 1057, 1061, 1062, kCurrentFileVersion};
    struct Case
    {
        const char* name;
        uint32_t bits;
        bool loads;
    };
    // Only the two zeros load: -0.0 compares equal to 0.0 as a number, any NaN compares unequal to
    // everything, and the smallest subnormal and 1.0 are non-zero.
    const Case cases[] = {
        {"zero", 0x00000000, true},
        {"negative zero", 0x80000000, true},
        {"quiet NaN", 0x7FC00000, false},
        {"negative quiet NaN", 0xFFC00000, false},
        {"signalling NaN", 0x7F800001, false},
        {"NaN with every payload bit", 0x7FFFFFFF, false},
        {"smallest subnormal", 0x00000001, false},
        {"one", 0x3F800000, false},
    };
    for (uint16_t version : versions)
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::to_string(version) + " " + c.name);
            NationFields f = Full();
            // memcpy puts the exact bits into the float, so NaN payloads and the sign of zero
            // reach the stored bytes unchanged.
            std::memcpy(&f.floatConstant, &c.bits, sizeof c.bits);
            Input input(NationBytes(f, version), version);
            Nation nation;
            ASSERT_EQ(nation.Read(input.in), c.loads);
            if (!c.loads)
                continue;
            EXPECT_EQ(input.Left(), 0u);
            // Written back as 0.0, whatever zero was stored.
            NationFields expected = Full();
            if (version < 1039)
                expected.fourthWord = 0;
            EXPECT_EQ(WrittenNation(nation), NationBytes(expected));
        }
    // The fixture: a stored -0.0 is the plain form with 00 00 00 80 right
    // after the 255.
    NationFields negative = Full();
    negative.floatConstant = -0.0f;
    Bytes signBit = NationBytes(Full());
    // 72 + 10 + 2 + 4 is the 255 at offset 88, so index 92 is the last of the four float bytes,
    // which carries the sign bit.
    signBit[72 + 10 + 2 + 4 + 4] = 0x80;
    EXPECT_EQ(NationBytes(negative), signBit);
}

TEST(Nation, RequiredConstantsFailTheRead)
{
    const Bytes stored = NationBytes(Full());
    // Offsets of constants in the newest layout: the i32 0 after the
    // words, the fourteen zeros, the 1000, the 255 after the second
    // stadium.
    struct Case
    {
        const char* name;
        size_t offset;
    };
    // Offset 69 is the last of the fifty-six zero bytes; flipping a bit in any of these constants
    // must make the read fail.
    const Case cases[] = {
        {"first i32 zero", 10}, {"fourteen zeros", 14 + 55}, {"the 1000", 70}, {"the 255", 72 + 10 + 2 + 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bytes damaged = stored;
        // XOR with 1 changes the byte whatever its value: a zero becomes 1, the low byte of 1000
        // changes, and 255 becomes 254.
        damaged[c.offset] ^= 0x01;
        Input input(damaged);
        Nation nation;
        EXPECT_FALSE(nation.Read(input.in));
    }
}

TEST(Nation, ClientFormHasOnlyTheRatingsAndTheContainersClientLayout)
{
    Input input(NationBytes(Full()));
    Nation nation;
    ASSERT_TRUE(nation.Read(input.in));
    // Read from the full form and written in the client form, only the ratings and the container's
    // client layout come out.
    EXPECT_EQ(WrittenNation(nation, true), NationBytes(Full(), kCurrentFileVersion, true));
}

TEST(Nation, NewNationIsNotAGroupMemberAndHasNoName)
{
    Nation nation;
    // InitNew leaves no name for any language, so GetName fails and the current name is empty.
    ASSERT_TRUE(nation.InitNew());
    EXPECT_FALSE(nation.GetGroupMembership());
    EXPECT_EQ(nation.GetType(), kKindNation);
    EXPECT_EQ(nation.GetNameStart(Nation::kCommonNames), 0);
    wxString name;
    EXPECT_FALSE(nation.GetName(name));
    EXPECT_EQ(nation.GetCurrentName(), "");
    nation.SetGroupMembership(true);
    PropertyValue value;
    // The "eecm" property reports group membership as a bool; "tatt" only has to be answered.
    ASSERT_TRUE(nation.GetProperty(PropertyTag("eecm"), value));
    EXPECT_TRUE(value.GetBool());
    ASSERT_TRUE(nation.GetProperty(PropertyTag("tatt"), value));
    DBSectionArray sections;
    ASSERT_TRUE(nation.GetSections(sections));
    ASSERT_EQ(sections.GetCount(), 5u);
    EXPECT_EQ(sections.GetAt(size_t(3))->GetSectionId(), 33);
    EXPECT_EQ(sections.GetAt(size_t(4))->GetPictureIndex(), 42);
}

TEST(Nation, TextsOfTheCurrentLanguageNameAndMatchTheNation)
{
    Database* db = GetDatabase();
    // The database is shared between tests, so the current language is saved here and put back at
    // the end.
    const RecordRef<Language> before = db->currentLanguage;
    Language* language = FakeLanguage(2);
    db->currentLanguage = language;
    Nation nation;
    NationLang* entry = nation.AddLanguage(language);
    ASSERT_NE(entry, nullptr);
    entry->SetName("Federal Republic of Germany");
    entry->SetShortName("Germany");
    entry->SetThreeLetterName("GER");
    entry->SetNationalityName("German");
    wxString name;
    // GetName gives the short name of the entry for the current language.
    EXPECT_TRUE(nation.GetName(name));
    EXPECT_EQ(name, "Germany");
    EXPECT_EQ(nation.GetCurrentThreeLetterName(), "GER");
    // Matching ignores case, as the lower-case "federal" and "ger" show.
    EXPECT_TRUE(nation.MatchesName("federal"));
    EXPECT_TRUE(nation.MatchesName("ger"));
    EXPECT_FALSE(nation.MatchesName("france"));
    // Under a language with no entry the nation has no name and matches nothing.
    db->currentLanguage = FakeLanguage(3);
    EXPECT_FALSE(nation.GetName(name));
    EXPECT_FALSE(nation.MatchesName("ger"));
    db->currentLanguage = before;
}

TEST(NationTable, LanguageSectionRoundTrip)
{
    NationFields first;
    first.container.uniqueId = 3;
    NationFields second;
    second.container.uniqueId = 9;
    // Two stored nations with unique ids 3 and 9; section entries are found by unique id, not by
    // position.
    const Bytes table = record_tests::TableOf({NationBytes(first), NationBytes(second)});
    const auto entry = [](ByteBuilder& b, uint32_t uniqueId, const char* name) -> ByteBuilder& {
        return b.u32(uniqueId).text(name).u8(1).text("Short").u8(2).text("SHO").text("Shortish").u8(1).text("x");
    };
    ByteBuilder section;
    // Three entries out of table order, one of them for the unknown id 77.
    section.u32(3);
    entry(section, 9, "Nine");
    entry(section, 77, "Stray");
    entry(section, 3, "Three");
    NationTable nations;
    Language* language = FakeLanguage(1);
    ASSERT_TRUE(record_tests::ReadTableAndSection(nations, table, section.bytes(), language));
    // "Nine", listed first, lands on the second nation, whose unique id is 9.
    ASSERT_NE(nations.GetAt(1)->GetLanguage(language), nullptr);
    EXPECT_EQ(nations.GetAt(1)->GetLanguage(language)->GetName(), "Nine");
    EXPECT_EQ(nations.GetAt(0)->GetLanguage(language)->GetNationalityName(), "Shortish");

    ByteBuilder written;
    // Written back in table order, 3 then 9, with a count of 2: the entry for 77 is dropped.
    written.u32(2);
    entry(written, 3, "Three");
    entry(written, 9, "Nine");
    EXPECT_EQ(record_tests::WrittenSection(nations, language), written.bytes());
    // For a language without entries every nation is still written: its unique id, empty texts and
    // zero bytes.
    EXPECT_EQ(record_tests::WrittenSection(nations, FakeLanguage(2)), ByteBuilder()
                                                                          .u32(2)
                                                                          .u32(3)
                                                                          .text("")
                                                                          .u8(0)
                                                                          .text("")
                                                                          .u8(0)
                                                                          .text("")
                                                                          .text("")
                                                                          .u8(0)
                                                                          .u32(9)
                                                                          .text("")
                                                                          .u8(0)
                                                                          .text("")
                                                                          .u8(0)
                                                                          .text("")
                                                                          .text("")
                                                                          .u8(0)
                                                                          .bytes());
    // Every shorter section fails, so the count of three must be met by whole entries.
    for (size_t size = 0; size < section.bytes().size(); ++size)
    {
        NationTable cut;
        EXPECT_FALSE(record_tests::ReadTableAndSection(cut, table, Prefix(section.bytes(), size), language)) << size;
    }
}

TEST(NationTable, NameRangesFollowTheSortedNameTables)
{
    // A local Database rather than the shared one.
    Database db;
    std::vector<Nation*> nations;
    for (int i = 0; i < 3; ++i)
    {
        nations.push_back(new Nation());
        nations.back()->SetDatabaseId(i);
        // Each range starts as 77, 77 so the checks show UpdateNationNames overwrites it, even
        // where a nation has no names in a table.
        nations.back()->SetNameRange(Nation::kFirstNames, 77, 77);
        ASSERT_TRUE(db.nationTable->AddRecord(nations.back()));
    }
    PersonNameTable& first = *db.firstNameTable;
    first.FindOrAdd("Hans", nations[1]);
    first.FindOrAdd("Jan", nations[2]);
    // Piet is released before sorting, so nation 2 keeps only Jan.
    PersonName* released = first.FindOrAdd("Piet", nations[2]);
    first.FindOrAdd("Fritz", nations[1]);
    // Hans added again for nation 1 is a second use of the same entry, not a new one.
    first.FindOrAdd("Hans", nations[1]);
    // A name without a nation belongs to no nation's range.
    first.FindOrAdd("Nobody", nullptr);
    first.FindOrAdd("Olaf", nations[0]);
    first.Release(released);
    db.secondNameTable->FindOrAdd("Mueller", nations[1]);
    db.commonNameTable->FindOrAdd("Pele", nullptr);
    for (PersonNameTable* table : {db.firstNameTable, db.secondNameTable, db.commonNameTable})
        table->SortNames(nullptr);

    RecordingProgress progress;
    db.nationTable->UpdateNationNames(db, &progress);
    // First names sorted: Nobody, Olaf (0), Hans (1, used twice), Fritz (1), Jan (2).
    struct Case
    {
        int nation;
        Nation::NameTable table;
        int32_t start;
        int32_t count;
    };
    // Nation 1's first names Hans and Fritz sit at 2 and 3, giving start 2, count 2; a nation with
    // no names in a table gets start -1 and count 0.
    const Case cases[] = {
        {0, Nation::kFirstNames, 1, 1},  {1, Nation::kFirstNames, 2, 2},   {2, Nation::kFirstNames, 4, 1},
        {1, Nation::kSecondNames, 0, 1}, {0, Nation::kSecondNames, -1, 0}, {2, Nation::kCommonNames, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nation << "/" << c.table);
        EXPECT_EQ(nations[c.nation]->GetNameStart(c.table), c.start);
        EXPECT_EQ(nations[c.nation]->GetNameCount(c.table), c.count);
    }
    EXPECT_EQ(db.firstNameTable->GetAt(2)->GetText(), "Hans");
    // The progress sink gets one item count and then one NextItem for each item.
    const std::vector<std::string> calls = {"SetItemCount(4)", "NextItem", "NextItem", "NextItem", "NextItem"};
    EXPECT_EQ(progress.Calls(), calls);
    // Works without a sink.
    db.nationTable->UpdateNationNames(db, nullptr);
    EXPECT_EQ(nations[2]->GetNameStart(Nation::kFirstNames), 4);
}

class NationMainFileTest : public record_tests::MainFileTestBase
{};

// Two nations, the full one with database id 0 and its team list emptied and a plain one with
// unique id 1235 and database id 1, plus one friendly record starting with the values 0 and 1.
std::map<int, Bytes> NationTables()
{
    NationFields second;
    second.container.uniqueId = 1235;
    second.container.databaseId = 1;
    NationFields first = Full();
    first.container.databaseId = 0;
    first.container.teams.clear();
    return {
        {record_tests::kMainNations, record_tests::TableOf({NationBytes(first), NationBytes(second)})},
        {record_tests::kMainFriendlies,
         record_tests::TableOf({ByteBuilder().i32(0).i32(1).i32(-1).i16(5).u16(2006).i32(0).i32(77).bytes()})},
    };
}

TEST_F(NationMainFileTest, NationsLoadAndSaveBack)
{
    const Bytes file = record_tests::MainFile(kCurrentFileVersion, NationTables());
    ASSERT_TRUE(Load(file));
    ASSERT_EQ(db.nationTable->GetCount(), 2);
    // A plain save reproduces the loaded file byte for byte.
    ASSERT_TRUE(Save(false));
    EXPECT_EQ(Saved(false), file);

    std::map<int, Bytes> client = NationTables();
    NationFields second;
    second.container.uniqueId = 1235;
    second.container.databaseId = 1;
    NationFields first = Full();
    first.container.databaseId = 0;
    first.container.teams.clear();
    // The client file holds the nations in their client form and no friendly table.
    client[record_tests::kMainNations] = record_tests::TableOf(
        {NationBytes(first, kCurrentFileVersion, true), NationBytes(second, kCurrentFileVersion, true)});
    client.erase(record_tests::kMainFriendlies);
    ASSERT_TRUE(Save(true));
    EXPECT_EQ(Saved(true), record_tests::MainFile(kCurrentFileVersion, client, true));
}

TEST_F(NationMainFileTest, FriendliesAttachToBothNationsAndLeaveWithADeletedNation)
{
    ASSERT_TRUE(Load(record_tests::MainFile(kCurrentFileVersion, NationTables())));
    Nation* a = db.nationTable->GetAt(0);
    Nation* b = db.nationTable->GetAt(1);
    // Pointers are resolved on both nations before the friendly table, which then attaches its
    // record to each.
    a->ResolvePointers(db);
    b->ResolvePointers(db);
    db.internationalFriendlyTable->ResolveTable(db, nullptr);
    ASSERT_EQ(a->GetFriendlyCount(), 1u);
    ASSERT_EQ(b->GetFriendlyCount(), 1u);
    // Both nations list the same record.
    EXPECT_EQ(a->GetFriendlyAt(0), b->GetFriendlyAt(0));
    // Forgetting one nation deletes the friendly from the table and from the other nation's list
    // too.
    db.internationalFriendlyTable->ForgetNation(a);
    EXPECT_EQ(db.internationalFriendlyTable->GetCount(), 0);
    EXPECT_EQ(b->GetFriendlyCount(), 0u);
    EXPECT_EQ(a->GetFriendlyCount(), 0u);
}

TEST_F(NationMainFileTest, EveryTruncationFails)
{
    const Bytes file = record_tests::MainFile(kCurrentFileVersion, NationTables());
    // Every third prefix of the whole file must fail to load.
    for (size_t size = 0; size < file.size(); size += 3)
    {
        SCOPED_TRACE(size);
        EXPECT_FALSE(Load(Prefix(file, size)));
    }
}
}
