/*
 * Checks that each Create operation appends a new record to its table with a fresh unique id and
 * no database id, and that these records come back from a renumber, save and reload. It also
 * checks that deleting a record removes it and leaves no other record naming it. Before each test
 * the fixture builds a sample database of 40 persons in the shared database, and it clears that
 * database afterwards. A deletion test first plants references to the record it will delete, then
 * lists every place that can hold one as a ReferencePlace. ExpectDeletedEverywhere counts each
 * place's values before deleting, follows every pointer, saves, reloads and counts again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/people/ActualPerson.h"
#include "sample/SampleDatabase.h"
#include "support/DatabaseFolder.h"
#include "support/TempFolder.h"

namespace
{
using Values = std::vector<const DatabaseRecord*>;

// A place in the database that can name a record: its value in every record
// that has the place (null included).
struct ReferencePlace
{
    // Passed to SCOPED_TRACE so that a failed count says which place it came from.
    const char* name;
    // Run both before the delete and after the reload, so it must read the tables afresh on each
    // call rather than keep record pointers, which the reload replaces.
    std::function<Values()> values;
};

// The place in each record of a table; get adds the record's values.
template <class R, class Get>
ReferencePlace Place(const char* name, const DatabaseTable<R>& table, Get get)
{
    // Captures the table by reference, so each call reads what the table holds at that moment.
    // Like ExpectDeletedEverywhere, this relies on the table object being the same one after Clear
    // and Load.
    return {name, [&table, get] {
                Values values;
                // Empty slots are skipped. The static_cast takes every record of a
                // DatabaseTable<R> to be an R.
                for (DatabaseRecord* record : table.Records())
                    if (record)
                        get(*static_cast<R*>(record), values);
                return values;
            }};
}

// The place in each ActualPerson.
template <class Get>
ReferencePlace PersonPlace(const char* name, const PersonTable& table, Get get)
{
    // A Person without an ActualPerson adds nothing, so person places count only actual persons.
    return Place(name, table, [get](Person& person, Values& values) {
        if (ActualPerson* actual = person.GetActualPerson())
            get(*actual, values);
    });
}

// Appends the target of each relationship of a Nation or an ActualPerson, null targets included.
// The stadium test relies on GetTarget reporting the stadium set by SetStadium.
template <class Container>
void AddTargets(Container& container, Values& values)
{
    for (uint8_t i = 0; i < container.GetRelationshipCount(); ++i)
        values.push_back(container.GetRelationship(i)->GetTarget());
}

// A relationship of the type to the target.
Relationship* RelationshipTo(uint8_t type, DatabaseRecord* target)
{
    auto* relationship = new Relationship();
    relationship->SetType(type);
    relationship->SetTarget(target);
    return relationship;
}

// A relationship with only the stadium set; the stadium deletion test expects AddTargets to see it
// through GetTarget.
Relationship* StadiumRelationship(Stadium* stadium)
{
    auto* relationship = new Relationship();
    relationship->SetStadium(stadium);
    return relationship;
}

class RecordCreation : public ::testing::Test
{
protected:
    // Clears first, so that whatever an earlier test left in the shared database cannot change the
    // counts. The load flags are set after the build so that the Load in SaveAndReload reads
    // languages and both kinds of history back; the language counts and playing histories checked
    // after a reload depend on this.
    void SetUp() override
    {
        db.Clear();
        SampleOptions options;
        options.persons = 40;
        // A fatal failure here makes Google Test skip the test body.
        ASSERT_TRUE(BuildSampleDatabase(db, options));
        db.loadAllLanguages = true;
        db.loadPlayingHistories = true;
        db.loadNonPlayingHistories = true;
    }
    // Leaves the shared database empty for whatever runs next.
    void TearDown() override { db.Clear(); }

    // A new record (InitNewIn run) set up by fill and appended to the table.
    template <class R, class Fill>
    R* AddNew(DatabaseTable<R>& table, Fill fill)
    {
        // fill runs after InitNewIn, so its fields are set on a record that is already
        // initialised. EXPECT rather than ASSERT is used so that the record is still returned
        // after a failed step.
        auto* record = new R();
        EXPECT_TRUE(record->InitNewIn(db));
        fill(*record);
        EXPECT_TRUE(table.AddRecord(record));
        return record;
    }

    // Follows every pointer the editor keeps outside the stored references:
    // names, team lists, the link records persons list.
    void WalkEverything()
    {
        // Reads the name of every record in every table, so a name that still points at a deleted
        // record gets dereferenced here.
        wxString name;
        for (BaseDatabaseTable* table : db.GetRecordTables())
            for (DatabaseRecord* record : table->Records())
                if (record)
                    record->GetName(name);
        // A team's players, coaches and physios go into one vector and each of them is named.
        for (DatabaseRecord* record : db.teamTable->Records())
        {
            auto* team = static_cast<Team*>(record);
            std::vector<Person*> persons;
            team->GetPlayers(persons);
            team->GetCoaches(persons);
            team->GetPhysios(persons);
            for (Person* person : persons)
                person->GetName(name);
            // The ids are summed into m_sink so that every read is used.
            for (size_t i = 0; i < team->GetClubHistoryCount(); ++i)
                m_sink += team->GetClubHistoryAt(i)->GetUniqueId();
            for (size_t i = 0; i < team->GetStadiumChangeCount(); ++i)
                m_sink += team->GetStadiumChangeAt(i)->GetUniqueId();
            for (size_t i = 0; i < team->GetAveragePointsCount(); ++i)
                m_sink += team->GetAveragePointsAt(i)->GetUniqueId();
        }
        for (DatabaseRecord* record : db.personTable->Records())
            if (ActualPerson* person = static_cast<Person*>(record)->GetActualPerson())
            {
                // A person's four single-link records; each one is null when nothing is attached.
                for (DatabaseRecord* link : {static_cast<DatabaseRecord*>(person->GetLoan()),
                                             static_cast<DatabaseRecord*>(person->GetConfidence()),
                                             static_cast<DatabaseRecord*>(person->GetFutureTransfer()),
                                             static_cast<DatabaseRecord*>(person->GetRetirement())})
                    if (link)
                        m_sink += link->GetUniqueId();
                // The person's lists of bans, starting injuries and language links are also
                // followed to their records.
                for (uint8_t i = 0; i < person->GetBanCount(); ++i)
                    m_sink += person->GetBan(i)->GetUniqueId();
                for (uint8_t i = 0; i < person->GetStartingInjuryCount(); ++i)
                    m_sink += person->GetStartingInjury(i)->GetUniqueId();
                for (uint8_t i = 0; i < person->GetLanguageLinkCount(); ++i)
                    m_sink += person->GetLanguageLink(i)->GetProficiency();
            }
    }

    // Ids become positions, every file is written with the file writers and
    // the folder is loaded back.
    void SaveAndReload()
    {
        // Renumbering before the save gives each record its position as its id. For example, a
        // city created when the table held 10 rows has database id -1 until this step, and 10
        // after the reload.
        for (BaseDatabaseTable* table : db.GetRecordTables())
            table->RenumberRecords(nullptr);
        // The folder lives until this method returns, which is after the Load has read it.
        TempFolder folder;
        ASSERT_TRUE(SaveSampleDatabase(db, Dir(folder)));
        // The database is cleared before the load so that the loaded records replace the in-memory
        // ones instead of adding to them.
        db.Clear();
        ASSERT_TRUE(db.Load(Dir(folder), nullptr));
    }

    // Deletes the record with delete, walks the database, saves and reloads
    // it: every place that named the record then names nothing, and every
    // other value of those places is still there.
    void ExpectDeletedEverywhere(DatabaseRecord* record, const BaseDatabaseTable& table,
                                 const std::vector<ReferencePlace>& places,
                                 const std::function<void(DatabaseRecord*)>& remove)
    {
        // An ASSERT inside a helper returns only from the helper; the calling test goes on.
        ASSERT_NE(record, nullptr);
        // The count and the unique id are read before remove, and the record pointer is not used
        // for them afterwards.
        const int32_t count = table.GetCount();
        const int32_t uniqueId = record->GetUniqueId();
        std::vector<int> kept;
        for (const ReferencePlace& place : places)
        {
            SCOPED_TRACE(place.name);
            // For example, values {record, null, other} give naming 1 and others 1, so after the
            // reload that place must hold exactly one non-null value.
            int naming = 0;
            int others = 0;
            for (const DatabaseRecord* value : place.values())
            {
                naming += value == record;
                others += value && value != record;
            }
            // Without this check, a place that never named the record would pass without testing
            // anything.
            EXPECT_GT(naming, 0) << "the place names the record before";
            kept.push_back(others);
        }

        // remove must take exactly one record out of this table, whatever else it takes from other
        // tables.
        remove(record);
        EXPECT_EQ(table.GetCount(), count - 1);
        // The walk runs before the save, so the in-memory pointers are followed while the deleted
        // record's memory is gone.
        WalkEverything();
        SaveAndReload();

        EXPECT_EQ(table.GetCount(), count - 1);
        for (DatabaseRecord* left : table.Records())
            EXPECT_NE(left->GetUniqueId(), uniqueId);
        // After the reload no pointer can equal the old record, so the check counts instead: the
        // non-null values must equal the earlier others. A reference to the deleted record that
        // survived as a value would make the count too high, and a lost value would make it too
        // low.
        for (size_t i = 0; i < places.size(); ++i)
        {
            SCOPED_TRACE(places[i].name);
            int values = 0;
            for (const DatabaseRecord* value : places[i].values())
                values += value != nullptr;
            EXPECT_EQ(values, kept[i]);
        }
    }

    // The usual case, deleting through the generic DeleteRecord.
    void ExpectDeletedEverywhere(DatabaseRecord* record, const BaseDatabaseTable& table,
                                 const std::vector<ReferencePlace>& places)
    {
        ExpectDeletedEverywhere(record, table, places, [this](DatabaseRecord* r) { db.DeleteRecord(r); });
    }

    // Returns the first actual person, in table order, that passes wanted. If none does, it
    // records a non-fatal failure and returns null.
    ActualPerson* PersonWhere(const std::function<bool(ActualPerson&)>& wanted)
    {
        for (DatabaseRecord* record : db.personTable->Records())
            if (ActualPerson* person = static_cast<Person*>(record)->GetActualPerson(); person && wanted(*person))
                return person;
        ADD_FAILURE() << "no such person in the sample";
        return nullptr;
    }
    ActualPerson* Player(int skip = 0)
    {
        // skip is captured by reference and counts down across the persons that match. For
        // Player(2), the first player leaves skip at 1, the second at 0, and the third matches.
        return PersonWhere([&skip](ActualPerson& p) { return p.GetPersonType() == kPersonPlayer && skip-- == 0; });
    }
    ActualPerson* Official()
    {
        return PersonWhere([](ActualPerson& p) { return p.GetOfficial() != nullptr; });
    }

    // Binds to the shared database, so every test works on the same object, and the local-database
    // test can compare against it.
    Database& db = *GetDatabase();
    // What the walk read, so that no read is left out.
    int64_t m_sink = 0;
};

TEST_F(RecordCreation, EveryCreatableKindIsAppendedAndSavedBack)
{
    // The table is held by reference, so its counts can be read again after the reload.
    struct Case
    {
        const char* name;
        std::function<DatabaseRecord*()> create;
        const BaseDatabaseTable& table;
        bool languages;
    };
    // All cases create in one database in this order, so each count is taken after the earlier
    // creations.
    const Case cases[] = {
        {"person", [this] { return db.CreatePerson(); }, *db.personTable, false},
        {"weather", [this] { return db.CreateWeather(); }, *db.weatherTable, false},
        {"club", [this] { return db.CreateClub(); }, *db.clubTable, true},
        {"city", [this] { return db.CreateCity(); }, *db.cityTable, true},
        {"stadium", [this] { return db.CreateStadium(); }, *db.stadiumTable, true},
        {"injury", [this] { return db.CreateInjury(); }, *db.injuryTable, true},
        {"media source", [this] { return db.CreateMediaSource(); }, *db.mediaSourceTable, true},
        {"award", [this] { return db.CreateAward(); }, *db.awardTable, true},
    };
    std::vector<int32_t> uniqueIds;
    std::vector<int32_t> counts;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int32_t count = c.table.GetCount();
        DatabaseRecord* record = c.create();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(c.table.GetCount(), count + 1);
        // The new record sits at the old count, which is the last index. Its database id stays -1
        // until a renumber.
        EXPECT_EQ(c.table.GetRecord(count), record);
        EXPECT_EQ(record->GetDatabaseId(), -1);
        EXPECT_GE(record->GetUniqueId(), 0);
        uniqueIds.push_back(record->GetUniqueId());
        counts.push_back(count + 1);
    }
    // The last person is the one the person case created, and a created person is expected to be a
    // player.
    ActualPerson* person =
        static_cast<Person*>(db.personTable->GetRecord(db.personTable->GetCount() - 1))->GetActualPerson();
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->GetPersonType(), kPersonPlayer);
    ASSERT_NE(person->GetPlayer(), nullptr);
    // Before a save a new city has one language entry per entry in languageIndexArray; after the
    // reload the city is expected to have 3.
    EXPECT_EQ(db.cityTable->GetAt(db.cityTable->GetCount() - 1)->GetLanguageCount(), db.languageIndexArray->GetCount());
    EXPECT_EQ(db.awardTable->GetAt(db.awardTable->GetCount() - 1)->GetLanguageCount(), 3u);
    EXPECT_EQ(db.weatherTable->GetAt(db.weatherTable->GetCount() - 1)->GetDatabaseId(), -1);
    // Creating a club also creates one team, appended last to the team table and pointing back at
    // the club.
    Club* club = db.clubTable->GetAt(db.clubTable->GetCount() - 1);
    EXPECT_EQ(club->GetLanguageCount(), 3u);
    ASSERT_EQ(club->GetTeamCount(), 1);
    EXPECT_EQ(club->GetTeam(0)->GetClub(), club);
    EXPECT_EQ(db.teamTable->GetAt(db.teamTable->GetCount() - 1), club->GetTeam(0));

    SaveAndReload();
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        ASSERT_EQ(cases[i].table.GetCount(), counts[i]);
        const DatabaseRecord* record = cases[i].table.GetRecord(counts[i] - 1);
        // For every kind but persons, the reload keeps the unique id and gives a database id equal
        // to the record's position. Persons are only counted.
        if (cases[i].table.GetKind() != kKindPerson)
        {
            EXPECT_EQ(record->GetUniqueId(), uniqueIds[i]);
            EXPECT_EQ(record->GetDatabaseId(), counts[i] - 1);
        }
    }
    EXPECT_EQ(db.cityTable->GetAt(db.cityTable->GetCount() - 1)->GetLanguageCount(), 3u);
}

TEST_F(RecordCreation, LanguageKindsWantEveryLanguage)
{
    // Without all languages loaded, each kind that carries languages is refused with null and its
    // table stays the same size, while persons and weather are still created.
    db.loadAllLanguages = false;
    const int32_t cities = db.cityTable->GetCount();
    const int32_t awards = db.awardTable->GetCount();
    const int32_t clubs = db.clubTable->GetCount();
    EXPECT_EQ(db.CreateClub(), nullptr);
    EXPECT_EQ(db.clubTable->GetCount(), clubs);
    EXPECT_EQ(db.CreateCity(), nullptr);
    EXPECT_EQ(db.CreateStadium(), nullptr);
    EXPECT_EQ(db.CreateInjury(), nullptr);
    EXPECT_EQ(db.CreateMediaSource(), nullptr);
    EXPECT_EQ(db.CreateAward(), nullptr);
    EXPECT_EQ(db.cityTable->GetCount(), cities);
    EXPECT_EQ(db.awardTable->GetCount(), awards);

    const int32_t persons = db.personTable->GetCount();
    const int32_t weathers = db.weatherTable->GetCount();
    EXPECT_NE(db.CreatePerson(), nullptr);
    EXPECT_NE(db.CreateWeather(), nullptr);
    EXPECT_EQ(db.personTable->GetCount(), persons + 1);
    EXPECT_EQ(db.weatherTable->GetCount(), weathers + 1);
}

TEST_F(RecordCreation, ALocalDatabaseKeepsWhatItsOperationsMake)
{
    // This is a Database of its own; without loadAllLanguages set, CreateClub would return null,
    // as the previous test shows.
    Database local;
    local.loadAllLanguages = true;
    const auto counts = [](const Database& database) {
        std::vector<int32_t> result;
        for (BaseDatabaseTable* table : database.GetRecordTables())
            result.push_back(table->GetCount());
        return result;
    };
    // The shared database's counts must not move while the local one creates and deletes.
    const std::vector<int32_t> shared = counts(db);
    const int32_t teams = local.teamTable->GetCount();
    const int32_t playingData = local.playingDataTable->GetCount();
    const int32_t personData = local.personDataTable->GetCount();

    Club* club = local.CreateClub();
    ASSERT_NE(club, nullptr);
    ASSERT_EQ(club->GetTeamCount(), 1);
    EXPECT_EQ(local.teamTable->GetCount(), teams + 1);
    EXPECT_EQ(local.teamTable->GetAt(teams), club->GetTeam(0));
    ActualPerson* person = local.CreatePerson();
    ASSERT_NE(person, nullptr);
    // Creating a person also adds one playing data record and one person data record, and deleting
    // the person takes both away again.
    EXPECT_EQ(local.playingDataTable->GetCount(), playingData + 1);
    EXPECT_EQ(local.personDataTable->GetCount(), personData + 1);
    EXPECT_EQ(counts(db), shared);

    local.DeletePerson(person);
    local.DeleteClub(club);
    EXPECT_EQ(local.teamTable->GetCount(), teams);
    EXPECT_EQ(local.playingDataTable->GetCount(), playingData);
    EXPECT_EQ(local.personDataTable->GetCount(), personData);
    EXPECT_EQ(counts(db), shared);
}

TEST_F(RecordCreation, DeleteRecordLeavesOtherKindsAlone)
{
    // Null and one record each of these kinds go to DeleteRecord, and no table of any kind may
    // change size.
    DatabaseRecord* records[] = {nullptr,
                                 db.teamTable->GetAt(0),
                                 db.nationTable->GetAt(0),
                                 db.competitionTable->GetAt(0),
                                 db.continentTable->GetAt(0),
                                 db.languageTable->GetAt(0),
                                 db.regionTable->GetAt(0),
                                 db.stageNameTable->GetAt(0)};
    std::vector<int32_t> counts;
    for (BaseDatabaseTable* table : db.GetRecordTables())
        counts.push_back(table->GetCount());
    for (DatabaseRecord* record : records)
        db.DeleteRecord(record);
    std::vector<int32_t> after;
    for (BaseDatabaseTable* table : db.GetRecordTables())
        after.push_back(table->GetCount());
    EXPECT_EQ(after, counts);
}

TEST_F(RecordCreation, DeletedWeatherLeavesItsCities)
{
    // A sample weather that some city names; the place must name it before the delete.
    Weather* weather = db.weatherTable->GetAt(1);
    ExpectDeletedEverywhere(weather, *db.weatherTable, {Place("city weather", *db.cityTable, [](City& c, Values& v) {
                                v.push_back(c.GetWeather());
                            })});
}

TEST_F(RecordCreation, DeletedInjuryTakesItsStartingInjuries)
{
    Injury* injury = db.injuryTable->GetAt(2);
    ActualPerson* person = Player();
    auto* starting = AddNew(*db.startingInjuryTable, [&](StartingInjury& s) {
        s.person = person;
        s.injury = injury;
    });
    // Attaching the injury puts it in the person's list too, which WalkEverything follows to the
    // record.
    ASSERT_TRUE(person->AttachStartingInjury(starting));
    ExpectDeletedEverywhere(injury, *db.injuryTable,
                            {Place("starting injury", *db.startingInjuryTable,
                                   [](StartingInjury& s, Values& v) { v.push_back(s.injury.Get()); })});
}

TEST_F(RecordCreation, DeletedMediaSourceChangesNothingElse)
{
    std::vector<int32_t> counts;
    for (BaseDatabaseTable* table : db.GetRecordTables())
        if (table != db.mediaSourceTable)
            counts.push_back(table->GetCount());
    // With no places given, only the table count, the walk and the reload are checked; the counts
    // of every other table must not change either.
    ExpectDeletedEverywhere(db.mediaSourceTable->GetAt(0), *db.mediaSourceTable, {});
    std::vector<int32_t> after;
    for (BaseDatabaseTable* table : db.GetRecordTables())
        if (table != db.mediaSourceTable)
            after.push_back(table->GetCount());
    EXPECT_EQ(after, counts);
}

TEST_F(RecordCreation, DeletedAwardTakesItsHistories)
{
    Award* award = db.awardTable->GetAt(3);
    // The new award history names the award, so the place has something to check.
    AddNew(*db.awardHistoryTable, [&](AwardHistory& h) { h.award = award; });
    ExpectDeletedEverywhere(award, *db.awardTable,
                            {Place("award history", *db.awardHistoryTable,
                                   [](AwardHistory& h, Values& v) { v.push_back(h.award.Get()); })});
}

TEST_F(RecordCreation, DeletedCityLeavesEveryPlaceThatNamedIt)
{
    City* city = db.cityTable->GetAt(0);
    // The birth city and the official's city are set so that both person places name the city.
    Player()->SetCityOfBirth(city);
    ActualPerson* official = Official();
    ASSERT_NE(official, nullptr);
    official->GetOfficial()->SetCity(city);
    ExpectDeletedEverywhere(
        city, *db.cityTable,
        {Place("stadium city", *db.stadiumTable, [](Stadium& s, Values& v) { v.push_back(s.GetCity()); }),
         Place("nation capital", *db.nationTable, [](Nation& n, Values& v) { v.push_back(n.GetCapitalCity()); }),
         Place("media source area", *db.mediaSourceTable, [](MediaSource& m, Values& v) { v.push_back(m.GetArea()); }),
         PersonPlace("city of birth", *db.personTable,
                     [](ActualPerson& p, Values& v) { v.push_back(p.GetCityOfBirth()); }),
         PersonPlace("official's city", *db.personTable, [](ActualPerson& p, Values& v) {
             if (p.GetOfficial())
                 v.push_back(p.GetOfficial()->GetCity());
         })});
}

TEST_F(RecordCreation, DeletedStadiumLeavesEveryPlaceThatNamedIt)
{
    Stadium* stadium = db.stadiumTable->GetAt(0);
    Team* team = db.teamTable->GetAt(0);
    team->SetStadium(stadium);
    db.competitionHistoryTable->GetAt(0)->stadium = stadium;
    db.internationalFriendlyTable->GetAt(0)->stadium = stadium;
    // stadium1 and stadium2 both name the stadium, so naming counts 2 there. stadium3 names
    // another stadium and must still be there after the reload.
    auto* change = AddNew(*db.stadiumChangeTable, [&](StadiumChange& c) {
        c.team = team;
        c.stadium1 = stadium;
        c.stadium2 = stadium;
        c.stadium3 = db.stadiumTable->GetAt(1);
    });
    ASSERT_TRUE(team->AddStadiumChange(change));
    Nation* nation = db.nationTable->GetAt(0);
    // A stadium relationship on a nation and another on a player, found again through AddTargets.
    ASSERT_TRUE(nation->AddRelationship(StadiumRelationship(stadium)));
    ASSERT_TRUE(Player()->AddRelationship(StadiumRelationship(stadium)));

    ExpectDeletedEverywhere(
        stadium, *db.stadiumTable,
        {Place("team stadium", *db.teamTable, [](Team& t, Values& v) { v.push_back(t.GetStadium()); }),
         Place("nearby stadium", *db.stadiumTable, [](Stadium& s, Values& v) { v.push_back(s.GetNearByStadium()); }),
         Place("competition history", *db.competitionHistoryTable,
               [](CompetitionHistory& h, Values& v) { v.push_back(h.stadium.Get()); }),
         Place("friendly", *db.internationalFriendlyTable,
               [](InternationalFriendly& f, Values& v) { v.push_back(f.stadium.Get()); }),
         Place("stadium change", *db.stadiumChangeTable,
               [](StadiumChange& c, Values& v) {
                   v.push_back(c.stadium1.Get());
                   v.push_back(c.stadium2.Get());
                   v.push_back(c.stadium3.Get());
               }),
         Place("nation relationship", *db.nationTable, [](Nation& n, Values& v) { AddTargets(n, v); }),
         PersonPlace("person preference", *db.personTable, [](ActualPerson& p, Values& v) { AddTargets(p, v); })});
}

TEST_F(RecordCreation, DeletedTeamTakesItsDatedRecordsAndLeavesTheRest)
{
    Nation* nation = db.nationTable->GetAt(1);
    Team* team = nation->GetTeam(0);
    ASSERT_NE(team, nullptr);
    ActualPerson* player = Player();
    // Each dated record names the team and is also added to the team's own list, so both sides can
    // be followed.
    auto* debt = AddNew(*db.clubDebtTable, [&](ClubDebt& d) { d.team = team; });
    ASSERT_TRUE(team->AddDebtReference(debt));
    auto* history = AddNew(*db.clubHistoryTable, [&](ClubHistory& h) { h.team = team; });
    ASSERT_TRUE(team->AddClubHistory(history));
    auto* points = AddNew(*db.averagePointsTable, [&](AveragePoints& p) { p.team = team; });
    ASSERT_TRUE(team->AddAveragePoints(points));
    auto* change = AddNew(*db.stadiumChangeTable, [&](StadiumChange& c) { c.team = team; });
    ASSERT_TRUE(team->AddStadiumChange(change));
    CompetitionHistory* competitionHistory = db.competitionHistoryTable->GetAt(1);
    // Two of the five team slots name the team; the other three count as others if they are set.
    competitionHistory->team1 = team;
    competitionHistory->team5 = team;
    AddNew(*db.managerHOFTable, [&](ManagerHOFRecord& r) { r.team = team; });
    auto* loan = AddNew(*db.loanTable, [&](Loan& l) {
        l.person = player;
        l.loanTeam = team;
    });
    player->AttachLoan(loan);
    // A playing history entry on a player, read back through the person's history after the
    // reload.
    auto* entry = new PlayingHistoryEntry();
    entry->SetTeam(team);
    ASSERT_TRUE(player->AddPlayingHistoryEntry(entry));

    ExpectDeletedEverywhere(
        team, *db.teamTable,
        {Place("debt", *db.clubDebtTable, [](ClubDebt& d, Values& v) { v.push_back(d.team.Get()); }),
         Place("club history", *db.clubHistoryTable, [](ClubHistory& h, Values& v) { v.push_back(h.team.Get()); }),
         Place("average points", *db.averagePointsTable,
               [](AveragePoints& p, Values& v) { v.push_back(p.team.Get()); }),
         Place("stadium change", *db.stadiumChangeTable,
               [](StadiumChange& c, Values& v) { v.push_back(c.team.Get()); }),
         Place("competition history", *db.competitionHistoryTable,
               [](CompetitionHistory& h, Values& v) {
                   for (auto* ref : {&h.team1, &h.team2, &h.team3, &h.team4, &h.team5})
                       v.push_back(ref->Get());
               }),
         Place("hall of fame", *db.managerHOFTable, [](ManagerHOFRecord& r, Values& v) { v.push_back(r.team.Get()); }),
         Place("loan", *db.loanTable, [](Loan& l, Values& v) { v.push_back(l.loanTeam.Get()); }),
         Place("nation's teams", *db.nationTable,
               [](Nation& n, Values& v) {
                   for (uint8_t i = 0; i < n.GetTeamCount(); ++i)
                       v.push_back(n.GetTeam(i));
               }),
         PersonPlace("playing history", *db.personTable,
                     [](ActualPerson& p, Values& v) {
                         for (uint8_t i = 0; i < p.GetPlayingHistoryCount(); ++i)
                             v.push_back(p.GetPlayingHistoryEntry(i)->GetTeam());
                     })},
        [this](DatabaseRecord* r) { db.DeleteTeam(static_cast<Team*>(r)); });
}

TEST_F(RecordCreation, DeletedPersonTakesItsLinksAndLeavesTheRest)
{
    // Player(1) and Player(2) are two different players, and neither is the first one.
    ActualPerson* person = Player(1);
    ActualPerson* other = Player(2);
    // Adds a record of the table that names the person, then hands it to attachTo to link it from
    // the person's side.
    const auto attach = [&](auto& table, auto attachTo) {
        auto* record = AddNew(table, [&](auto& r) { r.person = person; });
        attachTo(record);
    };
    attach(*db.loanTable, [&](Loan* l) { person->AttachLoan(l); });
    attach(*db.confidenceTable, [&](Confidence* c) { person->AttachConfidence(c); });
    attach(*db.futureTransferTable, [&](FutureTransfer* t) { person->AttachFutureTransfer(t); });
    attach(*db.retirementTable, [&](Retirement* r) { person->AttachRetirement(r); });
    attach(*db.banTable, [&](Ban* b) { ASSERT_TRUE(person->AttachBan(b)); });
    attach(*db.startingInjuryTable, [&](StartingInjury* s) { ASSERT_TRUE(person->AttachStartingInjury(s)); });
    AwardHistory* award = db.awardHistoryTable->GetAt(0);
    // person2 is left unchanged, so if it is set it counts among the values that must survive.
    award->person1 = person;
    award->person3 = person;
    AddNew(*db.managerHOFTable, [&](ManagerHOFRecord& r) { r.person = person; });
    AddNew(*db.monthlyInstallmentsTable, [&](MonthlyInstallments& m) { m.person = person; });
    // A relationship of type 1 from the other player to this person.
    ASSERT_TRUE(other->AddRelationship(RelationshipTo(1, person)));
    const int32_t playingData = db.playingDataTable->GetCount();
    const int32_t personData = db.personDataTable->GetCount();

    const auto linkPlace = [](const char* name, auto& table) {
        return Place(name, table, [](auto& r, Values& v) { v.push_back(r.person.Get()); });
    };
    ExpectDeletedEverywhere(
        person, *db.personTable,
        {linkPlace("loan", *db.loanTable), linkPlace("confidence", *db.confidenceTable),
         linkPlace("future transfer", *db.futureTransferTable), linkPlace("retirement", *db.retirementTable),
         linkPlace("ban", *db.banTable), linkPlace("starting injury", *db.startingInjuryTable),
         linkPlace("installments", *db.monthlyInstallmentsTable), linkPlace("hall of fame", *db.managerHOFTable),
         ReferencePlace{"person language",
                        [this] {
                            Values values;
                            for (PersonLanguageLink* link : *db.personLanguageTable)
                                values.push_back(link->GetPersonRef().Get());
                            return values;
                        }},
         Place("award history", *db.awardHistoryTable,
               [](AwardHistory& h, Values& v) {
                   v.push_back(h.person1.Get());
                   v.push_back(h.person2.Get());
                   v.push_back(h.person3.Get());
               }),
         PersonPlace("relationship", *db.personTable, [](ActualPerson& p, Values& v) { AddTargets(p, v); })});
    // Its rating records went with it.
    EXPECT_EQ(db.playingDataTable->GetCount(), playingData - 1);
    EXPECT_EQ(db.personDataTable->GetCount(), personData - 1);
}

// The sample must have installments that name this club and a club record whose second club is
// this club.
TEST_F(RecordCreation, DeletedClubTakesItsTeamsAndLeavesEveryPlaceThatNamedIt)
{
    Club* club = db.clubTable->GetAt(1);
    ASSERT_NE(club, nullptr);
    ASSERT_GT(club->GetTeamCount(), 0);
    Team* team = club->GetTeam(0);
    auto* debt = AddNew(*db.clubDebtTable, [&](ClubDebt& d) { d.team = team; });
    ASSERT_TRUE(team->AddDebtReference(debt));
    db.stadiumTable->GetAt(2)->SetOwner(club);
    ASSERT_TRUE(Player(3)->SetClubContracted(team));
    // After the delete the team table should have lost exactly this club's teams.
    const int32_t teams = db.teamTable->GetCount() - club->GetTeamCount();
    const int32_t debts = db.clubDebtTable->GetCount();
    // Installments with the club go; so do its own club records, and the
    // others naming it keep their record.
    int32_t installments = db.monthlyInstallmentsTable->GetCount();
    // An installment that names the club in either slot is expected to go.
    for (DatabaseRecord* record : db.monthlyInstallmentsTable->Records())
        if (auto* m = static_cast<MonthlyInstallments*>(record); m->club1.Get() == club || m->club2.Get() == club)
            --installments;
    int32_t records = db.clubRecordTable->GetCount();
    int32_t secondClubs = 0;
    bool named = false;
    // A club record whose main club is this club is expected to go; one that names it only as
    // club2 stays with club2 cleared. For example, with 5 club records having a second club, one
    // of which is this club, secondClubs counts 4, and after the delete 4 must remain non-null.
    for (DatabaseRecord* record : db.clubRecordTable->Records())
    {
        auto* r = static_cast<ClubRecord*>(record);
        if (r->club.Get() == club)
            --records;
        else if (r->club2.Get() == club)
            named = true;
        else if (r->club2.Get())
            ++secondClubs;
    }
    EXPECT_TRUE(named);
    EXPECT_LT(installments, db.monthlyInstallmentsTable->GetCount());

    ExpectDeletedEverywhere(
        club, *db.clubTable,
        {Place("stadium owner", *db.stadiumTable, [](Stadium& s, Values& v) { v.push_back(s.GetOwner()); }),
         Place("team owner", *db.teamTable, [](Team& t, Values& v) { v.push_back(t.GetClub()); }),
         PersonPlace("club contracted", *db.personTable,
                     [](ActualPerson& p, Values& v) { v.push_back(p.GetClub()); })});
    EXPECT_EQ(db.teamTable->GetCount(), teams);
    // The debt added to the club's team goes with the team.
    EXPECT_LT(db.clubDebtTable->GetCount(), debts);
    EXPECT_EQ(db.monthlyInstallmentsTable->GetCount(), installments);
    EXPECT_EQ(db.clubRecordTable->GetCount(), records);
    int32_t secondClubsAfter = 0;
    for (DatabaseRecord* record : db.clubRecordTable->Records())
        secondClubsAfter += static_cast<ClubRecord*>(record)->club2.Get() != nullptr;
    EXPECT_EQ(secondClubsAfter, secondClubs);
}
}
