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
#include "records/links/TeamLinkCases.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace team_link_tests;

namespace
{
// Positions of tables in the main file's list (1-based).
enum TablePosition
{
    kCurrencies = 6,
    kStadiumChanges = 16,
    kAwardHistories = 21,
    kCompetitionHistories = 22,
    kClubDebts = 27,
    kHallOfFame = 28,
    kClubHistories = 29,
    kAveragePoints = 31,
    kFriendlies = 32,
    kInstallments = 34,
};
constexpr int kLastClientTable = 20;

// A stored table: u32 count, then each record behind its subtype byte 0.
Bytes TableOf(const std::vector<Bytes>& records)
{
    ByteBuilder b;
    b.u32(static_cast<uint32_t>(records.size()));
    for (const Bytes& record : records)
        b.u8(0).raw(record);
    return b.bytes();
}

// A main file whose tables are empty except the given ones. The client form
// has only the language in its header and ends after the player types,
// without the teams.
Bytes MainFile(uint16_t version, const std::map<int, Bytes>& tables, bool client = false)
{
    ByteBuilder b;
    b.header(version).i32(-1);
    if (!client)
    {
        for (int i = 0; i < 4; ++i)
        {
            if (i == 2)
                b.u8(0);
            b.u8(static_cast<uint8_t>(i)).i16(static_cast<int16_t>(10 * i)).u16(2006);
        }
        b.u8(0);
        if (version >= 1018)
            b.u8(0);
        if (version >= 1044)
            b.u32(0).u32(0);
    }
    for (int i = 1; i <= 38; ++i)
    {
        if (client && (i == 18 || i > kLastClientTable))
            continue;
        const auto found = tables.find(i);
        if (found != tables.end())
            b.raw(found->second);
        else
            b.u32(0);
        if (i == 14 || i == 33 || i == 35)
            b.u32(0);
    }
    return b.u32(0).bytes();
}

class TeamLinkMainFileTest : public ::testing::Test
{
protected:
    bool Load(const Bytes& bytes)
    {
        EXPECT_TRUE(folder.WriteFile(DataFileNames::kMainFile, bytes));
        db.Clear();
        db.sourceFolder = wxFileName::DirName(folder.GetPath());
        return db.LoadMainFile();
    }
    bool Save(bool client)
    {
        db.targetFolder = wxFileName::DirName(folder.GetPath());
        return db.SaveMainFile(client);
    }

    TempFolder folder;
    Database db;
};

std::map<int, Bytes> EveryLinkTable(uint16_t version)
{
    const int flag = version >= 1034 ? 1 : -1;
    return {
        {kCurrencies, TableOf({CurrencyBytes(0x7F800001, 2, 3), CurrencyBytes(0, 0, 0)})},
        {kStadiumChanges, TableOf({StadiumChangeBytes(1, 2, 3, 4, flag), StadiumChangeBytes(-1, 0, 0, -1, flag)})},
        {kAwardHistories, TableOf({AwardHistoryBytes(1, 2, 3, 4)})},
        {kCompetitionHistories, TableOf({CompetitionHistoryBytes(1, 2, 3, 4, 5, 6, 7)})},
        {kClubDebts, TableOf({ClubDebtBytes(1), ClubDebtBytes(2), ClubDebtBytes(-1)})},
        {kHallOfFame, TableOf({ManagerHOFBytes(1, 2, 3, 4, 5)})},
        {kClubHistories, TableOf({ClubHistoryBytes(1, 2)})},
        {kAveragePoints, TableOf({AveragePointsBytes(1, 2, {}, {}), AveragePointsBytes(3, 4, {5, 6}, {7})})},
        {kFriendlies, TableOf({InternationalFriendlyBytes(1, 1, 2)})},
        {kInstallments, TableOf({MonthlyInstallmentsBytes(1, 2, 3)})},
    };
}

TEST_F(TeamLinkMainFileTest, LinkTablesLoadAndSaveBackUnchanged)
{
    const Bytes file = MainFile(kCurrentFileVersion, EveryLinkTable(kCurrentFileVersion));
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(db.currencyTable->GetCount(), 2);
    EXPECT_EQ(db.stadiumChangeTable->GetCount(), 2);
    EXPECT_EQ(db.clubDebtTable->GetCount(), 3);
    EXPECT_EQ(db.averagePointsTable->GetCount(), 2);
    EXPECT_EQ(db.monthlyInstallmentsTable->GetCount(), 1);
    EXPECT_EQ(db.managerHOFTable->GetAt(0)->text, "Treble");

    ASSERT_TRUE(Save(false));
    EXPECT_EQ(folder.ReadFile(DataFileNames::kMainFile), file);
}

TEST_F(TeamLinkMainFileTest, ClientFileEndsAfterThePlayerTypes)
{
    ASSERT_TRUE(Load(MainFile(kCurrentFileVersion, EveryLinkTable(kCurrentFileVersion))));
    ASSERT_TRUE(Save(true));

    const Bytes ids = ByteBuilder().i32(kDatabaseId).i32(kUniqueId).bytes();
    std::map<int, Bytes> client = EveryLinkTable(kCurrentFileVersion);
    client[kStadiumChanges] = TableOf({ids, ids});
    EXPECT_EQ(folder.ReadFile(DataFileNames::kClientMainFile), MainFile(kCurrentFileVersion, client, true));
}

TEST_F(TeamLinkMainFileTest, OldStadiumChangesGainTheirFlag)
{
    for (uint16_t version : {1016, 1033})
    {
        SCOPED_TRACE(version);
        ASSERT_TRUE(Load(MainFile(version, EveryLinkTable(version))));
        for (DatabaseRecord* record : db.stadiumChangeTable->Records())
            EXPECT_FALSE(static_cast<StadiumChange*>(record)->flag);
        ASSERT_TRUE(Save(false));
        std::map<int, Bytes> saved = EveryLinkTable(kCurrentFileVersion);
        saved[kStadiumChanges] =
            TableOf({StadiumChangeBytes(1, 2, 3, 4, 0), StadiumChangeBytes(-1, 0, 0, -1, 0)});
        EXPECT_EQ(folder.ReadFile(DataFileNames::kMainFile), MainFile(kCurrentFileVersion, saved));
    }
}

TEST_F(TeamLinkMainFileTest, EveryTruncationFails)
{
    const Bytes file = MainFile(kCurrentFileVersion, EveryLinkTable(kCurrentFileVersion));
    ASSERT_TRUE(Load(file));
    for (size_t size = 0; size < file.size(); ++size)
    {
        SCOPED_TRACE(size);
        EXPECT_FALSE(Load(record_tests::Prefix(file, size)));
    }
}
}
