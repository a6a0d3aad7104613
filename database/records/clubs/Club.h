// A club: a team container (kind 0) with per-language names, a nation,
// staff lists, attendances, a finance block, clauses and record holders,
// regional divisions and an optional coefficient block. Much of what the
// club pages show lives in the club's first team; the club forwards to it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>
#include <wx/string.h>

#include "database/DatabaseTable.h"
#include "database/Dates.h"
#include "database/LanguageTexts.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/clubs/ClubLang.h"
#include "database/records/teams/TeamContainer.h"

class ClubDebt;
class ClubFinance;
class ClubLink;
class ClubLinkArray;
class ClubRecord;
class ClubRecordArray;
class Competition;
class Database;
class InstallmentsArray;
class MonthlyInstallments;
class Nation;
class PersonArray;
class PropertiedArray;
class RegionalDivisionArray;
class StartingPlayerRecordInfo;
class TransferInfo;
class TransferInfoList;
class UEFATeamCoefficient;
class AppearanceMoneyInfo;
class NextSalePercentageInfo;
class PlayerBuyBackInfo;

// Versions that changed the stored layout of a club.
constexpr uint16_t kClubSecondZeroBlockVersion = 1028;
constexpr uint16_t kClubCoefficientCheckVersion = 1032;
constexpr uint16_t kClubCheck255Version = 1043;
constexpr uint16_t kClubFlagsWordVersion = 1048;
constexpr uint16_t kClubLastDateVersion = 1050;

// Professional status values.
constexpr uint8_t kClubStatusNotSet = 0;
constexpr uint8_t kClubProfessional = 1;
constexpr uint8_t kClubSemiProfessional = 2;
constexpr uint8_t kClubAmateur = 3;

class Club : public TeamContainer, public LanguageTexts<ClubLanguageArray>
{
public:
    GS_POOLED(Club)

    static constexpr uint16_t kPLCFlag = 0x1;

    Club();
    ~Club() override;

    // The current language's short name; false without one.
    bool GetName(wxString& name) override;
    // The ids, then a first team bound to the club and entered in the
    // database's team table.
    bool InitNewIn(Database& database) override;
    void ResolvePointers(Database& database) override;
    int32_t GetType() const override { return kKindClub; }
    // Name, short, six-letter name and both nicknames of the current
    // language.
    bool MatchesName(const wxString& text) override;
    bool IsSearchable() const override { return GetTeamCount() > 0; }
    int32_t GetDeleteMode() const override { return kDeleteWithAllLanguages; }
    bool GetSections(DBSectionArray& sections) override;
    int32_t GetDefaultSectionId() const override { return kSectionClubDetails; }
    int32_t GetImageIndex() const override { return 29; }
    bool GetProperty(uint32_t tag, PropertyValue& value) override;
    // The club's rows, then the container part; the client form keeps only
    // the first nine rows before the container's client form.
    bool Serialize(DataArchive& archive) override;

    // A person joining or changing his job at one of the club's teams: the
    // chairman post, board members and scouts hold him exactly as the job
    // says, the club's other teams not at all (a post he loses is cleared,
    // his clauses stay).
    void ListPerson(Person* person, uint8_t job, Team& team) override;
    // A person leaving: chairman, second person, staff lists and clauses
    // of the person go; then the container's.
    void RemovePerson(Person* person, bool fromTeams) override;
    // Whether the club's own list a job puts a person in (board members,
    // scouts) has room for him, or holds him already.
    bool CanAddPerson(const Person* person, uint8_t job) const;
    void ForgetPerson(Person* person) override;
    void ForgetClub(Club* club) override;

    // Plain fields.
    Nation* GetNation() const { return m_nation.Get(); }
    void SetNation(Nation* nation) { m_nation = nation; }
    uint16_t GetYearFounded() const { return m_yearFounded; }
    void SetYearFounded(uint16_t year) { m_yearFounded = year; }
    uint8_t GetProfessionalStatus() const { return m_professionalStatus; }
    void SetProfessionalStatus(uint8_t status) { m_professionalStatus = status; }
    uint8_t GetMorale() const { return m_morale; }
    void SetMorale(uint8_t morale) { m_morale = morale; }
    uint8_t GetTraining() const { return m_training; }
    void SetTraining(uint8_t training) { m_training = training; }
    uint8_t GetYouthSetup() const { return m_youthSetup; }
    void SetYouthSetup(uint8_t setup) { m_youthSetup = setup; }
    uint8_t GetHardcoreFansPercentage() const { return m_hardcoreFansPercentage; }
    void SetHardcoreFansPercentage(uint8_t percentage) { m_hardcoreFansPercentage = percentage; }
    bool GetYouthAcademy() const { return m_youthAcademy; }
    void SetYouthAcademy(bool academy) { m_youthAcademy = academy; }
    uint32_t GetAttendance() const { return m_attendance; }
    void SetAttendance(uint32_t attendance) { m_attendance = attendance; }
    uint32_t GetMinimumAttendance() const { return m_minimumAttendance; }
    void SetMinimumAttendance(uint32_t attendance) { m_minimumAttendance = attendance; }
    uint32_t GetMaximumAttendance() const { return m_maximumAttendance; }
    void SetMaximumAttendance(uint32_t attendance) { m_maximumAttendance = attendance; }
    Person* GetChairman() const { return m_chairman.Get(); }
    // The chairman post alone, as a file may hold it: the person's own team
    // and job may say otherwise (databases made by other tools).
    void SetStoredChairman(Person* person) { m_chairman = person; }
    uint16_t GetFlags() const { return m_flags; }
    bool GetPLC() const { return (m_flags & kPLCFlag) != 0; }
    void SetPLC(bool plc) { m_flags = plc ? (m_flags | kPLCFlag) : (m_flags & ~kPLCFlag); }

