/*
 * Implements the record part that clubs and nations share. It transfers their texts, kits, teams,
 * relationships, alternative stadiums and tactic bytes, resolves the stored ids into pointers, and
 * prunes those lists when a person, club, team or stadium is deleted. The table-wide Forget
 * functions visit each record of a table that is a TeamContainer and hand it the deleted record.
 * TeamLinks lets a Team reach its owner without knowing its type, and owners that are not
 * containers are passed over. Editing a kit through SetKit empties the kits of past years.
 */
#include "database/records/teams/TeamContainer.h"

#include "database/Database.h"
#include "database/FileHelpers.h"
#include "database/records/clubs/Club.h"
#include "database/records/competitions/Competition.h"
#include "database/records/links/TeamLinks.h"
#include "database/records/people/Person.h"
#include "database/records/places/Stadium.h"
#include "database/records/teams/Team.h"

GS_DEFINE_POOL(TeamArray, kTeamArrayPoolBlocks)
GS_DEFINE_POOL(AlternativeStadium, kAlternativeStadiumPoolBlocks)
GS_ARCHIVED_STREAMABLE(AlternativeStadium)
GS_DEFINE_POOL(AlternativeStadiumArray, kAlternativeStadiumArrayPoolBlocks)

namespace
{
// Only AddKit checks this bound; it stops appending at three kits.
constexpr uint8_t kMaxKits = 3;

struct TacticTag
{
    uint32_t tag;
    TeamContainer::Tactic tactic;
};
// A tagged tactic becomes a {tag, index} pair and an untagged formation becomes nothing, so the
// table holds the thirteen tagged tactics in stored order.
#define GS_TACTIC_TAG(name, tag) {PropertyTag(tag), TeamContainer::k##name},
#define GS_TACTIC_UNTAGGED(name)
const TacticTag kTacticTags[] = {GS_TEAM_TACTICS(GS_TACTIC_TAG, GS_TACTIC_UNTAGGED)};
#undef GS_TACTIC_TAG
#undef GS_TACTIC_UNTAGGED

// Records of the table that are not TeamContainers are skipped.
template <class Visit>
void ForEachContainer(const BaseDatabaseTable& table, Visit visit)
{
    for (DatabaseRecord* record : table.Records())
        if (auto* container = dynamic_cast<TeamContainer*>(record))
            visit(*container);
}
}

bool AlternativeStadium::Serialize(DataArchive& archive)
{
    // The stadium, club and competition are transferred in stored order, and the first failure
    // stops the chain. The u16 value is only transferred from version 1064 on, so an older archive
    // leaves it at 0.
    return TransferReference(archive, m_stadium) && TransferReference(archive, m_club) &&
           TransferReference(archive, m_competition, true) &&
           (!archive.Since(kAlternativeStadiumValueVersion) || archive(m_value));
}

void AlternativeStadium::ResolvePointers(Database& database)
{
    database.ResolveStadium(m_stadium);
    database.ResolveClub(m_club);
    database.ResolveCompetitionByUniqueId(m_competition);
}

TeamContainer::TeamContainer(uint8_t kind) : m_kind(kind) {}

TeamContainer::~TeamContainer() = default;

bool TeamContainer::GetName(wxString& name)
{
    // This returns true even for an empty text, so a container always reports a name.
    name = m_secondText;
    return true;
}

void TeamContainer::ResolvePointers(Database& database)
{
    // Each optional list is only resolved when it was made.
    if (m_teams)
        for (RecordRef<Team>& team : m_teams->Refs())
            database.ResolveTeam(team);
    m_relationships.ResolvePointers(database);
    if (m_alternativeStadiums)
        ResolveElements(*m_alternativeStadiums, database, nullptr);
    if (m_kitsForYears)
        m_kitsForYears->ResolvePointers(database);
}

bool TeamContainer::MatchesName(const wxString& text)
{
    // Either text containing the search text is a match.
    return ContainsLowerCaseText(m_secondText, text) || ContainsLowerCaseText(m_firstText, text);
}

bool TeamContainer::GetProperty(uint32_t tag, PropertyValue& value)
{
    // This is a linear search of the tagged tactics. The byte is read as signed, so a stored 255
    // is reported as -1. An untagged formation falls through to the base tags.
    for (const TacticTag& entry : kTacticTags)
        if (entry.tag == tag)
        {
            value.SetInt(static_cast<int8_t>(m_tactics[entry.tactic]));
            return true;
        }
    return DatabaseRecord::GetProperty(tag, value);
}

