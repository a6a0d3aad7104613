// The person record of the database: a player, a member of staff, both, or
// a referee, with names, birth, nation, club and national-team positions,
// role parts, contracts, preferences and the link records that attach
// themselves to it while they resolve.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>
#include <wx/string.h>

#include "database/Dates.h"
#include "database/OptionalText.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/RecordArrays.h"
#include "database/records/links/Ban.h"
#include "database/records/links/Confidence.h"
#include "database/records/links/FutureTransfer.h"
#include "database/records/links/Loan.h"
#include "database/records/links/Retirement.h"
#include "database/records/links/StartingInjury.h"
#include "database/records/people/Contract.h"
#include "database/records/people/HistoryEntries.h"
#include "database/records/people/NonPlayer.h"
#include "database/records/people/Official.h"
#include "database/records/people/Person.h"
#include "database/records/people/PersonDataRecords.h"
#include "database/records/people/PersonLanguageLink.h"
#include "database/records/people/PersonPreferences.h"
#include "database/records/people/Player.h"

class City;
class Club;
class Nation;
class PersonLanguageLink;
class PersonName;
class PersonNameTable;
class Team;

// Person types; bit 0x1 is the staff role, bit 0x2 the playing role.
constexpr uint8_t kPersonNonPlayer = 1;
constexpr uint8_t kPersonPlayer = 2;
constexpr uint8_t kPersonPlayerAndNonPlayer = 3;
constexpr uint8_t kPersonOfficial = 4;

// The dates of a club or national side that the date rules keep in order.
enum class ContractDate
{
    Joined,
    Started,
    Expires,
};

// First file version with the u16 after the job preferences.
constexpr uint16_t kPersonPaddedPreferencesVersion = 1070;
// First file version with the -1 after the reserved date; 1021 has two.
constexpr uint16_t kPersonMarkerVersion = 1021;
// First file version with the second reserved date.
constexpr uint16_t kPersonSecondDateVersion = 1033;

// The link records a person lists; never stored with it, at most 255 each.
class BanArray : public DatabaseRecordArray<Ban, CountWidth::U8>
{
    GS_POOLED(BanArray)
};
GS_DECLARE_POOL(BanArray, kBanArrayPoolBlocks)

class StartingInjuryArray : public DatabaseRecordArray<StartingInjury, CountWidth::U8>
{
    GS_POOLED(StartingInjuryArray)
};
GS_DECLARE_POOL(StartingInjuryArray, kStartingInjuryArrayPoolBlocks)

class PersonLanguageArray : public DatabaseObjectArray<PersonLanguageLink, CountWidth::U8>
{
    GS_POOLED(PersonLanguageArray)

public:
    // The links belong to the database's person-language table.
    PersonLanguageArray() : DatabaseObjectArray<PersonLanguageLink, CountWidth::U8>(false) {}
};
GS_DECLARE_POOL(PersonLanguageArray, kPersonLanguageArrayPoolBlocks)

// A person's career histories, owning their entries; stored in the history
// files.
class PlayingHistory : public DatabaseObjectArray<PlayingHistoryEntry, CountWidth::U8>
{
    GS_POOLED(PlayingHistory)
};
GS_DECLARE_POOL(PlayingHistory, kPlayingHistoryPoolBlocks)

class NonPlayingHistory : public DatabaseObjectArray<NonPlayingHistoryEntry, CountWidth::U8>
{
    GS_POOLED(NonPlayingHistory)
};
GS_DECLARE_POOL(NonPlayingHistory, kNonPlayingHistoryPoolBlocks)

// Values of the link records the editor reads and writes as they are:
// name, type, link, field, the answer without the link.
#define GS_PERSON_LINK_FIELDS(X) \
    X(LoanStartDate, ShortDate, m_loan, startDate, ShortDate()) \
    X(LoanEndDate, ShortDate, m_loan, endDate, ShortDate()) \
    X(LoanSquadNumber, uint8_t, m_loan, squadNumber, 255) \
    X(LoanFutureCash, uint32_t, m_loan, futureCash, UINT32_MAX) \
    X(LoanWagesPercentage, uint8_t, m_loan, wagesPercentage, 0) \
    X(FutureTransferDate, ShortDate, m_futureTransfer, transferDate, ShortDate()) \
    X(FutureTransferFee, uint32_t, m_futureTransfer, fee, UINT32_MAX) \
    X(FutureTransferWage, uint32_t, m_futureTransfer, wage, UINT32_MAX) \
    X(FutureTransferEndDate, ShortDate, m_futureTransfer, contractEndDate, ShortDate())