    // Through the finance block (always present).
    ClubFinance* GetFinance() const { return m_finance.get(); }
    int32_t GetBalance() const;
    void SetBalance(int32_t balance);
    bool GetSugarDaddy() const;
    void SetSugarDaddy(bool sugarDaddy);
    int32_t GetFutureIncome() const;
    void SetFutureIncome(int32_t income);
    const ShortDate& GetFutureIncomeEndDate() const;
    void SetFutureIncomeEndDate(const ShortDate& date);
    int32_t GetStadiumRental() const;
    void SetStadiumRental(int32_t rental);

    // Through the first team; without one the getter answers the value in
    // brackets and the setter does nothing (answering false where it
    // answers).
    uint16_t GetReputation() const; // [0]
    void SetReputation(uint16_t reputation);
    int32_t GetTransferBudget() const; // [-1]
    bool SetTransferBudget(Database& database, int32_t budget);
    int32_t GetWageBudget() const; // [-1]
    bool SetWageBudget(Database& database, int32_t budget);
    Competition* GetDivision() const; // [null]
    void SetDivision(Competition* division);
    Competition* GetLastDivision() const;
    void SetLastDivision(Competition* division);
    Competition* GetOtherDivision() const;
    void SetOtherDivision(Competition* division);
    Competition* GetContinentalCup() const;
    void SetContinentalCup(Competition* cup);
    uint8_t GetLastPosition() const; // [0]
    void SetLastPosition(uint8_t position);
    uint8_t GetContinentalSeeding() const;
    void SetContinentalSeeding(uint8_t seeding);
    Person* GetManager() const; // [null]
    uint8_t GetDebtCount() const; // [0]
    ClubDebt* GetDebt(uint8_t index) const; // [null]
    ClubDebt* AddDebt(Database& database); // [null]
    bool RemoveDebt(Database& database, ClubDebt* debt);

    // The first team's staff commands; false without a first team.
    bool AddCoach(Person* person);
    bool AddPhysio(Person* person);
    bool AddPlayer(Person* person);

    // Over every team of the club, in team order.
    void GetCoaches(std::vector<Person*>& persons) const;
    void GetPhysios(std::vector<Person*>& persons) const;
    void GetPlayers(std::vector<Person*>& persons) const;
    void RemoveCoach(Person* person);
    void RemovePhysio(Person* person);
    void RemovePlayer(Person* person);

    // Staff of the club itself. The setters work through the first team:
    // without one they do nothing and answer false. A person joins whole or
    // not at all; one who is not staff is refused. Null as chairman or
    // manager lets the present one leave his club team when it is one of
    // the club's, else only clears the post.
    void GetBoardMembers(std::vector<Person*>& persons) const;
    void GetScouts(std::vector<Person*>& persons) const;
    size_t GetBoardMemberCount() const;
    size_t GetScoutCount() const;
    Person* GetSecondPerson() const { return m_secondPerson.Get(); }
    bool SetChairman(Person* person);
    bool SetManager(Person* person);
    bool AddBoardMember(Person* person);
    bool AddScout(Person* person);
    // A listed board member or scout leaves its club team (which takes it
    // out of the list) when that is one of the club's, else only leaves the
    // list; false when the person is not listed.
    bool RemoveBoardMember(Person* person);
    bool RemoveScout(Person* person);

    // Clauses; 0 or null without a list.
    TransferInfoList* GetTransferInfos() const { return m_transferInfos.get(); }
    uint16_t GetPlayerBuyBackInfoCount() const;
    PlayerBuyBackInfo* GetPlayerBuyBackInfo(uint16_t n) const;
    uint16_t GetNextSalePercentageInfoCount() const;
    NextSalePercentageInfo* GetNextSalePercentageInfo(uint16_t n) const;
    uint16_t GetAppearanceMoneyInfoCount() const;
    AppearanceMoneyInfo* GetAppearanceMoneyInfo(uint16_t n) const;
    // The list is made on first use; false (not taken) for null or a full
    // list.
    bool AddTransferInfo(TransferInfo* info);
    // Takes the clause out and deletes it.
    void RemoveTransferInfo(TransferInfo* info);

