/*
 * Implements team records, owned by either a club or a nation as chosen by m_containerKind. A team
 * holds competition, stadium and manager references plus optional lists of staff, players, debts,
 * stadium changes, histories and average points, each made on first use. Serialize fixes the
 * stored layout, with many constant fields between the real ones; ResolvePointers must run after
 * loading to turn stored ids into records. Staff and player changes update the team's lists and
 * then tell the owner through TeamLinks, and the two budgets live in one special ClubDebt entry.
 * TeamTable sweeps every team when a person, owner or stadium goes away.
 */
#include "database/records/teams/Team.h"

#include <utility>

#include "database/Database.h"
#include "database/Dates.h"
#include "database/FileHelpers.h"
#include "database/records/clubs/Club.h"
#include "database/records/competitions/Competition.h"
#include "database/records/links/AveragePoints.h"
#include "database/records/links/ClubDebt.h"
#include "database/records/links/ClubHistory.h"
#include "database/records/links/OwnerLinks.h"
#include "database/records/links/StadiumChange.h"
#include "database/records/nations/Nation.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/JobCodes.h"
#include "database/records/places/Stadium.h"
#include "database/search/KindFilters.h"

GS_DEFINE_POOL(PersonArray, kPersonArrayPoolBlocks)
GS_DEFINE_POOL(PlayerArray, kPlayerArrayPoolBlocks)
GS_DEFINE_POOL(Team, kTeamPoolBlocks)
GS_DEFINE_POOL(NationalTeam, kNationalTeamPoolBlocks)

namespace
{
using u8 = uint8_t;
using u16 = uint16_t;

// Obsolete block of files before version 1024.
bool ObsoleteTeamBlock(DataArchive& archive)
{
    // An empty date, then the fixed values -1, 0, 0, -1, 255, 255 in order; the chain stops at the
    // first false.
    return TransferEmptyDate(archive) && archive.Constant(int32_t(-1)) && archive.Constant(u8(0)) &&
           archive.Constant(u8(0)) && archive.Constant(int32_t(-1)) && archive.Constant(u8(255)) &&
           archive.Constant(u8(255));
}

// The capacity comes from the list's count width alone, not from its contents.
template <class T, CountWidth W, bool U>
constexpr size_t Capacity(const DatabaseRecordArray<T, W, U>&)
{
    return MaxCount(W);
}

// Whether one more element fits (a missing list is made on first use).
template <class A>
bool HasRoom(const std::unique_ptr<A>& list)
{
    // The short-circuit keeps *list from being used when the list does not exist yet.
    return !list || list->GetCount() < Capacity(*list);
}

// Appends a record to a list made on first use; false when already listed
// or full.
template <class A, class T>
bool AddUnique(std::unique_ptr<A>& list, T* record)
{
    // A null record returns before any list is made, so it never leaves an empty list behind.
    if (!record)
        return false;
    if (!list)
        list.reset(new A());
    // The list itself refuses duplicates and a full list.
    return list->AddUnique(record);
}

template <class A>
void AppendMembers(const std::unique_ptr<A>& list, std::vector<Person*>& persons)
{
    // A missing list adds nothing; otherwise each ref's target is appended in list order after
    // what persons already holds.
    if (!list)
        return;
    for (const RecordRef<Person>& ref : list->Refs())
        persons.push_back(ref.Get());
}

}

Team::Team() = default;

Team::~Team() = default;

Team* Team::Create(uint8_t subtype)
{
    // An unknown subtype gives null, which callers must check.
    switch (subtype)
    {
    case Team::kSubtype:
        return new Team();
    case NationalTeam::kSubtype:
        return new NationalTeam();
    default:
        return nullptr;
    }
}

bool Team::GetName(wxString& name)
{
    // An empty own name falls back to the owner's name; with no owner it returns false without
    // touching name.
    if (!m_name.empty())
    {
        name = m_name;
        return true;
    }
    DatabaseRecord* owner = GetOwner();
    return owner && owner->GetName(name);
}

