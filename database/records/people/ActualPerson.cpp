#include "database/records/people/ActualPerson.h"

#include <vector>

#include "database/Database.h"
#include "database/records/links/Ban.h"
#include "database/records/links/Confidence.h"
#include "database/records/links/FutureTransfer.h"
#include "database/records/links/Loan.h"
#include "database/records/links/OwnerLinks.h"
#include "database/records/links/TeamLinks.h"
#include "database/records/links/Retirement.h"
#include "database/records/links/StartingInjury.h"
#include "database/records/people/JobCodes.h"
#include "database/records/people/LinkedRecord.h"
#include "database/records/people/PersonDataRecords.h"
#include "database/records/people/PersonLanguageLink.h"

GS_DEFINE_POOL(BanArray, kBanArrayPoolBlocks)
GS_DEFINE_POOL(StartingInjuryArray, kStartingInjuryArrayPoolBlocks)
GS_DEFINE_POOL(PersonLanguageArray, kPersonLanguageArrayPoolBlocks)
GS_DEFINE_POOL(PlayingHistory, kPlayingHistoryPoolBlocks)
GS_DEFINE_POOL(NonPlayingHistory, kNonPlayingHistoryPoolBlocks)
GS_DEFINE_POOL(ActualPerson, kActualPersonPoolBlocks)

namespace
{
using u8 = uint8_t;
using u16 = uint16_t;

// A role part transferred when present; reading makes it first when the
// person type calls for it.
template <class P>
bool TransferRolePart(DataArchive& archive, std::unique_ptr<P>& part, bool wanted)
{
    if (archive.IsReading() && wanted && !part)
        part.reset(new P());
    return !part || part->Serialize(archive);
}
}

ActualPerson::ActualPerson(uint8_t personType) : m_personType(personType) {}

ActualPerson::~ActualPerson() = default;

void ActualPerson::CreateRoleParts()
{
    if ((m_personType == kPersonPlayer || m_personType == kPersonPlayerAndNonPlayer) && !m_player)
        m_player.reset(new Player());
    if ((m_personType == kPersonNonPlayer || m_personType == kPersonPlayerAndNonPlayer) && !m_nonPlayer)
        m_nonPlayer.reset(new NonPlayer());
    if (m_personType == kPersonOfficial && !m_official)
        m_official.reset(new Official());
}

bool ActualPerson::InitNew()
{
    Database& database = *GetDatabase();
    CreateRoleParts();
    if (m_player)
    {
        if (!m_player->CreatePlayingData(database))
            return false;
        m_clubJob = kJobPlayer;
    }
    if (m_nonPlayer)
    {
        if (!m_nonPlayer->CreateNonPlayingData(database))
            return false;
        m_clubJob = kJobCoach;
    }
    if (m_official)
        m_personData.Clear();
    else if (!CreateLinkedRecord(m_personData, *database.personDataTable))
        return false;
    return Person::InitNew();
}

