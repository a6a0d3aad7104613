/*
 * Builds sample databases into temporary folders with WriteSampleDatabase and loads them back. The
 * tests vary the options: persons, seed, and the rich, dense and extreme variants. They check
 * record counts and the references between records. Each loading test ends by reading every file
 * of kDatabaseFiles and handing those bytes to ExpectSavesBack, so that what the loaded database
 * saves is compared with the built files.
 */
#include <gtest/gtest.h>

#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/Player.h"
#include "database/records/people/PlayerSubRecords.h"
#include "sample/SampleDatabase.h"
#include "support/DatabaseFolder.h"
#include "support/RecordingProgress.h"
#include "support/TempFolder.h"

TEST(SampleDatabase, LoadsAndSavesBackByteForByte)
{
    TempFolder source;
    SampleOptions options;
    // The person loop below runs to this same 120, and the counts checked are for this size.
    options.persons = 120;
    ASSERT_TRUE(WriteSampleDatabase(Dir(source), options));

    Database db;
    SetEveryLoadOption(db);
    RecordingProgress progress;
    ASSERT_TRUE(db.Load(Dir(source), &progress));
    // The recorder counts each finished stage; a load with every option makes 77, so a stage added
    // to or dropped from the load changes this number.
    EXPECT_EQ(progress.StagesDone(), 77);
    EXPECT_EQ(db.languageTable->GetCount(), 3);
    // Six teams of their own, four national teams, four club teams.
    EXPECT_EQ(db.teamTable->GetCount(), 14);
    // Four clubs of the nations, and one without a team yet.
    ASSERT_EQ(db.clubTable->GetCount(), 5);
    EXPECT_EQ(db.GetClub(4)->GetFirstTeam(), nullptr);
    EXPECT_EQ(db.GetClub(3)->GetAlternativeStadiumCount(), 300);
    EXPECT_EQ(db.GetClub(0)->GetPlayerBuyBackInfoCount(), 3u);
    Club* club = db.GetClub(1);
    // The link goes both ways: club 1's first team is team 11, and that team names club 1 back.
    EXPECT_EQ(club->GetFirstTeam(), db.teamTable->GetAt(11));
    EXPECT_EQ(club->GetFirstTeam()->GetClub(), club);
    EXPECT_EQ(club->GetNation(), db.GetNation(1));
    EXPECT_EQ(club->GetLanguageCount(), 3u);
    EXPECT_EQ(club->GetLanguageAt(0)->GetName(), "Club 1 0");
    EXPECT_EQ(club->GetClubLinkCount(), 2u);
    EXPECT_EQ(club->GetInstallmentsCount(), 2u);
    ASSERT_EQ(club->GetClubRecordCount(), 1u);
    // The record's second club must be the very club object at position 2, since pointers are
    // compared.
    EXPECT_EQ(club->GetClubRecordAt(0)->club2.Get(), db.GetClub(2));
    EXPECT_NE(club->GetClubRecordAt(0)->person.Get(), nullptr);
    EXPECT_GT(club->GetMostGoals(), 0);
    EXPECT_EQ(db.clubLinkTable->GetCount(), 3u);
    EXPECT_EQ(db.clubLinkTable->GetAt(size_t(0))->GetSecondClub(), db.GetClub(1));
    EXPECT_EQ(db.clubRecordTable->GetCount(), 4);
    EXPECT_EQ(db.monthlyInstallmentsTable->GetCount(), 3);
    EXPECT_EQ(db.nationTable->GetCount(), 4);
    EXPECT_EQ(db.nationTable->GetAt(3)->GetNameCount(Nation::kFirstNames), 3);
    EXPECT_EQ(db.nationTable->GetAt(3)->GetFirstTeam(), db.teamTable->GetAt(9));
    EXPECT_EQ(db.nationTable->GetAt(1)->GetFriendlyCount(), 2u);
    // The layout is the one the first-name comment below gives: 20 names, three for each of four
    // nations, leave eight without a nation, so nation 3 starts at 8 + 3 × 3 = 17.
    EXPECT_EQ(db.nationTable->GetAt(3)->GetNameStart(Nation::kFirstNames), 17);
    EXPECT_EQ(db.cityTable->GetCount(), 20);
    EXPECT_EQ(db.continentTable->GetCount(), 6);
    EXPECT_EQ(db.stageNameTable->GetCount(), 8);
    EXPECT_EQ(db.injuryTable->GetCount(), 11);
    EXPECT_EQ(db.competitionTable->GetCount(), 6);
    EXPECT_EQ(db.competitionTable->GetAt(5)->GetHistoryCount(), 2u);
    EXPECT_EQ(db.awardTable->GetAt(5)->GetHistoryCount(), 1u);
    EXPECT_EQ(db.cityTable->GetAt(19)->GetLanguageCount(), 3u);
    // A debt of each team of its own, three of the first club and its
    // budgets.
    EXPECT_EQ(db.clubDebtTable->GetCount(), 10);
    ASSERT_EQ(db.personTable->GetCount(), 120);
    int retired = 0, withPlayingHistory = 0, withStaffHistory = 0;
    for (int32_t i = 0; i < 120; ++i)
    {
        // A person with no actual person counts as retired; the history counts only take those
        // that have one.
        ActualPerson* person = db.GetPerson(i)->GetActualPerson();
        retired += person ? 0 : 1;
        withPlayingHistory += person && person->GetPlayingHistoryCount() > 0 ? 1 : 0;
        withStaffHistory += person && person->GetNonPlayingHistoryCount() > 0 ? 1 : 0;
    }
    EXPECT_EQ(retired, 6);
    EXPECT_GT(withPlayingHistory, 50);
    EXPECT_EQ(withStaffHistory, 24);
    EXPECT_GT(db.playingDataTable->GetCount(), 80);
    // 114 is the 120 persons less the six retired ones.
    EXPECT_GE(db.personLanguageTable->GetCount(), 114u);
    // Names without a nation first, then three first names of each nation.
    EXPECT_EQ(db.firstNameTable->GetCount(), 20);
    EXPECT_EQ(db.commonNameTable->GetCount(), 8);
    ASSERT_EQ(db.commonNameLinkTable->GetCount(), 4u);
    EXPECT_EQ(db.commonNameLinkTable->GetAt(1)->GetName(), db.secondNameTable->GetAt(1));
    EXPECT_EQ(db.regionTable->GetAt(2)->GetLanguageCount(), 3u);
    EXPECT_EQ(db.stadiumTable->GetCount(), 12);
    EXPECT_EQ(db.stadiumTable->GetAt(11)->GetNearByStadium(), db.stadiumTable->GetAt(10));
    EXPECT_EQ(db.stadiumTable->GetAt(3)->GetCity(), db.cityTable->GetAt(3));
    EXPECT_EQ(db.mediaSourceTable->GetCount(), 10);
    EXPECT_EQ(db.mediaSourceTable->GetAt(1)->GetArea(), db.regionTable->GetAt(1));
    // A media source's area can be a region or a continent: source 1 points into the region table,
    // source 6 into the continent table.
    EXPECT_EQ(db.mediaSourceTable->GetAt(6)->GetArea(), db.continentTable->GetAt(0));
    EXPECT_EQ(db.currentLanguage.Get(), db.languageTable->GetAt(0));

    // The expected bytes are read from the built folder before the save, and each file must be
    // there and not empty.
    FolderFiles files;
    for (const wxString& name : kDatabaseFiles)
    {
        files[name] = source.ReadFile(name);
        EXPECT_FALSE(files[name].empty()) << name;
    }
    // ExpectSavesBack gets the loaded database and these bytes, and the saved files must match
    // them byte for byte.
    ExpectSavesBack(db, files);
}

