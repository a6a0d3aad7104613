/*
 * A club record: a team container that also holds its nation, attendance, staff lists, a finance
 * part, an optional transfer-info list, regional divisions and a coefficient. Many values belong
 * to the first team. Their getters answer 0, null or -1 when there is no first team, and their
 * setters then do nothing or fail. Staff are set by having the person join the first team under a
 * StaffRole. Staff are removed by having the person leave his club team where it is one of the
 * club's, and otherwise only by dropping the list entry. Serialize describes the stored layout in
 * both directions, with fields gated by version.
 */
#include "database/records/clubs/Club.h"

#include <initializer_list>

#include "database/Database.h"
#include "database/records/clubs/ClubFinance.h"
#include "database/records/clubs/ClubLink.h"
#include "database/records/clubs/ClubRecord.h"
#include "database/records/clubs/ClubRegionalDivision.h"
#include "database/records/competitions/Competition.h"
#include "database/records/links/MonthlyInstallments.h"
#include "database/records/links/OwnerLinks.h"
#include "database/records/nations/Nation.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/JobCodes.h"
#include "database/records/teams/Team.h"
#include "database/records/teams/TransferInfo.h"
#include "database/records/teams/UEFATeamCoefficient.h"
#include "database/search/KindFilters.h"

GS_DEFINE_POOL(Club, kClubPoolBlocks)

namespace
{
// How many empty dates Serialize places after the hardcore fans byte.
constexpr int kCheckDates = 4;

// The person as an actual person; null for none and for a retired person.
ActualPerson* Actual(Person* person)
{
    return person ? person->GetActualPerson() : nullptr;
}

// A person of one of the club's teams leaves it; false (nothing changed)
// when his club team is not the club's.
bool LeaveClub(Person* person, const Club& club)
{
    ActualPerson* actual = Actual(person);
    Team* team = actual ? actual->GetClubTeam() : nullptr;
    // Because of the short-circuit, LeaveTeam runs only for a team the club owns, and its answer
    // becomes the result.
    return team && team->IsOwnedBy(&club) && actual->LeaveTeam(*team);
}

// Room for one more in a list made on first use, or the person in it.
bool TakesPerson(const std::unique_ptr<PersonArray>& list, const Person* person)
{
    // A missing list has room. A full list, at the largest count a U8 width holds, still takes a
    // person who is already on it.
    return !list || list->GetCount() < MaxCount(CountWidth::U8) || (person && list->Contains(person));
}
}

// The finance part exists from construction; every finance accessor and Serialize dereference it
// without a check.
Club::Club() : TeamContainer(kContainerClub), m_finance(new ClubFinance()) {}

Club::~Club() = default;

bool Club::GetName(wxString& name)
{
    // Without an entry for the current language, there is no name and the answer is false.
    const ClubLang* entry = GetCurrentLanguage();
    if (!entry)
        return false;
    name = entry->GetShortName();
    return true;
}

// Builds a new club with one team, in this order: bind the team to the club, add it to the club,
// then add it to the team table. If the table refuses it, ForgetTeam undoes the club's part. On
// any failure the unique_ptr deletes the team. It is released only once both the club and the
// table have it.
bool Club::InitNewIn(Database& database)
{
    if (!TeamContainer::InitNew())
        return false;
    std::unique_ptr<Team> team(new Team());
    team->BindToContainer(this);
    if (!AddTeam(team.get()))
        return false;
    if (!database.teamTable->AddRecord(team.get()))
    {
        ForgetTeam(team.get());
        return false;
    }
    team.release();
    return true;
}

void Club::ResolvePointers(Database& database)
{
    TeamContainer::ResolvePointers(database);
    database.ResolveNation(m_nation);
    database.ResolvePerson(m_chairman);
    database.ResolvePerson(m_secondPerson);
    // Board and scout lists are optional, so a null list is skipped.
    for (PersonArray* list : {m_boardMembers.get(), m_scouts.get()})
        if (list)
            for (RecordRef<Person>& ref : list->Refs())
                database.ResolvePerson(ref);
    // Transfer infos and regional divisions resolve their own references only when present.
    if (m_transferInfos)
        m_transferInfos->ResolvePointers(database);
    if (m_regionalDivisions)
        ResolveElements(*m_regionalDivisions, database, nullptr);
}

