// A typed, levelled tie from its owner (person, club or nation) to another
// record, and the lists that own such ties.
#pragma once

#include <cstdint>
#include <memory>

#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/RecordArrays.h"
#include "database/RecordRef.h"
#include "database/Streamable.h"

class DataArchive;
class Database;
class DatabaseRecord;
class Nation;
class Stadium;

// Kinds of record a relationship can target.
enum RelationshipTargetKind : uint8_t
{
    kTargetNone = 0,
    kTargetClub = 1,
    kTargetNation = 2,
    kTargetPerson = 3,
    kTargetTeam = 4,
    kTargetStadium = 5,
};

class Relationship
{
    GS_POOLED(Relationship)

public:
    static constexpr uint8_t kSecondNation = 9;
    static constexpr uint8_t kInternationalRetirement = 10;
    static constexpr uint8_t kStadium = 23;

    Relationship() = default;

    // Kind, type, level, a reserved 0, then the target's database id.
    bool Read(BufferedDataInputStream& in);
    bool Write(BufferedDataOutputStream& out);
    bool Serialize(DataArchive& archive);

    // Resolves the target in the table of its kind; other kinds have none.
    void ResolvePointers(Database& database);

    // The fixed types: kind, type, level 100 and target.
    void SetSecondNation(Nation* nation);
    void SetInternationalRetirement();
    void SetStadium(Stadium* stadium);
    // Any type; the target kind follows from it.
    void SetType(uint8_t type);
    // The target kind a type takes.
    static uint8_t TargetKindOf(uint8_t type);

    bool IsSecondNation() const { return m_type == kSecondNation; }
    bool IsInternationalRetirement() const { return m_type == kInternationalRetirement; }
    bool IsStadium() const { return m_type == kStadium; }
    Nation* GetNation() const;
    Stadium* GetStadium() const;

    uint8_t GetTargetKind() const { return m_targetKind; }
    uint8_t GetType() const { return m_type; }
    uint8_t GetLevel() const { return m_level; }
    void SetLevel(uint8_t level) { m_level = level; }
    DatabaseRecord* GetTarget() const { return m_target.Get(); }
    void SetTarget(DatabaseRecord* target) { m_target = target; }
    const RecordRef<DatabaseRecord>& GetTargetRef() const { return m_target; }

private:
    void SetFixed(uint8_t kind, uint8_t type, DatabaseRecord* target);

    uint8_t m_targetKind = kTargetNone;
    uint8_t m_type = 0;
    uint8_t m_level = 0;
    RecordRef<DatabaseRecord> m_target;
};
GS_DECLARE_POOL(Relationship, kRelationshipPoolBlocks)

// An owning list of relationships with a stored count of width W.
template <CountWidth W>
class RelationshipList : public DatabaseObjectArray<Relationship, W>
{
public:
    void ResolvePointers(Database& database) { ResolveElements(*this, database, nullptr); }
    // Removes and deletes every relationship targeting the record, last
    // first; the number removed.
    size_t RemoveTarget(const DatabaseRecord* record)
    {
        if (!record)
            return 0;
        return this->DeleteWhere([record](const Relationship* r) { return r && r->GetTarget() == record; });
    }
};

// A record's relationships: at most 255.
class RelationshipArray : public RelationshipList<CountWidth::U8>
{
    GS_POOLED(RelationshipArray)
};
GS_DECLARE_POOL(RelationshipArray, kRelationshipArrayPoolBlocks)

// A person's second list of relationships (u32 count).
class TeamBlendArray : public RelationshipList<CountWidth::U32>
{
    GS_POOLED(TeamBlendArray)
};
GS_DECLARE_POOL(TeamBlendArray, kTeamBlendArrayPoolBlocks)

// The list behind the container slots of a record that keeps its list
// directly: created on first add, the slots answer 0 and null without one.
class OwnedRelationships
{
public:
    uint8_t Count() const;
    Relationship* Get(uint8_t index) const;
    bool Add(Relationship* relationship);
    void Remove(Relationship* relationship);
    void RemoveAt(uint8_t index);
    bool IsEmpty() const { return !m_list || m_list->IsEmpty(); }
    // Makes the (empty) list when there is none.
    void Create();

    RelationshipArray* GetList() const { return m_list.get(); }
    // Stored as the list (an empty list when missing); a read list that is
    // empty is deleted again.
    bool Serialize(DataArchive& archive);
    void ResolvePointers(Database& database);
    size_t RemoveTarget(const DatabaseRecord* record);
    void Clear() { m_list.reset(); }

private:
    PartPtr<RelationshipArray> m_list;
};
