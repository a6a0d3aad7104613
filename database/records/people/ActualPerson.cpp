/*
 * Keeps a person record's role parts, shared name entries, club and national team jobs with their
 * contracts and dates, and the link records kept in their own tables. The person type decides
 * which role parts exist and which jobs and links fit. Serialize follows a fixed stored layout
 * with version-dependent padding, and ResolvePointers then turns the stored ids into records. Team
 * and job changes go through JoinTeam, SetJob, SetClubContracted and SetNationContracted, which
 * list the person on teams and place contracts. SetPersonType makes the new parts first, and
 * FitKind then trims jobs and links to the new kind. The date setters keep joined <= started <
 * expires.
 */
#include "database/records/people/ActualPerson.h"
#include "database/records/places/City.h"
#include "database/records/clubs/Club.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>
#include <wx/intl.h>

#include "database/FileHelpers.h"

#include "database/Database.h"
#include "database/records/links/Ban.h"
#include "database/records/links/Confidence.h"
#include "database/records/links/FutureTransfer.h"
#include "database/records/links/Loan.h"
#include "database/records/links/OwnerLinks.h"
#include "database/records/links/TeamLinks.h"
#include "database/records/nations/Nation.h"
#include "database/records/teams/Team.h"
#include "database/records/links/Retirement.h"
#include "database/records/links/StartingInjury.h"
#include "database/records/people/JobCodes.h"
#include "database/records/people/LinkedRecord.h"
#include "database/records/people/PersonDataRecords.h"
#include "database/records/people/PersonName.h"
#include "database/records/people/PersonLanguageLink.h"

GS_DEFINE_HELD_POOL(BanArray, kBanArrayPoolBlocks)
GS_DEFINE_HELD_POOL(StartingInjuryArray, kStartingInjuryArrayPoolBlocks)
GS_DEFINE_RELEASABLE_POOL(PersonLanguageArray, kPersonLanguageArrayPoolBlocks)
GS_DEFINE_RELEASABLE_POOL(PlayingHistory, kPlayingHistoryPoolBlocks)
GS_DEFINE_RELEASABLE_POOL(NonPlayingHistory, kNonPlayingHistoryPoolBlocks)
GS_DEFINE_RELEASABLE_POOL(ActualPerson, kActualPersonPoolBlocks)

namespace
{
using u8 = uint8_t;
using u16 = uint16_t;

// A role part transferred when present; reading makes it first when the
// person type calls for it.
template <class P, class D>
bool TransferRolePart(DataArchive& archive, std::unique_ptr<P, D>& part, bool wanted)
{
    // Only reading creates a part, and only when the type wants one and none exists; the layout
    // read therefore depends on m_personType being set before Serialize.
    if (archive.IsReading() && wanted && !part)
        part.reset(new P());
    // Without a part nothing is transferred and the step succeeds; on writing, a present part is
    // written whatever the type says.
    return !part || part->Serialize(archive);
}

// Empties the link and deletes its record from the table.
template <class R, class Table>
void DeleteLink(R*& link, Table& table)
{
    // The link is cleared before the table deletes the record, so the person never keeps a pointer
    // to a deleted record.
    R* record = link;
    link = nullptr;
    if (record)
        table.DeleteRecord(record);
}

// Deletes every record of the list from its table; the list is left empty.
template <class Array, class Table>
void DeleteAllLinks(std::unique_ptr<Array>& list, Table& table)
{
    if (!list)
        return;
    // Takes element 0 each round, removing it from the list before deleting it; null entries are
    // only removed.
    while (OptionalCount(list) > 0)
    {
        auto* record = OptionalElementAt(list, 0);
        list->Remove(record);
        if (record)
            table.DeleteRecord(record);
    }
}

// The link's record, made (InitNew run, for the person, entered in its
// table) when missing; null when it cannot be made.
template <class R>
R* CreateLink(R*& link, BaseDatabaseTable& table, Person* person)
{
    if (link)
        return link;
    // The unique_ptr deletes the new record if InitNew or AddRecord fails, so the link stays null
    // on any failure.
    std::unique_ptr<R> record(new R());
    if (!record->InitNew())
        return nullptr;
    record->person = person;
    if (!table.AddRecord(record.get()))
        return nullptr;
    // The link takes the record only after the table accepted it.
    link = record.release();
    return link;
}

// The date moved by whole years, stopping at the first or the last date the
// file keeps (2 January 1900 and 31 December 65535).
ShortDate YearsFrom(const ShortDate& date, int years)
{
    // Day numbers start at 0, so day 1 of 1900 is 2 January 1900.
    const ShortDate first(1, 1900);
    const uint16_t lastYear = std::numeric_limits<uint16_t>::max();
    // The last date is day (days in year 65535 - 1) of year 65535.
    const ShortDate last(static_cast<int16_t>(wxDateTime::GetNumberOfDays(lastYear) - 1), lastYear);
    // Past the last year the move would keep the day in that year, on or
    // before the date it moves from.
    if (int64_t(date.GetYear()) + years > lastYear)
        return last;
    // Example: day 0 of 1901 moved by -2 lands in 1899, before the first date, and comes back as 2
    // January 1900.
    ShortDate result = date;
    result.MoveByYears(years);
    if (first.IsAfter(result))
        return first;
    return result.IsAfter(last) ? last : result;
}

// The later of two dates; an empty one counts for nothing.
ShortDate Later(const ShortDate& a, const ShortDate& b)
{
    // Both empty gives the empty date; one empty gives the other.
    if (b.IsEmpty())
        return a;
    return a.IsEmpty() || b.IsAfter(a) ? b : a;
}

ShortDate StartDate()
{
    // The date SetToStartDate sets; joining a team dates its join and contract start from it.
    ShortDate date;
    date.SetToStartDate();
    return date;
}

// Dates are compared only when neither is empty.
bool Comparable(const ShortDate& a, const ShortDate& b)
{
    return !a.IsEmpty() && !b.IsEmpty();
}
}

// Only the type is stored here; CreateRoleParts, InitNewIn or a reading Serialize make the role
// parts.
ActualPerson::ActualPerson(uint8_t personType) : m_personType(personType) {}

ActualPerson::~ActualPerson() = default;

void ActualPerson::PrefetchParts() const
{
    // A prefetch is only a hint and does not fault on a null pointer, so absent parts need no
    // check.
    const auto fetch = [](const auto& part) { __builtin_prefetch(part.get()); };
    fetch(m_nonPlayer);
    fetch(m_player);
    fetch(m_official);
    fetch(m_contracts);
    fetch(m_preferences);
    fetch(m_jobPreferences);
    fetch(m_languages);
    fetch(m_playingHistory);
    fetch(m_nonPlayingHistory);
}

void ActualPerson::CreateRoleParts()
{
    // The combined type gets both the player and the non-player part and only the official type
    // gets the official part; existing parts are kept and unwanted ones are not removed here.
    if ((m_personType == kPersonPlayer || m_personType == kPersonPlayerAndNonPlayer) && !m_player)
        m_player.reset(new Player());
    if ((m_personType == kPersonNonPlayer || m_personType == kPersonPlayerAndNonPlayer) && !m_nonPlayer)
        m_nonPlayer.reset(new NonPlayer());
    if (m_personType == kPersonOfficial && !m_official)
        m_official.reset(new Official());
}

bool ActualPerson::InitNewIn(Database& database)
{
    // Runs before the data records are made, since those are made only for the parts that exist.
    CreateRoleParts();
    if (m_player)
    {
        if (!m_player->CreatePlayingData(database))
            return false;
        m_clubJob = kJobPlayer;
    }
    // For the combined type this branch runs after the player one, so the club job ends as
    // kJobCoach, not kJobPlayer.
    if (m_nonPlayer)
    {
        if (!m_nonPlayer->CreateNonPlayingData(database))
            return false;
        m_clubJob = kJobCoach;
    }
    // Officials hold no person data record; every other type gets one made in the person data
    // table.
    if (m_official)
        m_personData.Clear();
    else if (!CreateLinkedRecord(m_personData, *database.personDataTable))
        return false;
    // The base InitNew runs after the role data and the person data exist.
    return Person::InitNew();
}

