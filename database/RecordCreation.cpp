// Creation of the kinds the editor may add, and deletion of the deletable
// kinds with the clean-up of everything that refers to them.
#include "database/Database.h"
#include "database/RecordTables.h"

#include <memory>
#include <new>

#include "database/records/people/ActualPerson.h"

namespace
{
// A new record prepared by InitNew and the class's own set-up, appended to
// the table; null, with nothing appended, when any step fails.
template <class R, class Make, class SetUp>
R* AddCreated(Database& db, BaseDatabaseTable& table, Make make, SetUp setUp)
{
    // Holds the new record until the table accepts it, so a failure at any later step deletes it;
    // release gives up ownership only after AddRecord succeeds.
    std::unique_ptr<R> record;
    try
    {
        // An allocation failure becomes a null result, while any other exception from make still
        // propagates.
        record.reset(make());
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
    // A null from make or a failed InitNewIn deletes the record and leaves the table untouched.
    if (!record || !record->InitNewIn(db))
        return nullptr;
    // setUp runs before AddRecord, so the table is only given a record that is already prepared.
    setUp(*record);
    if (!table.AddRecord(record.get()))
        return nullptr;
    return record.release();
}

template <class R>
R* CreateLanguageRecord(Database& db, BaseDatabaseTable& table)
{
    // Language records are only made when every language is loaded; otherwise null is returned and
    // nothing is allocated.
    if (!db.loadAllLanguages)
        return nullptr;
    // The set-up adds an entry for every language through AddAllLanguages.
    return AddCreated<R>(
        db, table, [] { return new R(); }, [&db](R& record) { db.AddAllLanguages(record); });
}
}

ActualPerson* Database::CreatePerson()
{
    // New persons are made with kPersonPlayer and need no further set-up.
    return AddCreated<ActualPerson>(
        *this, *personTable, [] { return new ActualPerson(kPersonPlayer); }, [](ActualPerson&) {});
}

Weather* Database::CreateWeather()
{
    return AddCreated<Weather>(
        *this, *weatherTable, [] { return new Weather(); }, [](Weather&) {});
}

Club* Database::CreateClub()
{
    return CreateLanguageRecord<Club>(*this, *clubTable);
}

City* Database::CreateCity()
{
    return CreateLanguageRecord<City>(*this, *cityTable);
}

Stadium* Database::CreateStadium()
{
    return CreateLanguageRecord<Stadium>(*this, *stadiumTable);
}

Injury* Database::CreateInjury()
{
    return CreateLanguageRecord<Injury>(*this, *injuryTable);
}

MediaSource* Database::CreateMediaSource()
{
    return CreateLanguageRecord<MediaSource>(*this, *mediaSourceTable);
}

Award* Database::CreateAward()
{
    return CreateLanguageRecord<Award>(*this, *awardTable);
}

void Database::DeleteRecord(DatabaseRecord* record)
{
    if (!record)
        return;
    // Each kind is sent to its own delete method. When the object is not of the class its kind
    // names, dynamic_cast gives null and that method returns at its null check. Kinds not listed
    // are ignored.
    switch (record->GetType())
    {
    case kKindPerson:
        DeletePerson(dynamic_cast<ActualPerson*>(record));
        break;
    case kKindClub:
        DeleteClub(dynamic_cast<Club*>(record));
        break;
    case kKindCity:
        DeleteCity(dynamic_cast<City*>(record));
        break;
    case kKindStadium:
        DeleteStadium(dynamic_cast<Stadium*>(record));
        break;
    case kKindWeather:
        DeleteWeather(dynamic_cast<Weather*>(record));
        break;
    case kKindInjury:
        DeleteInjury(dynamic_cast<Injury*>(record));
        break;
    case kKindMediaSource:
        DeleteMediaSource(dynamic_cast<MediaSource*>(record));
        break;
    case kKindAward:
        DeleteAward(dynamic_cast<Award*>(record));
        break;
    default:
        break;
    }
}

void Database::DeletePerson(ActualPerson* person)
{
    if (!person)
        return;
    // Every table that may refer to the person forgets it before personTable->DeleteRecord removes
    // the record itself.
    personTable->ForgetPreference(person);
    awardHistoryTable->ForgetPerson(person);
    monthlyInstallmentsTable->ForgetPerson(person);
    clubRecordTable->ForgetPerson(person);
    ForgetPersonInTeamContainers(*clubTable, person);
    ForgetPersonInTeamContainers(*nationTable, person);
    // The names are copied while the person is still whole and are handed to the manager hall of
    // fame with the pointer.
    const ManagerHOFRecord::Names names{person->GetFirstName(), person->GetSecondName(), person->GetCommonName()};
    managerHOFTable->ForgetPerson(person, &names);
    teamTable->ForgetPerson(person);
    person->ReleaseForDelete(*this);
    // Link records the person did not list.
    loanTable->ForgetPerson(person);
    futureTransferTable->ForgetPerson(person);
    confidenceTable->ForgetPerson(person);
    banTable->ForgetPerson(person);
    retirementTable->ForgetPerson(person);
    startingInjuryTable->ForgetPerson(person);
    // Links are matched by the resolved pointer; null links are kept.
    personLanguageTable->DeleteWhere(
        [person](const PersonLanguageLink* link) { return link && link->GetPersonRef().Get() == person; });
    personTable->DeleteRecord(person);
}

void Database::DeleteClub(Club* club)
{
    if (!club)
        return;
    // Teams are deleted from the last index down, so the indexes not yet visited stay valid, e.g.
    // with 3 teams the order is 2, 1, 0; with no teams the loop does nothing.
    for (int i = club->GetTeamCount(); i-- > 0;)
        DeleteTeam(club->GetTeam(static_cast<uint8_t>(i)));
    // The club's own records go after its teams and before the tables that refer to the club
    // forget it.
    club->DeleteClubRecords(*this);
    personTable->ForgetClub(club);
    clubLinkTable->ForgetClub(club);
    monthlyInstallmentsTable->ForgetClub(club);
    clubRecordTable->ForgetClub(club);
    ForgetClubInTeamContainers(*clubTable, club);
    ForgetClubInTeamContainers(*nationTable, club);
    mediaSourceTable->ForgetSubject(club);
    stadiumTable->ForgetClub(club);
    // The team table forgets the club as a container only after the club's teams have been
    // deleted.
    teamTable->ForgetContainer(club);
    clubTable->DeleteRecord(club);
}

void Database::DeleteTeam(Team* team)
{
    if (!team)
        return;
    // Every table that may refer to the team forgets it before teamTable deletes the record.
    averagePointsTable->ForgetTeam(team);
    clubDebtTable->ForgetTeam(team);
    clubHistoryTable->ForgetTeam(team);
    stadiumChangeTable->ForgetTeam(team);
    personTable->ForgetTeam(*this, team);
    ForgetTeamInTeamContainers(*clubTable, team);
    ForgetTeamInTeamContainers(*nationTable, team);
    competitionHistoryTable->ForgetTeam(team);
    managerHOFTable->ForgetTeam(team);
    loanTable->ForgetTeam(team);
    futureTransferTable->ForgetTeam(team);
    teamTable->DeleteRecord(team);
}

void Database::DeleteCity(City* city)
{
    if (!city)
        return;
    // Persons, media sources, nations and stadiums forget the city before it is deleted.
    personTable->ForgetCity(city);
    mediaSourceTable->ForgetSubject(city);
    nationTable->ForgetCity(city);
    stadiumTable->ForgetCity(city);
    cityTable->DeleteRecord(city);
}

void Database::DeleteStadium(Stadium* stadium)
{
    if (!stadium)
        return;
    // Clubs, nations, history, friendlies, other stadiums, changes, teams and person preferences
    // all drop the stadium before its record goes.
    ForgetStadiumInTeamContainers(*clubTable, stadium);
    ForgetStadiumInTeamContainers(*nationTable, stadium);
    competitionHistoryTable->ForgetStadium(stadium);
    internationalFriendlyTable->ForgetStadium(stadium);
    stadiumTable->ForgetStadium(stadium);
    stadiumChangeTable->ForgetStadium(stadium);
    teamTable->ForgetStadium(stadium);
    personTable->ForgetPreference(stadium);
    stadiumTable->DeleteRecord(stadium);
}

void Database::DeleteWeather(Weather* weather)
{
    if (!weather)
        return;
    // Cities forget the weather before it is deleted.
    cityTable->ForgetWeather(weather);
    weatherTable->DeleteRecord(weather);
}

void Database::DeleteInjury(Injury* injury)
{
    if (!injury)
        return;
    startingInjuryTable->ForgetInjury(injury);
    injuryTable->DeleteRecord(injury);
}

void Database::DeleteMediaSource(MediaSource* source)
{
    // No other table is cleaned of the source before its record is deleted.
    if (source)
        mediaSourceTable->DeleteRecord(source);
}

void Database::DeleteAward(Award* award)
{
    if (!award)
        return;
    // Award history forgets the award before the award is deleted.
    awardHistoryTable->ForgetAward(award);
    awardTable->DeleteRecord(award);
}