// Contract values: name, type, the contract, its getter and setter, the
// answer without the contract.
#define GS_PERSON_CONTRACT_FIELDS(X) \
    X(ClubFullTime, bool, GetClubContract, IsFullTime, SetFullTime, false) \
    X(ClubWage, uint32_t, GetClubContract, GetWage, SetWage, 0) \
    X(GoalBonus, uint32_t, GetClubContract, GetGoalBonus, SetGoalBonus, 0) \
    X(AppearanceBonus, uint32_t, GetClubContract, GetAppearanceBonus, SetAppearanceBonus, 0) \
    X(SquadNumber, uint8_t, GetClubContract, GetSquadNumber, SetSquadNumber, 255) \
    X(NationWage, uint32_t, GetNationContract, GetWage, SetWage, 0) \
    X(CoownWage, uint32_t, GetCoownershipContract, GetWage, SetWage, 0)

// Clauses of the club contract: name, clause type.
#define GS_PERSON_CLAUSES(X) \
    X(MinimumFee, kClauseMinimumFee) \
    X(RelegationReleaseFee, kClauseRelegationReleaseFee) \
    X(NonPromotionReleaseFee, kClauseNonPromotionReleaseFee) \
    X(YearlyWageIncrease, kClauseYearlyWageIncrease) \
    X(PromotionWageIncrease, kClausePromotionWageIncrease) \
    X(RelegationWageDecrease, kClauseRelegationWageDecrease)

#define GS_PERSON_JOB_PREFERENCES(X) \
    X(Manager) X(AssistantManager) X(Coach) X(Physio) X(Scout) X(GoalkeepingCoach) X(FitnessCoach)

class ActualPerson : public Person
{
public:
    GS_POOLED(ActualPerson)

    static constexpr int32_t kImageIndex = 19;

    // A person of the type (1-4) with every field at its default.
    explicit ActualPerson(uint8_t personType);
    ~ActualPerson() override;
    void PrefetchParts() const override;
    ActualPerson(const ActualPerson&) = delete;
    ActualPerson& operator=(const ActualPerson&) = delete;

    // For a person made in the editor: the role parts of the type with their
    // rating records, the first club job, and (but for an official) a new
    // person-data record, all in the database's tables; then a new unique id.
    bool InitNewIn(Database& database) override;
    void ResolvePointers(Database& database) override;
    uint8_t GetSubtype() const override { return m_personType; }
    int32_t GetDeleteMode() const override { return kDeleteAlways; }
    int32_t GetDefaultSectionId() const override { return kSectionPersonDetails; }
    int32_t GetImageIndex() const override { return kImageIndex; }
    bool HasRelationships() const override { return true; }
    ActualPerson* GetActualPerson() override { return this; }
    const ActualPerson* GetActualPerson() const override { return this; }
    bool Serialize(DataArchive& archive) override;

    // The relationships of the person's preferences.
    uint8_t GetRelationshipCount() override;
    Relationship* GetRelationship(uint8_t index) override;
    bool AddRelationship(Relationship* relationship) override;
    void RemoveRelationship(Relationship* relationship) override;
    void RemoveRelationshipAt(uint8_t index) override;

    uint8_t GetPersonType() const { return m_personType; }
    Player* GetPlayer() const { return m_player.get(); }
    // Role tests: the type's bit (or, unless allowBoth, the exact type) and
    // the part.
    bool IsPlayer(bool allowBoth) const;
    bool IsNonPlayer(bool allowBoth) const;
    bool IsPlayerAndNonPlayer() const;
    bool IsOfficial() const;
    // Changes the type (1-4): the parts and records the new type lacks are
    // deleted, the missing ones made, and jobs and links fitted to the new
    // kind. An invalid or unchanged type changes nothing; false (and nothing
    // changed) when a record could not be made.
    bool SetPersonType(uint8_t type);
    // The playing part's value, else the staff part's, else 0.
    uint8_t GetDetermination() const;
    void SetDetermination(uint8_t value);