bool TeamContainer::Serialize(DataArchive& archive)
{
    // The head is transferred in every form. The client form then goes straight to the base ids,
    // so teams, relationships, alternative stadiums, tactics and past kits are not in it.
    if (!(archive(m_kind) && archive(m_byte1) && archive(m_byte2) && archive(m_firstText) && archive(m_secondText) &&
          TransferOptionalList(archive, m_kits)))
        return false;
    if (archive.IsClient())
        return DatabaseRecord::Serialize(archive);
    if (!(TransferOptionalList(archive, m_teams) && m_relationships.Serialize(archive) &&
          TransferOptionalList(archive, m_alternativeStadiums)))
        return false;
    // There are kTacticCount single bytes (17) in enum order, tagged tactics first, then the four
    // formations.
    for (uint8_t& tactic : m_tactics)
        if (!archive(tactic))
            return false;
    return TransferOptionalList(archive, m_kitsForYears) && DatabaseRecord::Serialize(archive);
}

// The team lists the person itself, so the base container has nothing to record.
void TeamContainer::ListPerson(Person*, uint8_t, Team&) {}

void TeamContainer::RemovePerson(Person* person, bool fromTeams)
{
    // With fromTeams false nothing happens here. OwnerRemovePerson passes false, so a team telling
    // its owner does not lead back into the teams.
    if (!person || !fromTeams || !m_teams)
        return;
    for (const RecordRef<Team>& team : m_teams->Refs())
        if (Team* member = team.Get())
            member->RemovePerson(person);
}

void TeamContainer::ForgetPerson(Person* person)
{
    // Relationships aimed at the person are dropped. The RemovePerson call with false leaves the
    // teams alone, but an override can clear its own record of him.
    m_relationships.RemoveTarget(AsRecord(person));
    RemovePerson(person, false);
}

void TeamContainer::ForgetClub(Club* club)
{
    // An alternative stadium entry of the deleted club is kept, with its club cleared.
    if (m_alternativeStadiums && club)
        for (AlternativeStadium* entry : *m_alternativeStadiums)
            if (entry && entry->GetClub() == club)
                entry->SetClub(nullptr);
    m_relationships.RemoveTarget(AsRecord(club));
}

void TeamContainer::ForgetTeam(Team* team)
{
    // The team only leaves the list and is not deleted, because the Team table owns it.
    if (m_teams && team)
        m_teams->Remove(team);
    m_relationships.RemoveTarget(team);
}

void TeamContainer::ForgetStadium(Stadium* stadium)
{
    // Unlike a deleted club, a deleted stadium removes each entry that names it.
    if (m_alternativeStadiums && stadium)
        m_alternativeStadiums->DeleteWhere(
            [stadium](const AlternativeStadium* entry) { return entry && entry->GetStadium() == stadium; });
    m_relationships.RemoveTarget(AsRecord(stadium));
}

uint8_t TeamContainer::GetTeamCount() const
{
    // The cast matches the u8 count width of TeamArray.
    return m_teams ? static_cast<uint8_t>(m_teams->GetCount()) : 0;
}

Team* TeamContainer::GetTeam(uint8_t index) const
{
    return m_teams ? m_teams->GetAt(static_cast<size_t>(index)) : nullptr;
}

bool TeamContainer::AddTeam(Team* team)
{
    if (!m_teams)
        m_teams.reset(new TeamArray());
    return m_teams->Add(team);
}

Stadium* TeamContainer::GetStadium() const
{
    Team* team = GetFirstTeam();
    return team ? team->GetStadium() : nullptr;
}

void TeamContainer::SetStadium(Stadium* stadium)
{
    if (Team* team = GetFirstTeam())
        team->SetStadium(stadium);
}

uint8_t TeamContainer::GetKitCount() const
{
    return m_kits ? static_cast<uint8_t>(m_kits->GetCount()) : 0;
}

bool TeamContainer::HasKit(uint8_t index) const
{
    return index < GetKitCount();
}

ColourPair* TeamContainer::GetKit(uint8_t index) const
{
    return m_kits ? m_kits->GetAt(static_cast<size_t>(index)) : nullptr;
}

void TeamContainer::SetKit(uint8_t index, const ColourPair& colours)
{
    // The existing kit at the index is overwritten. At index == count a new kit is appended, and
    // any higher index changes nothing. For example, with two kits, index 2 appends and index 3
    // only empties the past-year kits, which happens on every call.
    if (!m_kits)
        m_kits.reset(new ColourArray());
    ColourPair* kit = GetKit(index);
    // The new kit is owned here until the list takes it, and is freed if Add refuses it.
    std::unique_ptr<ColourPair> added;
    if (!kit && index == GetKitCount())
    {
        added.reset(new ColourPair());
        kit = added.get();
    }
    if (kit)
    {
        kit->SetForegroundColour(colours.GetForegroundColour());
        kit->SetBackgroundColour(colours.GetBackgroundColour());
        kit->SetTrimColour(colours.GetTrimColour());
        kit->SetDesign(colours.GetDesign());
    }
    if (added && m_kits->Add(added.get()))
        added.release();
    if (m_kitsForYears)
        m_kitsForYears->Clear();
}

