// The 79 one-byte player ratings and the weightings array of them.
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
#define GS_PLAYING_RATINGS(X, U) \
    X(1, Goalkeeper, "goal") \
    X(2, Sweeper, "swep") \
    U(3, Unnamed3) \
    U(4, Unnamed4) \
    U(5, Unnamed5) \
    U(6, Unnamed6) \
    U(7, Unnamed7) \
    U(8, Unnamed8) \
    X(9, FreeRole, "frro") \
    U(10, Unnamed10) \
    U(11, Unnamed11) \
    U(12, Unnamed12) \
    X(13, DefenderLeftSide, "dfls") \
    X(14, DefenderCentral, "dfcn") \
    X(15, DefenderRightSide, "dfrs") \
    X(16, DefensiveMidfielderCentral, "dfmc") \
    X(17, MidfielderLeftSide, "mils") \
    X(18, MidfielderCentral, "micn") \
    X(19, MidfielderRightSide, "mirs") \
    X(20, AttackingMidfielderLeftSide, "amls") \
    X(21, AttackingMidfielderCentral, "amcn") \
    X(22, AttackingMidfielderRightSide, "amrs") \
    X(23, AttackerCentral, "atcn") \
    X(24, WingBackLeftSide, "wbls") \
    X(25, WingBackRightSide, "wbrs") \
    X(26, Crossing, "cros") \
    X(27, Dribbling, "drib") \
    X(28, Finishing, "fini") \
    X(29, Heading, "head") \
    X(30, LongShots, "lnsh") \
    X(31, Marking, "mark") \
    X(32, Movement, "move") \
    X(33, Passing, "pasi") \
    X(34, Penalties, "pena") \
    X(35, Tackling, "tack") \
    X(36, Vision, "visi") \
    X(37, Handling, "hand") \
    X(38, AerialAbility, "aeri") \
    X(39, CommandOfArea, "cmoa") \
    X(40, Communication, "comm") \
    X(41, Kicking, "kick") \
    X(42, Throwing, "thro") \
    X(43, Anticipation, "anti") \
    X(44, Decisions, "decs") \
    X(45, OneOnOnes, "onon") \
    X(46, Positioning, "posi") \
    X(47, Reflexes, "refl") \
    X(48, FirstTouch, "fstc") \
    X(49, Technique, "tech") \
    X(50, LeftFoot, "lfft") \
    X(51, RightFoot, "rgft") \
    X(52, Flair, "flai") \
    X(53, Corners, "cron") \
    X(54, Teamwork, "tmwk") \
    X(55, WorkRate, "wkrt") \
    X(56, LongThrows, "lnth") \
    X(57, Eccentricity, "ecce") \
    X(58, RushingOut, "rsho") \
    X(59, TendencyToPunchBall, "ttpb") \
    X(60, Acceleration, "acce") \
    X(61, FreeKicks, "frkc") \
    X(62, Strength, "stre") \
    X(63, Stamina, "stam") \
    X(64, Pace, "pace") \
    X(65, Jumping, "jmpg") \
    X(66, Leadership, "ldsh") \
    X(67, Dirtiness, "dirt") \
    X(68, Balance, "bala") \
    X(69, Bravery, "brav") \
    X(70, Consistency, "cons") \
    X(71, Aggression, "aggr") \
    X(72, Agility, "agil") \
    X(73, ImportantMatches, "immt") \
    X(74, InjuryProneness, "inpr") \
    X(75, Versatility, "vers") \
    X(76, NaturalFitness, "ntft") \
    X(77, Determination, "dete") \
    X(78, Composure, "cmpo") \
    X(79, Concentration, "cnct")

// A plain block (no virtual table): a record deriving from it keeps the one
// of its record base.
class BasePlayingData : public RatingBytes<79>
{
    GS_POOLED(BasePlayingData)

public:
    // Every rating and the flag 0.
    BasePlayingData() = default;

    // Zeroes the ratings and the flag; always true. A record deriving from the block
    // calls it from its own InitNew.
    bool InitNew();

    // The flag byte, then the 79 ratings.
    bool Read(BufferedDataInputStream& in);
    bool Write(BufferedDataOutputStream& out);

    // The rating of a tag as an integer; false for a tag of no rating.
    bool GetRatingProperty(uint32_t tag, PropertyValue& value) const;
    // The position (1-79) of the rating of a tag; false for other tags.
    static bool FindRatingPosition(uint32_t tag, int& position);

    bool GetFlag() const { return m_flag; }
    void SetFlag(bool flag) { m_flag = flag; }

    GS_PLAYING_RATINGS(GS_RATING_ACCESSORS, GS_RATING_UNNAMED)

private:
    bool m_flag = false;
};

GS_DECLARE_POOL(BasePlayingData, kBasePlayingDataPoolBlocks)

// Weightings of the main file's header: per element a presence byte, then
// the 80-byte block.
class PositionWeightings : public DatabaseObjectArray<BasePlayingData, CountWidth::U8, true>
{};