TEST(SampleDatabase, TheSameSeedGivesTheSameFiles)
{
    // Unique ids come from the process-wide counter: start each build at
    // the same value.
    const int64_t saved = ResetUniqueIdCounterForTests(5000);
    TempFolder first, second, other;
    SampleOptions options;
    options.persons = 40;
    ASSERT_TRUE(WriteSampleDatabase(Dir(first), options));
    // Reset again before the second build; without it, its ids would continue after the first
    // build's and the files would differ.
    ResetUniqueIdCounterForTests(5000);
    ASSERT_TRUE(WriteSampleDatabase(Dir(second), options));
    ResetUniqueIdCounterForTests(5000);
    // Only the seed changes for the third build, with the counter reset as before, so a difference
    // in the server file comes from the seed.
    options.seed = 2;
    ASSERT_TRUE(WriteSampleDatabase(Dir(other), options));
    // The counter goes back to the value it had before the test, which the first reset returned.
    ResetUniqueIdCounterForTests(saved);
    EXPECT_EQ(first.ReadFile("server_db.dat"), second.ReadFile("server_db.dat"));
    EXPECT_EQ(first.ReadFile("people_db.dat"), second.ReadFile("people_db.dat"));
    EXPECT_NE(first.ReadFile("server_db.dat"), other.ReadFile("server_db.dat"));
}

