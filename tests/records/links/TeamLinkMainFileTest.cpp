/*
 * Builds whole main files with one table of link records per type, loads them into the fixture's
 * database and saves them again. The tests check the table counts, the byte-for-byte round trip,
 * the client form, the gain of the stadium change flag by files older than 1034, and that every
 * truncated file fails to load. EveryLinkTable gives the table bodies for a version, MainFile
 * assembles them into a file, and Load and Save come from the fixture base.
 */
#include "database/records/links/AveragePoints.h"
#include "database/records/links/AwardHistory.h"
#include "database/records/links/ClubDebt.h"
#include "database/records/links/ClubHistory.h"
#include "database/records/links/CompetitionHistory.h"
#include "database/records/links/Currency.h"
#include "database/records/links/InternationalFriendly.h"
#include "database/records/links/ManagerHOFRecord.h"
#include "database/records/links/MonthlyInstallments.h"
#include "database/records/links/StadiumChange.h"
#include "records/MainFileBytes.h"
#include "records/links/TeamLinkCases.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace team_link_tests;
using record_tests::MainFile;
using record_tests::TableOf;

namespace
{
class TeamLinkMainFileTest : public record_tests::MainFileTestBase
{};

// Keys are main-file table indexes. The stadium change flag byte exists only from version 1034 on,
// so older versions get flag -1 and StadiumChangeBytes leaves the byte out. The rows mix real ids
// with -1 references and all-zero figures, and all of them must survive a load and a save.
std::map<int, Bytes> EveryLinkTable(uint16_t version)
{
    const int flag = version >= 1034 ? 1 : -1;
    return {
        {record_tests::kMainCurrencies, TableOf({CurrencyBytes(0x7F800001, 2, 3), CurrencyBytes(0, 0, 0)})},
        {record_tests::kMainStadiumChanges,
         TableOf({StadiumChangeBytes(1, 2, 3, 4, flag), StadiumChangeBytes(-1, 0, 0, -1, flag)})},
        {record_tests::kMainAwardHistories, TableOf({AwardHistoryBytes(1, 2, 3, 4)})},
        {record_tests::kMainCompetitionHistories, TableOf({CompetitionHistoryBytes(1, 2, 3, 4, 5, 6, 7)})},
        {record_tests::kMainClubDebts, TableOf({ClubDebtBytes(1), ClubDebtBytes(2), ClubDebtBytes(-1)})},
        {record_tests::kMainHallOfFame, TableOf({ManagerHOFBytes(1, 2, 3, 4, 5)})},
        {record_tests::kMainClubHistories, TableOf({ClubHistoryBytes(1, 2)})},
        {record_tests::kMainAveragePoints,
         TableOf({AveragePointsBytes(1, 2, {}, {}), AveragePointsBytes(3, 4, {5, 6}, {7})})},
        {record_tests::kMainFriendlies, TableOf({InternationalFriendlyBytes(1, 1, 2)})},
        {record_tests::kMainInstallments, TableOf({MonthlyInstallmentsBytes(1, 2, 3)})},
    };
}

TEST_F(TeamLinkMainFileTest, LinkTablesLoadAndSaveBackUnchanged)
{
    // The current version carries the flag byte, so this file is exactly what a save must produce.
    const Bytes file = MainFile(kCurrentFileVersion, EveryLinkTable(kCurrentFileVersion));
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(db.currencyTable->GetCount(), 2);
    EXPECT_EQ(db.stadiumChangeTable->GetCount(), 2);
    EXPECT_EQ(db.clubDebtTable->GetCount(), 3);
    EXPECT_EQ(db.averagePointsTable->GetCount(), 2);
    EXPECT_EQ(db.monthlyInstallmentsTable->GetCount(), 1);
    // The hall of fame text is read from its place among the other fields, so a field read out of
    // order would show up here.
    EXPECT_EQ(db.managerHOFTable->GetAt(0)->text, "Treble");

    // False asks for the server form, which must equal the loaded bytes exactly.
    ASSERT_TRUE(Save(false));
    EXPECT_EQ(folder.ReadFile(DataFileNames::kMainFile), file);
}

TEST_F(TeamLinkMainFileTest, ClientFileEndsAfterThePlayerTypes)
{
    ASSERT_TRUE(Load(MainFile(kCurrentFileVersion, EveryLinkTable(kCurrentFileVersion))));
    ASSERT_TRUE(Save(true));

    // In the client form a stadium change writes only these 8 bytes of ids.
    const Bytes ids = ByteBuilder().i32(kDatabaseId).i32(kUniqueId).bytes();
    std::map<int, Bytes> client = EveryLinkTable(kCurrentFileVersion);
    // Only the stadium change table differs from the server tables; MainFile's third argument
    // builds the client layout around them.
    client[record_tests::kMainStadiumChanges] = TableOf({ids, ids});
    EXPECT_EQ(folder.ReadFile(DataFileNames::kClientMainFile), MainFile(kCurrentFileVersion, client, true));
}

TEST_F(TeamLinkMainFileTest, OldStadiumChangesGainTheirFlag)
{
    // Both versions predate 1034, so neither file holds the flag byte.
    for (uint16_t version : {1016, 1033})
    {
        SCOPED_TRACE(version);
        ASSERT_TRUE(Load(MainFile(version, EveryLinkTable(version))));
        for (DatabaseRecord* record : db.stadiumChangeTable->Records())
            EXPECT_FALSE(static_cast<StadiumChange*>(record)->flag1);
        ASSERT_TRUE(Save(false));
        // The save is written at the current version, so each stadium change now carries a flag
        // byte of 0 and the other tables stay as built.
        std::map<int, Bytes> saved = EveryLinkTable(kCurrentFileVersion);
        saved[record_tests::kMainStadiumChanges] =
            TableOf({StadiumChangeBytes(1, 2, 3, 4, 0), StadiumChangeBytes(-1, 0, 0, -1, 0)});
        EXPECT_EQ(folder.ReadFile(DataFileNames::kMainFile), MainFile(kCurrentFileVersion, saved));
    }
}

TEST_F(TeamLinkMainFileTest, EveryTruncationFails)
{
    const Bytes file = MainFile(kCurrentFileVersion, EveryLinkTable(kCurrentFileVersion));
    // The full file must load first, so each failure below can only come from cutting it short.
    ASSERT_TRUE(Load(file));
    // Load is called again on the same fixture for each prefix, from 0 bytes up to one byte short
    // of the whole file.
    for (size_t size = 0; size < file.size(); ++size)
    {
        SCOPED_TRACE(size);
        EXPECT_FALSE(Load(record_tests::Prefix(file, size)));
    }
}
}
