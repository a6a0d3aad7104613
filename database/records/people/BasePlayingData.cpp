/*
 * Keeps a pooled block of a flag byte and seventy-nine one-byte player ratings. Read and Write
 * both stream the flag first, then the ratings, through one archive routine. Tag lookups are
 * answered from a static table built from the rating list.
 */
#include "database/records/people/BasePlayingData.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "database/DataStream.h"

GS_DEFINE_POOL(BasePlayingData, kBasePlayingDataPoolBlocks)

namespace
{
const RatingTagMap& PlayingRatingPositions()
{
    static const RatingTagMap s_positions = {GS_PLAYING_RATINGS(GS_RATING_TAG_ENTRY, GS_RATING_UNNAMED)};
    return s_positions;
}
}

bool BasePlayingData::InitNew()
{
    ZeroRatings();
    // The flag is a member of this class, not of the rating base, so ZeroRatings does not touch it
    // and it is cleared here.
    m_flag = false;
    return true;
}

bool BasePlayingData::Read(BufferedDataInputStream& in)
{
    DataArchive archive(in);
    // The && stops at the first failure, so no rating is read after a failed flag byte.
    return archive(m_flag) && SerializeRatings(archive);
}

bool BasePlayingData::Write(BufferedDataOutputStream& out)
{
    DataArchive archive(out);
    return archive(m_flag) && SerializeRatings(archive);
}

bool BasePlayingData::FindRatingPosition(uint32_t tag, int& position)
{
    return FindIn(PlayingRatingPositions(), tag, position);
}

bool BasePlayingData::GetRatingProperty(uint32_t tag, PropertyValue& value) const
{
    return RatingProperty(PlayingRatingPositions(), tag, value);
}
