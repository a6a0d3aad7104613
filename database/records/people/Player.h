// The playing role of a person: reputations, abilities, body measures,
// preferred moves, the link to the player's ratings and three optional
// sub-parts. Stored inside its person's record.
#pragma once

#include <cstdint>
#include <memory>
#include <wx/string.h>

#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/PropertyValue.h"
#include "database/RecordRef.h"
#include "database/Streamable.h"
#include "database/records/people/BasePlayingData.h"
#include "database/records/people/RoleAbilities.h"

class Club;
class DataArchive;
class Database;
class ExtraPlayingData;
class MLSPlayerData;
class PlayerCareerStats;
class PlayingData;

// First file version with the u16 after the abilities.
constexpr uint16_t kPlayerAbilityPadVersion = 1051;
// First file version with the empty date after the stored value.
constexpr uint16_t kPlayerExtraDateVersion = 1054;

class Player : public Streamable, public RoleAbilities
{
    GS_POOLED(Player)

public:
    // Number of named preferred moves.
    static constexpr int kPreferredMoveCount = 48;

    Player();
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    bool Serialize(DataArchive& archive);
    // The ratings record by database id, the club by unique id, then the
    // sub-parts' own references.
    void ResolvePointers(Database& database);

    PlayingData* GetPlayingData() const { return m_playingData.Get(); }
    void SetPlayingData(PlayingData* data) { m_playingData = data; }
    // A new zeroed ratings record in the database's table when there is
    // none; false when it could not be made.
    bool CreatePlayingData(Database& database);
    // Deletes the ratings record from the database's table.
    void DeletePlayingData(Database& database);

    bool IsDeclaredForNation() const { return m_declaredForNation; }
    void SetDeclaredForNation(bool declared) { m_declaredForNation = declared; }
    int16_t GetHeight() const { return m_height; }
    void SetHeight(int16_t height) { m_height = height; }
    int16_t GetWeight() const { return m_weight; }
    void SetWeight(int16_t weight) { m_weight = weight; }
    int32_t GetStoredValue() const { return m_storedValue; }
    Club* GetClub() const { return m_club.Get(); }
    // Clears the club (and the MLS data's) references to the club.
    void ForgetClub(const Club* club);

    // Moves are bits of a 64-bit mask; an index of 64 or more is never set,
    // and setting it changes nothing (false).
    uint64_t GetPreferredMoves() const { return m_preferredMoves; }
    bool HasPreferredMove(unsigned index) const;
    bool SetPreferredMove(unsigned index, bool on);

    PlayerCareerStats* GetCareerStats() const { return m_careerStats.get(); }
    ExtraPlayingData* GetExtraPlayingData() const { return m_extraPlayingData.get(); }
    MLSPlayerData* GetMLSData() const { return m_mlsData.get(); }
    // The career counters and the extra playing data, each made when
    // missing.
    PlayerCareerStats& MakeCareerStats();
    ExtraPlayingData& MakeExtraPlayingData();

    // Abilities, height, weight (signed 16-bit) and the ratings (signed
    // 8-bit, 0 without ratings record); false for other tags.
    bool GetProperty(uint32_t tag, PropertyValue& value) const;

    // Get/Set of each named rating: 0 and no change without ratings record.
    GS_PLAYING_RATINGS(GS_LINKED_RATING_ACCESSORS, GS_RATING_UNNAMED)

private:
    uint8_t LinkedRating(int position) const;
    void SetLinkedRating(int position, uint8_t value);

    // The small fields packed behind the abilities, then the 8-byte ones.
    bool m_declaredForNation = false;
    int16_t m_weight = 0;
    int16_t m_height = 0;
    int32_t m_storedValue = -1;
    RecordRef<PlayingData> m_playingData;
    // Stored as a unique id.
    RecordRef<Club> m_club;
    uint64_t m_preferredMoves = 0;
    PartPtr<PlayerCareerStats> m_careerStats;
    PartPtr<ExtraPlayingData> m_extraPlayingData;
    PartPtr<MLSPlayerData> m_mlsData;
};
GS_DECLARE_POOL(Player, kPlayerPoolBlocks)
// Held by the hundred thousand: growth must be a conscious choice.
static_assert(sizeof(void*) != 8 || sizeof(Player) <= 80, "Player grew");

// The translated name of preferred move 0-47; false, text untouched, for
// any other index.
bool GetPreferredMoveName(int index, wxString& text);

// Position-text modes: full names, short names, one sort letter per group.
enum PositionTextMode
{
    kPositionsFull = 0,
    kPositionsShort = 1,
    kPositionsSortLetters = 2,
};

// Appends the positions a block's ratings qualify for (a rating counts
// from 15, taken as a signed byte) to the text.
void DescribePositions(const BasePlayingData& ratings, int mode, wxString& text);