bool Club::MatchesName(const wxString& text)
{
    return CurrentTextsMatch(text, &ClubLang::name, &ClubLang::shortName, &ClubLang::sixLetterName, &ClubLang::nickname,
                             &ClubLang::nickname2);
}

bool Club::GetSections(DBSectionArray& sections)
{
    return AddSections(sections,
                       {kSectionClubDetails, kSectionClubStadium, kSectionClubFinances, kSectionClubCompetitions,
                        kSectionKits, kSectionClubStaff, kSectionClubRelationships, kSectionClubAffiliations});
}

// Unknown tags fall through to TeamContainer. Finance values come from m_finance, and budgets and
// reputation come from the first team.
bool Club::GetProperty(uint32_t tag, PropertyValue& value)
{
    switch (tag)
    {
    case PropertyTag("nati"):
        value.SetRecord(AsStringClient(m_nation.Get()));
        return true;
    case PropertyTag("divi"):
        value.SetRecord(AsStringClient(GetDivision()));
        return true;
    case PropertyTag("repu"):
        value.SetInt(GetReputation());
        return true;
    case PropertyTag("trnb"):
        value.SetInt(GetTransferBudget());
        return true;
    case PropertyTag("wgbg"):
        value.SetInt(GetWageBudget());
        return true;
    case PropertyTag("bkbl"):
        value.SetInt(m_finance->GetBalance());
        return true;
    case PropertyTag("ftri"):
        value.SetInt(m_finance->GetFutureIncome());
        return true;
    case PropertyTag("strn"):
        value.SetInt(m_finance->GetStadiumRental());
        return true;
    case PropertyTag("attn"):
        value.SetUnsigned(m_attendance);
        return true;
    case PropertyTag("miat"):
        value.SetUnsigned(m_minimumAttendance);
        return true;
    case PropertyTag("maat"):
        value.SetUnsigned(m_maximumAttendance);
        return true;
    case PropertyTag("yefn"):
        value.SetInt(m_yearFounded);
        return true;
    case PropertyTag("mora"):
        // These bytes are shown signed, so a stored 255 reads as -1.
        value.SetInt(static_cast<int8_t>(m_morale));
        return true;
    case PropertyTag("trai"):
        value.SetInt(static_cast<int8_t>(m_training));
        return true;
    case PropertyTag("yost"):
        value.SetInt(static_cast<int8_t>(m_youthSetup));
        return true;
    case PropertyTag("hcfp"):
        value.SetInt(static_cast<int8_t>(m_hardcoreFansPercentage));
        return true;
    default:
        return TeamContainer::GetProperty(tag, value);
    }
}

bool Club::Serialize(DataArchive& archive)
{
    // The order of the archive calls is the stored layout, and the same sequence both reads and
    // writes. Constant and ZeroBytes place fixed values that the club keeps no field for. A false
    // answer from any call ends the whole transfer.
    if (!(TransferReference(archive, m_nation) && archive(m_keptByte1) && archive(m_keptText1) &&
          archive(m_keptByte2) && archive(m_keptText2) && archive(m_youthAcademy) && archive(m_youthSetup) &&
          archive(m_yearFounded) && archive.Constant(int32_t(-1))))
        return false;
    // A client archive carries only this first block, then the container part.
    if (archive.IsClient())
        return TeamContainer::Serialize(archive);

    if (!(archive(m_professionalStatus) && archive(m_attendance) && archive(m_minimumAttendance) &&
          archive(m_maximumAttendance) && archive(m_training)))
        return false;
    // Flags: one byte before 1048.
    if (archive.Since(kClubFlagsWordVersion))
    {
        if (!archive(m_flags))
            return false;
    }
    else
    {
        // Before kClubFlagsWordVersion, only the low byte is stored. Flags 0x0103 are written as
        // 0x03, and a byte read back widens into m_flags.
        uint8_t narrow = static_cast<uint8_t>(m_flags);
        if (!archive(narrow))
            return false;
        m_flags = narrow;
    }
    if (!(TransferReference(archive, m_chairman) && archive.Constant(uint8_t(100)) &&
          TransferReference(archive, m_secondPerson) && archive(m_morale) &&
          TransferOptionalList(archive, m_boardMembers) && TransferOptionalList(archive, m_scouts) &&
          archive.Constant(uint8_t(0)) && archive(*m_finance) && archive.Constant(int32_t(0)) &&
          archive.Constant(uint16_t(0)) && TransferOptionalList(archive, m_transferInfos) && archive.ZeroBytes(18) &&
          (!archive.Since(kClubSecondZeroBlockVersion) || archive.ZeroBytes(18)) && archive.Constant(uint16_t(0)) &&
          archive.Constant(uint8_t(0)) && TransferOptionalList(archive, m_regionalDivisions) &&
          TransferOptionalPart(archive, m_coefficient) &&
          (!archive.Since(kClubCoefficientCheckVersion) || archive.Constant(uint8_t(0))) &&
          archive(m_hardcoreFansPercentage) && archive(m_keptByte3)))
        return false;
    // Four empty dates (kCheckDates) follow the kept byte.
    for (int i = 0; i < kCheckDates; ++i)
        if (!TransferEmptyDate(archive))
            return false;
    // A uint16 zero is always present. The 255 byte is present from kClubCheck255Version on, and
    // the last empty date with its zero byte from kClubLastDateVersion on. The container part
    // always comes last.
    if (!archive.Constant(uint16_t(0)) || (archive.Since(kClubCheck255Version) && !archive.Constant(uint8_t(255))))
        return false;
    if (archive.Since(kClubLastDateVersion) && !(TransferEmptyDate(archive) && archive.Constant(uint8_t(0))))
        return false;
    return TeamContainer::Serialize(archive);
}