void TeamContainer::AddKit()
{
    if (!m_kits)
        m_kits.reset(new ColourArray());
    if (m_kits->GetCount() < kMaxKits)
        m_kits->Add(new ColourPair());
}

void TeamContainer::RemoveKit(uint8_t index)
{
    // GetKit returns null without a list or out of range, so only an existing kit is deleted.
    if (ColourPair* kit = GetKit(index))
        m_kits->Delete(kit);
}

bool TeamContainer::AddKitForYear(TeamKitForYear* kit)
{
    if (!m_kitsForYears)
        m_kitsForYears.reset(new TeamKitForYearArray());
    return m_kitsForYears->Add(kit);
}

Stadium* TeamContainer::GetReserveStadium() const
{
    // Only the first stadium relationship counts; later ones are ignored.
    for (uint8_t i = 0; i < m_relationships.Count(); ++i)
    {
        Relationship* relationship = m_relationships.Get(i);
        if (relationship && relationship->IsStadium())
            return relationship->GetStadium();
    }
    return nullptr;
}

void TeamContainer::SetReserveStadium(Stadium* stadium)
{
    m_relationships.Create();
    // Setting the current reserve again changes nothing, and so does setting null when there is no
    // stadium relationship.
    if (stadium == GetReserveStadium())
        return;
    for (uint8_t i = 0; i < m_relationships.Count(); ++i)
    {
        Relationship* relationship = m_relationships.Get(i);
        if (relationship && relationship->IsStadium())
        {
            // The first stadium relationship is retargeted rather than a second one added.
            relationship->SetTarget(AsTarget(stadium));
            return;
        }
    }
    auto* relationship = new Relationship();
    relationship->SetStadium(stadium);
    // A relationship the list refuses is freed, leaving no reserve stadium.
    if (!m_relationships.Add(relationship))
        delete relationship;
}

uint16_t TeamContainer::GetAlternativeStadiumCount() const
{
    return m_alternativeStadiums ? static_cast<uint16_t>(m_alternativeStadiums->GetCount()) : 0;
}

AlternativeStadium* TeamContainer::GetAlternativeStadium(uint16_t index) const
{
    return m_alternativeStadiums ? m_alternativeStadiums->GetAt(static_cast<size_t>(index)) : nullptr;
}

void TeamContainer::AddAlternativeStadium()
{
    // The list is made for both kinds, but only a club gains an entry, with itself as the club
    // through AsClub.
    if (!m_alternativeStadiums)
        m_alternativeStadiums.reset(new AlternativeStadiumArray());
    if (m_kind != kContainerClub)
        return;
    auto* entry = new AlternativeStadium();
    entry->SetClub(AsClub());
    if (!m_alternativeStadiums->Add(entry))
        delete entry;
}

void TeamContainer::RemoveAlternativeStadium(AlternativeStadium* stadium)
{
    if (m_alternativeStadiums && stadium)
        m_alternativeStadiums->Delete(stadium);
}

void ForgetPersonInTeamContainers(const BaseDatabaseTable& table, Person* person)
{
    // The person is dropped from each container's relationships; the teams are left alone.
    ForEachContainer(table, [person](TeamContainer& container) { container.ForgetPerson(person); });
}

void ForgetClubInTeamContainers(const BaseDatabaseTable& table, Club* club)
{
    ForEachContainer(table, [club](TeamContainer& container) { container.ForgetClub(club); });
}

void ForgetTeamInTeamContainers(const BaseDatabaseTable& table, Team* team)
{
    ForEachContainer(table, [team](TeamContainer& container) { container.ForgetTeam(team); });
}

void ForgetStadiumInTeamContainers(const BaseDatabaseTable& table, Stadium* stadium)
{
    ForEachContainer(table, [stadium](TeamContainer& container) { container.ForgetStadium(stadium); });
}

// A team's owner hears of the persons joining and leaving its teams.
namespace TeamLinks
{
void OwnerListPerson(DatabaseRecord* owner, Person* person, uint8_t job, Team& team)
{
    // An owner that is not a container, including null, is ignored.
    if (auto* container = dynamic_cast<TeamContainer*>(owner))
        container->ListPerson(person, job, team);
}

void OwnerRemovePerson(DatabaseRecord* owner, Person* person)
{
    // False keeps the container from making its teams remove the person again.
    if (auto* container = dynamic_cast<TeamContainer*>(owner))
        container->RemovePerson(person, false);
}
}