void Team::ResolvePointers(Database& database)
{
    database.ResolveCompetition(m_division);
    database.ResolveCompetition(m_lastDivision);
    database.ResolveCompetition(m_thirdCompetition);
    database.ResolveStadium(m_stadium);
    database.ResolvePerson(m_manager);
    database.ResolveCompetition(m_continentalCup);
    database.ResolveCompetition(m_otherDivision);
    for (auto* list : {m_physios.get(), m_coaches.get()})
        if (list)
            for (RecordRef<Person>& ref : list->Refs())
                database.ResolvePerson(ref);
    if (m_players)
        for (RecordRef<Person>& ref : m_players->Refs())
            database.ResolvePerson(ref);
    // Only the reference matching m_containerKind is resolved, the same choice Serialize made for
    // the single stored owner id.
    if (m_containerKind == kTeamOwnerNation)
        database.ResolveNation(m_ownerNation);
    else
        database.ResolveClub(m_ownerClub);
}

bool Team::MatchesName(const wxString& text)
{
    // Either own name matches, else the owner's names are tried.
    if (ContainsLowerCaseText(m_name, text) || ContainsLowerCaseText(m_secondName, text))
        return true;
    DatabaseRecord* owner = GetOwner();
    return owner && owner->MatchesName(text);
}

bool Team::GetProperty(uint32_t tag, PropertyValue& value)
{
    switch (tag)
    {
    // Own tags first, then the base record, then the owner, so a tag the team does not answer may
    // come from its club or nation.
    case PropertyTag("divi"):
        value.SetRecord(AsStringClient(m_division.Get()));
        return true;
    case PropertyTag("repu"):
        value.SetInt(m_reputation);
        return true;
    default:
        break;
    }
    if (DatabaseRecord::GetProperty(tag, value))
        return true;
    DatabaseRecord* owner = GetOwner();
    return owner && owner->GetProperty(tag, value);
}

bool Team::Serialize(DataArchive& archive)
{
    // Real fields are interleaved with constant ones; moving any call changes the stored layout
    // for both reading and writing.
    if (!(archive(m_byte1) && archive(m_lastPosition) && archive(m_reputation) && archive.Constant(u16(0)) &&
          TransferReference(archive, m_division) && TransferReference(archive, m_lastDivision) &&
          TransferReference(archive, m_thirdCompetition) && TransferReference(archive, m_stadium) &&
          TransferReference(archive, m_manager)))
        return false;
    if (!(archive.Constant(int32_t(-1)) && archive.Constant(u8(0)) && archive(m_byte2) &&
          TransferReference(archive, m_continentalCup) && archive(m_continentalSeeding)))
        return false;
    if (!(archive.Constant(u16(10000)) && archive.Constant(u16(0)) && archive.Constant(u16(0)) &&
          archive.Constant(u16(0)) && archive.Constant(u8(0)) && TransferReference(archive, m_otherDivision)))
        return false;
    if (!(archive.ConstantDouble(1.0) && archive.Constant(u8(0)) && archive.Constant(u8(0)) && archive.Constant(u8(0))))
        return false;
    // The three optional lists go in the order physios, players, coaches.
    if (!(TransferOptionalList(archive, m_physios) && TransferOptionalList(archive, m_players) &&
          TransferOptionalList(archive, m_coaches)))
        return false;
    if (!(archive.Constant(u8(0)) && archive.Constant(u16(0))))
        return false;
    // Only files before kTeamWithoutObsoleteBlocksVersion carry the two obsolete blocks.
    if (!archive.Since(kTeamWithoutObsoleteBlocksVersion) &&
        !(ObsoleteTeamBlock(archive) && ObsoleteTeamBlock(archive)))
        return false;
    if (!(archive.Constant(int32_t(0)) && TransferEmptyDate(archive)))
        return false;
    if (!(archive(m_byte3) && archive(m_containerKind) && archive.Constant(u8(0))))
        return false;
    // One owner id, a nation's or a club's by the kind just transferred.
    if (archive.IsReading())
    {
        // Clearing both owners on reading stops a stale reference of the other kind surviving next
        // to the one read.
        m_ownerClub.Clear();
        m_ownerNation.Clear();
    }
    // A nation kind goes into m_ownerNation; any other value, kTeamOwnerNone included, uses
    // m_ownerClub.
    if (!(m_containerKind == kTeamOwnerNation ? TransferReference(archive, m_ownerNation)
                                              : TransferReference(archive, m_ownerClub)))
        return false;
    // Names and the last bytes, then the base record fields last.
    return archive(m_secondName) && archive(m_byte4) && archive(m_name) && archive(m_byte5) &&
           DatabaseRecord::Serialize(archive);
}