void Club::TakeChairman(Person* person)
{
    Person* previous = m_chairman.Get();
    // A different previous chairman leaves his club team when it is the club's. The chair passes
    // to person even when that leave fails.
    if (previous && previous != person)
        LeaveClub(previous, *this);
    m_chairman = person;
}

void Club::ListPerson(Person* person, uint8_t job, Team& team)
{
    if (!person)
        return;
    // The person is dropped from every other team of the club, so he stays listed on the given
    // team only.
    for (uint8_t n = 0; n < GetTeamCount(); ++n)
        if (Team* other = GetTeam(n); other && other != &team)
            other->DropPerson(person);
    if (IsChairmanJob(job))
        TakeChairman(person);
    else if (m_chairman.Get() == person)
        m_chairman.Clear();
    // Room was asked first (CanAddPerson).
    ListOnce(m_boardMembers, person, IsDirectorJob(job));
    ListOnce(m_scouts, person, job == kJobScout);
}

void Club::RemovePerson(Person* person, bool fromTeams)
{
    if (!person)
        return;
    // Only resolved references are compared; an unresolved one is left as it is.
    if (m_chairman.IsResolved() && m_chairman.Get() == person)
        m_chairman.Clear();
    if (m_secondPerson.IsResolved() && m_secondPerson.Get() == person)
        m_secondPerson.Clear();
    for (std::unique_ptr<PersonArray>* list : {&m_boardMembers, &m_scouts})
        if (*list)
        {
            (*list)->Remove(person);
            // An emptied list is freed, so that a null list and an empty one count the same
            // (OptionalCount).
            if ((*list)->IsEmpty())
                list->reset();
        }
    if (m_transferInfos)
        m_transferInfos->RemovePersonEntries(person);
    TeamContainer::RemovePerson(person, fromTeams);
}

bool Club::CanAddPerson(const Person* person, uint8_t job) const
{
    // Director jobs need room on the board list and the scout job needs room on the scout list;
    // any other job always fits.
    if (IsDirectorJob(job))
        return TakesPerson(m_boardMembers, person);
    return job != kJobScout || TakesPerson(m_scouts, person);
}

void Club::ForgetPerson(Person* person)
{
    // Transfer infos drop their references first, and then the container does the same for its
    // teams.
    if (m_transferInfos)
        m_transferInfos->ForgetPerson(person);
    TeamContainer::ForgetPerson(person);
}

void Club::ForgetClub(Club* club)
{
    if (m_transferInfos)
        m_transferInfos->ForgetClub(club);
    TeamContainer::ForgetClub(club);
}

// Finance.
int32_t Club::GetBalance() const
{
    // Finance accessors forward to m_finance, which always exists.
    return m_finance->GetBalance();
}
void Club::SetBalance(int32_t balance)
{
    m_finance->SetBalance(balance);
}
bool Club::GetSugarDaddy() const
{
    return m_finance->GetSugarDaddy();
}
void Club::SetSugarDaddy(bool sugarDaddy)
{
    m_finance->SetSugarDaddy(sugarDaddy);
}
int32_t Club::GetFutureIncome() const
{
    return m_finance->GetFutureIncome();
}
void Club::SetFutureIncome(int32_t income)
{
    m_finance->SetFutureIncome(income);
}
const ShortDate& Club::GetFutureIncomeEndDate() const
{
    return m_finance->GetFutureIncomeEndDate();
}
void Club::SetFutureIncomeEndDate(const ShortDate& date)
{
    m_finance->SetFutureIncomeEndDate(date);
}
int32_t Club::GetStadiumRental() const
{
    return m_finance->GetStadiumRental();
}
void Club::SetStadiumRental(int32_t rental)
{
    m_finance->SetStadiumRental(rental);
}