bool ActualPerson::Serialize(DataArchive& archive)
{
    const bool player = m_personType == kPersonPlayer || m_personType == kPersonPlayerAndNonPlayer;
    const bool nonPlayer = m_personType == kPersonNonPlayer || m_personType == kPersonPlayerAndNonPlayer;
    if (!(TransferRolePart(archive, m_player, player) && TransferRolePart(archive, m_nonPlayer, nonPlayer) &&
          TransferRolePart(archive, m_official, m_personType == kPersonOfficial)))
        return false;
    if (!(TransferReference(archive, m_firstName) && TransferReference(archive, m_secondName) &&
          TransferReference(archive, m_commonName) && archive(m_fullName) && archive(m_dateOfBirth) &&
          archive(m_female) && TransferReference(archive, m_nation) && TransferReference(archive, m_linkedClub)))
        return false;
    if (!(archive(m_internationalApps) && archive(m_internationalGoals) && archive(m_u21Apps) &&
          archive(m_u21Goals) && TransferReference(archive, m_nationalTeam) && archive(m_nationJob) &&
          archive(m_retainedDate) && TransferReference(archive, m_clubTeam) && archive(m_clubJob) &&
          archive(m_clubDateJoined)))
        return false;
    if (!(archive.ZeroBytes(1) && TransferReference(archive, m_personData) && TransferReference(archive, m_cityOfBirth) &&
          archive.ZeroBytes(1) && archive.Constant(uint32_t(0)) && archive.Constant(int32_t(-1))))
        return false;
    if (!(TransferOptionalList(archive, m_contracts) && archive.ZeroBytes(1) &&
          TransferOptionalPart(archive, m_preferences) && TransferOptionalPart(archive, m_jobPreferences) &&
          archive.Constant(u16(0))))
        return false;
    if (archive.Since(kPersonPaddedPreferencesVersion) && !archive.Constant(u16(0)))
        return false;
    if (!(archive.ZeroBytes(1) && archive(m_nationDateJoined) && archive.ZeroBytes(1) && TransferEmptyDate(archive)))
        return false;
    if (archive.Since(kPersonMarkerVersion) && !archive.Constant(int32_t(-1)))
        return false;
    if (archive.IsReading() && archive.GetVersion() == kPersonMarkerVersion && !archive.Constant(int32_t(-1)))
        return false;
    if (archive.Since(kPersonSecondDateVersion) && !TransferEmptyDate(archive))
        return false;
    if (!Person::Serialize(archive))
        return false;
    return m_personType != kPersonPlayerAndNonPlayer || (archive(m_clubStaffJob) && archive(m_nationStaffJob));
}

void ActualPerson::ResolvePointers(Database& database)
{
    if (m_nonPlayer)
        m_nonPlayer->ResolvePointers(database);
    if (m_player)
        m_player->ResolvePointers(database);
    if (m_official)
        m_official->ResolvePointers(database);
    database.ResolveFirstName(m_firstName);
    database.ResolveSecondName(m_secondName);
    database.ResolveCommonName(m_commonName);
    database.ResolveNation(m_nation);
    database.ResolveClub(m_linkedClub);
    database.ResolveTeam(m_nationalTeam);
    database.ResolveTeam(m_clubTeam);
    database.ResolvePersonData(m_personData);
    database.ResolveCity(m_cityOfBirth);
    if (m_contracts)
        for (Contract* contract : *m_contracts)
            if (contract)
                contract->ResolvePointers(database);
    if (m_preferences)
        m_preferences->ResolvePointers(database);
    if (m_playingHistory)
        for (PlayingHistoryEntry* entry : *m_playingHistory)
            if (entry)
                entry->ResolvePointers(database);
    if (m_nonPlayingHistory)
        for (NonPlayingHistoryEntry* entry : *m_nonPlayingHistory)
            if (entry)
                entry->ResolvePointers(database);
}

uint8_t ActualPerson::GetRelationshipCount()
{
    return m_preferences ? m_preferences->GetRelationshipCount() : 0;
}

Relationship* ActualPerson::GetRelationship(uint8_t index)
{
    return m_preferences ? m_preferences->GetRelationship(index) : nullptr;
}

bool ActualPerson::AddRelationship(Relationship* relationship)
{
    if (!relationship)
        return false;
    if (!m_preferences)
        m_preferences.reset(new PersonPreferences());
    if (m_preferences->AddRelationship(relationship))
        return true;
    if (m_preferences->IsEmpty())
        m_preferences.reset();
    return false;
}

void ActualPerson::RemoveRelationship(Relationship* relationship)
{
    if (!m_preferences)
        return;
    m_preferences->RemoveRelationship(relationship);
    if (m_preferences->IsEmpty())
        m_preferences.reset();
}

void ActualPerson::RemoveRelationshipAt(uint8_t index)
{
    if (!m_preferences)
        return;
    m_preferences->RemoveRelationshipAt(index);
    if (m_preferences->IsEmpty())
        m_preferences.reset();
}