void Team::BindToContainer(Club* club)
{
    if (!club)
        return;
    // The team takes the club's unique id and drops its database id; the nation reference is
    // cleared so only one owner remains.
    m_containerKind = kTeamOwnerClub;
    m_ownerClub = club;
    m_ownerNation.Clear();
    const DatabaseRecord* record = AsRecord(club);
    SetDatabaseId(-1);
    SetUniqueId(record ? record->GetUniqueId() : -1);
}

void Team::BindToContainer(Nation* nation)
{
    if (!nation)
        return;
    m_containerKind = kTeamOwnerNation;
    m_ownerNation = nation;
    m_ownerClub.Clear();
    const DatabaseRecord* record = AsRecord(nation);
    SetDatabaseId(-1);
    SetUniqueId(record ? record->GetUniqueId() : -1);
}

Club* Team::GetClub() const
{
    // Null unless the kind is club, even if m_ownerClub still holds a record.
    return m_containerKind == kTeamOwnerClub ? m_ownerClub.Get() : nullptr;
}

Nation* Team::GetNation() const
{
    return m_containerKind == kTeamOwnerNation ? m_ownerNation.Get() : nullptr;
}

DatabaseRecord* Team::GetOwner() const
{
    // Any kind other than nation reads the club reference, so after ClearOwner this gives the
    // emptied club reference.
    const DatabaseRecord* owner =
        m_containerKind == kTeamOwnerNation ? AsRecord(m_ownerNation.Get()) : AsRecord(m_ownerClub.Get());
    // The owner is a record of its own table, not part of this team.
    return const_cast<DatabaseRecord*>(owner);
}

bool Team::IsOwnedBy(const Club* club) const
{
    // Mirrors GetOwner: any kind but nation is compared against the club reference.
    return club && m_containerKind != kTeamOwnerNation && m_ownerClub.Get() == club;
}

bool Team::IsOwnedBy(const Nation* nation) const
{
    return nation && m_containerKind == kTeamOwnerNation && m_ownerNation.Get() == nation;
}

void Team::ClearOwner()
{
    // Sets the kind to none and empties both references, so no owner is left.
    m_containerKind = kTeamOwnerNone;
    m_ownerClub.Clear();
    m_ownerNation.Clear();
}

void Team::GetCoaches(std::vector<Person*>& persons) const
{
    // Appends to persons without clearing it first.
    AppendMembers(m_coaches, persons);
}

void Team::GetPhysios(std::vector<Person*>& persons) const
{
    AppendMembers(m_physios, persons);
}

void Team::GetPlayers(std::vector<Person*>& persons) const
{
    AppendMembers(m_players, persons);
}

void Team::TakeManager(Person* person)
{
    // A manager who is named again keeps his place.
    if (m_manager.Get() == person)
        return;
    // The previous manager is released through TeamLinks before the new one is stored.
    if (Person* previous = m_manager.Get())
        TeamLinks::ReleaseManager(previous, *this);
    m_manager = person;
}

void Team::RemovePerson(Person* person)
{
    if (!person)
        return;
    // DropPerson touches only this team; the owner is told afterwards.
    DropPerson(person);
    if (DatabaseRecord* owner = GetOwner())
        TeamLinks::OwnerRemovePerson(owner, person);
}

void Team::DropPerson(Person* person)
{
    if (!person)
        return;
    // Clears the manager post and every entry of the person in all three lists.
    if (m_manager.Get() == person)
        m_manager.Clear();
    if (m_physios)
        m_physios->RemoveAll(person);
    if (m_players)
        m_players->RemoveAll(person);
    if (m_coaches)
        m_coaches->RemoveAll(person);
}

