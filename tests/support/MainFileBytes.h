// Builds a main file ("server_db.dat" or its client form) from its parts,
// independently of the code's own table list: the header, the 38 tables in
// stored order with the separators after the regions, the retirements and
// the club records, and the final word.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "database/DataStream.h"

namespace main_file
{
using Bytes = std::vector<uint8_t>;

// Positions of the tables in the file (1-based).
enum MainTablePosition : int
{
    kMainAwards = 1,
    kMainCities,
    kMainClubs,
    kMainCompetitions,
    kMainContinents,
    kMainCurrencies,
    kMainInjuries,
    kMainMediaSources,
    kMainLanguages,
    kMainNations,
    kMainFirstNames,
    kMainSecondNames,
    kMainCommonNames,
    kMainRegions,
    kMainStadiums,
    kMainStadiumChanges,
    kMainStageNames,
    kMainTeams,
    kMainWeather,
    kMainPlayerTypes,
    kMainAwardHistories,
    kMainCompetitionHistories,
    kMainLoans,
    kMainStartingInjuries,
    kMainConfidence,
    kMainFutureTransfers,
    kMainClubDebts,
    kMainHallOfFame,
    kMainClubHistories,
    kMainBans,
    kMainAveragePoints,
    kMainFriendlies,
    kMainRetirements,
    kMainInstallments,
    kMainClubRecords,
    kMainPersonLanguages,
    kMainCommonNameLinks,
    kMainClubLinks,
    kMainTableCount = kMainClubLinks,
};
// The client form ends after this table.
constexpr int kMainLastClientTable = kMainPlayerTypes;

// The header dates: extra byte, day, year of each.
struct HeaderDate
{
    uint8_t extra;
    int16_t day;
    uint16_t year;
};
constexpr HeaderDate kHeaderDates[4] = {{1, 10, 2005}, {2, 181, 2006}, {3, 0, 1900}, {4, 364, 2007}};

struct Layout
{
    uint16_t version = kCurrentFileVersion;
    // The client form: the language, then the tables up to the player types
    // without the teams, then the final word.
    bool client = false;
    int32_t language = -1;
    // The byte between the second and the third date.
    uint8_t reserved = 0;
    // Bytes of the weightings arrays (count and elements); the job
    // weightings from version 1018.
    Bytes positionWeightings = {0};
    Bytes jobWeightings = {0};
    // From version 1044.
    uint32_t headerSeparator1 = 0;
    uint32_t headerSeparator2 = 0;
    // Stored tables by position; any other table is empty (count 0).
    std::map<int, Bytes> tables;
    uint32_t afterRegions = 0;
    uint32_t afterRetirements = 0;
    uint32_t afterClubRecords = 0;
    uint32_t finalWord = 0;
};

Bytes MainFile(const Layout& layout);
// A file whose tables are empty except the given ones.
Bytes MainFile(uint16_t version, const std::map<int, Bytes>& tables, bool client = false, int32_t currentLanguage = -1);
// A stored table: u32 count, then each record behind its subtype byte.
Bytes TableOf(const std::vector<Bytes>& records, uint8_t subtype = 0);
}