int16_t ActualPerson::GetRankingValue() const
{
    if (m_player)
        return m_player->GetRankingValue();
    return m_nonPlayer ? m_nonPlayer->GetRankingValue() : 0;
}

bool ActualPerson::AttachBan(Ban* ban)
{
    return AppendToOptional(m_bans, ban);
}

bool ActualPerson::AttachStartingInjury(StartingInjury* injury)
{
    return AppendToOptional(m_startingInjuries, injury);
}

bool ActualPerson::AttachLanguageLink(PersonLanguageLink* link)
{
    return AppendToOptional(m_languages, link);
}

void ActualPerson::DetachLink(const DatabaseRecord* link)
{
    if (!link)
        return;
    if (m_loan == link)
        m_loan = nullptr;
    if (m_confidence == link)
        m_confidence = nullptr;
    if (m_futureTransfer == link)
        m_futureTransfer = nullptr;
    if (m_retirement == link)
        m_retirement = nullptr;
    if (auto* ban = dynamic_cast<const Ban*>(link); ban && m_bans)
        m_bans->RemoveAll(ban);
    if (auto* injury = dynamic_cast<const StartingInjury*>(link); injury && m_startingInjuries)
        m_startingInjuries->RemoveAll(injury);
}

void ActualPerson::DetachLanguageLink(const PersonLanguageLink* link)
{
    if (m_languages && link)
        m_languages->Remove(link);
}

uint8_t ActualPerson::GetBanCount() const
{
    return static_cast<uint8_t>(OptionalCount(m_bans));
}

Ban* ActualPerson::GetBan(uint8_t index) const
{
    return OptionalElementAt(m_bans, index);
}

uint8_t ActualPerson::GetStartingInjuryCount() const
{
    return static_cast<uint8_t>(OptionalCount(m_startingInjuries));
}

StartingInjury* ActualPerson::GetStartingInjury(uint8_t index) const
{
    return OptionalElementAt(m_startingInjuries, index);
}

uint8_t ActualPerson::GetLanguageLinkCount() const
{
    return static_cast<uint8_t>(OptionalCount(m_languages));
}

PersonLanguageLink* ActualPerson::GetLanguageLink(uint8_t index) const
{
    return OptionalElementAt(m_languages, index);
}

bool ActualPerson::AddPlayingHistoryEntry(PlayingHistoryEntry* entry)
{
    return AppendToOptional(m_playingHistory, entry);
}

bool ActualPerson::AddNonPlayingHistoryEntry(NonPlayingHistoryEntry* entry)
{
    return AppendToOptional(m_nonPlayingHistory, entry);
}

uint8_t ActualPerson::GetPlayingHistoryCount() const
{
    return static_cast<uint8_t>(OptionalCount(m_playingHistory));
}

PlayingHistoryEntry* ActualPerson::GetPlayingHistoryEntry(uint8_t index) const
{
    return OptionalElementAt(m_playingHistory, index);
}

uint8_t ActualPerson::GetNonPlayingHistoryCount() const
{
    return static_cast<uint8_t>(OptionalCount(m_nonPlayingHistory));
}

NonPlayingHistoryEntry* ActualPerson::GetNonPlayingHistoryEntry(uint8_t index) const
{
    return OptionalElementAt(m_nonPlayingHistory, index);
}

void ActualPerson::RemovePreferenceReferences(const DatabaseRecord* record)
{
    if (m_preferences && record)
        m_preferences->RemoveRecord(record);
}

void ActualPerson::RemoveClubReferences(const Club* club)
{
    if (!club)
        return;
    if (m_linkedClub.IsResolved() && m_linkedClub.Get() == club)
        m_linkedClub.Clear();
    if (m_player)
        m_player->ForgetClub(club);
    RemovePreferenceReferences(AsRecord(const_cast<Club*>(club)));
}

void ActualPerson::SetCityOfBirth(City* city)
{
    m_cityOfBirth = city;
    SetFlags(GetFlags() & ~kCityFlag);
}