// The first team's values, with a fallback without a team.
#define GS_FIRST_TEAM_VALUE(Type, name, fallback) \
    Type Club::Get##name() const \
    { \
        const Team* team = GetFirstTeam(); \
        return team ? team->Get##name() : fallback; \
    } \
    void Club::Set##name(Type value) \
    { \
        if (Team* team = GetFirstTeam()) \
            team->Set##name(value); \
    }
// The expansions read from and write to the first team. Without one, getters answer the fallback
// and setters do nothing.
GS_FIRST_TEAM_VALUE(uint16_t, Reputation, 0)
GS_FIRST_TEAM_VALUE(Competition*, Division, nullptr)
GS_FIRST_TEAM_VALUE(Competition*, LastDivision, nullptr)
GS_FIRST_TEAM_VALUE(Competition*, OtherDivision, nullptr)
GS_FIRST_TEAM_VALUE(Competition*, ContinentalCup, nullptr)
GS_FIRST_TEAM_VALUE(uint8_t, LastPosition, 0)
GS_FIRST_TEAM_VALUE(uint8_t, ContinentalSeeding, 0)
#undef GS_FIRST_TEAM_VALUE

int32_t Club::GetTransferBudget() const
{
    // Answers -1 when there is no first team.
    const Team* team = GetFirstTeam();
    return team ? team->GetTransferBudget() : -1;
}

bool Club::SetTransferBudget(Database& database, int32_t budget)
{
    Team* team = GetFirstTeam();
    // Fails when there is no first team; otherwise the team decides.
    return team && team->SetTransferBudget(database, budget);
}

int32_t Club::GetWageBudget() const
{
    const Team* team = GetFirstTeam();
    return team ? team->GetWageBudget() : -1;
}

bool Club::SetWageBudget(Database& database, int32_t budget)
{
    Team* team = GetFirstTeam();
    return team && team->SetWageBudget(database, budget);
}

Person* Club::GetManager() const
{
    const Team* team = GetFirstTeam();
    return team ? team->GetManager() : nullptr;
}

uint8_t Club::GetDebtCount() const
{
    const Team* team = GetFirstTeam();
    // Clamped to fit the uint8_t result: 300 debts report 255.
    return team ? static_cast<uint8_t>(std::min<size_t>(team->GetDebtCount(), 255)) : 0;
}

ClubDebt* Club::GetDebt(uint8_t index) const
{
    const Team* team = GetFirstTeam();
    return team ? team->GetDebtAt(index) : nullptr;
}

ClubDebt* Club::AddDebt(Database& database)
{
    Team* team = GetFirstTeam();
    return team ? team->AddDebt(database) : nullptr;
}

bool Club::RemoveDebt(Database& database, ClubDebt* debt)
{
    Team* team = GetFirstTeam();
    return team && team->RemoveDebt(database, debt);
}

// Members of every team.
#define GS_TEAM_MEMBERS(plural, single) \
    void Club::Get##plural(std::vector<Person*>& persons) const \
    { \
        for (uint8_t i = 0; i < GetTeamCount(); ++i) \
            if (const Team* team = GetTeam(i)) \
                team->Get##plural(persons); \
    } \
    void Club::Remove##single(Person* person) \
    { \
        for (uint8_t i = 0; person && i < GetTeamCount(); ++i) \
            if (Team* team = GetTeam(i)) \
                team->Remove##single(person); \
    } \
    bool Club::Add##single(Person* person) \
    { \
        Team* team = GetFirstTeam(); \
        return team && team->Add##single(Actual(person)); \
    }
// Get collects from every team in turn and Remove clears every team. Add goes to the first team
// only and passes it the actual person, which is null for a retired one.
GS_TEAM_MEMBERS(Coaches, Coach)
GS_TEAM_MEMBERS(Physios, Physio)
GS_TEAM_MEMBERS(Players, Player)
#undef GS_TEAM_MEMBERS

