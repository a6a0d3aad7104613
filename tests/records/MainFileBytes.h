// Byte fixtures of whole main files whose tables are empty except the given
// ones, written with the test byte builder.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "database/Database.h"
#include "records/RecordStreams.h"
#include "support/ByteBuilder.h"
#include "support/TempFolder.h"

namespace record_tests
{
// Positions of the tables in the main file's list (1-based).
enum MainTablePosition
{
    kMainAwards = 1,
    kMainCities = 2,
    kMainClubs = 3,
    kMainCompetitions = 4,
    kMainContinents = 5,
    kMainCurrencies = 6,
    kMainInjuries = 7,
    kMainMediaSources = 8,
    kMainLanguages = 9,
    kMainNations = 10,
    kMainFirstNames = 11,
    kMainSecondNames = 12,
    kMainCommonNames = 13,
    kMainRegions = 14,
    kMainStadiums = 15,
    kMainStadiumChanges = 16,
    kMainStageNames = 17,
    kMainTeams = 18,
    kMainWeather = 19,
    kMainPlayerTypes = 20,
    kMainAwardHistories = 21,
    kMainCompetitionHistories = 22,
    kMainClubDebts = 27,
    kMainHallOfFame = 28,
    kMainClubHistories = 29,
    kMainAveragePoints = 31,
    kMainFriendlies = 32,
    kMainInstallments = 34,
    kMainCommonNameLinks = 37,
    kMainTableCount = 38,
};
// The client form ends after this table.
constexpr int kMainLastClientTable = kMainPlayerTypes;

// A stored table: u32 count, then each record behind its subtype byte 0.
inline Bytes TableOf(const std::vector<Bytes>& records)
{
    ByteBuilder b;
    b.u32(static_cast<uint32_t>(records.size()));
    for (const Bytes& record : records)
        b.u8(0).raw(record);
    return b.bytes();
}

// A main file whose tables are empty except the given ones, with the given
// current language (a database id). The client form
// has only the language in its header and ends after the player types,
// without the teams.
inline Bytes MainFile(uint16_t version, const std::map<int, Bytes>& tables, bool client = false,
                      int32_t currentLanguage = -1)
{
    ByteBuilder b;
    b.header(version).i32(currentLanguage);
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
    for (int i = 1; i <= kMainTableCount; ++i)
    {
        if (client && (i == kMainTeams || i > kMainLastClientTable))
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

// Loads main files from a temporary folder and saves them back there.
class MainFileTestBase : public ::testing::Test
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
    Bytes Saved(bool client) { return folder.ReadFile(client ? DataFileNames::kClientMainFile : DataFileNames::kMainFile); }

    TempFolder folder;
    Database db;
};
}
