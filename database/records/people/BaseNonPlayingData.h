// The 40 one-byte staff ratings and the weightings array of them.
#pragma once

#include "database/records/people/RatingBlock.h"

#include <cstddef>
#include <cstdint>

#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/PropertyValue.h"
#include "database/RecordArrays.h"

class DataArchive;

// The ratings in stored order: X(position, Name, tag) for a named rating,
// U(position, Name) for a byte that is only carried.
#define GS_NON_PLAYING_RATINGS(X, U) \
    X(1, Attacking, "atta") \
    X(2, Business, "busi") \
    X(3, CoachingTechnique, "cote") \
    X(4, Directness, "dire") \
    X(5, Discipline, "disc") \
    X(6, FreeRoles, "uofr") \
    X(7, Interference, "inte") \
    X(8, NonPlayerMarking, "npma") \
    X(9, Offside, "offs") \
    X(10, Patience, "pati") \
    X(11, Pressing, "uopr") \
    X(12, Resources, "reso") \
    X(13, Youngsters, "youn") \
    X(14, Determination, "dete") \
    X(15, BuyingPlayers, "bupl") \
    X(16, MindGames, "migm") \
    X(17, SittingBack, "stbc") \
    X(18, UseOfPlayMaker, "plmk") \
    X(19, UseOfSubs, "uosb") \
    X(20, Depth, "dept") \
    X(21, Flamboyancy, "flam") \
    X(22, Flexibility, "flex") \
    X(23, HardnessOfTraining, "haof") \
    X(24, SquadRotation, "sqro") \
    X(25, Tempo, "tmpo") \
    X(26, Width, "widt") \
    U(27, Unnamed27) \
    X(28, CoachingGoalkeepers, "cogk") \
    X(29, Judgement, "judg") \
    X(30, JudgingPotential, "jupp") \
    X(31, ManHandling, "mahn") \
    X(32, Motivating, "moti") \
    X(33, Physiotherapy, "phys") \
    X(34, Tactics, "tact") \
    X(35, CoachingAttacking, "coat") \
    X(36, CoachingDefending, "code") \
    X(37, CoachingFitness, "cofi") \
    X(38, CoachingMental, "comn") \
    U(39, Unnamed39) \
    X(40, CoachingTactical, "cota")

// A plain block (no virtual table): a record deriving from it keeps the one
// of its record base.
class BaseNonPlayingData : public RatingBytes<40>
{
    GS_POOLED(BaseNonPlayingData)

public:
    // Every rating 0.
    BaseNonPlayingData() = default;

    // Zeroes the ratings; always true. A record deriving from the block
    // calls it from its own InitNew.
    bool InitNew();

    // The 40 ratings in order.
    bool Read(BufferedDataInputStream& in);
    bool Write(BufferedDataOutputStream& out);

    // The rating of a tag as an integer; false for a tag of no rating.
    bool GetRatingProperty(uint32_t tag, PropertyValue& value) const;
    // The position (1-40) of the rating of a tag; false for other tags.
    static bool FindRatingPosition(uint32_t tag, int& position);

    GS_NON_PLAYING_RATINGS(GS_RATING_ACCESSORS, GS_RATING_UNNAMED)

private:
};

GS_DECLARE_POOL(BaseNonPlayingData, kBaseNonPlayingDataPoolBlocks)

// Weightings of the main file's header: per element a presence byte, then
// the 40-byte block.
class JobWeightings : public DatabaseObjectArray<BaseNonPlayingData, CountWidth::U8, true>
{};
