/*
 * Tests the club's full byte layout and its behaviour as a record. That covers reading, writing,
 * version gates, required constants and the client form, plus values held by the first team,
 * language texts and the record-holder entry. It also covers the club table's language section and
 * a whole main file. ClubFields names the parts a test varies, and ClubBytes turns them into the
 * stored bytes of a given file version. Most tests compare Write's output with ClubBytes of the
 * expected fields. The container part at the end comes from the shared container helpers.
 */
#include "database/Database.h"
#include "database/records/clubs/Club.h"
#include "database/records/clubs/ClubFinance.h"
#include "database/records/clubs/ClubLink.h"
#include "database/records/clubs/ClubRecord.h"
#include "database/records/clubs/ClubRegionalDivision.h"
#include "database/records/teams/Team.h"
#include "database/records/teams/TransferInfo.h"
#include "database/records/teams/UEFATeamCoefficient.h"
#include "records/LanguageSections.h"
#include "records/MainFileBytes.h"
#include "records/RecordStreams.h"
#include "records/teams/ContainerBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

using namespace container_tests;
using record_tests::Input;
using record_tests::Prefix;
using record_tests::Written;

namespace
{
// Only the parts the tests vary; every other stored value of a club is fixed inside ClubBytes.
struct ClubFields
{
    int32_t nation = 2;
    // Read back as flags 0x8003: flagsHigh is the high byte, stored only from 1048, and flags8 the
    // low byte.
    uint8_t flags8 = 0x03;
    uint8_t flagsHigh = 0x80;
    int32_t chairman = 5;
    int32_t secondPerson = 6;
    std::vector<int32_t> boardMembers;
    std::vector<int32_t> scouts;
    std::vector<Bytes> transferInfos;
    std::vector<Bytes> regionalDivisions;
    Bytes coefficient; // empty: none
    ContainerFields container;
};

ClubFields Full()
{
    ClubFields f;
    f.boardMembers = {7, 8};
    f.scouts = {9};
    // Two transfer entries; the second carries the values the club reports as most appearances
    // (3), most goals (250) and the scorer's two names.
    f.transferInfos = {
        ByteBuilder().u8(7).i32(9).u32(100).i32(2).bytes(),
        ByteBuilder().u8(9).i32(-1).u16(3).i32(-1).u16(250).text("").text("").text("Top").text("Scorer").bytes()};
    f.regionalDivisions = {ByteBuilder().u8(4).i32(77).bytes(), ByteBuilder().u8(0).i32(-1).bytes()};
    // The coefficient's bytes as stored after its presence byte; the third value's raw bits are
    // checked as float1.
    f.coefficient = ByteBuilder().u8(1).u8(2).u32(0x40490FDB).u32(11).u8(2).u32(12).u32(13).bytes();
    f.container.kind = 0;
    f.container.kits = {Kit(1, 2, 3, 4)};
    // Two teams in the container part, so GetTeamCount is 2.
    f.container.teams = {0, 3};
    return f;
}

void AppendIds(ByteBuilder& b, const std::vector<int32_t>& ids)
{
    // The count is one byte, so each list must stay under 256 ids.
    b.u8(static_cast<uint8_t>(ids.size()));
    for (int32_t id : ids)
        b.i32(id);
}

// The caller passes the count writer, since transfer infos use a u16 count and regional divisions
// a u8 one.
template <class Count>
void AppendElements(ByteBuilder& b, const std::vector<Bytes>& elements, Count count)
{
    count(b, elements.size());
    for (const Bytes& element : elements)
        b.raw(element);
}

void AppendEmptyDate(ByteBuilder& b)
{
    // Day 0 of 1900 is the empty date; the reader requires each of these dates to be exactly that.
    b.i16(0).u16(1900);
}

Bytes ClubBytes(const ClubFields& f, uint16_t version = kCurrentFileVersion, bool client = false)
{
    ByteBuilder b;
    // Nation, two texts each after a carried byte (11, 12), youth academy 1, youth setup 3, year
    // founded 1889, then the -1 the reader requires.
    b.i32(f.nation).u8(11).text("Kept one").u8(12).text("Kept two").u8(1).u8(3).u16(1889).i32(-1);
    // The client form stops after these first rows and goes straight to the container's client
    // layout.
    if (client)
        return AppendContainer(b, f.container, true).bytes();
    // Professional status 2, attendance 30000, minimum 12000, maximum 45000 and training 15.
    b.u8(2).u32(30000).u32(12000).u32(45000).u8(15);
    if (version >= 1048)
        b.u8(f.flags8).u8(f.flagsHigh);
    else
        b.u8(f.flags8);
    // Chairman id, the required 100, second person id, then morale 14.
    b.i32(f.chairman).u8(100).i32(f.secondPerson).u8(14);
    AppendIds(b, f.boardMembers);
    AppendIds(b, f.scouts);
    // The required 0 before the finance block.
    b.u8(0);
    // The finance block, laid out as in the ClubFinance tests, with the same gates below.
    b.i32(-1500).u8(1).i32(250000).i16(45).u16(2009).i32(1200);
    if (version >= 1038)
        b.u32(0);
    if (version >= 1047)
        b.u32(0);
    if (version >= 1058)
        b.u32(0x7FC01234).u16(0xBEEF);
    // Two required zeros after the finance block.
    b.i32(0).i16(0);
    AppendElements(b, f.transferInfos, [](ByteBuilder& to, size_t n) { to.u16(static_cast<uint16_t>(n)); });
    // The first zero block is always present; the second only from 1028.
    b.fill(18);
    if (version >= 1028)
        b.fill(18);
    b.i16(0).u8(0);
    AppendElements(b, f.regionalDivisions, [](ByteBuilder& to, size_t n) { to.u8(static_cast<uint8_t>(n)); });
    // A presence byte, then the coefficient's bytes if there is one.
    b.u8(f.coefficient.empty() ? 0 : 1).raw(f.coefficient);
    if (version >= 1032)
        b.u8(0);
    // Fans' percentage 35 and a carried byte 36; these two are the only tail bytes the reader does
    // not check.
    b.u8(35).u8(36);
    for (int i = 0; i < 4; ++i)
        AppendEmptyDate(b);
    b.i16(0);
    if (version >= 1043)
        b.u8(255);
    if (version >= 1050)
    {
        AppendEmptyDate(b);
        b.u8(0);
    }
    // The container part closes every non-client club.
    return AppendContainer(b, f.container).bytes();
}

Bytes WrittenClub(Club& club, bool client = false)
{
    return Written([&](BufferedDataOutputStream& out) {
        // The variant is set on the stream before Write, which chooses the client form from it.
        out.SetClientVariant(client);
        return club.Write(out);
    });
}

TEST(Club, FullLayoutAtTheNewestVersion)
{
    const Bytes stored = ClubBytes(Full());
    Input input(stored);
    Club club;
    ASSERT_TRUE(club.Read(input.in));
    EXPECT_EQ(input.Left(), 0u);
    EXPECT_EQ(club.GetKind(), kContainerClub);
    EXPECT_TRUE(club.GetYouthAcademy());
    EXPECT_EQ(club.GetYouthSetup(), 3);
    EXPECT_EQ(club.GetYearFounded(), 1889);
    EXPECT_EQ(club.GetProfessionalStatus(), kClubSemiProfessional);
    EXPECT_EQ(club.GetAttendance(), 30000u);
    EXPECT_EQ(club.GetMinimumAttendance(), 12000u);
    EXPECT_EQ(club.GetMaximumAttendance(), 45000u);
    EXPECT_EQ(club.GetTraining(), 15);
    // From 1048 the two flag bytes combine as flags8 | flagsHigh << 8.
    EXPECT_EQ(club.GetFlags(), 0x8003);
    EXPECT_TRUE(club.GetPLC());
    EXPECT_EQ(club.GetMorale(), 14);
    EXPECT_EQ(club.GetBoardMemberCount(), 2u);
    EXPECT_EQ(club.GetScoutCount(), 1u);
    EXPECT_EQ(club.GetBalance(), -1500);
    EXPECT_TRUE(club.GetSugarDaddy());
    EXPECT_EQ(club.GetFutureIncome(), 250000);
    record_tests::ExpectDate(club.GetFutureIncomeEndDate(), 45, 2009);
    EXPECT_EQ(club.GetStadiumRental(), 1200);
    // Of the two transfer entries one counts as a buy-back clause; the other supplies the
    // most-goals values below.
    EXPECT_EQ(club.GetPlayerBuyBackInfoCount(), 1);
    EXPECT_EQ(club.GetMostGoals(), 250);
    EXPECT_EQ(club.GetMostApps(), 3);
    EXPECT_EQ(club.GetMostGoalsFirstName(), "Top");
    EXPECT_EQ(club.GetMostGoalsSecondName(), "Scorer");
    ASSERT_NE(club.GetRegionalDivisions(), nullptr);
    EXPECT_EQ(club.GetRegionalDivisions()->GetCount(), 2u);
    ASSERT_NE(club.GetCoefficient(), nullptr);
    // Compared as raw bits, not as a float.
    EXPECT_EQ(club.GetCoefficient()->float1, 0x40490FDBu);
    EXPECT_EQ(club.GetHardcoreFansPercentage(), 35);
    EXPECT_EQ(club.GetTeamCount(), 2);
    EXPECT_EQ(club.GetKitCount(), 1);
    // Full does not set the ids, so these come from the container part's defaults.
    EXPECT_EQ(club.GetDatabaseId(), 4);
    EXPECT_EQ(club.GetUniqueId(), 1234);
    EXPECT_EQ(WrittenClub(club), stored);

    // Every prefix of the whole club fails, down to the container part.
    for (size_t size = 0; size < stored.size(); ++size)
    {
        Input cut(Prefix(stored, size));
        Club shortRead;
        EXPECT_FALSE(shortRead.Read(cut.in)) << size;
    }
}

TEST(Club, MissingListsAreWrittenEmptyAndReadBackMissing)
{
    ClubFields f;
    f.container.kind = 0;
    const Bytes stored = ClubBytes(f);
    Input input(stored);
    Club club;
    ASSERT_TRUE(club.Read(input.in));
    EXPECT_EQ(club.GetBoardMemberCount(), 0u);
    // Stored empty counts read back as no list at all (null), yet still write back as empty
    // counts.
    EXPECT_EQ(club.GetTransferInfos(), nullptr);
    EXPECT_EQ(club.GetRegionalDivisions(), nullptr);
    EXPECT_EQ(club.GetCoefficient(), nullptr);
    EXPECT_EQ(club.GetPlayerBuyBackInfoCount(), 0);
    EXPECT_EQ(club.GetMostGoalsPerson(), nullptr);
    EXPECT_EQ(club.GetMostGoalsFirstName(), "");
    EXPECT_EQ(WrittenClub(club), stored);
}

TEST(Club, EachVersionGateOnBothSides)
{
    // Versions either side of every gate of the club and of its finance
    // block; each reads its own form and is written back in the newest.
    const uint16_t versions[] = {1016,
                                 1027,
                                 1028,
                                 1031,
                                 1032,
                                 1037,
                                 1038,
                                 1042,
                                 1043,
                                 1046,
                                 1047,
                                 1048,
                                 1049,
                                 1050,
                                 1057,
                                 1058,
                                 kCurrentFileVersion};
    const ClubFields f = Full();
    // Each version reads its own form and is written back in the newest one.
    for (uint16_t version : versions)
    {
        SCOPED_TRACE(version);
        ClubFields stored = f;
        // One flag byte before 1048 (the high byte then reads back as 0).
        ClubFields expected = f;
        // Before 1048 the high flag byte is not stored, so the newest form written back has 0
        // there.
        if (version < 1048)
            expected.flagsHigh = 0;
        const Bytes bytes = ClubBytes(stored, version);
        Input input(bytes, version);
        Club club;
        ASSERT_TRUE(club.Read(input.in));
        EXPECT_EQ(input.Left(), 0u);
        Bytes newest = ClubBytes(expected);
        // The finance block's carried values are 0 before 1058.
        if (version < 1058)
        {
            ClubFields plain = expected;
            newest = ClubBytes(plain);
            const Bytes carried = ByteBuilder().u32(0x7FC01234).u16(0xBEEF).bytes();
            // The first match of the six carried bytes is zeroed, as a finance block read without
            // them writes them.
            const auto at = std::search(newest.begin(), newest.end(), carried.begin(), carried.end());
            ASSERT_NE(at, newest.end());
            std::fill(at, at + 6, 0);
        }
        EXPECT_EQ(WrittenClub(club), newest);
        // Every fifth prefix, to keep the loop short across all versions.
        for (size_t size = 0; size < bytes.size(); size += 5)
        {
            Input cut(Prefix(bytes, size), version);
            Club shortRead;
            EXPECT_FALSE(shortRead.Read(cut.in)) << size;
        }
    }
    // Sizes either side of the club's own gates.
    EXPECT_EQ(ClubBytes(f, 1028).size(), ClubBytes(f, 1027).size() + 18);
    EXPECT_EQ(ClubBytes(f, 1032).size(), ClubBytes(f, 1031).size() + 1);
    EXPECT_EQ(ClubBytes(f, 1043).size(), ClubBytes(f, 1042).size() + 1);
    EXPECT_EQ(ClubBytes(f, 1048).size(), ClubBytes(f, 1047).size() + 1);
    EXPECT_EQ(ClubBytes(f, 1050).size(), ClubBytes(f, 1049).size() + 5);
}

TEST(Club, RequiredConstantsFailTheRead)
{
    const Bytes stored = ClubBytes(Full());
    // Offsets in the newest layout.
    const size_t afterTexts = 4 + 1 + (4 + 2 * 8 + 2) + 1 + (4 + 2 * 8 + 2) + 1 + 1 + 2;
    // Past the -1, status, three attendances, training and two flag bytes, the chairman id starts
    // at 74, so its 100 sits at 78.
    const size_t afterFlags = afterTexts + 4 + 1 + 12 + 1 + 2;
    // Chairman, 100, second person, morale, two board ids (1 + 8) and one scout (1 + 4) end at 98,
    // the 0 before finance.
    const size_t afterStaff = afterFlags + 4 + 1 + 4 + 1 + 9 + 5;
    // After that byte and the 31-byte finance block the i32 0 starts at 130. The cases at +2 and
    // +4 land inside it and on the first byte of the i16 0.
    const size_t afterFinance = afterStaff + 1 + 31;
    struct Case
    {
        const char* name;
        size_t offset;
    };
    const Case cases[] = {
        {"the -1 after the year founded", afterTexts},
        {"the 100 after the chairman", afterFlags + 4},
        {"the 0 before the finance block", afterStaff},
        {"the i32 0 after the finance block", afterFinance + 2},
        {"the i16 0 after the finance block", afterFinance + 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bytes damaged = stored;
        // Flipping the low bit makes each required value differ, whatever its width.
        damaged[c.offset] ^= 0x01;
        Input input(damaged);
        Club club;
        EXPECT_FALSE(club.Read(input.in));
    }
    // Every byte of the tail's checks (zero blocks, dates, 255 and the
    // last byte) spoiled in turn.
    ClubFields f = Full();
    // With a default container its size is known, so the end of the tail can be found from the end
    // of the bytes.
    f.container = ContainerFields();
    f.container.kind = 0;
    const Bytes bare = ClubBytes(f);
    const size_t containerSize = ContainerBytes(f.container).size();
    const size_t tailEnd = bare.size() - containerSize;
    // 27 bytes: the 1032 byte, fans' 35, carried 36, four 4-byte empty dates, the i16 0, the 255,
    // and the 1050 date and its byte.
    const size_t tailStart = tailEnd - (1 + 1 + 1 + 16 + 2 + 1 + 4 + 1);
    for (size_t offset = tailStart; offset < tailEnd; ++offset)
    {
        if (offset == tailStart + 1 || offset == tailStart + 2)
            continue; // the fans' percentage and the kept byte
        SCOPED_TRACE(offset);
        Bytes damaged = bare;
        damaged[offset] ^= 0x01;
        Input input(damaged);
        Club club;
        EXPECT_FALSE(club.Read(input.in));
    }
}

TEST(Club, ClientFormHasTheFirstRowsAndTheContainersClientLayout)
{
    Input input(ClubBytes(Full()));
    Club club;
    ASSERT_TRUE(club.Read(input.in));
    // Read from the full form, written in the client form: only the head rows and the container's
    // client layout.
    EXPECT_EQ(WrittenClub(club, true), ClubBytes(Full(), kCurrentFileVersion, true));
}

TEST(Club, WithoutTeamsTheFirstTeamValuesFallBack)
{
    Club club;
    PropertyValue value;
    const struct
    {
        const char* tag;
        int32_t expected;
    } ints[] = {{"repu", 0}, {"trnb", -1}, {"wgbg", -1}};
    // With no first team, reputation reads 0 and both budgets -1.
    for (const auto& c : ints)
    {
        SCOPED_TRACE(c.tag);
        ASSERT_TRUE(club.GetProperty(StringToPropertyTag(c.tag), value));
        EXPECT_EQ(value.GetInt(), c.expected);
    }
    // Even without a team the division property is still given, as a record value.
    ASSERT_TRUE(club.GetProperty(PropertyTag("divi"), value));
    EXPECT_EQ(value.GetKind(), PropertyValue::kRecord);
    EXPECT_FALSE(club.IsSearchable());
    EXPECT_EQ(club.GetManager(), nullptr);
    EXPECT_EQ(club.GetDebtCount(), 0);
    Database db;
    EXPECT_EQ(club.AddDebt(db), nullptr);
    EXPECT_FALSE(club.SetTransferBudget(db, 100));
    // Without a first team these setters drop the value; the getters still give 0.
    club.SetReputation(900);
    EXPECT_EQ(club.GetReputation(), 0);
    club.SetLastPosition(3);
    EXPECT_EQ(club.GetLastPosition(), 0);
}

TEST(Club, EditsReachTheFirstTeam)
{
    Database db;
    Club club;
    auto* first = new Team();
    auto* second = new Team();
    for (Team* team : {first, second})
    {
        // The first team added becomes the first team, which the edits below reach.
        team->BindToContainer(&club);
        ASSERT_TRUE(db.teamTable->AddRecord(team));
        ASSERT_TRUE(club.AddTeam(team));
    }
    EXPECT_TRUE(club.IsSearchable());
    club.SetReputation(7000);
    club.SetLastPosition(4);
    club.SetContinentalSeeding(2);
    EXPECT_EQ(first->GetReputation(), 7000);
    // The second team is untouched by club edits.
    EXPECT_EQ(second->GetReputation(), 0);
    EXPECT_EQ(first->GetLastPosition(), 4);
    EXPECT_EQ(club.GetContinentalSeeding(), 2);
    EXPECT_TRUE(club.SetTransferBudget(db, 5000));
    EXPECT_TRUE(club.SetWageBudget(db, 700));
    EXPECT_EQ(first->GetTransferBudget(), 5000);
    EXPECT_EQ(club.GetWageBudget(), 700);
    ClubDebt* debt = club.AddDebt(db);
    ASSERT_NE(debt, nullptr);
    // One AddDebt gives a count of 2, so one debt was there before; removing the added one leaves
    // 1.
    EXPECT_EQ(club.GetDebtCount(), 2);
    EXPECT_TRUE(club.RemoveDebt(db, debt));
    EXPECT_EQ(club.GetDebtCount(), 1);
    PropertyValue value;
    ASSERT_TRUE(club.GetProperty(PropertyTag("repu"), value));
    EXPECT_EQ(value.GetInt(), 7000);
    ASSERT_TRUE(club.GetProperty(PropertyTag("trnb"), value));
    EXPECT_EQ(value.GetInt(), 5000);
    // The team's properties fall back to its owner's.
    ASSERT_TRUE(second->GetProperty(PropertyTag("bkbl"), value));
}

TEST(Club, PropertiesOfTheClubsOwnValues)
{
    Club club;
    club.SetMorale(200);
    club.SetTraining(3);
    club.SetYearFounded(65000);
    club.SetAttendance(4000000000u);
    club.SetBalance(-5);
    club.SetFutureIncome(6);
    club.SetStadiumRental(7);
    club.SetHardcoreFansPercentage(130);
    const struct
    {
        const char* tag;
        int64_t expected;
    } cases[] = {{"mora", -56}, {"trai", 3}, {"yefn", 65000}, {"attn", 4000000000},
                 {"bkbl", -5},  {"ftri", 6}, {"strn", 7},     {"hcfp", -126}};
    // Morale 200 reads as -56 and fans' percentage 130 as -126 (value minus 256), so both are
    // given as signed bytes. Year 65000 and attendance 4000000000 stay whole, beyond int32,
    // through GetWideInt.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tag);
        PropertyValue value;
        ASSERT_TRUE(club.GetProperty(StringToPropertyTag(c.tag), value));
        EXPECT_EQ(value.GetWideInt(), c.expected);
    }
    PropertyValue value;
    EXPECT_TRUE(club.GetProperty(PropertyTag("tatt"), value));
    club.SetPLC(false);
    EXPECT_FALSE(club.GetPLC());
}

TEST(Club, NewClubHasAFirstTeamInTheTableAndItsSections)
{
    Database& db = *GetDatabase();
    db.Clear();
    Club* club = new Club();
    // InitNewIn puts one team in the team table, owned by the club and sharing its unique id.
    ASSERT_TRUE(club->InitNewIn(db));
    ASSERT_EQ(club->GetTeamCount(), 1);
    Team* team = club->GetFirstTeam();
    EXPECT_EQ(db.teamTable->GetCount(), 1);
    EXPECT_EQ(db.teamTable->GetAt(0), team);
    EXPECT_EQ(team->GetClub(), club);
    EXPECT_EQ(team->GetUniqueId(), club->GetUniqueId());
    EXPECT_EQ(club->GetType(), kKindClub);
    EXPECT_EQ(club->GetDeleteMode(), kDeleteWithAllLanguages);
    DBSectionArray sections;
    ASSERT_TRUE(club->GetSections(sections));
    ASSERT_EQ(sections.GetCount(), 8u);
    EXPECT_EQ(sections.GetAt(size_t(4))->GetSectionId(), 33);
    EXPECT_EQ(sections.GetAt(size_t(7))->GetPictureIndex(), 36);
    // A new alternative stadium names its club.
    club->AddAlternativeStadium();
    EXPECT_EQ(club->GetAlternativeStadium(0)->GetClub(), club);
    delete club;
    db.Clear();
}

TEST(Club, TextsOfTheCurrentLanguageNameAndMatchTheClub)
{
    Database* db = GetDatabase();
    // The shared current language is saved and put back at the end, so later tests see it
    // unchanged.
    const RecordRef<Language> before = db->currentLanguage;
    Language* language = FakeLanguage(2);
    db->currentLanguage = language;
    Club club;
    ClubLang* entry = club.AddLanguage(language);
    ASSERT_NE(entry, nullptr);
    entry->SetName("Borussia Dortmund");
    entry->SetShortName("Dortmund");
    entry->SetSixLetterName("BVB09");
    entry->SetNickname("Die Schwarzgelben");
    entry->SetNickname2("Die Borussen");
    wxString name;
    EXPECT_TRUE(club.GetName(name));
    // GetName gives the short name of the current language's entry.
    EXPECT_EQ(name, "Dortmund");
    EXPECT_EQ(club.GetCurrentSixLetterName(), "BVB09");
    EXPECT_EQ(club.GetCurrentNickname2(), "Die Borussen");
    // Lower-case parts of the name, six-letter name, nickname and second nickname each match, so
    // matching ignores case and looks inside each text.
    for (const char* text : {"borussia", "bvb", "schwarz", "borussen"})
        EXPECT_TRUE(club.MatchesName(text)) << text;
    EXPECT_FALSE(club.MatchesName("schalke"));
    db->currentLanguage = FakeLanguage(3);
    // With no entry for the current language, both name lookup and matching fail.
    EXPECT_FALSE(club.GetName(name));
    EXPECT_FALSE(club.MatchesName("dortmund"));
    EXPECT_EQ(club.GetCurrentName(), "");
    db->currentLanguage = before;
}

TEST(Club, RecordHolderEntryComesAndGoesWithItsValues)
{
    Club club;
    // A zero on a new club makes no record-holder entry.
    club.SetMostGoals(0);
    EXPECT_EQ(club.GetTransferInfos() == nullptr || club.GetTransferInfos()->GetStartingPlayerRecordInfo() == nullptr,
              true);
    club.SetMostGoals(5);
    ASSERT_NE(club.GetTransferInfos()->GetStartingPlayerRecordInfo(), nullptr);
    EXPECT_EQ(club.GetMostGoals(), 5);
    club.SetMostAppsFirstName("Old");
    // The entry stays while any of its values is set; the first name still holds "Old" here.
    club.SetMostGoals(0);
    EXPECT_NE(club.GetTransferInfos()->GetStartingPlayerRecordInfo(), nullptr);
    club.SetMostAppsFirstName("");
    // Clearing the last set value removes the entry, and a null person does not bring it back.
    EXPECT_EQ(club.GetTransferInfos()->GetStartingPlayerRecordInfo(), nullptr);
    club.SetMostAppsPerson(nullptr);
    EXPECT_EQ(club.GetTransferInfos()->GetStartingPlayerRecordInfo(), nullptr);
}

TEST(ClubTable, LanguageSectionRoundTrip)
{
    ClubFields first;
    first.container.kind = 0;
    first.container.uniqueId = 3;
    ClubFields second = first;
    second.container.uniqueId = 9;
    const Bytes table = record_tests::TableOf({ClubBytes(first), ClubBytes(second)});
    const auto entry = [](ByteBuilder& b, uint32_t uniqueId, const char* name) -> ByteBuilder& {
        return b.u32(uniqueId).text(name).u8(1).text("Short").u8(2).text("SHORT6").u8(3).text("Nick").u8(4).text(
            "Nick2");
    };
    ByteBuilder section;
    // Three entries: 9, 77 (which no club has) and 3.
    section.u32(3);
    entry(section, 9, "Nine");
    entry(section, 77, "Stray");
    entry(section, 3, "Three");
    ClubTable clubs;
    Language* language = FakeLanguage(1);
    ASSERT_TRUE(record_tests::ReadTableAndSection(clubs, table, section.bytes(), language));
    ASSERT_NE(clubs.GetAt(1)->GetLanguage(language), nullptr);
    EXPECT_EQ(clubs.GetAt(1)->GetLanguage(language)->GetName(), "Nine");
    EXPECT_EQ(clubs.GetAt(0)->GetLanguage(language)->GetNickname2(), "Nick2");

    ByteBuilder written;
    written.u32(2);
    entry(written, 3, "Three");
    entry(written, 9, "Nine");
    // The stray 77 is dropped, and the rest are written in table order, 3 then 9, with count 2.
    EXPECT_EQ(record_tests::WrittenSection(clubs, language), written.bytes());
    for (size_t size = 0; size < section.bytes().size(); ++size)
    {
        ClubTable cut;
        EXPECT_FALSE(record_tests::ReadTableAndSection(cut, table, Prefix(section.bytes(), size), language)) << size;
    }
}

class ClubMainFileTest : public record_tests::MainFileTestBase
{};

// The link names its two clubs by database id in its first and fourth values.
Bytes StoredLink(int32_t mainClub, int32_t secondClub)
{
    return ByteBuilder()
        .i32(mainClub)
        .u8(3)
        .u32(0x41)
        .i32(secondClub)
        .i16(5)
        .u16(2001)
        .i16(0)
        .u16(1900)
        .u32(1)
        .i32(0)
        .u8(50)
        .u8(50)
        .i16(0)
        .u16(1900)
        .bytes();
}

// Two clubs, a record of the first held by nobody known, and a link
// between them; client or not.
std::map<int, Bytes> ClubTables(bool client = false)
{
    ClubFields first = Full();
    // The first club has no teams and database id 0, and keeps the container's default unique id
    // 1234.
    first.container.teams.clear();
    first.container.databaseId = 0;
    ClubFields second;
    second.container.kind = 0;
    second.container.databaseId = 1;
    second.container.uniqueId = 1235;
    std::map<int, Bytes> tables = {
        {record_tests::kMainClubs, record_tests::TableOf({ClubBytes(first, kCurrentFileVersion, client),
                                                          ClubBytes(second, kCurrentFileVersion, client)})},
    };
    // The client form has no record or link tables.
    if (!client)
    {
        // One record owned by unique id 1234, the first club, with type 2, one number property of
        // value 44, and ids 0 and 600.
        tables[record_tests::kMainClubRecords] = record_tests::TableOf(
            {ByteBuilder().i32(1234).u8(2).u16(1).u32(0x676F6C73).u8(1).u32(44).i32(0).i32(600).bytes()});
        tables[record_tests::kMainClubLinks] = ByteBuilder().u32(1).raw(StoredLink(0, 1)).bytes();
    }
    return tables;
}

TEST_F(ClubMainFileTest, ClubsTheirRecordsAndLinksLoadAndSaveBack)
{
    const Bytes file = record_tests::MainFile(kCurrentFileVersion, ClubTables());
    ASSERT_TRUE(Load(file));
    ASSERT_EQ(db.clubTable->GetCount(), 2);
    ASSERT_EQ(db.clubRecordTable->GetCount(), 1);
    ASSERT_EQ(db.clubLinkTable->GetCount(), 1u);
    ASSERT_TRUE(Save(false));
    // A saved file equals the loaded one, byte for byte.
    EXPECT_EQ(Saved(false), file);
    ASSERT_TRUE(Save(true));
    EXPECT_EQ(Saved(true), record_tests::MainFile(kCurrentFileVersion, ClubTables(true), true));

    // Pointers are resolved only after the saves, so the checks below see the record and the link
    // tied to their clubs.
    db.ResolveAllPointers();
    Club* first = db.GetClub(0);
    Club* second = db.GetClub(1);
    ASSERT_EQ(first->GetClubRecordCount(), 1u);
    EXPECT_EQ(first->GetClubRecordAt(0)->goals, 44u);
    EXPECT_EQ(first->GetClubLinkCount(), 1u);
    EXPECT_EQ(second->GetClubLinkCount(), 1u);
    // Asked from the second club's side, the link gives the first as its affiliated club.
    EXPECT_EQ(db.clubLinkTable->GetAt(size_t(0))->GetAffiliatedClub(second), first);
}

TEST_F(ClubMainFileTest, EveryTruncationFails)
{
    const Bytes file = record_tests::MainFile(kCurrentFileVersion, ClubTables());
    // Every third prefix of the whole file fails to load.
    for (size_t size = 0; size < file.size(); size += 3)
    {
        SCOPED_TRACE(size);
        EXPECT_FALSE(Load(Prefix(file, size)));
    }
}

TEST_F(ClubMainFileTest, AnUnknownClubRecordKindRefusesTheLoad)
{
    std::map<int, Bytes> tables = ClubTables();
    // Kind 2 in a club record fails that record's read, and with it the whole load.
    tables[record_tests::kMainClubRecords] = record_tests::TableOf(
        {ByteBuilder().i32(1234).u8(2).u16(1).u32(0x676F6C73).u8(2).u32(44).i32(0).i32(600).bytes()});
    EXPECT_FALSE(Load(record_tests::MainFile(kCurrentFileVersion, tables)));
}
}
