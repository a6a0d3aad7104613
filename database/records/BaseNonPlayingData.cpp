/*
 * A pool-allocated record whose stored data is only its ratings. Read and Write each wrap the
 * stream in a DataArchive and run the same SerializeRatings, so one routine describes both
 * directions. Tag lookups use a map built once from the GS_NON_PLAYING_RATINGS list.
 */
#include "database/records/BaseNonPlayingData.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "database/DataStream.h"

GS_DEFINE_POOL(BaseNonPlayingData, kBaseNonPlayingDataPoolBlocks)

namespace
{
const RatingTagMap& RatingPositions()
{
// A rating with a tag maps PropertyTag(tag) to its position; one declared through the NONE form
// expands to nothing, so no tag finds it.
#define GS_NON_PLAYING_RATING_ENTRY(position, name, tag) {PropertyTag(tag), position},
#define GS_NON_PLAYING_RATING_NONE(position, name)
    static const RatingTagMap s_positions = {
        GS_NON_PLAYING_RATINGS(GS_NON_PLAYING_RATING_ENTRY, GS_NON_PLAYING_RATING_NONE)};
#undef GS_NON_PLAYING_RATING_ENTRY
#undef GS_NON_PLAYING_RATING_NONE
    return s_positions;
}
}

bool BaseNonPlayingData::InitNew()
{
    // A new record starts with every rating at zero; this cannot fail.
    ZeroRatings();
    return true;
}

bool BaseNonPlayingData::Read(BufferedDataInputStream& in)
{
    DataArchive archive(in);
    return SerializeRatings(archive);
}

bool BaseNonPlayingData::Write(BufferedDataOutputStream& out)
{
    DataArchive archive(out);
    return SerializeRatings(archive);
}

bool BaseNonPlayingData::FindRatingPosition(uint32_t tag, int& position)
{
    return FindIn(RatingPositions(), tag, position);
}

bool BaseNonPlayingData::GetRatingProperty(uint32_t tag, PropertyValue& value) const
{
    return RatingProperty(RatingPositions(), tag, value);
}