bool Team::ListPerson(Person* person, uint8_t job)
{
    // CanTakeJob checks room in each list the job uses and, for a club team, the club's own rule.
    if (!person || !CanTakeJob(person, job))
        return false;
    // Any other job ends a post the person held as manager, so he never stays manager under a
    // non-manager job.
    if (IsManagerJob(job))
        TakeManager(person);
    else if (m_manager.Get() == person)
        m_manager.Clear();
    // Each has room: checked above.
    ListOnce(m_physios, person, IsPhysioJob(job));
    ListOnce(m_players, person, IsPlayerOnlyJob(job) || IsPlayerAndStaffJob(job));
    ListOnce(m_coaches, person, IsCoachingJob(job));
    // The owner is told last, after the team's lists are settled.
    if (DatabaseRecord* owner = GetOwner())
        TeamLinks::OwnerListPerson(owner, person, job, *this);
    return true;
}

namespace
{
// Room for one more entry; for a member taking another job, his own
// entries go first.
template <class A>
bool HasRoomFor(const std::unique_ptr<A>& list, const Person* member)
{
    // A null list has room, and the short-circuit keeps Contains from being called on it.
    return HasRoom(list) || (member && list->Contains(member));
}
}

bool Team::ListsHaveRoom(uint8_t job, const Person* member) const
{
    // Each list is checked only when the job uses it; a combined player-and-staff job also checks
    // the players list.
    return !(IsPhysioJob(job) && !HasRoomFor(m_physios, member)) &&
           !((IsPlayerOnlyJob(job) || IsPlayerAndStaffJob(job)) && !HasRoomFor(m_players, member)) &&
           !(IsCoachingJob(job) && !HasRoomFor(m_coaches, member));
}

bool Team::CanTakeJob(const Person* member, uint8_t job) const
{
    const Club* club = GetClub();
    // National teams have no club, so only the list room counts for them.
    return ListsHaveRoom(job, member) && (!club || club->CanAddPerson(member, job));
}

bool Team::TakeOn(ActualPerson* person, const StaffRole& role)
{
    // role.role is a member predicate called with true; a coach or physio must pass IsNonPlayer, a
    // player IsPlayer.
    if (!person || !(person->*role.role)(true))
        return false;
    // The person's current job for this kind of team is kept when the role accepts it and it fits
    // the team; otherwise the role's default job is used, such as kJobCoach for a coach.
    const uint8_t own = IsNationalTeam() ? person->GetNationJob() : person->GetClubJob();
    return person->JoinTeam(*this, role.keeps(own) && person->JobFitsTeam(*this, own) ? own : role.job);
}

namespace
{
// A player's job, or a combined one that holds no post of the team.
bool IsPlayerListJob(uint8_t job)
{
    // A combined job that is also a manager job is left out of the player list.
    return IsPlayerOnlyJob(job) || (IsPlayerAndStaffJob(job) && !IsManagerJob(job));
}

// Each role pairs a person test, a test for keeping the current job, and the job to give
// otherwise.
const Team::StaffRole kTeamCoach{&ActualPerson::IsNonPlayer, IsCoachingJob, kJobCoach};
const Team::StaffRole kTeamPhysio{&ActualPerson::IsNonPlayer, IsPhysioJob, kJobPhysio};
const Team::StaffRole kTeamPlayer{&ActualPerson::IsPlayer, IsPlayerListJob, kJobPlayer};

// A listed person leaves the team when it is his, which takes him out of
// every list; else only this list drops him.
template <class List>
void ReleaseFromTeamList(std::unique_ptr<List>& list, Person* person, Team& team)
{
    // A person not in this list is left alone.
    if (!person || !list || !list->Contains(person))
        return;
    ActualPerson* actual = person->GetActualPerson();
    // With no actual person, or when LeaveTeam returns false, only this list drops him.
    if (!actual || !actual->LeaveTeam(team))
        list->RemoveAll(person);
}
}

bool Team::AddCoach(ActualPerson* person)
{
    return TakeOn(person, kTeamCoach);
}

bool Team::AddPhysio(ActualPerson* person)
{
    return TakeOn(person, kTeamPhysio);
}

bool Team::AddPlayer(ActualPerson* person)
{
    return TakeOn(person, kTeamPlayer);
}

