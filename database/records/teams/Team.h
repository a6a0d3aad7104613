// A side that plays under a club or a nation, and the table of teams.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>
#include <wx/string.h>

#include "database/DatabaseTable.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/RecordArrays.h"
#include "database/records/links/TeamLinks.h"

class ActualPerson;
class AveragePoints;
class AveragePointsArray;
class Club;
class ClubDebt;
class ClubDebtArray;
class ClubHistory;
class ClubHistoryArray;
class Competition;
class Nation;
class Person;
class Stadium;
class StadiumChange;
class StadiumChangeArray;

// Persons of a team's staff, stored with a u8 count.
class PersonArray : public DatabaseRecordArray<Person, CountWidth::U8>
{
    GS_POOLED(PersonArray)
};
GS_DECLARE_POOL(PersonArray, kPersonArrayPoolBlocks)

// Players of a team, stored with a u16 count.
class PlayerArray : public DatabaseRecordArray<Person, CountWidth::U16>
{
    GS_POOLED(PlayerArray)
};
GS_DECLARE_POOL(PlayerArray, kPlayerArrayPoolBlocks)

// Lists the person exactly once (a kept entry keeps its place and drops its
// repeats) when wanted, else not at all; the list is made on first use and
// dropped once empty. False, nothing changed, when a wanted person does not
// fit.
template <class A>
bool ListOnce(std::unique_ptr<A>& list, Person* person, bool wanted)
{
    if (!list || !list->Contains(person))
        return !wanted || AppendToOptional(list, person);
    if (wanted)
    {
        bool seen = false;
        auto& refs = list->Refs();
        refs.erase(std::remove_if(refs.begin(), refs.end(),
                                  [person, &seen](const auto& ref) {
                                      const bool match = ref.IsResolved() && ref.Get() == person;
                                      return match && std::exchange(seen, true);
                                  }),
                   refs.end());
        return true;
    }
    list->RemoveAll(person);
    if (list->IsEmpty())
        list.reset();
    return true;
}

// Owner kinds of a team.
constexpr uint8_t kTeamOwnerClub = 0;
constexpr uint8_t kTeamOwnerNation = 1;
constexpr uint8_t kTeamOwnerNone = 255;

// Files before this version carry two obsolete blocks in a team.
constexpr uint16_t kTeamWithoutObsoleteBlocksVersion = 1024;

class Team : public DatabaseRecord
{
public:
    GS_POOLED(Team)

    static constexpr uint8_t kSubtype = 10;

    Team();
    ~Team() override;
    Team(const Team&) = delete;
    Team& operator=(const Team&) = delete;

    // A new team for a stored subtype byte: 10 a Team, 11 a NationalTeam;
    // null for any other.
    static Team* Create(uint8_t subtype);

    // The own name, else the owner's; false with neither.
    bool GetName(wxString& name) override;
    void ResolvePointers(Database& database) override;
    uint8_t GetSubtype() const override { return kSubtype; }
    int32_t GetType() const override { return kKindTeam; }
    // Name, second name, then the owner's names.
    bool MatchesName(const wxString& text) override;
    int32_t GetDeleteMode() const override { return kDeleteNever; }
    // 'divi', 'repu', the base tags, then the owner's properties.
    bool GetProperty(uint32_t tag, PropertyValue& value) override;
    bool Serialize(DataArchive& archive) override;

    virtual bool IsClubTeam() const { return true; }
    virtual bool IsNationalTeam() const { return false; }

    // Owner. A new club's or nation's team takes the owner's unique id.
    void BindToContainer(Club* club);
    void BindToContainer(Nation* nation);
    uint8_t GetContainerKind() const { return m_containerKind; }
    // The owner when it is a club (kind 0) or a nation (kind 1).
    Club* GetClub() const;
    Nation* GetNation() const;
    // The owning club or nation as a record; null without an owner.
    DatabaseRecord* GetOwner() const;
    // Whether the team is owned by that club or nation (never for null).
    bool IsOwnedBy(const Club* club) const;
    bool IsOwnedBy(const Nation* nation) const;
    // Used when the owner is deleted: no owner, kind 255.
    void ClearOwner();