bool ActualPerson::Serialize(DataArchive& archive)
{
    // These two flags decide on reading which role parts are made, so the type must already be
    // right.
    const bool player = m_personType == kPersonPlayer || m_personType == kPersonPlayerAndNonPlayer;
    const bool nonPlayer = m_personType == kPersonNonPlayer || m_personType == kPersonPlayerAndNonPlayer;
    if (!(TransferRolePart(archive, m_player, player) && TransferRolePart(archive, m_nonPlayer, nonPlayer) &&
          TransferRolePart(archive, m_official, m_personType == kPersonOfficial)))
        return false;
    if (!(TransferReference(archive, m_firstName) && TransferReference(archive, m_secondName) &&
          TransferReference(archive, m_commonName) && archive(m_fullName) && archive(m_dateOfBirth) &&
          archive(m_female) && TransferReference(archive, m_nation) && TransferReference(archive, m_linkedClub)))
        return false;
    if (!(archive(m_internationalApps) && archive(m_internationalGoals) && archive(m_u21Apps) && archive(m_u21Goals) &&
          TransferReference(archive, m_nationalTeam) && archive(m_nationJob) && archive(m_retainedDate) &&
          TransferReference(archive, m_clubTeam) && archive(m_clubJob) && archive(m_clubDateJoined)))
        return false;
    // ZeroBytes and Constant transfer fixed bytes and values of the layout in their stored places.
    if (!(archive.ZeroBytes(1) && TransferReference(archive, m_personData) &&
          TransferReference(archive, m_cityOfBirth) && archive.ZeroBytes(1) && archive.Constant(uint32_t(0)) &&
          archive.Constant(int32_t(-1))))
        return false;
    if (!(TransferOptionalList(archive, m_contracts) && archive.ZeroBytes(1) &&
          TransferOptionalPart(archive, m_preferences) && TransferOptionalPart(archive, m_jobPreferences) &&
          archive.Constant(u16(0))))
        return false;
    // Files from kPersonPaddedPreferencesVersion on carry one more zero u16.
    if (archive.Since(kPersonPaddedPreferencesVersion) && !archive.Constant(u16(0)))
        return false;
    if (!(archive.ZeroBytes(1) && archive(m_nationDateJoined) && archive.ZeroBytes(1) && TransferEmptyDate(archive)))
        return false;
    // From kPersonMarkerVersion on, a -1 marker follows; when reading exactly that version a
    // second -1 is expected.
    if (archive.Since(kPersonMarkerVersion) && !archive.Constant(int32_t(-1)))
        return false;
    if (archive.IsReading() && archive.GetVersion() == kPersonMarkerVersion && !archive.Constant(int32_t(-1)))
        return false;
    // Files from kPersonSecondDateVersion on carry a second empty date.
    if (archive.Since(kPersonSecondDateVersion) && !TransferEmptyDate(archive))
        return false;
    if (!Person::Serialize(archive))
        return false;
    // Only the combined type stores the two staff jobs, at the very end.
    return m_personType != kPersonPlayerAndNonPlayer || (archive(m_clubStaffJob) && archive(m_nationStaffJob));
}

void ActualPerson::ResolvePointers(Database& database)
{
    // Every stored reference becomes a record here; call this after all referenced tables are
    // loaded. Null list entries are skipped.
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
    // The preferences part is made on demand; if the add fails, a part left empty is dropped so no
    // empty part is kept.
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
    // Whenever the preferences part has nothing left, it is dropped, so it is null exactly when
    // empty.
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
    // The player part answers first, then the non-player part; an official gets 0.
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
    // A load attaches a person's languages one by one; the list keeps two
    // in place.
    return AppendToOptional(m_languages, link);
}