void Team::RemoveCoach(Person* person)
{
    ReleaseFromTeamList(m_coaches, person, *this);
}

void Team::RemovePhysio(Person* person)
{
    ReleaseFromTeamList(m_physios, person, *this);
}

void Team::RemovePlayer(Person* person)
{
    ReleaseFromTeamList(m_players, person, *this);
}

void Team::RemoveManager()
{
    Person* held = m_manager.Get();
    ActualPerson* manager = held ? held->GetActualPerson() : nullptr;
    // Same fallback as the lists: the post is cleared directly when the manager cannot leave the
    // team.
    if (!manager || !manager->LeaveTeam(*this))
        m_manager.Clear();
}

size_t Team::GetDebtCount() const
{
    return OptionalCount(m_debts);
}

ClubDebt* Team::GetDebtAt(size_t index) const
{
    return OptionalElementAt(m_debts, index);
}

ClubDebt* Team::AddDebt(Database& database)
{
    // Room is checked first so no record is made that could not be listed.
    if (!HasRoom(m_debts))
        return nullptr;
    std::unique_ptr<ClubDebt> debt(new ClubDebt());
    // Until release, the unique_ptr frees the new debt on any failed step.
    if (!debt->InitNew())
        return nullptr;
    debt->team = this;
    if (!database.clubDebtTable->AddRecord(debt.get()))
        return nullptr;
    ClubDebt* added = debt.release();
    // The list is made on first use.
    AddUnique(m_debts, added);
    return added;
}

bool Team::RemoveDebt(Database& database, ClubDebt* debt)
{
    // A debt not in this team's list returns false and is not freed.
    if (!debt || !m_debts || m_debts->RemoveAll(debt) == 0)
        return false;
    // Only a record the table owns is freed.
    if (database.clubDebtTable->DetachRecord(debt))
        delete debt;
    return true;
}

ClubDebt* Team::GetBudgetEntry() const
{
    if (!m_debts)
        return nullptr;
    // The first budget entry found wins.
    for (const RecordRef<ClubDebt>& ref : m_debts->Refs())
        if (ClubDebt* debt = ref.Get(); debt && debt->source == ClubDebt::kBudgetEntry)
            return debt;
    return nullptr;
}

int32_t Team::GetTransferBudget() const
{
    const ClubDebt* entry = GetBudgetEntry();
    // -1 when the team has no budget entry.
    return entry ? static_cast<int32_t>(entry->transferBudget) : -1;
}

int32_t Team::GetWageBudget() const
{
    const ClubDebt* entry = GetBudgetEntry();
    return entry ? static_cast<int32_t>(entry->wageBudget) : -1;
}

bool Team::SetTransferBudget(Database& database, int32_t budget)
{
    return SetBudget(database, budget, true);
}

bool Team::SetWageBudget(Database& database, int32_t budget)
{
    return SetBudget(database, budget, false);
}

bool Team::SetBudget(Database& database, int32_t budget, bool transfer)
{
    // An unchanged value returns true without making an entry: with no entry, setting -1 changes
    // nothing.
    if ((transfer ? GetTransferBudget() : GetWageBudget()) == budget)
        return true;
    ClubDebt* entry = GetBudgetEntry();
    if (!entry)
    {
        entry = AddDebt(database);
        if (!entry)
            return false;
        entry->source = ClubDebt::kBudgetEntry;
    }
    (transfer ? entry->transferBudget : entry->wageBudget) = static_cast<uint32_t>(budget);
    // When both budgets are kNone the entry is removed, so an emptied budget leaves no record.
    if (entry->transferBudget == ClubDebt::kNone && entry->wageBudget == ClubDebt::kNone)
        RemoveDebt(database, entry);
    return true;
}

bool Team::AddStadiumChange(StadiumChange* change)
{
    return AddUnique(m_stadiumChanges, change);
}

bool Team::AddDebtReference(ClubDebt* debt)
{
    return AddUnique(m_debts, debt);
}

bool Team::AddClubHistory(ClubHistory* history)
{
    return AddUnique(m_clubHistories, history);
}

bool Team::AddAveragePoints(AveragePoints* points)
{
    return AddUnique(m_averagePoints, points);
}