// Staff of the club.
namespace
{
void AppendPersons(const PersonArray* list, std::vector<Person*>& persons)
{
    if (list)
        for (const RecordRef<Person>& ref : list->Refs())
            persons.push_back(ref.Get());
}

// A listed person leaves his club team when it is one of the club's, which
// takes him off the list; else only the list drops him.
bool ReleaseListed(std::unique_ptr<PersonArray>& list, Person* person, const Club& club)
{
    // False when there is no list, no person, or the person is not listed; otherwise true, by
    // whichever path he leaves.
    if (!list || !person || !list->Contains(person))
        return false;
    if (!LeaveClub(person, club))
    {
        // Every entry of the person goes, and an emptied list is freed.
        list->RemoveAll(person);
        if (list->IsEmpty())
            list.reset();
    }
    return true;
}

// What the club's staff setters ask of a person: a staff member (a
// non-player of either kind) in the job; a board member keeps a director's
// job. The chairman and the manager take their post as they join, in one
// step, so that no job on the way clears what the post keeps (his
// confidence).
const Team::StaffRole kClubChairman{&ActualPerson::IsNonPlayer, [](uint8_t) { return false; }, kJobChairman};
const Team::StaffRole kClubManager{&ActualPerson::IsNonPlayer, [](uint8_t) { return false; }, kJobManager};
// A board member must be a non-player, and keeps any director job he already has; otherwise he is
// given kJobDirector.
const Team::StaffRole kClubBoardMember{&ActualPerson::IsNonPlayer, IsDirectorJob, kJobDirector};
const Team::StaffRole kClubScout{&ActualPerson::IsNonPlayer, [](uint8_t job) { return job == kJobScout; }, kJobScout};

// Joins the team with the role's job: both or nothing.
bool JoinAsStaff(Person* person, Team* team, const Team::StaffRole& role)
{
    ActualPerson* actual = Actual(person);
    return team && actual && team->TakeOn(actual, role);
}
}

bool Club::SetChairman(Person* person)
{
    Team* team = GetFirstTeam();
    // A first team is needed even to clear the chair.
    if (!team)
        return false;
    if (person)
        return JoinAsStaff(person, team, kClubChairman);
    // The chairman leaves his club team when it is one of the club's. Otherwise only the reference
    // is cleared.
    if (!LeaveClub(GetChairman(), *this))
        m_chairman.Clear();
    return true;
}

bool Club::SetManager(Person* person)
{
    Team* team = GetFirstTeam();
    if (!team)
        return false;
    if (person)
        return JoinAsStaff(person, team, kClubManager);
    // Clearing the manager is left to the first team.
    team->RemoveManager();
    return true;
}

bool Club::AddBoardMember(Person* person)
{
    // JoinAsStaff fails when there is no first team, so nothing is added.
    return JoinAsStaff(person, GetFirstTeam(), kClubBoardMember);
}

bool Club::AddScout(Person* person)
{
    return JoinAsStaff(person, GetFirstTeam(), kClubScout);
}

void Club::GetBoardMembers(std::vector<Person*>& persons) const
{
    AppendPersons(m_boardMembers.get(), persons);
}
void Club::GetScouts(std::vector<Person*>& persons) const
{
    AppendPersons(m_scouts.get(), persons);
}
size_t Club::GetBoardMemberCount() const
{
    return OptionalCount(m_boardMembers);
}
size_t Club::GetScoutCount() const
{
    return OptionalCount(m_scouts);
}
bool Club::RemoveBoardMember(Person* person)
{
    return ReleaseListed(m_boardMembers, person, *this);
}
bool Club::RemoveScout(Person* person)
{
    return ReleaseListed(m_scouts, person, *this);
}

// Clauses.
uint16_t Club::GetPlayerBuyBackInfoCount() const
{
    // Without a transfer-info list, every clause count is 0 and every lookup is null.
    return m_transferInfos ? m_transferInfos->GetPlayerBuyBackInfoCount() : 0;
}

PlayerBuyBackInfo* Club::GetPlayerBuyBackInfo(uint16_t n) const
{
    return m_transferInfos ? m_transferInfos->GetPlayerBuyBackInfo(n) : nullptr;
}

uint16_t Club::GetNextSalePercentageInfoCount() const
{
    return m_transferInfos ? m_transferInfos->GetNextSalePercentageInfoCount() : 0;
}

