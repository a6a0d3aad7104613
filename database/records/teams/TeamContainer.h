// The common part of clubs and nations: texts, kits, teams, relationships,
// alternative stadiums, tactics and kits of past years.
#pragma once

#include <cstdint>
#include <memory>

#include "database/DatabaseTable.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/RecordArrays.h"
#include "database/records/people/Relationship.h"
#include "database/records/teams/Colours.h"

class Club;
class Competition;
class Person;
class Stadium;
class Team;

// The teams of a container; the Team table owns them.
class TeamArray : public DatabaseRecordArray<Team, CountWidth::U8>
{
    GS_POOLED(TeamArray)
};
GS_DECLARE_POOL(TeamArray, kTeamArrayPoolBlocks)

// First version that stores the value of an alternative stadium.
constexpr uint16_t kAlternativeStadiumValueVersion = 1064;

// Stored: stadium id, club id, competition unique id, then (from 1064) a
// u16 the editor only carries.
class AlternativeStadium : public Streamable
{
    GS_POOLED(AlternativeStadium)

public:
    AlternativeStadium() = default;

    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    bool Serialize(DataArchive& archive);
    void ResolvePointers(Database& database);

    Stadium* GetStadium() const { return m_stadium.Get(); }
    void SetStadium(Stadium* stadium) { m_stadium = stadium; }
    Club* GetClub() const { return m_club.Get(); }
    void SetClub(Club* club) { m_club = club; }
    Competition* GetCompetition() const { return m_competition.Get(); }
    void SetCompetition(Competition* competition) { m_competition = competition; }
    uint16_t GetValue() const { return m_value; }

private:
    RecordRef<Stadium> m_stadium;
    RecordRef<Club> m_club;
    RecordRef<Competition> m_competition;
    uint16_t m_value = 0;
};
GS_DECLARE_POOL(AlternativeStadium, kAlternativeStadiumPoolBlocks)

GS_OBJECT_ARRAY(AlternativeStadiumArray, AlternativeStadium, U16)

// The tactical attribute bytes in stored order: name and property tag (the
// four formations have none).
#define GS_TEAM_TACTICS(X, U) \
    X(Attacking, "tatt") \
    X(Depth, "tdep") \
    X(Directness, "tdir") \
    X(Flamboyancy, "tfla") \
    X(Flexibility, "tfle") \
    X(FreeRoles, "tfrr") \
    X(Marking, "tmar") \
    X(Offside, "toff") \
    X(Pressing, "tpre") \
    X(SittingBack, "tsib") \
    X(Tempo, "ttmp") \
    X(UseOfPlayMaker, "tuop") \
    X(Width, "twid") \
    U(PreferredFormation) \
    U(SecondPreferredFormation) \
    U(DefensiveFormation) \
    U(AttackingFormation)

// Container kinds.
constexpr uint8_t kContainerClub = 0;
constexpr uint8_t kContainerNation = 1;

class TeamContainer : public DatabaseRecord
{
public:
#define GS_TACTIC_INDEX(name, ...) k##name,
    enum Tactic
    {
        GS_TEAM_TACTICS(GS_TACTIC_INDEX, GS_TACTIC_INDEX) kTacticCount
    };
#undef GS_TACTIC_INDEX

    explicit TeamContainer(uint8_t kind);
    ~TeamContainer() override;
    TeamContainer(const TeamContainer&) = delete;
    TeamContainer& operator=(const TeamContainer&) = delete;

    // The second text, also when empty.
    bool GetName(wxString& name) override;
    void ResolvePointers(Database& database) override;
    // Second text, then first text, lower-cased, contain the text.
    bool MatchesName(const wxString& text) override;
    // The tactical tags, then the base tags.
    bool GetProperty(uint32_t tag, PropertyValue& value) override;
    // Kind, two bytes, two texts, kits; then (not in the client form)
    // teams, relationships, alternative stadiums, tactics, kits of past
    // years; then the ids.
    bool Serialize(DataArchive& archive) override;

    // A person joining one of the teams or a member changing his job is
    // listed exactly under the job by that team: nothing here.
    virtual void ListPerson(Person* person, uint8_t job, Team& team);
    // With fromTeams set, every team removes the person.
    virtual void RemovePerson(Person* person, bool fromTeams);
    // Clean-ups when a record is deleted.
    virtual void ForgetPerson(Person* person);
    virtual void ForgetClub(Club* club);
    virtual void ForgetTeam(Team* team);
    virtual void ForgetStadium(Stadium* stadium);