TEST(SampleDatabase, RichPersonsLoadAndSaveBackByteForByte)
{
    TempFolder plain, rich;
    SampleOptions options;
    // Both builds use 500 persons and differ only in rich, so the size comparison measures rich
    // alone.
    options.persons = 500;
    ASSERT_TRUE(WriteSampleDatabase(Dir(plain), options));
    options.rich = true;
    ASSERT_TRUE(WriteSampleDatabase(Dir(rich), options));
    // The richer parts land in the people file and the histories.
    for (const wxString name : {"people_db.dat", "pl_hist_dt.dat", "non_pl_hist_dt.dat"})
        EXPECT_GT(rich.ReadFile(name).size(), plain.ReadFile(name).size()) << name;

    Database db;
    SetEveryLoadOption(db);
    ASSERT_TRUE(db.Load(Dir(rich), nullptr));
    ASSERT_EQ(db.personTable->GetCount(), 500);
    int actual = 0, named = 0, withNation = 0, withTies = 0, withPlayingHistory = 0, withStaffHistory = 0;
    // Persons without an actual person are skipped, so every count below is out of the actual
    // persons.
    for (int32_t i = 0; i < 500; ++i)
        if (ActualPerson* person = db.GetPerson(i)->GetActualPerson())
        {
            ++actual;
            named += person->GetFirstNameEntry() && person->GetSecondNameEntry() ? 1 : 0;
            withNation += person->GetNation() ? 1 : 0;
            withTies += person->GetRelationshipCount() > 0 ? 1 : 0;
            withPlayingHistory += person->GetPlayingHistoryCount() > 0 ? 1 : 0;
            withStaffHistory += person->GetNonPlayingHistoryCount() > 0 ? 1 : 0;
        }
    EXPECT_EQ(actual, 475);
    EXPECT_EQ(named, actual);
    EXPECT_EQ(withNation, actual);
    // With actual at 475, the bounds are: more than 95 with ties, more than 356 (1425 / 4 in
    // integer division) with a playing history, and more than 95 with a staff history.
    EXPECT_GT(withTies, actual / 5);
    EXPECT_GT(withPlayingHistory, actual * 3 / 4);
    EXPECT_GT(withStaffHistory, actual / 5);
    // More than 600 language links for 475 actual persons is more than one per person on average.
    EXPECT_GT(db.personLanguageTable->GetCount(), 600u);
    EXPECT_GT(db.retirementTable->GetCount(), 10);

    FolderFiles files;
    for (const wxString& name : kDatabaseFiles)
        files[name] = rich.ReadFile(name);
    ExpectSavesBack(db, files);
}

// Every part a real database fills everywhere is filled: contracts with
// clauses, ties, career counters and days abroad, texts in four languages,
// kits of past years; and it all writes back byte for byte.
TEST(SampleDatabase, DensePartsLoadAndSaveBackByteForByte)
{
    TempFolder dense;
    SampleOptions options;
    options.persons = 400;
    options.dense = true;
    ASSERT_TRUE(WriteSampleDatabase(Dir(dense), options));

    Database db;
    SetEveryLoadOption(db);
    ASSERT_TRUE(db.Load(Dir(dense), nullptr));
    // The dense sample has four languages. Each club holds one language entry per language, with a
    // second nickname filled.
    EXPECT_EQ(db.languageTable->GetCount(), 4);
    for (int32_t i = 0; i < db.clubTable->GetCount(); ++i)
    {
        Club* club = db.GetClub(i);
        ASSERT_EQ(club->GetLanguageCount(), 4u) << i;
        for (size_t k = 0; k < 4; ++k)
            EXPECT_FALSE(club->GetLanguageAt(k)->GetNickname2().empty()) << i;
        // The null check comes first, so a club without kits for years fails the expectation
        // instead of crashing.
        EXPECT_TRUE(club->GetKitsForYears() && club->GetKitsForYears()->GetCount() > 0) << i;
    }
    int staffed = 0, daysAbroad = 0;
    for (int32_t i = 0; i < db.personTable->GetCount(); ++i)
    {
        ActualPerson* person = db.GetPerson(i)->GetActualPerson();
        // Persons without an actual person are skipped; every other person must have at least one
        // relationship.
        if (!person)
            continue;
        EXPECT_GT(person->GetRelationshipCount(), 0) << i;
        if (Contract* contract = person->GetClubContract())
        {
            ++staffed;
            // A contract with no clause list counts as zero clauses and so fails the two-clause
            // minimum.
            EXPECT_GE(contract->GetClauses() ? contract->GetClauses()->GetCount() : 0u, 2u) << i;
        }
        if (Player* player = person->GetPlayer())
        {
            EXPECT_NE(player->GetCareerStats(), nullptr) << i;
            daysAbroad += player->GetExtraPlayingData() ? 1 : 0;
        }
    }
    EXPECT_GT(staffed, 300);
    EXPECT_GT(daysAbroad, 100);

    FolderFiles files;
    for (const wxString& name : kDatabaseFiles)
        files[name] = dense.ReadFile(name);
    ExpectSavesBack(db, files);
}