NextSalePercentageInfo* Club::GetNextSalePercentageInfo(uint16_t n) const
{
    return m_transferInfos ? m_transferInfos->GetNextSalePercentageInfo(n) : nullptr;
}

uint16_t Club::GetAppearanceMoneyInfoCount() const
{
    return m_transferInfos ? m_transferInfos->GetAppearanceMoneyInfoCount() : 0;
}

AppearanceMoneyInfo* Club::GetAppearanceMoneyInfo(uint16_t n) const
{
    return m_transferInfos ? m_transferInfos->GetAppearanceMoneyInfo(n) : nullptr;
}

bool Club::AddTransferInfo(TransferInfo* info)
{
    return AppendToOptional(m_transferInfos, info);
}

void Club::RemoveTransferInfo(TransferInfo* info)
{
    if (m_transferInfos && info)
        m_transferInfos->Remove(info);
}

// Record holders.
StartingPlayerRecordInfo* Club::RecordEntry(bool make)
{
    // The list is made before looking, in either case.
    if (!m_transferInfos)
        m_transferInfos.reset(new TransferInfoList());
    StartingPlayerRecordInfo* entry = m_transferInfos->GetStartingPlayerRecordInfo();
    if (entry || !make)
        return entry;
    entry = new StartingPlayerRecordInfo();
    // If the list refuses the new entry, it is deleted and null comes back.
    if (!m_transferInfos->Add(entry))
    {
        delete entry;
        return nullptr;
    }
    return entry;
}

template <class Set>
void Club::SetRecordValue(bool empty, Set set)
{
    // An empty value asks for no new entry, so clearing a field with no entry present does
    // nothing. An entry left with every field empty (IsEmpty) is taken off the list. Example:
    // SetMostApps(0) with no entry changes nothing.
    StartingPlayerRecordInfo* entry = RecordEntry(!empty);
    if (!entry)
        return;
    set(*entry);
    if (entry->IsEmpty())
        m_transferInfos->Remove(entry);
}

namespace
{
const StartingPlayerRecordInfo* RecordEntryOf(const TransferInfoList* list)
{
    // This read-only lookup never makes the list, unlike RecordEntry.
    return list ? list->GetStartingPlayerRecordInfo() : nullptr;
}
}

// Getters answer the shared empty string, 0 or null without an entry. Setters treat empty text, a
// zero count and a null person as clearing.
#define GS_RECORD_HOLDER_TEXT(name, field) \
    const wxString& Club::Get##name() const \
    { \
        const StartingPlayerRecordInfo* entry = RecordEntryOf(m_transferInfos.get()); \
        return entry ? entry->field : GetEmptyString(); \
    } \
    void Club::Set##name(const wxString& text) \
    { \
        SetRecordValue(text.empty(), [&](StartingPlayerRecordInfo& entry) { entry.field = text; }); \
    }
GS_RECORD_HOLDER_TEXT(MostAppsFirstName, mostAppsFirstName)
GS_RECORD_HOLDER_TEXT(MostAppsSecondName, mostAppsSecondName)
GS_RECORD_HOLDER_TEXT(MostGoalsFirstName, mostGoalsFirstName)
GS_RECORD_HOLDER_TEXT(MostGoalsSecondName, mostGoalsSecondName)
#undef GS_RECORD_HOLDER_TEXT

#define GS_RECORD_HOLDER_COUNT(name, field) \
    uint16_t Club::Get##name() const \
    { \
        const StartingPlayerRecordInfo* entry = RecordEntryOf(m_transferInfos.get()); \
        return entry ? entry->field : 0; \
    } \
    void Club::Set##name(uint16_t count) \
    { \
        SetRecordValue(count == 0, [&](StartingPlayerRecordInfo& entry) { entry.field = count; }); \
    }
GS_RECORD_HOLDER_COUNT(MostApps, appearances)
GS_RECORD_HOLDER_COUNT(MostGoals, goals)
#undef GS_RECORD_HOLDER_COUNT

