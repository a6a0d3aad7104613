/*
 * Keeps a pooled block of forty one-byte staff ratings. Read and Write both go through one archive
 * routine, so both directions share one field order. Tag lookups are answered from a static table
 * built from the rating list.
 */
#include "database/records/people/BaseNonPlayingData.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "database/DataStream.h"

GS_DEFINE_POOL(BaseNonPlayingData, kBaseNonPlayingDataPoolBlocks)

namespace
{
const RatingTagMap& StaffRatingPositions()
{
    // Built once, on the first call, from the rating list; later calls return the same table.
    static const RatingTagMap s_positions = {GS_NON_PLAYING_RATINGS(GS_RATING_TAG_ENTRY, GS_RATING_UNNAMED)};
    return s_positions;
}
}

bool BaseNonPlayingData::InitNew()
{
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
    return FindIn(StaffRatingPositions(), tag, position);
}

bool BaseNonPlayingData::GetRatingProperty(uint32_t tag, PropertyValue& value) const
{
    return RatingProperty(StaffRatingPositions(), tag, value);
}