    // The relationships.
    uint8_t GetRelationshipCount() override
    {
        return m_relationships.Count();
    }
    Relationship* GetRelationship(uint8_t index) override
    {
        return m_relationships.Get(index);
    }
    bool AddRelationship(Relationship* relationship) override
    {
        return m_relationships.Add(relationship);
    }
    void RemoveRelationship(Relationship* relationship) override
    {
        m_relationships.Remove(relationship);
    }
    void RemoveRelationshipAt(uint8_t index) override
    {
        m_relationships.RemoveAt(index);
    }

    uint8_t GetKind() const
    {
        return m_kind;
    }
    const wxString& GetFirstText() const
    {
        return m_firstText;
    }
    void SetFirstText(const wxString& text)
    {
        m_firstText = text;
    }
    const wxString& GetSecondText() const
    {
        return m_secondText;
    }
    void SetSecondText(const wxString& text)
    {
        m_secondText = text;
    }

    // Teams.
    uint8_t GetTeamCount() const;
    Team* GetTeam(uint8_t index) const;
    Team* GetFirstTeam() const
    {
        return GetTeam(0);
    }
    // False (nothing changed) when the list is full.
    bool AddTeam(Team* team);
    // The first team's stadium; null / nothing without a team.
    Stadium* GetStadium() const;
    void SetStadium(Stadium* stadium);

    // Kits: 0 home, 1 away, 2 third.
    bool HasKit(uint8_t index) const;
    ColourPair* GetKit(uint8_t index) const;
    uint8_t GetKitCount() const;
    // Changes the kit at the index, or appends at the count; every call
    // empties the kits of past years.
    void SetKit(uint8_t index, const ColourPair& colours);
    void SetHomeKit(const ColourPair& colours)
    {
        SetKit(0, colours);
    }
    void SetAwayKit(const ColourPair& colours)
    {
        SetKit(1, colours);
    }
    void SetThirdKit(const ColourPair& colours)
    {
        SetKit(2, colours);
    }
    // Appends a default kit while there are fewer than three.
    void AddKit();
    void RemoveKit(uint8_t index);
    TeamKitForYearArray* GetKitsForYears() const
    {
        return m_kitsForYears.get();
    }
    // Appends a kit of a past year, the list made on first use; false,
    // the kit not taken, when the list is full.
    bool AddKitForYear(TeamKitForYear* kit);

    // The target of the first type-23 relationship.
    Stadium* GetReserveStadium() const;
    void SetReserveStadium(Stadium* stadium);

    // Alternative stadiums; the count is kept whole.
    uint16_t GetAlternativeStadiumCount() const;
    AlternativeStadium* GetAlternativeStadium(uint16_t index) const;
    // Makes the list; a club also gains an empty entry of its own.
    void AddAlternativeStadium();
    void RemoveAlternativeStadium(AlternativeStadium* stadium);

    uint8_t GetTactic(Tactic tactic) const
    {
        return tactic < kTacticCount ? m_tactics[tactic] : 0;
    }
    void SetTactic(Tactic tactic, uint8_t value)
    {
        if (tactic < kTacticCount)
            m_tactics[tactic] = value;
    }
#define GS_TACTIC_ACCESSORS(name, ...) \
    uint8_t Get##name() const \
    { \
        return m_tactics[k##name]; \
    } \
    void Set##name(uint8_t value) \
    { \
        m_tactics[k##name] = value; \
    }
    GS_TEAM_TACTICS(GS_TACTIC_ACCESSORS, GS_TACTIC_ACCESSORS)
#undef GS_TACTIC_ACCESSORS

protected:
    // This container as the club of a new alternative stadium (null for a
    // nation).
    virtual Club* AsClub()
    {
        return nullptr;
    }

private:
    uint8_t m_kind;
    uint8_t m_byte1 = 0;
    uint8_t m_byte2 = 0;
    wxString m_firstText;
    wxString m_secondText;
    std::unique_ptr<ColourArray> m_kits;
    std::unique_ptr<TeamArray> m_teams;
    OwnedRelationships m_relationships;
    std::unique_ptr<AlternativeStadiumArray> m_alternativeStadiums;
    uint8_t m_tactics[kTacticCount] = {};
    std::unique_ptr<TeamKitForYearArray> m_kitsForYears;
};

// Each container of a table forgets the deleted record.
void ForgetPersonInTeamContainers(const BaseDatabaseTable& table, Person* person);
void ForgetClubInTeamContainers(const BaseDatabaseTable& table, Club* club);
void ForgetTeamInTeamContainers(const BaseDatabaseTable& table, Team* team);
void ForgetStadiumInTeamContainers(const BaseDatabaseTable& table, Stadium* stadium);