    // Record holders, kept in the clause list's record entry.
    Person* GetMostAppsPerson() const;
    const wxString& GetMostAppsFirstName() const;
    const wxString& GetMostAppsSecondName() const;
    uint16_t GetMostApps() const;
    Person* GetMostGoalsPerson() const;
    const wxString& GetMostGoalsFirstName() const;
    const wxString& GetMostGoalsSecondName() const;
    uint16_t GetMostGoals() const;
    // The entry is made when a value is set and deleted when it becomes
    // empty.
    void SetMostAppsPerson(Person* person);
    void SetMostAppsFirstName(const wxString& name);
    void SetMostAppsSecondName(const wxString& name);
    void SetMostApps(uint16_t count);
    void SetMostGoalsPerson(Person* person);
    void SetMostGoalsFirstName(const wxString& name);
    void SetMostGoalsSecondName(const wxString& name);
    void SetMostGoals(uint16_t count);

    RegionalDivisionArray* GetRegionalDivisions() const { return m_regionalDivisions.get(); }
    UEFATeamCoefficient* GetCoefficient() const { return m_coefficient.get(); }

    // Texts of the current language; empty without an entry.
    const wxString& GetCurrentName() const;
    const wxString& GetCurrentShortName() const;
    const wxString& GetCurrentSixLetterName() const;
    const wxString& GetCurrentNickname() const;
    const wxString& GetCurrentNickname2() const;

    // Affiliations: the links naming this club (never stored).
    size_t GetClubLinkCount() const;
    ClubLink* GetClubLinkAt(size_t index) const;
    void GetAffiliations(PropertiedArray& affiliations) const;
    void AddClubLink(ClubLink* link);
    void RemoveClubLink(ClubLink* link);
    // A new link from this club, listed here and in the database's club
    // link table; null when it cannot be added.
    ClubLink* AddAffiliation(Database& database);

    // Back-references (never stored).
    size_t GetInstallmentsCount() const;
    MonthlyInstallments* GetInstallmentsAt(size_t index) const;
    void AddInstallments(MonthlyInstallments* installments);
    void RemoveInstallments(MonthlyInstallments* installments);
    size_t GetClubRecordCount() const;
    ClubRecord* GetClubRecordAt(size_t index) const;
    void AddClubRecord(ClubRecord* record);
    void RemoveClubRecord(ClubRecord* record);
    // Deletes the club's own club records from the database's table; the
    // list stays, empty.
    void DeleteClubRecords(Database& database);

protected:
    Club* AsClub() override { return this; }

private:
    // The person becomes chairman; a chairman of one of the club's teams
    // he replaces leaves it.
    void TakeChairman(Person* person);
    // The record-holder entry, made for a value that is not empty; null
    // otherwise.
    StartingPlayerRecordInfo* RecordEntry(bool make);
    template <class Set>
    void SetRecordValue(bool empty, Set set);

    RecordRef<Nation> m_nation;
    uint8_t m_keptByte1 = 0;
    wxString m_keptText1;
    uint8_t m_keptByte2 = 0;
    wxString m_keptText2;
    bool m_youthAcademy = false;
    uint8_t m_youthSetup = 0;
    uint16_t m_yearFounded = 0;
    uint8_t m_professionalStatus = 0;
    uint32_t m_attendance = 0;
    uint32_t m_minimumAttendance = 0;
    uint32_t m_maximumAttendance = 0;
    uint8_t m_training = 0;
    uint16_t m_flags = 0;
    RecordRef<Person> m_chairman;
    RecordRef<Person> m_secondPerson;
    uint8_t m_morale = 0;
    std::unique_ptr<PersonArray> m_boardMembers;
    std::unique_ptr<PersonArray> m_scouts;
    std::unique_ptr<ClubFinance> m_finance;
    std::unique_ptr<TransferInfoList> m_transferInfos;
    std::unique_ptr<RegionalDivisionArray> m_regionalDivisions;
    std::unique_ptr<UEFATeamCoefficient> m_coefficient;
    uint8_t m_hardcoreFansPercentage = 0;
    uint8_t m_keptByte3 = 0;
    std::unique_ptr<ClubLinkArray> m_links;
    std::unique_ptr<InstallmentsArray> m_installments;
    std::unique_ptr<ClubRecordArray> m_clubRecords;
};
GS_DECLARE_POOL(Club, kClubPoolBlocks)

class ClubTable : public DatabaseTable<Club>
{
public:
    explicit ClubTable(int32_t kind = kKindClub) : DatabaseTable<Club>(kind) {}

    Filter CreateFilter() const override;
};