void ActualPerson::DetachLink(const DatabaseRecord* link)
{
    // Pointer comparisons only: a single link slot holding this record is emptied, and the cast
    // picks which list loses every entry of it.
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
    // Only takes the link off the list; the record stays in its table.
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

bool ActualPerson::AddPlayingHistoryEntries(PointerList<PlayingHistoryEntry*>& entries)
{
    return AppendAllToOptional(m_playingHistory, entries);
}

bool ActualPerson::AddNonPlayingHistoryEntries(PointerList<NonPlayingHistoryEntry*>& entries)
{
    return AppendAllToOptional(m_nonPlayingHistory, entries);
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

void ActualPerson::ForgetPreference(const DatabaseRecord* record)
{
    if (m_preferences && record)
        m_preferences->RemoveRecord(record);
}

void ActualPerson::ForgetClub(const Club* club)
{
    if (!club)
        return;
    // Only a resolved reference is compared; before ResolvePointers it holds an id, not a record.
    if (m_linkedClub.IsResolved() && m_linkedClub.Get() == club)
        m_linkedClub.Clear();
    if (m_player)
        m_player->ForgetClub(club);
    ForgetPreference(AsRecord(const_cast<Club*>(club)));
    // Club contracts with the deleted club go (the co-ownership too); the
    // own contract of an ended co-ownership loses its flag.
    if (m_contracts && m_contracts->DeleteWhere([club](const Contract* c) { return c && c->GetClub() == club; }) > 0 &&
        !GetCoownershipContract())
        if (Contract* own = GetClubContract())
            own->SetCoownedFlag(false);
    // Drops the contract list when the deletions left it empty.
    TrimContracts();
}

void ActualPerson::SetCityOfBirth(City* city)
{
    m_cityOfBirth = city;
    // Any city set here, null included, clears kCityFlag in the flags.
    SetFlags(GetFlags() & ~kCityFlag);
}

void ActualPerson::ForgetCity(const City* city)
{
    if (!city)
        return;
    // The official part has its own city references.
    if (m_official)
        m_official->ForgetCity(city);
    if (m_cityOfBirth.IsResolved() && m_cityOfBirth.Get() == city)
        SetCityOfBirth(nullptr);
}

void ActualPerson::ForgetTeam(Database& database, Team* team)
{
    if (!team)
        return;
    // A deleted team ends that side's job and contract through the normal leave path, then the
    // loan, future transfer and history entries that name it go.
    if (m_nationalTeam.IsResolved() && m_nationalTeam.Get() == team)
        SetNationContracted(nullptr);
    if (m_clubTeam.IsResolved() && m_clubTeam.Get() == team)
        SetClubContracted(database, nullptr);
    ForgetPreference(team);
    if (m_loan && m_loan->loanTeam.Get() == team)
        DeleteLink(m_loan, *database.loanTable);
    if (m_futureTransfer && m_futureTransfer->newTeam.Get() == team)
        DeleteLink(m_futureTransfer, *database.futureTransferTable);
    if (m_playingHistory)
        m_playingHistory->DeleteWhere([team](const PlayingHistoryEntry* e) { return e && e->GetTeam() == team; });
    if (m_nonPlayingHistory)
        m_nonPlayingHistory->DeleteWhere([team](const NonPlayingHistoryEntry* e) { return e && e->GetTeam() == team; });
}

namespace TeamLinks
{
void ReleaseManager(Person* manager, const Team& team)
{
    // Only actual persons leave; LeaveTeam does nothing if the team is neither of his.
    if (ActualPerson* person = manager ? manager->GetActualPerson() : nullptr)
        person->LeaveTeam(team);
}
}

namespace OwnerLinks
{
namespace
{
ActualPerson* Actual(Person* person)
{
    // Null for a null person or one without an actual person.
    return person ? person->GetActualPerson() : nullptr;
}
}

// Each of these forwards to the actual person and does nothing for any other person.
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

bool ActualPerson::IsPlayer(bool allowBoth) const
{
    // With allowBoth the type bit is tested, so the combined type passes; the part must exist too,
    // which rules out officials, since no player part is ever made for them.
    const bool type = allowBoth ? (m_personType & kPersonPlayer) != 0 : m_personType == kPersonPlayer;
    return type && m_player;
}

bool ActualPerson::IsNonPlayer(bool allowBoth) const
{
    const bool type = allowBoth ? (m_personType & kPersonNonPlayer) != 0 : m_personType == kPersonNonPlayer;
    return type && m_nonPlayer;
}

bool ActualPerson::IsPlayerAndNonPlayer() const
{
    return m_personType == kPersonPlayerAndNonPlayer && m_player && m_nonPlayer;
}

bool ActualPerson::IsOfficial() const
{
    return m_personType == kPersonOfficial && m_official;
}

uint8_t ActualPerson::GetDetermination() const
{
    // The player part answers first; the setter writes both parts, so the two stay equal.
    if (IsPlayer(true))
        return m_player->GetDetermination();
    return IsNonPlayer(true) ? m_nonPlayer->GetDetermination() : 0;
}

void ActualPerson::SetDetermination(uint8_t value)
{
    if (m_player)
        m_player->SetDetermination(value);
    if (m_nonPlayer)
        m_nonPlayer->SetDetermination(value);
}

namespace
{
wxString NameText(const RecordRef<PersonName>& entry)
{
    const PersonName* name = entry.Get();
    return name ? name->GetText() : wxString();
}

// Joins the two names with the separator in the given order; the one that
// exists alone; false without either.
bool JoinNames(const RecordRef<PersonName>& a, const RecordRef<PersonName>& b, const wxString& separator,
               wxString& name)
{
    const PersonName* first = a.Get();
    const PersonName* second = b.Get();
    if (first && second)
        name = first->GetText() + separator + second->GetText();
    else if (first || second)
        name = (first ? first : second)->GetText();
    else
        return false;
    return true;
}

// Age on the start date; -1 without a date of birth.
int32_t AgeOnStartDate(const ShortDate& birth)
{
    if (birth.IsEmpty())
        return -1;
    ShortDate start;
    start.SetToStartDate();
    // Age is the year difference, one less when the birth day number exceeds the start's: born day
    // 200 of 1990, start day 100 of 2020 gives 30 - 1 = 29.
    int32_t age = int32_t(start.GetYear()) - int32_t(birth.GetYear());
    if (birth.GetDay() > start.GetDay())
        --age;
    return age;
}
}

bool ActualPerson::GetName(wxString& name)
{
    // The common name alone wins; otherwise "second, first".
    if (const PersonName* common = m_commonName.Get())
    {
        name = common->GetText();
        return true;
    }
    return JoinNames(m_secondName, m_firstName, wxS(", "), name);
}

bool ActualPerson::GetFirstAndSecondName(wxString& name) const
{
    return JoinNames(m_firstName, m_secondName, wxS(" "), name);
}

bool ActualPerson::MatchesName(const wxString& text)
{
    if (m_commonName.Get() && ContainsLowerCaseText(m_commonName.Get()->GetText(), text))
        return true;
    // A text without the joins' space or comma can only be found inside one
    // name: no joined strings are built.
    if (text.find_first_of(wxS(" ,")) == wxString::npos)
    {
        for (const PersonName* part : {m_firstName.Get(), m_secondName.Get()})
            if (part && ContainsLowerCaseText(part->GetText(), text))
                return true;
        return ContainsLowerCaseText(m_fullName, text);
    }
    // A text with a space or comma is looked for in "first second", then in GetName's form, then
    // in the full name.
    wxString name;
    if (GetFirstAndSecondName(name) && ContainsLowerCaseText(name, text))
        return true;
    if (GetName(name) && ContainsLowerCaseText(name, text))
        return true;
    return ContainsLowerCaseText(m_fullName, text);
}

bool ActualPerson::GetSections(DBSectionArray& sections)
{
    const Database* database = GetDatabase();
    const bool official = IsOfficial();
    // The sections are added in this fixed order, each only when its flag is true; the two
    // histories only when the database loaded them.
    const std::pair<SectionId, bool> rows[] = {
        {kSectionPersonDetails, true},
        {kSectionPersonContract, !official},
        {kSectionPersonData, !official},
        {kSectionPlayerData, IsPlayer(true)},
        {kSectionNonPlayerData, IsNonPlayer(true)},
        {kSectionOfficialData, official},
        {kSectionPersonRelationships, true},
        {kSectionPlayingHistory, database && database->loadPlayingHistories},
        {kSectionNonPlayingHistory, database && database->loadNonPlayingHistories},
    };
    for (const auto& [id, shown] : rows)
        if (shown && !AddSections(sections, {id}))
            return false;
    return true;
}

bool ActualPerson::GetProperty(uint32_t tag, PropertyValue& value)
{
    const PersonData* data = m_personData.Get();
    // Personality values; three of them are signed.
    auto personality = [&](uint8_t (PersonData::*get)() const, bool isSigned) {
        // Without person data each value reads 0; signed ones are read as int8, so a raw 255 gives
        // -1.
        const uint8_t raw = data ? (data->*get)() : 0;
        value.SetInt(isSigned ? int32_t(int8_t(raw)) : int32_t(raw));
        return true;
    };
    switch (tag)
    {
    case PropertyTag("nati"):
        value.SetRecord(AsStringClient(m_nation.Get()));
        return true;
    case PropertyTag("club"):
        // The club is the owner of the club team; no team or a team without a club gives null.
        value.SetRecord(AsStringClient(m_clubTeam.Get() ? m_clubTeam.Get()->GetClub() : nullptr));
        return true;
    case PropertyTag("cljb"):
    {
        wxString job;
        // An unknown job gives no value.
        if (!GetJobName(m_clubJob, job))
            return false;
        value.SetString(job);
        return true;
    }
    case PropertyTag("inap"):
        value.SetInt(m_internationalApps);
        return true;
    case PropertyTag("ingo"):
        value.SetInt(m_internationalGoals);
        return true;
    case PropertyTag("uiap"):
        value.SetInt(m_u21Apps);
        return true;
    case PropertyTag("uigo"):
        value.SetInt(m_u21Goals);
        return true;
    case PropertyTag("age "):
        // Without a date of birth there is no age: lists show nothing, sort
        // the person last and age rules do not pass it.
        if (m_dateOfBirth.IsEmpty())
            return false;
        value.SetInt(AgeOnStartDate(m_dateOfBirth));
        return true;
    case PropertyTag("sqnm"):
    {
        // The squad number comes from the contract with the club team's club; 0 and values over
        // 127 count as none, so 0 and 200 both give no value.
        const Contract* contract =
            m_contracts ? m_contracts->FindClubContract(m_clubTeam.Get() ? m_clubTeam.Get()->GetClub() : nullptr)
                        : nullptr;
        const uint8_t number = contract ? contract->GetSquadNumber() : 0;
        if (number < 1 || number > 127)
            return false;
        value.SetInt(number);
        return true;
    }
    case PropertyTag("dete"):
        value.SetInt(GetDetermination());
        return true;
    case PropertyTag("adap"):
        return personality(&PersonData::GetAdaptability, true);
    case PropertyTag("ambi"):
        return personality(&PersonData::GetAmbition, false);
    case PropertyTag("ctrv"):
        return personality(&PersonData::GetControversy, false);
    case PropertyTag("loya"):
        return personality(&PersonData::GetLoyality, true);
    case PropertyTag("pres"):
        return personality(&PersonData::GetPressure, false);
    case PropertyTag("prof"):
        return personality(&PersonData::GetProfessionalism, true);
    case PropertyTag("spor"):
        return personality(&PersonData::GetSportsmanship, false);
    case PropertyTag("temp"):
        return personality(&PersonData::GetTemperament, false);
    case PropertyTag("plpo"):
        return PositionText(kPositionsFull, value);
    default:
        break;
    }
    // A role part's tag is answered by that part alone, false without it.
    static const Player playerTags;
    static const NonPlayer nonPlayerTags;
    PropertyValue probe;
    if (playerTags.GetProperty(tag, probe))
        return IsPlayer(true) && m_player->GetProperty(tag, value);
    if (nonPlayerTags.GetProperty(tag, probe))
        return IsNonPlayer(true) && m_nonPlayer->GetProperty(tag, value);
    return DatabaseRecord::GetProperty(tag, value);
}

bool ActualPerson::PositionText(int mode, PropertyValue& value) const
{
    // Only persons with a player part and its playing data have positions.
    const PlayingData* data = IsPlayer(true) ? m_player->GetPlayingData() : nullptr;
    if (!data)
        return false;
    wxString text;
    DescribePositions(*data, mode, text);
    value.SetString(text);
    return true;
}

bool ActualPerson::GetSortValue(uint32_t tag, PropertyValue& value)
{
    // Sorting uses the sort-letter form of the positions, not the full text.
    if (tag == PropertyTag("plpo"))
        return PositionText(kPositionsSortLetters, value);
    if (tag == PropertyTag("npta") || tag == PropertyTag("ppta"))
    {
        if (!GetProperty(tag, value))
            return false;
        // Negative values sort after every value from 0 up.
        if (value.GetKind() == PropertyValue::kInteger && value.GetInt() < 0)
            value.SetInt(200 - value.GetInt());
        return true;
    }
    return DatabaseRecord::GetSortValue(tag, value);
}

wxString ActualPerson::GetFirstName() const
{
    return NameText(m_firstName);
}

wxString ActualPerson::GetSecondName() const
{
    return NameText(m_secondName);
}

wxString ActualPerson::GetCommonName() const
{
    return NameText(m_commonName);
}

bool ActualPerson::SetName(RecordRef<PersonName>& entry, PersonNameTable& table, const wxString& text)
{
    // An unchanged text returns at once, so the table entry is neither released nor added again.
    if (NameText(entry) == text)
        return true;
    // The old entry is released from its table before the reference is cleared.
    if (PersonName* old = entry.Get())
        table.Release(old);
    entry.Clear();
    if (text.empty())
        return true;
    // Entries are found or added per text and nation, which is why SetNation enters the names
    // again; on failure the reference stays empty and false is returned.
    PersonName* added = table.FindOrAdd(text, m_nation.Get());
    entry = added;
    return added != nullptr;
}

bool ActualPerson::SetFirstName(const wxString& text)
{
    // GetDatabase() is dereferenced, so the person has to belong to a database.
    return SetName(m_firstName, *GetDatabase()->firstNameTable, text);
}

bool ActualPerson::SetSecondName(const wxString& text)
{
    return SetName(m_secondName, *GetDatabase()->secondNameTable, text);
}

bool ActualPerson::SetCommonName(const wxString& text)
{
    return SetName(m_commonName, *GetDatabase()->commonNameTable, text);
}

bool ActualPerson::SetPersonType(uint8_t type)
{
    // An unchanged type or one outside kPersonNonPlayer..kPersonOfficial returns true and changes
    // nothing.
    if (type == m_personType || type < kPersonNonPlayer || type > kPersonOfficial)
        return true;
    Database& database = *GetDatabase();
    // The official type is excluded by value, whatever its bits share with the others.
    const bool wantsPlayer = (type & kPersonPlayer) && type != kPersonOfficial;
    const bool wantsNonPlayer = (type & kPersonNonPlayer) && type != kPersonOfficial;
    // The new parts and records are made first, so that a failure leaves
    // the person as it was.
    PartPtr<Player> player;
    PartPtr<NonPlayer> nonPlayer;
    RecordRef<PersonData> personData = m_personData;
    // Undoes only what this call made: new role data, and the person data record when it differs
    // from the one held.
    auto undo = [&] {
        if (player)
            player->DeletePlayingData(database);
        if (nonPlayer)
            nonPlayer->DeleteNonPlayingData(database);
        if (personData.Get() != m_personData.Get())
            DeleteLinkedRecord(personData, *database.personDataTable);
        return false;
    };
    if (wantsPlayer && !m_player)
    {
        player.reset(new Player());
        if (!player->CreatePlayingData(database))
            return undo();
    }
    if (wantsNonPlayer && !m_nonPlayer)
    {
        nonPlayer.reset(new NonPlayer());
        if (!nonPlayer->CreateNonPlayingData(database))
            return undo();
    }
    // Made only when none is held; an existing record keeps personData equal to m_personData.
    if (type != kPersonOfficial && !CreateLinkedRecord(personData, *database.personDataTable))
        return undo();

    // From here on nothing can fail: the person's own parts and records are changed and the new
    // ones moved in.
    if (type == kPersonOfficial)
        DeleteLinkedRecord(m_personData, *database.personDataTable);
    else
        m_personData = personData;
    if (m_player && !wantsPlayer)
    {
        m_player->DeletePlayingData(database);
        m_player.reset();
    }
    if (m_nonPlayer && !wantsNonPlayer)
    {
        m_nonPlayer->DeleteNonPlayingData(database);
        m_nonPlayer.reset();
    }
    if (m_official && type != kPersonOfficial)
        m_official.reset();
    if (player)
        m_player = std::move(player);
    if (nonPlayer)
        m_nonPlayer = std::move(nonPlayer);
    m_personType = type;
    // Makes the official part for the official type, then FitKind fits jobs, teams and links to
    // the new kind.
    CreateRoleParts();
    FitKind(database);
    return true;
}

void ActualPerson::FitKind(Database& database)
{
    // A job the team cannot list under leaves that team.
    auto force = [this](bool nation, uint8_t job) {
        // A team that refuses to list him under the job is left first, then the job is stored
        // without a team.
        if (AssignJob(nation, job))
            return;
        if (nation)
            SetNationContracted(nullptr);
        else
            SetClubContracted(nullptr);
        AssignJob(nation, job);
    };
    // Officials keep no team, job, join date or link record, and cannot be female.
    if (IsOfficial())
    {
        SetClubContracted(nullptr);
        SetNationContracted(nullptr);
        force(false, kJobNone);
        force(true, kJobNone);
        m_clubDateJoined = ShortDate();
        m_nationDateJoined = ShortDate();
        DeleteLink(m_loan, *database.loanTable);
        DeleteLink(m_confidence, *database.confidenceTable);
        DeleteLink(m_futureTransfer, *database.futureTransferTable);
        RemoveAllBans();
        RemoveAllStartingInjuries();
        DeleteLink(m_retirement, *database.retirementTable);
        m_female = false;
        RemoveCoOwnership();
        return;
    }
    if (IsPlayerAndNonPlayer())
    {
        m_female = false;
        DeleteLink(m_loan, *database.loanTable);
        // The club job with bit 0 set is kept when it is a player-and-staff job that is not a
        // reserve or youth manager; otherwise job code 3 is forced.
        const uint8_t combined = m_clubJob | 1;
        force(false, IsPlayerAndStaffJob(combined) && IsNotReserveOrYouthManagerJob(combined) ? combined : 3);
        // A nation job that is neither staff-only nor player-and-staff becomes kJobCoach.
        if (!IsStaffOnlyJob(m_nationJob) && !IsPlayerAndStaffJob(m_nationJob))
            force(true, kJobCoach);
        // Confidence stays only for managers and chairmen.
        if (!IsManagerJob(m_clubJob) && !IsChairmanJob(m_clubJob))
            DeleteLink(m_confidence, *database.confidenceTable);
        RemoveCoOwnership();
        return;
    }
    if (IsPlayer(true))
    {
        m_female = false;
        // A player-only person holds no national team place; a future transfer job other than
        // kJobPlayer becomes kJobNone.
        SetNationContracted(nullptr);
        force(false, kJobPlayer);
        DeleteLink(m_confidence, *database.confidenceTable);
        if (m_futureTransfer && m_futureTransfer->newJob != kJobPlayer)
            m_futureTransfer->newJob = kJobNone;
        return;
    }
    if (IsNonPlayer(true))
    {
        // Only a physio may stay female; a job with a player half is cut down to its staff half on
        // each side.
        if (m_clubJob != kJobPhysio)
            m_female = false;
        if (!IsStaffOnlyJob(m_clubJob))
            force(false, GetStaffHalfOfJob(m_clubJob));
        if (!IsStaffOnlyJob(m_nationJob))
            force(true, GetStaffHalfOfJob(m_nationJob));
        DeleteLink(m_loan, *database.loanTable);
        if (!IsManagerJob(m_clubJob) && !IsChairmanJob(m_clubJob))
            DeleteLink(m_confidence, *database.confidenceTable);
        RemoveAllBans();
        DeleteLink(m_retirement, *database.retirementTable);
        RemoveCoOwnership();
        if (m_futureTransfer && !IsStaffOnlyJob(m_futureTransfer->newJob))
            m_futureTransfer->newJob = kJobNone;
    }
}

void ActualPerson::ReleaseForDelete(Database& database)
{
    // Co-ownership and both team places go first, so the team lists and contracts no longer name
    // him.
    SetCoownedBy(nullptr);
    SetClubContracted(database, nullptr);
    SetNationContracted(nullptr);
    // Loans and future transfers go whatever their club.
    DeleteLink(m_loan, *database.loanTable);
    DeleteLink(m_futureTransfer, *database.futureTransferTable);
    // Names are emptied before SetNation, so SetNation has nothing to enter again under no nation.
    SetName(m_firstName, *database.firstNameTable, wxString());
    SetName(m_secondName, *database.secondNameTable, wxString());
    SetName(m_commonName, *database.commonNameTable, wxString());
    SetNation(nullptr);
    DeleteLink(m_confidence, *database.confidenceTable);
    DeleteAllLinks(m_bans, *database.banTable);
    DeleteLink(m_retirement, *database.retirementTable);
    DeleteAllLinks(m_startingInjuries, *database.startingInjuryTable);
    // Deletes from the last index down, so any removal the delete makes does not shift the indices
    // still to come.
    for (uint8_t count = GetLanguageLinkCount(); count > 0; --count)
        database.personLanguageTable->DeleteLink(GetLanguageLink(count - 1));
    m_languages.reset();
    DeleteLinkedRecord(m_personData, *database.personDataTable);
    if (m_nonPlayer)
        m_nonPlayer->DeleteNonPlayingData(database);
    if (m_player)
        m_player->DeletePlayingData(database);
    m_player.reset();
    m_nonPlayer.reset();
    m_official.reset();
}

bool ActualPerson::JobFitsKind(uint8_t job, bool nation) const
{
    // Officials fit only kJobNone; the combined type takes staff-only nation jobs and
    // player-and-staff club jobs; player-only fits kJobPlayer; non-players fit staff-only jobs;
    // anything else fits none.
    if (IsOfficial())
        return job == kJobNone;
    if (IsPlayerAndNonPlayer())
        return nation ? IsStaffOnlyJob(job) : IsPlayerAndStaffJob(job);
    if (IsPlayer(true))
        return job == kJobPlayer;
    return IsNonPlayer(true) && IsStaffOnlyJob(job);
}

void ActualPerson::StoreJob(bool nation, uint8_t job)
{
    (nation ? m_nationJob : m_clubJob) = job;
    (nation ? m_nationStaffJob : m_clubStaffJob) = job & 0xFE;
}

bool ActualPerson::AssignJob(bool nation, uint8_t job)
{
    // Without a team the job is only stored; a refusing team leaves the job unchanged and gives
    // false.
    Team* team = SideTeam(nation);
    if (team && !team->ListPerson(this, job))
        return false;
    StoreJob(nation, job);
    return true;
}

void ActualPerson::ApplyJobRules(bool nation, uint8_t job)
{
    // Nation jobs carry no rules; a club job other than physio clears female, and one other than
    // manager or chairman clears both confidences.
    if (nation)
        return;
    if (job != kJobPhysio)
        m_female = false;
    if (!IsManagerJob(job) && !IsChairmanJob(job))
    {
        SetBoardConfidence(0);
        SetFanConfidence(0);
    }
}

bool ActualPerson::SetClubJob(uint8_t job)
{
    // The current job returns true with no checks.
    return job == m_clubJob || SetJob(false, job);
}

bool ActualPerson::SetNationJob(uint8_t job)
{
    return job == m_nationJob || SetJob(true, job);
}

bool ActualPerson::JobStartsContract(bool nation, uint8_t job) const
{
    const Team* team = SideTeam(nation);
    // A contract starts only when the side's team has a club or nation, the job is not chairman or
    // director and no contract is held on that side.
    const bool owner = team && (nation ? team->GetNation() != nullptr : team->GetClub() != nullptr);
    return IsNotChairmanOrDirectorJob(job) && owner && !HeldContract(nation);
}

bool ActualPerson::JobRefused(bool nation, uint8_t job) const
{
    // The current job is never refused; another must be possible for the side and fit the person's
    // kind.
    return job != (nation ? m_nationJob : m_clubJob) &&
           (!(nation ? IsPossibleNationJob(job) : IsNotReserveOrYouthManagerJob(job)) || !JobFitsKind(job, nation));
}

bool ActualPerson::JobChangeRefused(bool nation, uint8_t job) const
{
    if (job == (nation ? m_nationJob : m_clubJob))
        return false;
    const Team* team = SideTeam(nation);
    // Beyond JobRefused, a contract to be started needs room and the team has to accept the job.
    return JobRefused(nation, job) || (JobStartsContract(nation, job) && !HasRoomForContract()) ||
           (team && !team->CanTakeJob(this, job));
}

bool ActualPerson::JoinRefused(bool nation, const Team& team, uint8_t job) const
{
    // A club team without its club holds no contract; a nation is always
    // there.
    const bool owner = nation || team.GetClub() != nullptr;
    return !team.CanTakeJob(this, job) ||
           (owner && IsNotChairmanOrDirectorJob(job) && !HeldContract(nation) && !HasRoomForContract());
}

bool ActualPerson::SetJob(bool nation, uint8_t job)
{
    // The order matters: checks, then listing on the team, then the job rules, then the contract.
    if (JobChangeRefused(nation, job))
        return false;
    if (!AssignJob(nation, job))
        return false;
    ApplyJobRules(nation, job);
    // Without a club or nation only a job without a contract changes his
    // contracts: it ends the one he holds.
    const Team* team = SideTeam(nation);
    Club* club = team && !nation ? team->GetClub() : nullptr;
    Nation* owner = team && nation ? team->GetNation() : nullptr;
    // Placing with neither club nor nation does something only for chairman and director jobs:
    // their contract on that side is deleted.
    if (club || owner || !IsNotChairmanOrDirectorJob(job))
        PlaceContract(nation, SideContract(nation), club, owner);
    return true;
}

namespace
{
// The nation job a national team keeps; any other becomes a coach's.
uint8_t NationalTeamJob(uint8_t job)
{
    // Example: a possible staff-only nation job is kept; kJobPlayer becomes kJobCoach.
    return IsStaffOnlyJob(job) && IsPossibleNationJob(job) ? job : kJobCoach;
}
}

bool ActualPerson::JobFitsTeam(const Team& team, uint8_t job) const
{
    const bool nation = team.IsNationalTeam();
    // A national team also needs a job that NationalTeamJob leaves unchanged.
    return JobFitsKind(job, nation) && (!nation || NationalTeamJob(job) == job);
}

bool ActualPerson::JoinTeam(Team& team, uint8_t job)
{
    const bool nation = team.IsNationalTeam();
    Nation* owner = nation ? team.GetNation() : nullptr;
    // A national team is joined through its nation, and keeps the job.
    if (nation && (!owner || owner->GetFirstTeam() != &team || NationalTeamJob(job) != job))
        return false;
    // The team he is already in only changes his job.
    if (&team == SideTeam(nation))
        return nation ? SetNationJob(job) : SetClubJob(job);
    // Asked of the team he joins: the team he leaves never lists him under
    // the new job. The move then meets the checks made here.
    if (JobRefused(nation, job) || JoinRefused(nation, team, job))
        return false;
    // The job is stored before the team changes, so the contract placed by the move sees the new
    // job.
    StoreJob(nation, job);
    ApplyJobRules(nation, job);
    return nation ? SetNationContracted(owner) : SetClubContracted(&team);
}

bool ActualPerson::LeaveTeam(const Team& team)
{
    // The club team is checked first; a team that is neither gives false.
    if (m_clubTeam.Get() == &team)
        return SetClubContracted(nullptr);
    if (m_nationalTeam.Get() == &team)
        return SetNationContracted(nullptr);
    return false;
}

void ActualPerson::SetFemale(bool female)
{
    // Clearing always works; setting female needs the physio club job.
    if (!female || m_clubJob == kJobPhysio)
        m_female = female;
}

Club* ActualPerson::GetClub() const
{
    const Team* team = m_clubTeam.Get();
    return team ? team->GetClub() : nullptr;
}

Nation* ActualPerson::GetNationContracted() const
{
    const Team* team = m_nationalTeam.Get();
    return team ? team->GetNation() : nullptr;
}

Contract* ActualPerson::GetClubContract() const
{
    return m_contracts ? m_contracts->FindClubContract(GetClub()) : nullptr;
}

Contract* ActualPerson::GetNationContract() const
{
    return m_contracts ? m_contracts->FindNationContract() : nullptr;
}

Contract* ActualPerson::GetCoownershipContract() const
{
    // The co-ownership contract is the one naming a club other than the current one.
    return m_contracts ? m_contracts->FindOtherClubContract(GetClub()) : nullptr;
}

bool ActualPerson::HasRoomForContract() const
{
    // No list means room; otherwise the count must stay below the u8 maximum.
    return !m_contracts || m_contracts->GetCount() < MaxCount(CountWidth::U8);
}

Contract* ActualPerson::NewContract(uint8_t flags)
{
    // On a failed append the unique_ptr deletes the contract and null is returned; SetCoownedBy
    // passes flags 1.
    std::unique_ptr<Contract> contract(new Contract());
    contract->Init(this, flags);
    if (!AppendToOptional(m_contracts, contract.get()))
        return nullptr;
    return contract.release();
}

void ActualPerson::TrimContracts()
{
    // An emptied list is dropped, so the list is null exactly when empty.
    if (m_contracts && m_contracts->IsEmpty())
        m_contracts.reset();
}

Contract* ActualPerson::HeldContract(bool nation) const
{
    Contract* held = SideContract(nation);
    // On the club side a contract naming no club, left after its club went, counts as held.
    if (!held && !nation && m_contracts)
        held = m_contracts->FindClubContract(nullptr);
    return held;
}

void ActualPerson::PlaceContract(bool nation, Contract* contract, Club* club, Nation* owner)
{
    // A team without an owner has nothing to hold a contract with;
    // chairmen and directors work without one.
    const bool container =
        (nation ? owner != nullptr : club != nullptr) && IsNotChairmanOrDirectorJob(nation ? m_nationJob : m_clubJob);
    if (!container)
    {
        if (contract)
            m_contracts->Delete(contract);
        TrimContracts();
        return;
    }
    // The contract he brings, else the one he holds here or one that names
    // no club, else a new one: he holds one with the club or nation.
    if (!contract)
        contract = HeldContract(nation);
    if (!contract)
        contract = NewContract(0);
    if (contract && nation)
        contract->SetContainer(owner);
    else if (contract)
        contract->SetContainer(club);
}

void ActualPerson::DateFromStart(bool nation)
{
    // Both go through the date setters, so an expiry not after the start is moved too.
    SetDateJoined(nation, StartDate());
    SetContractStarted(nation, StartDate());
}

bool ActualPerson::SetClubContracted(Team* team)
{
    return SetClubContracted(*GetDatabase(), team);
}

bool ActualPerson::SetClubContracted(Database& database, Team* team)
{
    Team* old = m_clubTeam.Get();
    if (team == old)
        return true;
    // The join is checked with the current club job.
    if (team && JoinRefused(false, *team, m_clubJob))
        return false;
    Club* club = team ? team->GetClub() : nullptr;
    // Read before m_clubTeam changes, since GetClubContract looks up the current team's club.
    Contract* contract = GetClubContract();
    // Leaving, or moving to the club that co-owns him, ends the co-ownership; otherwise that club
    // would hold two of his contracts.
    if (!team || (club && club == GetCoownedBy()))
        RemoveCoOwnership();
    if (!team)
    {
        m_clubDateJoined = ShortDate();
        DeleteLink(m_loan, *database.loanTable);
    }
    // A move between teams of one club is no leaving of the club: what the
    // club holds about him, his date joined and his contract stay.
    const bool inside = old && club && old->IsOwnedBy(club);
    if (inside)
        old->DropPerson(this);
    else if (old)
        old->RemovePerson(this);
    if (team)
        team->ListPerson(this, m_clubJob);
    m_clubTeam = team;
    // Confidences are cleared only when he leaves all club teams.
    if (!team)
    {
        SetBoardConfidence(0);
        SetFanConfidence(0);
    }
    PlaceContract(false, contract, club, nullptr);
    // The join and start dates are reset only when the club changes.
    if (team && !inside)
        DateFromStart(false);
    return true;
}

bool ActualPerson::SetNationContracted(Nation* nation)
{
    Team* first = nation ? nation->GetFirstTeam() : nullptr;
    // Only a nation whose first team is a national team gives a team; any other nation counts as
    // leaving.
    Team* team = first && first->IsNationalTeam() ? first : nullptr;
    Team* old = m_nationalTeam.Get();
    if (team == old)
        return true;
    // Joining maps the job through NationalTeamJob; leaving keeps the job.
    const uint8_t job = team ? NationalTeamJob(m_nationJob) : m_nationJob;
    if (team && JoinRefused(true, *team, job))
        return false;
    // Read before the team changes, like the club contract.
    Contract* contract = GetNationContract();
    m_nationJob = job;
    m_nationStaffJob = job & 0xFE;
    if (!team)
        m_nationDateJoined = ShortDate();
    if (old)
        old->RemovePerson(this);
    if (team)
        team->ListPerson(this, job);
    m_nationalTeam = team;
    PlaceContract(true, contract, nullptr, team ? nation : nullptr);
    if (team)
        DateFromStart(true);
    return true;
}

ShortDate ActualPerson::GetClubContractStarted() const
{
    const Contract* contract = GetClubContract();
    // Without a contract the date is empty.
    return contract ? contract->GetDateStarted() : ShortDate();
}

ShortDate ActualPerson::GetClubContractExpires() const
{
    const Contract* contract = GetClubContract();
    return contract ? contract->GetDateExpires() : ShortDate();
}

ShortDate ActualPerson::GetNationContractStarted() const
{
    const Contract* contract = GetNationContract();
    return contract ? contract->GetDateStarted() : ShortDate();
}

ShortDate ActualPerson::GetNationContractExpires() const
{
    const Contract* contract = GetNationContract();
    return contract ? contract->GetDateExpires() : ShortDate();
}

namespace
{
// The order the date rules keep on each side: joined <= started < expires.
// A date moves another exactly when the two break their pair's order.
struct DateOrder
{
    ContractDate earlier;
    ContractDate later;
    bool strict;
};
// Joined may equal the start; joined and start must both be strictly before the expiry.
constexpr DateOrder kDateOrders[] = {
    {ContractDate::Joined, ContractDate::Started, false},
    {ContractDate::Joined, ContractDate::Expires, true},
    {ContractDate::Started, ContractDate::Expires, true},
};

// Whether the two dates keep the order of their pair, given as the two the
// pair names in any order; an empty date keeps every order.
bool InOrder(ContractDate a, const ShortDate& dateA, ContractDate b, const ShortDate& dateB)
{
    // Looks up the pair in either direction; two dates that form no pair here are always in order.
    for (const DateOrder& order : kDateOrders)
    {
        const bool forward = order.earlier == a && order.later == b;
        if (!forward && !(order.earlier == b && order.later == a))
            continue;
        const ShortDate& earlier = forward ? dateA : dateB;
        const ShortDate& later = forward ? dateB : dateA;
        // Example: started day 10 of 2020 and expires day 10 of 2020 break the strict order.
        return !Comparable(earlier, later) || (order.strict ? later.IsAfter(earlier) : later.IsSameOrAfter(earlier));
    }
    return true;
}

// The first date the file keeps after the date, or before it; the empty
// date when there is none. A day past its year's last counts as after it,
// one below 0 as before its first.
ShortDate DayAfter(const ShortDate& date)
{
    // Example: day 364 of 2021 (a 365-day year) gives day 0 of 2022; day 364 of 2020 gives day 365
    // of 2020.
    const int16_t last = static_cast<int16_t>(wxDateTime::GetNumberOfDays(date.GetYear()) - 1);
    if (date.GetDay() < 0)
        return ShortDate(0, date.GetYear());
    if (date.GetDay() < last)
        return ShortDate(static_cast<int16_t>(date.GetDay() + 1), date.GetYear());
    // The last day of year 65535 has no day after it, so the empty date comes back.
    if (date.GetYear() == std::numeric_limits<uint16_t>::max())
        return ShortDate();
    return ShortDate(0, static_cast<uint16_t>(date.GetYear() + 1));
}

ShortDate DayBefore(const ShortDate& date)
{
    // Example: day 0 of 2021 gives day 365 of 2020, the last day of that 366-day year.
    const int16_t last = static_cast<int16_t>(wxDateTime::GetNumberOfDays(date.GetYear()) - 1);
    ShortDate before;
    if (date.GetDay() > last)
        before = ShortDate(last, date.GetYear());
    else if (date.GetDay() > 0)
        before = ShortDate(static_cast<int16_t>(date.GetDay() - 1), date.GetYear());
    else if (date.GetYear() > 0)
    {
        const auto year = static_cast<uint16_t>(date.GetYear() - 1);
        before = ShortDate(static_cast<int16_t>(wxDateTime::GetNumberOfDays(year) - 1), year);
    }
    return before.IsEmpty() ? ShortDate() : before;
}
}

ShortDate ActualPerson::KeptContractDate(bool nation, ContractDate date, const ShortDate& wanted) const
{
    // Joined comes from the person; start and expiry from the side's contract, empty without one.
    const Contract* contract = SideContract(nation);
    const ShortDate none;
    const ShortDate& joined = nation ? m_nationDateJoined : m_clubDateJoined;
    const auto stored = [&](ContractDate which) -> const ShortDate& {
        if (which == ContractDate::Joined)
            return joined;
        if (!contract)
            return none;
        return which == ContractDate::Started ? contract->GetDateStarted() : contract->GetDateExpires();
    };
    // The bounds each pair with the date sets, the nearest of them kept.
    ShortDate first, last;
    // Each pair with the date gives a bound from the other stored date: as the earlier date an
    // upper bound, as the later a lower one, a day away for strict pairs; the tightest bound of
    // each kind wins.
    for (const DateOrder& order : kDateOrders)
    {
        const bool earlier = order.earlier == date;
        if (!earlier && order.later != date)
            continue;
        const ShortDate& other = stored(earlier ? order.later : order.earlier);
        if (other.IsEmpty())
            continue;
        const ShortDate bound = !order.strict ? other : earlier ? DayBefore(other) : DayAfter(other);
        // A strict bound past the dates the file keeps means no date fits, so the empty date comes
        // back.
        if (bound.IsEmpty())
            return ShortDate();
        if (earlier && (last.IsEmpty() || last.IsAfter(bound)))
            last = bound;
        if (!earlier && (first.IsEmpty() || bound.IsAfter(first)))
            first = bound;
    }
    // Crossing bounds leave no date that fits, so the empty date comes back.
    if (Comparable(first, last) && first.IsAfter(last))
        return ShortDate();
    // Example: setting the start with joined day 10 and expiry day 50 of 2020 bounds it to days 10
    // to 49; wanting day 60 gives day 49.
    if (!first.IsEmpty() && first.IsAfter(wanted))
        return first;
    if (!last.IsEmpty() && wanted.IsAfter(last))
        return last;
    return wanted;
}

// Each setter keeps its date and moves only the others that it passes: the
// date joined not after the start, both before the expiry, as far as the
// dates the file keeps allow. A moved date lands in order with all the
// others, also on a record whose dates were out of order.
void ActualPerson::SetDateJoined(bool nation, const ShortDate& date)
{
    DateJoined(nation) = date;
    Contract* contract = SideContract(nation);
    if (!contract)
        return;
    // A start before the new joined date moves up to that date.
    if (!InOrder(ContractDate::Joined, date, ContractDate::Started, contract->GetDateStarted()))
        contract->SetDateStarted(date);
    // Example: joined set to day 100 of 2030 after a start of day 10 moves the start to day 100
    // and, if needed, the expiry to day 100 of 2032.
    if (!InOrder(ContractDate::Joined, date, ContractDate::Expires, contract->GetDateExpires()))
        contract->SetDateExpires(YearsFrom(Later(date, contract->GetDateStarted()), 2));
}

void ActualPerson::SetContractStarted(bool nation, const ShortDate& date)
{
    Contract* contract = SideContract(nation);
    if (!contract)
        return;
    contract->SetDateStarted(date);
    ShortDate& joined = DateJoined(nation);
    // A joined date after the new start comes down to it.
    if (!InOrder(ContractDate::Started, date, ContractDate::Joined, joined))
        joined = date;
    // The start is now the later of the two: the expiry moves from it.
    if (!InOrder(ContractDate::Started, date, ContractDate::Expires, contract->GetDateExpires()))
        contract->SetDateExpires(YearsFrom(date, 2));
}

void ActualPerson::SetContractExpires(bool nation, const ShortDate& date)
{
    Contract* contract = SideContract(nation);
    if (!contract)
        return;
    contract->SetDateExpires(date);
    ShortDate& joined = DateJoined(nation);
    bool moved = false;
    if (!InOrder(ContractDate::Expires, date, ContractDate::Joined, joined))
    {
        // Example: expiry day 10 of 2025 with joined day 20 of 2025 moves joined to day 10 of
        // 2023.
        joined = YearsFrom(date, -2);
        moved = true;
    }
    const ShortDate started = contract->GetDateStarted();
    // A start not before the new expiry moves to two years before it.
    if (!InOrder(ContractDate::Expires, date, ContractDate::Started, started))
    {
        contract->SetDateStarted(YearsFrom(date, -2));
        moved = true;
    }
    // A date joined after the start, moved or not, goes back to it when
    // either of them moved.
    if (moved && !InOrder(ContractDate::Joined, joined, ContractDate::Started, contract->GetDateStarted()))
        joined = contract->GetDateStarted();
}

void ActualPerson::SetClubDateJoined(const ShortDate& date)
{
    // These six wrappers pick the side: false for the club, true for the nation.
    SetDateJoined(false, date);
}

void ActualPerson::SetClubContractStarted(const ShortDate& date)
{
    SetContractStarted(false, date);
}

void ActualPerson::SetClubContractExpires(const ShortDate& date)
{
    SetContractExpires(false, date);
}

void ActualPerson::SetNationDateJoined(const ShortDate& date)
{
    SetDateJoined(true, date);
}

void ActualPerson::SetNationContractStarted(const ShortDate& date)
{
    SetContractStarted(true, date);
}

void ActualPerson::SetNationContractExpires(const ShortDate& date)
{
    SetContractExpires(true, date);
}

namespace
{
// The club of the team a link record names; null without the record.
template <class R>
Club* ClubOfLink(const R* link, RecordRef<Team> R::*field)
{
    const Team* team = link ? (link->*field).Get() : nullptr;
    return team ? team->GetClub() : nullptr;
}

// Null deletes the record (also one that names no club); an allowed club
// with a team makes it when missing and names the club's first team.
template <class R>
bool SetLinkClub(R*& link, BaseDatabaseTable& table, RecordRef<Team> R::*field, Club* club, bool allowed,
                 Person* person)
{
    // Nothing changes when the club is the same, unless the club is null and a record naming no
    // club exists; that one is deleted.
    if (club == ClubOfLink(link, field) && (club || !link))
        return true;
    if (!club)
    {
        DeleteLink(link, table);
        return true;
    }
    // The link names the club's first team; a club without a team cannot be set.
    Team* team = TeamLinks::GetFirstTeam(club);
    if (!allowed || !team)
        return false;
    // An existing record is reused and only its team changes.
    R* record = CreateLink(link, table, person);
    if (!record)
        return false;
    record->*field = team;
    return true;
}
}

Club* ActualPerson::GetLoanClub() const
{
    return ClubOfLink(m_loan, &Loan::loanTeam);
}

bool ActualPerson::SetLoanClub(Club* club)
{
    // Loans are only for player-only persons, to a club other than the current one.
    const bool allowed = IsPlayer(true) && !IsPlayerAndNonPlayer() && club != GetClub();
    return SetLinkClub(m_loan, *GetDatabase()->loanTable, &Loan::loanTeam, club, allowed, this);
}

void ActualPerson::SetLoanCanBeRecalled(bool on)
{
    if (m_loan)
        m_loan->flags = on ? m_loan->flags | Loan::kRecallable : m_loan->flags & ~Loan::kRecallable;
}

bool ActualPerson::SetConfidence(uint16_t Confidence::*field, uint16_t value)
{
    // A missing record reads 0.
    const uint16_t current = m_confidence ? m_confidence->*field : 0;
    if (value == current)
        return true;
    if (value == 0)
    {
        // Arriving here with 0 means the current value was not 0, so the record exists; it goes
        // when both values are 0.
        Confidence* confidence = m_confidence;
        confidence->*field = 0;
        if (confidence->boardConfidence == 0 && confidence->fanConfidence == 0)
            DeleteLink(m_confidence, *GetDatabase()->confidenceTable);
        return true;
    }
    Confidence* confidence = CreateLink(m_confidence, *GetDatabase()->confidenceTable, this);
    if (!confidence)
        return false;
    confidence->*field = value;
    return true;
}

bool ActualPerson::SetBoardConfidence(uint16_t value)
{
    return SetConfidence(&Confidence::boardConfidence, value);
}

bool ActualPerson::SetFanConfidence(uint16_t value)
{
    return SetConfidence(&Confidence::fanConfidence, value);
}

Club* ActualPerson::GetFutureTransferClub() const
{
    return ClubOfLink(m_futureTransfer, &FutureTransfer::newTeam);
}

bool ActualPerson::SetFutureTransferClub(Club* club)
{
    // Officials get no future transfer, and the club must differ from the current one.
    return SetLinkClub(m_futureTransfer, *GetDatabase()->futureTransferTable, &FutureTransfer::newTeam, club,
                       !IsOfficial() && club != GetClub(), this);
}

bool ActualPerson::SetFutureTransferNewJob(uint8_t job)
{
    if (!m_futureTransfer)
        return false;
    // kJobNone always fits; another job must not be a reserve or youth manager job and must match
    // a half the person has.
    const bool fits =
        job == kJobNone || (IsNotReserveOrYouthManagerJob(job) &&
                            ((IsPlayerAndStaffJob(job) && IsPlayerAndNonPlayer()) ||
                             (IsPlayerOnlyJob(job) && IsPlayer(true)) || (IsStaffOnlyJob(job) && IsNonPlayer(true))));
    if (!fits)
        return false;
    m_futureTransfer->newJob = job;
    return true;
}

bool ActualPerson::SetRetirementDate(const ShortDate& date)
{
    // An equal date changes nothing; an empty date deletes the record for any type, but only
    // players get one made.
    if (date.Equals(GetRetirementDate()))
        return true;
    if (date.IsEmpty())
    {
        DeleteLink(m_retirement, *GetDatabase()->retirementTable);
        return true;
    }
    if (!IsPlayer(true))
        return false;
    Retirement* retirement = CreateLink(m_retirement, *GetDatabase()->retirementTable, this);
    if (!retirement)
        return false;
    retirement->retirementDate = date;
    return true;
}

Club* ActualPerson::GetCoownedBy() const
{
    const Contract* contract = GetCoownershipContract();
    return contract ? contract->GetClub() : nullptr;
}

bool ActualPerson::SetCoownedBy(Club* club)
{
    if (club == GetCoownedBy())
        return true;
    if (!club)
    {
        RemoveCoOwnership();
        return true;
    }
    // Co-ownership is only for player-only persons and another club.
    if (!IsPlayer(true) || IsPlayerAndNonPlayer() || club == GetClub())
        return false;
    Contract* contract = GetCoownershipContract();
    if (!contract)
    {
        // A new co-ownership contract gets flags 1, and his own club contract is marked co-owned.
        contract = NewContract(1);
        if (!contract)
            return false;
        if (Contract* own = GetClubContract())
            own->SetCoownedFlag(true);
    }
    contract->SetContainer(club);
    return true;
}

void ActualPerson::RemoveCoOwnership()
{
    // Every contract but the one with the current club goes.
    if (m_contracts)
        m_contracts->KeepOnlyClubContract(GetClub());
    TrimContracts();
}

uint8_t ActualPerson::GetJobPreference(JobPreferences::Job job) const
{
    return m_jobPreferences ? m_jobPreferences->Get(job) : 0;
}

bool ActualPerson::SetJobPreference(JobPreferences::Job job, uint8_t value)
{
    if (job >= JobPreferences::kJobCount)
        return false;
    // A 0 with no part makes nothing; a part left empty is dropped.
    if (!m_jobPreferences && value == 0)
        return true;
    if (!m_jobPreferences)
        m_jobPreferences.reset(new JobPreferences());
    m_jobPreferences->Set(job, value);
    if (m_jobPreferences->IsEmpty())
        m_jobPreferences.reset();
    return true;
}

bool ActualPerson::SetNation(Nation* nation)
{
    Nation* old = m_nation.Get();
    if (nation == old)
        return true;
    // Each nation keeps a count of its persons, moved here from the old nation to the new.
    if (old)
        old->SetPersonCount(old->GetPersonCount() - 1);
    if (nation)
        nation->SetPersonCount(nation->GetPersonCount() + 1);
    m_nation = nation;
    // Each name is entered again under the new nation.
    const wxString names[] = {GetFirstName(), GetSecondName(), GetCommonName()};
    bool ok = SetFirstName(wxString()) && SetSecondName(wxString()) && SetCommonName(wxString());
    ok = SetFirstName(names[0]) && ok;
    ok = SetSecondName(names[1]) && ok;
    return SetCommonName(names[2]) && ok;
}

Relationship* ActualPerson::FindRelationship(uint8_t type, const DatabaseRecord* target) const
{
    const RelationshipArray* list = m_preferences ? m_preferences->GetRelationships() : nullptr;
    if (list)
        for (Relationship* relationship : *list)
            if (relationship && relationship->GetType() == type && (!target || relationship->GetTarget() == target))
                return relationship;
    return nullptr;
}

bool ActualPerson::AddSecondNation(Nation* nation)
{
    // A null nation or one already present returns true and adds nothing.
    if (!nation || FindRelationship(Relationship::kSecondNation, nation))
        return true;
    std::unique_ptr<Relationship> relationship(new Relationship());
    relationship->SetSecondNation(nation);
    if (!AddRelationship(relationship.get()))
        return false;
    // The relationship is released to the preferences part only after a successful add.
    relationship.release();
    return true;
}

void ActualPerson::RemoveSecondNation(Nation* nation)
{
    if (Relationship* relationship = nation ? FindRelationship(Relationship::kSecondNation, nation) : nullptr)
        RemoveRelationship(relationship);
}

void ActualPerson::GetSecondNations(std::vector<Nation*>& nations) const
{
    const RelationshipArray* list = m_preferences ? m_preferences->GetRelationships() : nullptr;
    // Appends to the vector without clearing it first.
    if (list)
        for (Relationship* relationship : *list)
            if (relationship && relationship->IsSecondNation())
                nations.push_back(relationship->GetNation());
}

bool ActualPerson::GetInternationalRetirement() const
{
    return FindRelationship(Relationship::kInternationalRetirement, nullptr) != nullptr;
}

bool ActualPerson::SetInternationalRetirement(bool retired)
{
    // At most one such relationship is looked for, with any target.
    Relationship* existing = FindRelationship(Relationship::kInternationalRetirement, nullptr);
    if (!retired)
    {
        if (existing)
            RemoveRelationship(existing);
        return true;
    }
    if (existing)
        return true;
    std::unique_ptr<Relationship> relationship(new Relationship());
    relationship->SetInternationalRetirement();
    if (!AddRelationship(relationship.get()))
        return false;
    relationship.release();
    return true;
}

void ActualPerson::SetDeclaredForNation(bool declared)
{
    // Only the player part keeps this; others ignore it.
    if (m_player)
        m_player->SetDeclaredForNation(declared);
}

namespace
{
// A new link record of the person listed in the person's list; null,
// nothing changed, when the list is full or the record cannot be made.
template <class R, class Array>
R* AddListedLink(std::unique_ptr<Array>& list, BaseDatabaseTable& table, Person* person)
{
    // The count is checked before the record is made, so a full list leaves the table untouched.
    if (OptionalCount(list) >= MaxCount(CountWidth::U8))
        return nullptr;
    R* record = nullptr;
    if (!CreateLink(record, table, person))
        return nullptr;
    AppendToOptional(list, record);
    return record;
}

template <class R, class Array>
void RemoveListedLink(std::unique_ptr<Array>& list, BaseDatabaseTable& table, R* record)
{
    // Only a record the list held is deleted from the table.
    if (record && list && list->Remove(record) >= 0)
        table.DeleteRecord(record);
}
}

Ban* ActualPerson::AddBan()
{
    return AddListedLink<Ban>(m_bans, *GetDatabase()->banTable, this);
}

void ActualPerson::RemoveBan(Ban* ban)
{
    RemoveListedLink(m_bans, *GetDatabase()->banTable, ban);
}

StartingInjury* ActualPerson::AddStartingInjury()
{
    return AddListedLink<StartingInjury>(m_startingInjuries, *GetDatabase()->startingInjuryTable, this);
}

void ActualPerson::RemoveStartingInjury(StartingInjury* injury)
{
    RemoveListedLink(m_startingInjuries, *GetDatabase()->startingInjuryTable, injury);
}

void ActualPerson::RemoveAllBans()
{
    DeleteAllLinks(m_bans, *GetDatabase()->banTable);
}

void ActualPerson::RemoveAllStartingInjuries()
{
    DeleteAllLinks(m_startingInjuries, *GetDatabase()->startingInjuryTable);
}

PersonLanguageLink* ActualPerson::AddLanguageLink()
{
    PersonLanguageTable& table = *GetDatabase()->personLanguageTable;
    // Language links are added through the link table rather than CreateLink, with the person
    // given to the constructor.
    if (OptionalCount(m_languages) >= MaxCount(CountWidth::U8))
        return nullptr;
    std::unique_ptr<PersonLanguageLink> link(new PersonLanguageLink(this));
    if (!table.Add(link.get()))
        return nullptr;
    AppendToOptional(m_languages, link.get());
    return link.release();
}

void ActualPerson::RemoveLanguageLink(PersonLanguageLink* link)
{
    // Only links the person lists are deleted.
    if (link && m_languages && m_languages->IndexOf(link) >= 0)
        GetDatabase()->personLanguageTable->DeleteLink(link);
}

namespace
{
// Swaps the entry with its neighbour (step -1 or 1); nothing at an end.
template <class History, class Entry>
void MoveEntry(History* history, Entry* entry, int step)
{
    const int index = history && entry ? history->IndexOf(entry) : -1;
    if (index < 0)
        return;
    const int other = index + step;
    auto& entries = history->Elements();
    // Example: index 0 with step -1 gives -1, so nothing moves.
    if (other < 0 || other >= int(entries.size()))
        return;
    std::swap(entries[size_t(index)], entries[size_t(other)]);
}
}

void ActualPerson::RemovePlayingHistoryEntry(PlayingHistoryEntry* entry)
{
    // The entry is removed from the history through Delete.
    if (m_playingHistory && entry)
        m_playingHistory->Delete(entry);
}

void ActualPerson::MovePlayingHistoryEntryUp(PlayingHistoryEntry* entry)
{
    MoveEntry(m_playingHistory.get(), entry, -1);
}

void ActualPerson::MovePlayingHistoryEntryDown(PlayingHistoryEntry* entry)
{
    MoveEntry(m_playingHistory.get(), entry, 1);
}

void ActualPerson::RemoveNonPlayingHistoryEntry(NonPlayingHistoryEntry* entry)
{
    if (m_nonPlayingHistory && entry)
        m_nonPlayingHistory->Delete(entry);
}

void ActualPerson::MoveNonPlayingHistoryEntryUp(NonPlayingHistoryEntry* entry)
{
    MoveEntry(m_nonPlayingHistory.get(), entry, -1);
}

void ActualPerson::MoveNonPlayingHistoryEntryDown(NonPlayingHistoryEntry* entry)
{
    MoveEntry(m_nonPlayingHistory.get(), entry, 1);
}