    const wxString& GetOwnName() const { return m_name; }
    void SetOwnName(const wxString& name) { m_name = name; }
    const wxString& GetSecondName() const { return m_secondName; }
    void SetSecondName(const wxString& name) { m_secondName = name; }

    uint16_t GetReputation() const { return m_reputation; }
    void SetReputation(uint16_t reputation) { m_reputation = reputation; }
    uint8_t GetLastPosition() const { return m_lastPosition; }
    void SetLastPosition(uint8_t position) { m_lastPosition = position; }
    Competition* GetDivision() const { return m_division.Get(); }
    void SetDivision(Competition* division) { m_division = division; }
    Competition* GetLastDivision() const { return m_lastDivision.Get(); }
    void SetLastDivision(Competition* division) { m_lastDivision = division; }
    Competition* GetOtherDivision() const { return m_otherDivision.Get(); }
    void SetOtherDivision(Competition* division) { m_otherDivision = division; }
    Competition* GetContinentalCup() const { return m_continentalCup.Get(); }
    void SetContinentalCup(Competition* cup) { m_continentalCup = cup; }
    uint8_t GetContinentalSeeding() const { return m_continentalSeeding; }
    void SetContinentalSeeding(uint8_t seeding) { m_continentalSeeding = seeding; }
    Stadium* GetStadium() const { return m_stadium.Get(); }
    void SetStadium(Stadium* stadium) { m_stadium = stadium; }
    Person* GetManager() const { return m_manager.Get(); }

    // Append this team's members to the caller's list.
    void GetCoaches(std::vector<Person*>& persons) const;
    void GetPhysios(std::vector<Person*>& persons) const;
    void GetPlayers(std::vector<Person*>& persons) const;
    // Clears the manager when it is the person, removes every occurrence of
    // the person from the lists, then tells the owner: he leaves.
    void RemovePerson(Person* person);
    // The same without telling the owner: he moves to another of its teams.
    void DropPerson(Person* person);
    // Lists a person joining or a member changing his job exactly as the job
    // says, here and at the owner: the post and each list the job gives hold
    // him once, the others drop him; no leaving, so what the owner holds
    // about him stays. False, nothing changed, when a list it needs is full.
    bool ListPerson(Person* person, uint8_t job);
    // Whether the lists a job needs, the team's and its owner's, have room
    // for the person listed in place of his own entries, which go first.
    bool CanTakeJob(const Person* member, uint8_t job) const;

    // What a staff command asks of a person: the role test, the jobs of his
    // own that he keeps (when they fit his kind), and the job he gets else.
    struct StaffRole
    {
        bool (ActualPerson::*role)(bool allowBoth) const;
        bool (*keeps)(uint8_t job);
        uint8_t job;
    };
    // The person takes the role's job on this team's side and joins this
    // team: both or nothing (false, nothing changed).
    bool TakeOn(ActualPerson* person, const StaffRole& role);
    // Staff commands of the staff pages, each a TakeOn: a coach keeps a
    // coaching job, a player the player's job or a combined one that is no
    // manager's. A remove lets a person of the list leave this team when
    // it is his; an entry of anyone else (a person of another team, a
    // retired person) only leaves the list.
    bool AddCoach(ActualPerson* person);
    bool AddPhysio(ActualPerson* person);
    bool AddPlayer(ActualPerson* person);
    void RemoveCoach(Person* person);
    void RemovePhysio(Person* person);
    void RemovePlayer(Person* person);
    // The manager leaves this team when it is his; else only the post is
    // cleared.
    void RemoveManager();

    // Debts and the budget entry (source 0), in table order.
    size_t GetDebtCount() const;
    ClubDebt* GetDebtAt(size_t index) const;
    // A new debt of this team, entered in the database's debt table; null
    // when it cannot be made.
    ClubDebt* AddDebt(Database& database);
    // Deletes a debt of this team from the database; false (nothing done)
    // when this team does not hold it.
    bool RemoveDebt(Database& database, ClubDebt* debt);
    // -1 when unset.
    int32_t GetTransferBudget() const;
    int32_t GetWageBudget() const;
    // The budget entry is made when needed and removed when both budgets
    // are unset; false when a needed entry could not be made.
    bool SetTransferBudget(Database& database, int32_t budget);
    bool SetWageBudget(Database& database, int32_t budget);