    // Display name: the common name, else "Second, First", else either.
    bool GetName(wxString& name) override;
    // "First Second", else either; false without both.
    bool GetFirstAndSecondName(wxString& name) const;
    bool MatchesName(const wxString& text) override;
    bool GetSections(DBSectionArray& sections) override;
    bool GetProperty(uint32_t tag, PropertyValue& value) override;
    bool GetSortValue(uint32_t tag, PropertyValue& value) override;

    // Name texts; the empty text without an entry. A setter releases the old
    // entry and finds or adds the new text under the person's nation.
    wxString GetFirstName() const;
    wxString GetSecondName() const;
    wxString GetCommonName() const;
    bool SetFirstName(const wxString& text);
    bool SetSecondName(const wxString& text);
    bool SetCommonName(const wxString& text);
    void SetFullName(const wxString& text) { m_fullName = text; }
    void SetDateOfBirth(const ShortDate& date) { m_dateOfBirth = date; }
    uint8_t GetInternationalApps() const { return m_internationalApps; }
    uint8_t GetInternationalGoals() const { return m_internationalGoals; }
    uint8_t GetU21Apps() const { return m_u21Apps; }
    uint8_t GetU21Goals() const { return m_u21Goals; }
    void SetInternationalApps(uint8_t value) { m_internationalApps = value; }
    void SetInternationalGoals(uint8_t value) { m_internationalGoals = value; }
    void SetU21Apps(uint8_t value) { m_u21Apps = value; }
    void SetU21Goals(uint8_t value) { m_u21Goals = value; }
    NonPlayer* GetNonPlayer() const { return m_nonPlayer.get(); }
    Official* GetOfficial() const { return m_official.get(); }
    // The ranking score: the playing role's, else the staff role's, else 0.
    int16_t GetRankingValue() const;

    PersonName* GetFirstNameEntry() const { return m_firstName.Get(); }
    PersonName* GetSecondNameEntry() const { return m_secondName.Get(); }
    PersonName* GetCommonNameEntry() const { return m_commonName.Get(); }
    const wxString& GetFullName() const { return m_fullName; }
    const ShortDate& GetDateOfBirth() const { return m_dateOfBirth; }
    bool IsFemale() const { return m_female; }
    Nation* GetNation() const { return m_nation.Get(); }
    const RecordRef<Nation>& GetNationRef() const { return m_nation; }
    Club* GetLinkedClub() const { return m_linkedClub.Get(); }
    Team* GetNationalTeam() const { return m_nationalTeam.Get(); }
    uint8_t GetNationJob() const { return m_nationJob; }
    Team* GetClubTeam() const { return m_clubTeam.Get(); }
    uint8_t GetClubJob() const { return m_clubJob; }
    const ShortDate& GetClubDateJoined() const { return m_clubDateJoined; }
    const ShortDate& GetNationDateJoined() const { return m_nationDateJoined; }
    PersonData* GetPersonData() const { return m_personData.Get(); }
    City* GetCityOfBirth() const { return m_cityOfBirth.Get(); }
    // Also clears the city flag.
    void SetCityOfBirth(City* city);
    ContractList* GetContracts() const { return m_contracts.get(); }
    PersonPreferences* GetPreferences() const { return m_preferences.get(); }
    JobPreferences* GetJobPreferences() const { return m_jobPreferences.get(); }
    uint8_t GetClubStaffJob() const { return m_clubStaffJob; }
    uint8_t GetNationStaffJob() const { return m_nationStaffJob; }

