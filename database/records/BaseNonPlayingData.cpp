#include "database/records/BaseNonPlayingData.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "database/DataStream.h"

GS_DEFINE_POOL(BaseNonPlayingData, kBaseNonPlayingDataPoolBlocks)

namespace
{
const std::unordered_map<uint32_t, int>& RatingPositions()
{
#define GS_NON_PLAYING_RATING_ENTRY(position, name, tag) {PropertyTag(tag), position},
#define GS_NON_PLAYING_RATING_NONE(position, name)
    static const std::unordered_map<uint32_t, int> s_positions = {
        GS_NON_PLAYING_RATINGS(GS_NON_PLAYING_RATING_ENTRY, GS_NON_PLAYING_RATING_NONE)};
#undef GS_NON_PLAYING_RATING_ENTRY
#undef GS_NON_PLAYING_RATING_NONE
    return s_positions;
}
}

bool BaseNonPlayingData::InitNew()
{
    std::fill(std::begin(m_ratings), std::end(m_ratings), 0);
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

bool BaseNonPlayingData::SerializeRatings(DataArchive& archive)
{
    if (archive.IsWriting())
        return archive.GetOutput()->WriteBytes(m_ratings, sizeof m_ratings);
    uint8_t ratings[kRatingCount];
    if (!archive.GetInput()->ReadBytes(ratings, sizeof ratings))
        return false;
    std::memcpy(m_ratings, ratings, sizeof m_ratings);
    return true;
}

bool BaseNonPlayingData::FindRatingPosition(uint32_t tag, int& position)
{
    const auto& positions = RatingPositions();
    auto it = positions.find(tag);
    if (it == positions.end())
        return false;
    position = it->second;
    return true;
}

bool BaseNonPlayingData::GetRatingProperty(uint32_t tag, PropertyValue& value) const
{
    int position = 0;
    if (!FindRatingPosition(tag, position))
        return false;
    value.SetInt(GetRatingAt(position));
    return true;
}

uint8_t BaseNonPlayingData::GetRatingAt(int position) const
{
    return position >= 1 && position <= kRatingCount ? m_ratings[position - 1] : 0;
}

void BaseNonPlayingData::SetRatingAt(int position, uint8_t value)
{
    if (position >= 1 && position <= kRatingCount)
        m_ratings[position - 1] = value;
}