// The extremes change values alone: the same records and references load,
// the fields hold the extremes of their stored types, and the files write
// back byte for byte.
TEST(SampleDatabase, ExtremeValuesLoadAndSaveBackByteForByte)
{
    TempFolder plain, extreme;
    SampleOptions options;
    options.persons = 150;
    ASSERT_TRUE(WriteSampleDatabase(Dir(plain), options));
    options.extremes = true;
    // Both builds have 150 persons and the same seed; the second sets extremes, so any difference
    // comes from the extremes.
    ASSERT_TRUE(WriteSampleDatabase(Dir(extreme), options));
    // Only the names with a surrogate grow.
    for (const wxString name : {"people_db.dat", "pl_hist_dt.dat", "non_pl_hist_dt.dat", "client_db.dat"})
        EXPECT_EQ(extreme.ReadFile(name).size(), plain.ReadFile(name).size()) << name;
    EXPECT_NE(extreme.ReadFile("people_db.dat"), plain.ReadFile("people_db.dat"));

    Database plainDb, db;
    for (Database* each : {&plainDb, &db})
        SetEveryLoadOption(*each);
    ASSERT_TRUE(plainDb.Load(Dir(plain), nullptr));
    ASSERT_TRUE(db.Load(Dir(extreme), nullptr)) << db.GetFailureReason();
    const auto plainTables = plainDb.GetRecordTables();
    const auto tables = db.GetRecordTables();
    // The tables are paired by position, so both databases must list them in the same order. Each
    // pair must hold as many records.
    ASSERT_EQ(tables.size(), plainTables.size());
    for (size_t i = 0; i < tables.size(); ++i)
        EXPECT_EQ(tables[i]->GetCount(), plainTables[i]->GetCount()) << "table " << i;

    ASSERT_GE(db.stadiumTable->GetCount(), 3);
    // The first three stadiums take in turn the largest 32-bit capacity, zero and the third value
    // listed.
    const uint32_t capacities[] = {UINT32_MAX, 0, 3221225471u};
    for (int32_t i = 0; i < 3; ++i)
    {
        Stadium& stadium = *db.stadiumTable->GetAt(i);
        EXPECT_EQ(stadium.GetCapacity(), capacities[i]);
        // References stay: the same city as in the plain sample.
        EXPECT_EQ(db.cityTable->IndexOf(stadium.GetCity()),
                  plainDb.cityTable->IndexOf(plainDb.stadiumTable->GetAt(i)->GetCity()));
    }
    EXPECT_EQ(db.stadiumTable->GetAt(0)->GetBuildDate().GetYear(), UINT16_MAX);
    EXPECT_EQ(db.stadiumTable->GetAt(1)->GetBuildDate().GetDay(), INT16_MIN);
    // The second character of stadium 0's first language name is the lone code unit 0xD800, the
    // first high surrogate, and it must survive the load.
    EXPECT_EQ(db.stadiumTable->GetAt(0)->GetLanguageAt(0)->name[1], wxUniChar(0xD800));
    EXPECT_EQ(db.clubTable->GetAt(0)->GetAttendance(), UINT32_MAX);
    EXPECT_EQ(db.clubTable->GetAt(1)->GetBalance(), INT32_MIN);
    // The parts and links of records: each holds its record's extreme.
    ASSERT_GE(db.weatherTable->GetCount(), 2);
    EXPECT_EQ(db.weatherTable->GetAt(0)->GetSeason(3)->GetTemperature().GetVeryHot(), UINT8_MAX);
    EXPECT_EQ(db.weatherTable->GetAt(1)->GetSeason(0)->GetStartDay(), 0);
    ASSERT_GE(db.competitionHistoryTable->GetCount(), 1);
    EXPECT_EQ(db.competitionHistoryTable->GetAt(0)->year, UINT16_MAX);
    ASSERT_GE(db.nationTable->GetCount(), 1);
    EXPECT_EQ(db.nationTable->GetAt(0)->GetTempo(), UINT8_MAX);
    ASSERT_GE(db.personLanguageTable->GetCount(), 1u);
    for (size_t i = 0; i < db.personLanguageTable->GetCount(); ++i)
        EXPECT_TRUE(db.personLanguageTable->GetAt(i)->GetProficiency() > 20 ||
                    db.personLanguageTable->GetAt(i)->GetProficiency() == 0)
            << "link " << i;

    FolderFiles files;
    for (const wxString& name : kDatabaseFiles)
        files[name] = extreme.ReadFile(name);
    ExpectSavesBack(db, files);
}