    // Club and national team. Joining moves the club contract to the new
    // club (or makes one) and dates it from the start date; leaving ends the
    // contract, the loan and the confidence. False, nothing changed, when the
    // new team's list or the contract list is full.
    Team* GetClubContracted() const { return m_clubTeam.Get(); }
    Club* GetClub() const;
    Nation* GetNationContracted() const;
    bool SetClubContracted(Team* team);
    bool SetNationContracted(Nation* nation);
    // A job that fits the person's kind; the team lists, the female flag,
    // the confidence and the contract follow. False for a refused job.
    bool SetClubJob(uint8_t job);
    bool SetNationJob(uint8_t job);
    // Whether the job fits the person's kind on the team's side (the club
    // or the national team), and the team keeps it: a national team keeps
    // only a staff job a national team may hold.
    bool JobFitsTeam(const Team& team, uint8_t job) const;
    // Takes the job on the team's side (the club job at a club's team, the
    // nation job at a national team, which must be its nation's first) and
    // joins the team: at his own team a job change, else the job and the
    // move in one step, asked of the team he joins. Both or nothing: false,
    // nothing changed, when either is refused, or when the national team
    // would not keep the job.
    bool JoinTeam(Team& team, uint8_t job);
    // Leaves the team when it is the club or the national team; false,
    // nothing changed, when it is neither.
    bool LeaveTeam(const Team& team);
    // True is taken only while the club job is physio.
    void SetFemale(bool female);

