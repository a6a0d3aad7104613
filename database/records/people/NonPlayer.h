// The staff role of a person: reputations, abilities, four preferred
// formations and the link to the staff ratings. Stored inside its person's
// record.
#pragma once

#include <cstdint>
#include <wx/string.h>

#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/PropertyValue.h"
#include "database/RecordRef.h"
#include "database/Streamable.h"
#include "database/records/people/BaseNonPlayingData.h"
#include "database/records/people/RoleAbilities.h"

class DataArchive;
class Database;
class NonPlayingData;

// First file version with the second zero byte at the end.
constexpr uint16_t kNonPlayerEndByteVersion = 1031;

class NonPlayer : public Streamable, public RoleAbilities
{
    GS_POOLED(NonPlayer)

public:
    NonPlayer() = default;

    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    bool Serialize(DataArchive& archive);
    // The ratings record by database id.
    void ResolvePointers(Database& database);

    NonPlayingData* GetNonPlayingData() const { return m_nonPlayingData.Get(); }
    void SetNonPlayingData(NonPlayingData* data) { m_nonPlayingData = data; }
    // A new zeroed ratings record in the database's table when there is
    // none; false when it could not be made.
    bool CreateNonPlayingData(Database& database);
    // Deletes the ratings record from the database's table.
    void DeleteNonPlayingData(Database& database);

    // Formation codes, not checked.
    uint8_t GetPreferredFormation() const { return m_preferredFormation; }
    void SetPreferredFormation(uint8_t code) { m_preferredFormation = code; }
    uint8_t GetSecondPreferredFormation() const { return m_secondPreferredFormation; }
    void SetSecondPreferredFormation(uint8_t code) { m_secondPreferredFormation = code; }
    uint8_t GetDefensiveFormation() const { return m_defensiveFormation; }
    void SetDefensiveFormation(uint8_t code) { m_defensiveFormation = code; }
    uint8_t GetAttackingFormation() const { return m_attackingFormation; }
    void SetAttackingFormation(uint8_t code) { m_attackingFormation = code; }

    // Abilities (signed 16-bit) and the ratings (0 without ratings record);
    // false for other tags.
    bool GetProperty(uint32_t tag, PropertyValue& value) const;

    // Get/Set of each named rating: 0 and no change without ratings record.
    GS_NON_PLAYING_RATINGS(GS_LINKED_RATING_ACCESSORS, GS_RATING_UNNAMED)
    // The staff marking rating under its short name.
    uint8_t GetMarking() const { return GetNonPlayerMarking(); }
    void SetMarking(uint8_t value) { SetNonPlayerMarking(value); }

private:
    uint8_t LinkedRating(int position) const;
    void SetLinkedRating(int position, uint8_t value);

    uint8_t m_preferredFormation = 0;
    uint8_t m_secondPreferredFormation = 0;
    uint8_t m_defensiveFormation = 0;
    uint8_t m_attackingFormation = 0;
    RecordRef<NonPlayingData> m_nonPlayingData;
};
GS_DECLARE_POOL(NonPlayer, kNonPlayerPoolBlocks)

// The translated name of a staff job code; false, text untouched, for a
// code without a name.
bool GetJobName(uint8_t job, wxString& text);
