// Creation of the kinds the editor may add, and deletion of the deletable
// kinds with the clean-up of everything that refers to them.
#include "database/Database.h"

#include <memory>
#include <new>

#include "database/records/people/ActualPerson.h"

namespace
{
// A new record prepared by InitNew and the class's own set-up, appended to
// the table; null, with nothing appended, when any step fails.
template <class R, class Make, class SetUp>
R* AddCreated(BaseDatabaseTable& table, Make make, SetUp setUp)
{
    std::unique_ptr<R> record;
    try
    {
        record.reset(make());
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
    if (!record || !record->InitNew())
        return nullptr;
    setUp(*record);
    if (!table.AddRecord(record.get()))
        return nullptr;
    return record.release();
}

template <class R>
R* CreateLanguageRecord(Database& db, BaseDatabaseTable& table)
{
    if (!db.loadAllLanguages)
        return nullptr;
    return AddCreated<R>(table, [] { return new R(); }, [&db](R& record) { db.AddAllLanguages(record); });
}
}

ActualPerson* Database::CreatePerson()
{
    return AddCreated<ActualPerson>(*personTable, [] { return new ActualPerson(kPersonPlayer); }, [](ActualPerson&) {});
}

Weather* Database::CreateWeather()
{
    return AddCreated<Weather>(*weatherTable, [] { return new Weather(); }, [](Weather&) {});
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
    personTable->RemovePreferenceReferences(person);
    awardHistoryTable->RemovePersonReferences(person);
    monthlyInstallmentsTable->RemovePersonReferences(person);
    clubRecordTable->RemovePersonReferences(person);
    ForgetPersonInTeamContainers(*clubTable, person);
    ForgetPersonInTeamContainers(*nationTable, person);
    const ManagerHOFRecord::Names names{person->GetFirstName(), person->GetSecondName(), person->GetCommonName()};
    managerHOFTable->RemovePersonReferences(person, &names);
    teamTable->RemovePersonReferences(person);
    person->ReleaseForDelete();
    // Link records the person did not list.
    loanTable->RemovePersonReferences(person);
    futureTransferTable->RemovePersonReferences(person);
    confidenceTable->RemovePersonReferences(person);
    banTable->RemovePersonReferences(person);
    retirementTable->RemovePersonReferences(person);
    startingInjuryTable->RemovePersonReferences(person);
    personLanguageTable->DeleteWhere(
        [person](const PersonLanguageLink* link) { return link && link->GetPersonRef().Get() == person; });
    personTable->DeleteRecord(person);
}

void Database::DeleteClub(Club* club)
{
    if (!club)
        return;
    for (int i = club->GetTeamCount(); i-- > 0;)
        DeleteTeam(club->GetTeam(static_cast<uint8_t>(i)));
    club->DeleteClubRecords(*this);
    personTable->RemoveClubReferences(club);
    clubLinkTable->RemoveClubLinks(club);
    monthlyInstallmentsTable->RemoveClubReferences(club);
    clubRecordTable->RemoveClubReferences(club);
    ForgetClubInTeamContainers(*clubTable, club);
    ForgetClubInTeamContainers(*nationTable, club);
    mediaSourceTable->RemoveSubjectReferences(club);
    stadiumTable->RemoveClubReferences(club);
    teamTable->RemoveContainerReferences(club);
    clubTable->DeleteRecord(club);
}

void Database::DeleteTeam(Team* team)
{
    if (!team)
        return;
    averagePointsTable->RemoveTeamReferences(team);
    clubDebtTable->RemoveTeamReferences(team);
    clubHistoryTable->RemoveTeamReferences(team);
    stadiumChangeTable->RemoveTeamReferences(team);
    personTable->RemoveTeamReferences(team);
    ForgetTeamInTeamContainers(*clubTable, team);
    ForgetTeamInTeamContainers(*nationTable, team);
    competitionHistoryTable->RemoveTeamReferences(team);
    managerHOFTable->RemoveTeamReferences(team);
    loanTable->RemoveTeamReferences(team);
    futureTransferTable->RemoveTeamReferences(team);
    teamTable->DeleteRecord(team);
}

void Database::DeleteCity(City* city)
{
    if (!city)
        return;
    personTable->RemoveCityReferences(city);
    mediaSourceTable->RemoveSubjectReferences(city);
    nationTable->RemoveCityReferences(city);
    stadiumTable->RemoveCityReferences(city);
    cityTable->DeleteRecord(city);
}

void Database::DeleteStadium(Stadium* stadium)
{
    if (!stadium)
        return;
    ForgetStadiumInTeamContainers(*clubTable, stadium);
    ForgetStadiumInTeamContainers(*nationTable, stadium);
    competitionHistoryTable->RemoveStadiumReferences(stadium);
    internationalFriendlyTable->RemoveStadiumReferences(stadium);
    stadiumTable->RemoveStadiumReferences(stadium);
    stadiumChangeTable->RemoveStadiumReferences(stadium);
    teamTable->RemoveStadiumReferences(stadium);
    personTable->RemovePreferenceReferences(stadium);
    stadiumTable->DeleteRecord(stadium);
}

void Database::DeleteWeather(Weather* weather)
{
    if (!weather)
        return;
    cityTable->ForgetWeather(weather);
    weatherTable->DeleteRecord(weather);
}

void Database::DeleteInjury(Injury* injury)
{
    if (!injury)
        return;
    startingInjuryTable->RemoveReferencesToInjury(injury);
    injuryTable->DeleteRecord(injury);
}

void Database::DeleteMediaSource(MediaSource* source)
{
    if (source)
        mediaSourceTable->DeleteRecord(source);
}

void Database::DeleteAward(Award* award)
{
    if (!award)
        return;
    awardHistoryTable->RemoveAwardReferences(award);
    awardTable->DeleteRecord(award);
}