    // The contract found by the rules of the person's positions: the club
    // contract with the own club, the nation contract, the co-ownership
    // (a club contract with another club); null when none.
    Contract* GetClubContract() const;
    Contract* GetNationContract() const;
    Contract* GetCoownershipContract() const;
    // Dates kept in order on each side: joined <= started < expires (an
    // empty date is not compared). The date set stays as given; the others
    // move where they pass it and land in order with all the dates: a moved
    // expiry 2 years after the later of joined and started, a moved start 2
    // years before the expiry with the date joined not after it. A moved
    // date stops at the first or the last date the file keeps (2 January
    // 1900, 31 December 65535). A contract date needs the contract.
    void SetClubDateJoined(const ShortDate& date);
    void SetClubContractStarted(const ShortDate& date);
    void SetClubContractExpires(const ShortDate& date);
    void SetNationDateJoined(const ShortDate& date);
    void SetNationContractStarted(const ShortDate& date);
    void SetNationContractExpires(const ShortDate& date);
    // The date nearest to wanted that, set as the side's date, the rules
    // above keep as it is: no other date moves. The empty date when none
    // is kept (the other two out of order, or at the last date the file
    // keeps).
    ShortDate KeptContractDate(bool nation, ContractDate date, const ShortDate& wanted) const;
    ShortDate GetClubContractStarted() const;
    ShortDate GetClubContractExpires() const;
    ShortDate GetNationContractStarted() const;
    ShortDate GetNationContractExpires() const;

#define GS_LINK_FIELD_ACCESSORS(name, type, link, field, none) \
    type Get##name() const \
    { \
        return link ? link->field : none; \
    } \
    void Set##name(type value) \
    { \
        if (link) \
            link->field = value; \
    }
    GS_PERSON_LINK_FIELDS(GS_LINK_FIELD_ACCESSORS)
#undef GS_LINK_FIELD_ACCESSORS
#define GS_CONTRACT_FIELD_ACCESSORS(name, type, contract, get, set, none) \
    type Get##name() const \
    { \
        const Contract* c = contract(); \
        return c ? c->get() : none; \
    } \
    void Set##name(type value) \
    { \
        if (Contract* c = contract()) \
            c->set(value); \
    }
    GS_PERSON_CONTRACT_FIELDS(GS_CONTRACT_FIELD_ACCESSORS)
#undef GS_CONTRACT_FIELD_ACCESSORS
#define GS_CLAUSE_ACCESSORS(name, type) \
    int32_t Get##name() const \
    { \
        const Contract* c = GetClubContract(); \
        return c ? c->GetClause(type) : 0; \
    } \
    bool Set##name(int32_t value) \
    { \
        Contract* c = GetClubContract(); \
        return c && c->SetClause(type, value); \
    }
    GS_PERSON_CLAUSES(GS_CLAUSE_ACCESSORS)
#undef GS_CLAUSE_ACCESSORS
#define GS_PERSON_DATA_ACCESSORS(name) \
    uint8_t Get##name() const \
    { \
        return m_personData.Get() ? m_personData.Get()->Get##name() : 0; \
    } \
    void Set##name(uint8_t value) \
    { \
        if (PersonData* data = m_personData.Get()) \
            data->Set##name(value); \
    }
    GS_PERSON_DATA_VALUES(GS_PERSON_DATA_ACCESSORS)
#undef GS_PERSON_DATA_ACCESSORS
#define GS_JOB_PREFERENCE_ACCESSORS(name) \
    uint8_t GetJobPreference##name() const \
    { \
        return GetJobPreference(JobPreferences::k##name); \
    } \
    bool SetJobPreference##name(uint8_t value) \
    { \
        return SetJobPreference(JobPreferences::k##name, value); \
    }
    GS_PERSON_JOB_PREFERENCES(GS_JOB_PREFERENCE_ACCESSORS)
#undef GS_JOB_PREFERENCE_ACCESSORS
    uint8_t GetJobPreference(JobPreferences::Job job) const;
    // The preferences exist while a value is not 0.
    bool SetJobPreference(JobPreferences::Job job, uint8_t value);

    // The link records made on demand and deleted once they hold nothing.
    // False when a record could not be made or the value is refused.
    Club* GetLoanClub() const;
    bool SetLoanClub(Club* club);
    bool GetLoanCanBeRecalled() const
    {
        return m_loan && (m_loan->flags & Loan::kRecallable);
    }
    void SetLoanCanBeRecalled(bool on);
    uint16_t GetBoardConfidence() const
    {
        return m_confidence ? m_confidence->boardConfidence : 0;
    }
    uint16_t GetFanConfidence() const
    {
        return m_confidence ? m_confidence->fanConfidence : 0;
    }
    bool SetBoardConfidence(uint16_t value);
    bool SetFanConfidence(uint16_t value);
    Club* GetFutureTransferClub() const;
    bool SetFutureTransferClub(Club* club);
    uint8_t GetFutureTransferNewJob() const
    {
        return m_futureTransfer ? m_futureTransfer->newJob : 0;
    }
    bool SetFutureTransferNewJob(uint8_t job);
    ShortDate GetRetirementDate() const
    {
        return m_retirement ? m_retirement->retirementDate : ShortDate();
    }
    bool SetRetirementDate(const ShortDate& date);
    // The club of the co-ownership contract; null ends the co-ownership.
    Club* GetCoownedBy() const;
    bool SetCoownedBy(Club* club);

    // The nation moves one person count; the names are entered again under
    // it.
    bool SetNation(Nation* nation);
    // Second nations and international retirement are relationships.
    bool AddSecondNation(Nation* nation);
    void RemoveSecondNation(Nation* nation);
    void GetSecondNations(std::vector<Nation*>& nations) const;
    bool GetInternationalRetirement() const;
    bool SetInternationalRetirement(bool retired);
    bool GetDeclaredForNation() const
    {
        return m_player && m_player->IsDeclaredForNation();
    }
    void SetDeclaredForNation(bool declared);

    // Lists of the person. An add makes the record (entered in its table)
    // and lists it; null, nothing changed, when the list is full. A remove
    // deletes the record.
    Ban* AddBan();
    void RemoveBan(Ban* ban);
    StartingInjury* AddStartingInjury();
    void RemoveStartingInjury(StartingInjury* injury);
    PersonLanguageLink* AddLanguageLink();
    void RemoveLanguageLink(PersonLanguageLink* link);
    void RemoveAllBans();
    void RemoveAllStartingInjuries();

    // The link records that attach themselves while they resolve. A single
    // record replaces an earlier one; a list refuses a 256th entry.
    Loan* GetLoan() const
    {
        return m_loan;
    }
    Confidence* GetConfidence() const
    {
        return m_confidence;
    }
    FutureTransfer* GetFutureTransfer() const
    {
        return m_futureTransfer;
    }
    Retirement* GetRetirement() const
    {
        return m_retirement;
    }
    void AttachLoan(Loan* loan)
    {
        m_loan = loan;
    }
    void AttachConfidence(Confidence* confidence)
    {
        m_confidence = confidence;
    }
    void AttachFutureTransfer(FutureTransfer* transfer)
    {
        m_futureTransfer = transfer;
    }
    void AttachRetirement(Retirement* retirement)
    {
        m_retirement = retirement;
    }
    bool AttachBan(Ban* ban);
    bool AttachStartingInjury(StartingInjury* injury);
    bool AttachLanguageLink(PersonLanguageLink* link);
    // Clears whichever pointer or list entry holds the record.
    void DetachLink(const DatabaseRecord* link);
    void DetachLanguageLink(const PersonLanguageLink* link);
    uint8_t GetBanCount() const;
    Ban* GetBan(uint8_t index) const;
    uint8_t GetStartingInjuryCount() const;
    StartingInjury* GetStartingInjury(uint8_t index) const;
    uint8_t GetLanguageLinkCount() const;
    PersonLanguageLink* GetLanguageLink(uint8_t index) const;

    // Career histories, filled by the history loader; an entry past the
    // 255th is refused (false, not taken).
    bool AddPlayingHistoryEntry(PlayingHistoryEntry* entry);
    bool AddNonPlayingHistoryEntry(NonPlayingHistoryEntry* entry);
    // Appends the entries in order, taking each one appended out of entries;
    // false when the history is full before the last (the rest stay there).
    bool AddPlayingHistoryEntries(PointerList<PlayingHistoryEntry*>& entries);
    bool AddNonPlayingHistoryEntries(PointerList<NonPlayingHistoryEntry*>& entries);
    uint8_t GetPlayingHistoryCount() const;
    PlayingHistoryEntry* GetPlayingHistoryEntry(uint8_t index) const;
    uint8_t GetNonPlayingHistoryCount() const;
    NonPlayingHistoryEntry* GetNonPlayingHistoryEntry(uint8_t index) const;
    // Removing deletes the entry; a move swaps it with its neighbour.
    void RemovePlayingHistoryEntry(PlayingHistoryEntry* entry);
    void MovePlayingHistoryEntryUp(PlayingHistoryEntry* entry);
    void MovePlayingHistoryEntryDown(PlayingHistoryEntry* entry);
    void RemoveNonPlayingHistoryEntry(NonPlayingHistoryEntry* entry);
    void MoveNonPlayingHistoryEntryUp(NonPlayingHistoryEntry* entry);
    void MoveNonPlayingHistoryEntryDown(NonPlayingHistoryEntry* entry);

    // Reference clean-ups of the person table's sweeps.
    void ForgetPreference(const DatabaseRecord* record);
    void ForgetClub(const Club* club);
    void ForgetCity(const City* city);
    // A deleted team: the person leaves it (as club or national team), its
    // relationships to it go, and so do the history entries, the loan and
    // the future transfer at it.
    void ForgetTeam(Database& database, Team* team);
    // Before the person is deleted: leaves both teams, deletes every link
    // record, rating record and role part it holds, releases its names and
    // its nation's count.
    void ReleaseForDelete(Database& database);

private:
    void FitKind(Database& database);
    // Whether the job fits the person's kind at the club or national team.
    bool JobFitsKind(uint8_t job, bool nation) const;
    // The job and the staff job.
    void StoreJob(bool nation, uint8_t job);
    // The job stored and the team told (listed anew: a change inside the
    // team is no leaving), without the other rules; false, nothing
    // changed, when the team cannot list the person under it.
    bool AssignJob(bool nation, uint8_t job);
    // What a club job allows: the female flag of a physio, the confidence
    // of a manager or chairman.
    void ApplyJobRules(bool nation, uint8_t job);
    bool SetJob(bool nation, uint8_t job);
    // What refuses a job for the person himself (its code or his kind);
    // a change of the job at his own team; joining another team with a
    // job. Asked before anything changes.
    bool JobRefused(bool nation, uint8_t job) const;
    bool JobChangeRefused(bool nation, uint8_t job) const;
    bool JoinRefused(bool nation, const Team& team, uint8_t job) const;
    // Whether the job change brings a new contract (a job that carries one,
    // at a team with an owner, without one held).
    bool JobStartsContract(bool nation, uint8_t job) const;
    Team* SideTeam(bool nation) const
    {
        return (nation ? m_nationalTeam : m_clubTeam).Get();
    }
    // The contract a job that carries one keeps on the side: the club or
    // nation contract, else a club contract that names no club; null when
    // none.
    Contract* HeldContract(bool nation) const;
    // Which contract the person holds with the club or nation, for a join
    // and a job change alike. While the job carries one there: the contract
    // given (the one he held where he was), else the held one, else a new
    // one, now with the club or nation. Else the contract given is removed.
    void PlaceContract(bool nation, Contract* contract, Club* club, Nation* owner);
    // The date joined and the contract start become the start date.
    void DateFromStart(bool nation);
    // A new contract of the person appended to the list; null when full.
    Contract* NewContract(uint8_t flags);
    bool HasRoomForContract() const;
    ShortDate& DateJoined(bool nation)
    {
        return nation ? m_nationDateJoined : m_clubDateJoined;
    }
    Contract* SideContract(bool nation) const
    {
        return nation ? GetNationContract() : GetClubContract();
    }
    void SetDateJoined(bool nation, const ShortDate& date);
    void SetContractStarted(bool nation, const ShortDate& date);
    void SetContractExpires(bool nation, const ShortDate& date);
    bool SetConfidence(uint16_t Confidence::*field, uint16_t value);
    void RemoveCoOwnership();
    // Drops the contract list once it is empty.
    void TrimContracts();
    Relationship* FindRelationship(uint8_t type, const DatabaseRecord* target) const;
    // The playing part's position text; false without playing data.
    bool PositionText(int mode, PropertyValue& value) const;
    bool SetName(RecordRef<PersonName>& entry, PersonNameTable& table, const wxString& text);
    // SetClubContracted with the loan table of that database.
    bool SetClubContracted(Database& database, Team* team);
    // The role parts the type calls for, each made when missing.
    void CreateRoleParts();

    // The small fields first, packed behind the base's; then the pointers.
    uint8_t m_personType;
    bool m_female = false;
    uint8_t m_internationalApps = 0;
    uint8_t m_internationalGoals = 0;
    uint8_t m_u21Apps = 0;
    uint8_t m_u21Goals = 0;
    uint8_t m_nationJob = 0;
    uint8_t m_clubJob = 0;
    uint8_t m_clubStaffJob = 0;
    uint8_t m_nationStaffJob = 0;
    ShortDate m_dateOfBirth;
    ShortDate m_retainedDate;
    ShortDate m_clubDateJoined;
    ShortDate m_nationDateJoined;
    PartPtr<NonPlayer> m_nonPlayer;
    PartPtr<Player> m_player;
    std::unique_ptr<Official> m_official;
    RecordRef<PersonName> m_firstName;
    RecordRef<PersonName> m_secondName;
    RecordRef<PersonName> m_commonName;
    OptionalText m_fullName;
    RecordRef<Nation> m_nation;
    RecordRef<Club> m_linkedClub;
    RecordRef<Team> m_nationalTeam;
    RecordRef<Team> m_clubTeam;
    RecordRef<PersonData> m_personData;
    RecordRef<City> m_cityOfBirth;
    PartPtr<ContractList> m_contracts;
    PartPtr<PersonPreferences> m_preferences;
    PartPtr<JobPreferences> m_jobPreferences;
    Loan* m_loan = nullptr;
    Confidence* m_confidence = nullptr;
    FutureTransfer* m_futureTransfer = nullptr;
    std::unique_ptr<BanArray> m_bans;
    Retirement* m_retirement = nullptr;
    std::unique_ptr<StartingInjuryArray> m_startingInjuries;
    PartPtr<PersonLanguageArray> m_languages;
    PartPtr<PlayingHistory> m_playingHistory;
    PartPtr<NonPlayingHistory> m_nonPlayingHistory;
};
GS_DECLARE_POOL(ActualPerson, kActualPersonPoolBlocks)
// Held by the hundred thousand: growth must be a conscious choice.
static_assert(sizeof(void*) != 8 || sizeof(ActualPerson) <= 248, "ActualPerson grew");