void ActualPerson::RemoveCityReferences(const City* city)
{
    if (!city)
        return;
    if (m_official)
        m_official->ForgetCity(city);
    if (m_cityOfBirth.IsResolved() && m_cityOfBirth.Get() == city)
        SetCityOfBirth(nullptr);
}

void ActualPerson::RemoveTeamReferences(Team* team)
{
    if (!team)
        return;
    if (m_nationalTeam.IsResolved() && m_nationalTeam.Get() == team)
        LeaveNationalTeam();
    if (m_clubTeam.IsResolved() && m_clubTeam.Get() == team)
        LeaveClubTeam();
    RemovePreferenceReferences(team);
    if (m_playingHistory)
        for (PlayingHistoryEntry* entry : std::vector<PlayingHistoryEntry*>(m_playingHistory->Elements()))
            if (entry && entry->GetTeam() == team)
                m_playingHistory->Delete(entry);
    if (m_nonPlayingHistory)
        for (NonPlayingHistoryEntry* entry : std::vector<NonPlayingHistoryEntry*>(m_nonPlayingHistory->Elements()))
            if (entry && entry->GetTeam() == team)
                m_nonPlayingHistory->Delete(entry);
}

void ActualPerson::LeaveClubTeam()
{
    Team* team = m_clubTeam.Get();
    Club* club = team ? team->GetClub() : nullptr;
    if (m_contracts)
        m_contracts->KeepOnlyClubContract(club);
    m_clubDateJoined = ShortDate();
    if (team)
        team->RemovePerson(this);
    m_clubTeam.Clear();
    if (m_contracts)
        m_contracts->RemoveClubContract(club);
}

void ActualPerson::LeaveNationalTeam()
{
    Team* team = m_nationalTeam.Get();
    m_nationDateJoined = ShortDate();
    if (team)
        team->RemovePerson(this);
    m_nationalTeam.Clear();
    if (m_contracts)
        m_contracts->RemoveNationContract();
}

namespace TeamLinks
{
void ReleaseManager(Person* manager, bool nationalTeam)
{
    ActualPerson* person = manager ? manager->GetActualPerson() : nullptr;
    if (!person)
        return;
    if (nationalTeam)
        person->LeaveNationalTeam();
    else
        person->LeaveClubTeam();
}
}

namespace OwnerLinks
{
namespace
{
ActualPerson* Actual(Person* person)
{
    return person ? person->GetActualPerson() : nullptr;
}
}

void AttachLoan(Person* person, Loan* loan)
{
    if (ActualPerson* actual = Actual(person))
        actual->AttachLoan(loan);
}

void AttachConfidence(Person* person, Confidence* confidence)
{
    if (ActualPerson* actual = Actual(person))
        actual->AttachConfidence(confidence);
}

void AttachFutureTransfer(Person* person, FutureTransfer* transfer)
{
    if (ActualPerson* actual = Actual(person))
        actual->AttachFutureTransfer(transfer);
}

void AttachRetirement(Person* person, Retirement* retirement)
{
    if (ActualPerson* actual = Actual(person))
        actual->AttachRetirement(retirement);
}

void AttachBan(Person* person, Ban* ban)
{
    if (ActualPerson* actual = Actual(person))
        actual->AttachBan(ban);
}

void AttachStartingInjury(Person* person, StartingInjury* injury)
{
    if (ActualPerson* actual = Actual(person))
        actual->AttachStartingInjury(injury);
}

void AttachPersonLanguage(Person* person, PersonLanguageLink* link)
{
    if (ActualPerson* actual = Actual(person))
        actual->AttachLanguageLink(link);
}

void DetachFromPerson(Person* person, DatabaseRecord* link)
{
    if (ActualPerson* actual = Actual(person))
        actual->DetachLink(link);
}

void DetachFromPerson(Person* person, PersonLanguageLink* link)
{
    if (ActualPerson* actual = Actual(person))
        actual->DetachLanguageLink(link);
}
}