    // Back-references of the dated records that name this team; the list is
    // made on first use. False when the record is already listed.
    bool AddStadiumChange(StadiumChange* change);
    bool AddDebtReference(ClubDebt* debt);
    bool AddClubHistory(ClubHistory* history);
    bool AddAveragePoints(AveragePoints* points);
    // Takes a dated record out of whichever list holds it.
    void RemoveReference(DatabaseRecord* record);
    size_t GetStadiumChangeCount() const;
    StadiumChange* GetStadiumChangeAt(size_t index) const;
    size_t GetClubHistoryCount() const;
    ClubHistory* GetClubHistoryAt(size_t index) const;
    size_t GetAveragePointsCount() const;
    AveragePoints* GetAveragePointsAt(size_t index) const;

    // The competition of the first club history entry of that season year;
    // null when none.
    Competition* GetHistoryDivision(uint16_t year) const;

private:
    // Room in this team's lists a job needs; a member's own entries go
    // first.
    bool ListsHaveRoom(uint8_t job, const Person* member) const;
    // The person becomes manager; a manager of this team he replaces
    // leaves it.
    void TakeManager(Person* person);
    // Budget entry: the first non-null entry of source 0.
    ClubDebt* GetBudgetEntry() const;
    bool SetBudget(Database& database, int32_t budget, bool transfer);

    uint8_t m_byte1 = 0;
    uint8_t m_lastPosition = 0;
    uint16_t m_reputation = 0;
    RecordRef<Competition> m_division;
    RecordRef<Competition> m_lastDivision;
    RecordRef<Competition> m_thirdCompetition;
    RecordRef<Stadium> m_stadium;
    RecordRef<Person> m_manager;
    uint8_t m_byte2 = 0;
    RecordRef<Competition> m_continentalCup;
    uint8_t m_continentalSeeding = 0;
    RecordRef<Competition> m_otherDivision;
    std::unique_ptr<PersonArray> m_physios;
    std::unique_ptr<PlayerArray> m_players;
    std::unique_ptr<PersonArray> m_coaches;
    uint8_t m_byte3 = 0;
    uint8_t m_containerKind = kTeamOwnerNone;
    // One stored owner id: a nation's when the kind is 1, else a club's.
    RecordRef<Club> m_ownerClub;
    RecordRef<Nation> m_ownerNation;
    wxString m_secondName;
    uint8_t m_byte4 = 0;
    wxString m_name;
    uint8_t m_byte5 = 0;
    std::unique_ptr<StadiumChangeArray> m_stadiumChanges;
    std::unique_ptr<ClubDebtArray> m_debts;
    std::unique_ptr<ClubHistoryArray> m_clubHistories;
    std::unique_ptr<AveragePointsArray> m_averagePoints;
};
GS_DECLARE_POOL(Team, kTeamPoolBlocks)

// A nation's side: a Team behind a constant block.
class NationalTeam : public Team
{
public:
    GS_POOLED(NationalTeam)

    static constexpr uint8_t kSubtype = 11;

    NationalTeam() = default;

    uint8_t GetSubtype() const override { return kSubtype; }
    int32_t GetType() const override { return kKindNationalTeam; }
    bool IsClubTeam() const override { return false; }
    bool IsNationalTeam() const override { return true; }
    bool Serialize(DataArchive& archive) override;
};
GS_DECLARE_POOL(NationalTeam, kNationalTeamPoolBlocks)

class TeamTable : public DatabaseTable<Team>
{
public:
    explicit TeamTable(int32_t kind = kKindTeam) : DatabaseTable<Team>(kind) {}

    // The clubs' filter.
    Filter CreateFilter() const override;

    // Every team drops the person.
    void ForgetPerson(Person* person);
    // Every team owned by the deleted club or nation loses its owner.
    void ForgetContainer(const Club* club);
    void ForgetContainer(const Nation* nation);
    // Every team playing at the deleted stadium loses it.
    void ForgetStadium(const Stadium* stadium);

protected:
    Team* CreateRecord(uint8_t subtype) override { return Team::Create(subtype); }
};
