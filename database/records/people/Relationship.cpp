/*
 * Reads, writes and resolves relationships, and manages the optional list that owns them. A
 * relationship streams its target as a raw database id; ResolvePointers must run after loading to
 * turn that id into a record, using the table that matches the stored target kind. The fixed
 * setters and SetType keep kind and type consistent with each other. OwnedRelationships holds no
 * list until the first add, and each of its accessors answers 0, null or nothing while there is
 * none.
 */
#include "database/records/people/Relationship.h"

#include "database/Database.h"
#include "database/records/clubs/Club.h"
#include "database/records/nations/Nation.h"
#include "database/records/people/Person.h"
#include "database/records/places/Stadium.h"
#include "database/records/teams/Team.h"

GS_DEFINE_RELEASABLE_POOL(Relationship, kRelationshipPoolBlocks)
GS_ARCHIVED_STREAMABLE(Relationship)
GS_DEFINE_RELEASABLE_POOL(RelationshipArray, kRelationshipArrayPoolBlocks)
GS_DEFINE_RELEASABLE_POOL(TeamBlendArray, kTeamBlendArrayPoolBlocks)

namespace
{
// Level that every fixed-type setter stores.
constexpr uint8_t kFixedLevel = 100;
}

bool Relationship::Serialize(DataArchive& archive)
{
    // The field order is the file layout: kind, type, level, a constant 0 byte, then the target
    // reference; the && chain stops at the first step that fails.
    return archive(m_targetKind) && archive(m_type) && archive(m_level) && archive.Constant(uint8_t(0)) &&
           TransferReference(archive, m_target);
}

void Relationship::ResolvePointers(Database& database)
{
    // A reference that already holds a record is left as it is, so a second call looks nothing up
    // again.
    if (m_target.IsResolved())
        return;
    const BaseDatabaseTable* table = nullptr;
    switch (m_targetKind)
    {
    case kTargetClub:
        table = database.clubTable;
        break;
    case kTargetNation:
        table = database.nationTable;
        break;
    case kTargetPerson:
        table = database.personTable;
        break;
    case kTargetTeam:
        table = database.teamTable;
        break;
    case kTargetStadium:
        table = database.stadiumTable;
        break;
    // kTargetNone and any unknown kind leave the table null, so the target is cleared below.
    default:
        break;
    }
    // The raw id read by Serialize is looked up in the chosen table; without a table the target
    // becomes null.
    m_target = table ? table->GetRecord(m_target.GetRawId()) : nullptr;
}

// Sets kind, type, level and target in one place so the fixed types always agree on all four.
void Relationship::SetFixed(uint8_t kind, uint8_t type, DatabaseRecord* target)
{
    m_targetKind = kind;
    m_type = type;
    m_level = kFixedLevel;
    m_target = target;
}

void Relationship::SetSecondNation(Nation* nation)
{
    SetFixed(kTargetNation, kSecondNation, AsTarget(nation));
}

void Relationship::SetInternationalRetirement()
{
    // This type has no target: kind none and a null reference.
    SetFixed(kTargetNone, kInternationalRetirement, nullptr);
}

void Relationship::SetStadium(Stadium* stadium)
{
    SetFixed(kTargetStadium, kStadium, AsTarget(stadium));
}

// Types 1 and 2 give person, 3 to 5 club, 6 and 70 nation, every other type none; the fixed types
// 9, 10 and 23 are not listed, so SetType with them gives kTargetNone, while their own setters use
// nation, none and stadium.
uint8_t Relationship::TargetKindOf(uint8_t type)
{
    switch (type)
    {
    case 1:
    case 2:
        return kTargetPerson;
    case 3:
    case 4:
    case 5:
        return kTargetClub;
    case 6:
    case 70:
        return kTargetNation;
    default:
        return kTargetNone;
    }
}

// Type first, then the kind derived from it; the target is not touched.
void Relationship::SetType(uint8_t type)
{
    m_type = type;
    m_targetKind = TargetKindOf(type);
}

Nation* Relationship::GetNation() const
{
    // The kind is checked before the cast, so a target of another kind gives null rather than a
    // record of the wrong type.
    return m_targetKind == kTargetNation ? RecordAs(m_target.Get(), static_cast<Nation*>(nullptr)) : nullptr;
}

Stadium* Relationship::GetStadium() const
{
    return m_targetKind == kTargetStadium ? RecordAs(m_target.Get(), static_cast<Stadium*>(nullptr)) : nullptr;
}

uint8_t OwnedRelationships::Count() const
{
    // The list has a u8 count, so the cast keeps the value.
    return m_list ? static_cast<uint8_t>(m_list->GetCount()) : 0;
}

Relationship* OwnedRelationships::Get(uint8_t index) const
{
    return m_list ? m_list->GetAt(static_cast<size_t>(index)) : nullptr;
}

void OwnedRelationships::Create()
{
    if (!m_list)
        m_list.reset(new RelationshipArray());
}

bool OwnedRelationships::Add(Relationship* relationship)
{
    // A null relationship is rejected before Create, so a failed add leaves no empty list behind.
    if (!relationship)
        return false;
    Create();
    return m_list->Add(relationship);
}

void OwnedRelationships::Remove(Relationship* relationship)
{
    if (m_list && relationship)
        m_list->Delete(relationship);
}

void OwnedRelationships::RemoveAt(uint8_t index)
{
    // Goes through Get, so a missing list, or an index for which GetAt gives null, deletes
    // nothing.
    if (Relationship* relationship = Get(index))
        m_list->Delete(relationship);
}

bool OwnedRelationships::Serialize(DataArchive& archive)
{
    return TransferOptionalList(archive, m_list);
}

void OwnedRelationships::ResolvePointers(Database& database)
{
    if (m_list)
        m_list->ResolvePointers(database);
}

size_t OwnedRelationships::RemoveTarget(const DatabaseRecord* record)
{
    // The number removed; 0 without a list.
    return m_list ? m_list->RemoveTarget(record) : 0;
}