void Team::RemoveReference(DatabaseRecord* record)
{
    // Each list drops the record only if it has that type; records of other types are ignored.
    if (auto* change = dynamic_cast<StadiumChange*>(record); change && m_stadiumChanges)
        m_stadiumChanges->RemoveAll(change);
    if (auto* debt = dynamic_cast<ClubDebt*>(record); debt && m_debts)
        m_debts->RemoveAll(debt);
    if (auto* history = dynamic_cast<ClubHistory*>(record); history && m_clubHistories)
        m_clubHistories->RemoveAll(history);
    if (auto* points = dynamic_cast<AveragePoints*>(record); points && m_averagePoints)
        m_averagePoints->RemoveAll(points);
}

size_t Team::GetStadiumChangeCount() const
{
    return OptionalCount(m_stadiumChanges);
}

StadiumChange* Team::GetStadiumChangeAt(size_t index) const
{
    return OptionalElementAt(m_stadiumChanges, index);
}

size_t Team::GetClubHistoryCount() const
{
    return OptionalCount(m_clubHistories);
}

ClubHistory* Team::GetClubHistoryAt(size_t index) const
{
    return OptionalElementAt(m_clubHistories, index);
}

size_t Team::GetAveragePointsCount() const
{
    return OptionalCount(m_averagePoints);
}

AveragePoints* Team::GetAveragePointsAt(size_t index) const
{
    return OptionalElementAt(m_averagePoints, index);
}

Competition* Team::GetHistoryDivision(uint16_t year) const
{
    if (!m_clubHistories)
        return nullptr;
    // The first history of that season year gives the division; null without one.
    for (const RecordRef<ClubHistory>& ref : m_clubHistories->Refs())
        if (ClubHistory* history = ref.Get(); history && history->seasonYear == year)
            return history->competition.Get();
    return nullptr;
}

bool NationalTeam::Serialize(DataArchive& archive)
{
    // A national team stores two empty dates and fixed bytes before all the Team fields.
    return TransferEmptyDate(archive) && TransferEmptyDate(archive) && archive.Constant(u8(26)) &&
           archive.Constant(u8(0)) && archive.Constant(u8(0)) && archive.Constant(u8(0)) && archive.Constant(u8(0)) &&
           archive.Constant(u8(0)) && Team::Serialize(archive);
}

void TeamTable::ForgetPerson(Person* person)
{
    if (!person)
        return;
    // RemovePerson also tells each team's owner.
    for (DatabaseRecord* record : Records())
        if (record)
            static_cast<Team*>(record)->RemovePerson(person);
}

void TeamTable::ForgetContainer(const Club* club)
{
    for (DatabaseRecord* record : Records())
        if (auto* team = static_cast<Team*>(record); team && team->IsOwnedBy(club))
            team->ClearOwner();
}

void TeamTable::ForgetContainer(const Nation* nation)
{
    for (DatabaseRecord* record : Records())
        if (auto* team = static_cast<Team*>(record); team && team->IsOwnedBy(nation))
            team->ClearOwner();
}

void TeamTable::ForgetStadium(const Stadium* stadium)
{
    // A null stadium changes nothing.
    for (DatabaseRecord* record : Records())
        if (auto* team = static_cast<Team*>(record); team && stadium && team->GetStadium() == stadium)
            team->SetStadium(nullptr);
}

namespace OwnerLinks
{
void AttachClubDebt(Team* team, ClubDebt* debt)
{
    // A null team is ignored.
    if (team)
        team->AddDebtReference(debt);
}

void AttachClubHistory(Team* team, ClubHistory* history)
{
    if (team)
        team->AddClubHistory(history);
}

void AttachAveragePoints(Team* team, AveragePoints* points)
{
    if (team)
        team->AddAveragePoints(points);
}

void AttachStadiumChange(Team* team, StadiumChange* change)
{
    if (team)
        team->AddStadiumChange(change);
}

void DetachFromTeam(Team* team, DatabaseRecord* link)
{
    if (team && link)
        team->RemoveReference(link);
}
}

Filter TeamTable::CreateFilter() const
{
    // Team tables use the club filter.
    return ClubFilter();
}
