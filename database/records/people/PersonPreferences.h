// Optional parts of a person: its relationship lists and how much it wants
// each kind of staff job. Each exists only while it holds something.
#pragma once

#include <cstdint>
#include <memory>

#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/people/Relationship.h"

class PersonPreferences : public Streamable
{
    GS_POOLED(PersonPreferences)

public:
    PersonPreferences() = default;

    // The relationships (u8 count), the blend list (u32 count), then 255.
    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    bool Serialize(DataArchive& archive);

    // Both lists missing or empty.
    bool IsEmpty() const;
    void ResolvePointers(Database& database);
    // Removes and deletes every relationship of both lists that targets the
    // record; the preferences stay even when emptied.
    void RemoveRecord(const DatabaseRecord* record);

    // The relationship list behind the person's container slots.
    uint8_t GetRelationshipCount() const { return m_relationships.Count(); }
    Relationship* GetRelationship(uint8_t index) const { return m_relationships.Get(index); }
    bool AddRelationship(Relationship* relationship) { return m_relationships.Add(relationship); }
    void RemoveRelationship(Relationship* relationship) { m_relationships.Remove(relationship); }
    void RemoveRelationshipAt(uint8_t index) { m_relationships.RemoveAt(index); }

    RelationshipArray* GetRelationships() const { return m_relationships.GetList(); }
    TeamBlendArray* GetTeamBlends() const { return m_teamBlends.get(); }

private:
    OwnedRelationships m_relationships;
    PartPtr<TeamBlendArray> m_teamBlends;
};
GS_DECLARE_POOL(PersonPreferences, kPersonPreferencesPoolBlocks)

class JobPreferences : public Streamable
{
    GS_POOLED(JobPreferences)

public:
    enum Job
    {
        kManager,
        kAssistantManager,
        kCoach,
        kPhysio,
        kScout,
        kGoalkeepingCoach,
        kFitnessCoach,
        kJobCount
    };

    JobPreferences() = default;

    // Seven bytes in job order; the last two from version 1026.
    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    bool Serialize(DataArchive& archive);

    // All seven are 0.
    bool IsEmpty() const;
    uint8_t Get(Job job) const { return job < kJobCount ? m_values[job] : 0; }
    void Set(Job job, uint8_t value)
    {
        if (job < kJobCount)
            m_values[job] = value;
    }

    uint8_t GetManager() const { return m_values[kManager]; }
    void SetManager(uint8_t value) { m_values[kManager] = value; }
    uint8_t GetAssistantManager() const { return m_values[kAssistantManager]; }
    void SetAssistantManager(uint8_t value) { m_values[kAssistantManager] = value; }
    uint8_t GetCoach() const { return m_values[kCoach]; }
    void SetCoach(uint8_t value) { m_values[kCoach] = value; }
    uint8_t GetPhysio() const { return m_values[kPhysio]; }
    void SetPhysio(uint8_t value) { m_values[kPhysio] = value; }
    uint8_t GetScout() const { return m_values[kScout]; }
    void SetScout(uint8_t value) { m_values[kScout] = value; }
    uint8_t GetGoalkeepingCoach() const { return m_values[kGoalkeepingCoach]; }
    void SetGoalkeepingCoach(uint8_t value) { m_values[kGoalkeepingCoach] = value; }
    uint8_t GetFitnessCoach() const { return m_values[kFitnessCoach]; }
    void SetFitnessCoach(uint8_t value) { m_values[kFitnessCoach] = value; }

private:
    uint8_t m_values[kJobCount] = {};
};
GS_DECLARE_POOL(JobPreferences, kJobPreferencesPoolBlocks)