#define GS_RECORD_HOLDER_PERSON(name) \
    Person* Club::Get##name##Person() const \
    { \
        const StartingPlayerRecordInfo* entry = RecordEntryOf(m_transferInfos.get()); \
        return entry ? entry->Get##name##Person() : nullptr; \
    } \
    void Club::Set##name##Person(Person* person) \
    { \
        SetRecordValue(!person, [&](StartingPlayerRecordInfo& entry) { entry.Set##name##Person(person); }); \
    }
GS_RECORD_HOLDER_PERSON(MostApps)
GS_RECORD_HOLDER_PERSON(MostGoals)
#undef GS_RECORD_HOLDER_PERSON

// Texts.
const wxString& Club::GetCurrentName() const
{
    // The texts of the current language, through GetCurrentText.
    return GetCurrentText(&ClubLang::name);
}
const wxString& Club::GetCurrentShortName() const
{
    return GetCurrentText(&ClubLang::shortName);
}
const wxString& Club::GetCurrentSixLetterName() const
{
    return GetCurrentText(&ClubLang::sixLetterName);
}
const wxString& Club::GetCurrentNickname() const
{
    return GetCurrentText(&ClubLang::nickname);
}
const wxString& Club::GetCurrentNickname2() const
{
    return GetCurrentText(&ClubLang::nickname2);
}

// Affiliations.
size_t Club::GetClubLinkCount() const
{
    return OptionalCount(m_links);
}
ClubLink* Club::GetClubLinkAt(size_t index) const
{
    return OptionalElementAt(m_links, index);
}

void Club::GetAffiliations(PropertiedArray& affiliations) const
{
    // The output is emptied first, so it ends up holding exactly the club's links.
    affiliations.Clear();
    if (m_links)
        for (ClubLink* link : *m_links)
            affiliations.Add(link);
}

void Club::AddClubLink(ClubLink* link)
{
    AppendToOptional(m_links, link);
}

void Club::RemoveClubLink(ClubLink* link)
{
    if (m_links)
        m_links->Remove(link);
}

ClubLink* Club::AddAffiliation(Database& database)
{
    std::unique_ptr<ClubLink> link(new ClubLink());
    // The link names this club before the table sees it. If the table refuses it, the unique_ptr
    // deletes it and the club is unchanged. It joins the club's list only after the table has
    // taken it.
    link->SetMainClub(this);
    if (!database.clubLinkTable->Add(link.get()))
        return nullptr;
    AddClubLink(link.get());
    return link.release();
}

// Back-references.
size_t Club::GetInstallmentsCount() const
{
    return OptionalCount(m_installments);
}
MonthlyInstallments* Club::GetInstallmentsAt(size_t index) const
{
    return OptionalElementAt(m_installments, index);
}
void Club::AddInstallments(MonthlyInstallments* installments)
{
    AppendToOptional(m_installments, installments);
}

void Club::RemoveInstallments(MonthlyInstallments* installments)
{
    if (m_installments)
        m_installments->Remove(installments);
}

size_t Club::GetClubRecordCount() const
{
    return OptionalCount(m_clubRecords);
}
ClubRecord* Club::GetClubRecordAt(size_t index) const
{
    return OptionalElementAt(m_clubRecords, index);
}
void Club::AddClubRecord(ClubRecord* record)
{
    AppendToOptional(m_clubRecords, record);
}

void Club::RemoveClubRecord(ClubRecord* record)
{
    if (m_clubRecords)
        m_clubRecords->Remove(record);
}

void Club::DeleteClubRecords(Database& database)
{
    if (!m_clubRecords)
        return;
    // The loop runs over a copy, with the club's list already empty. Only records still found in
    // the record table are deleted; null or missing ones are skipped.
    const std::vector<RecordRef<ClubRecord>> records = m_clubRecords->Refs();
    m_clubRecords->Clear();
    for (const RecordRef<ClubRecord>& ref : records)
        if (ClubRecord* record = ref.Get(); record && database.clubRecordTable->IndexOf(record) >= 0)
            database.clubRecordTable->DeleteRecord(record);
}

// What a team and the club's link records need of a club.
namespace TeamLinks
{
Team* GetFirstTeam(Club* club)
{
    // A null club has no first team.
    return club ? club->GetFirstTeam() : nullptr;
}
}

namespace OwnerLinks
{
void AttachInstallments(Club* club, MonthlyInstallments* installments)
{
    // A null owner is ignored. Detaching assumes the link is a MonthlyInstallments.
    if (club)
        club->AddInstallments(installments);
}

void DetachFromClub(Club* club, DatabaseRecord* link)
{
    if (club)
        club->RemoveInstallments(static_cast<MonthlyInstallments*>(link));
}
}

Filter ClubTable::CreateFilter() const
{
    // Clubs are searched with a ClubFilter.
    return ClubFilter();
}
