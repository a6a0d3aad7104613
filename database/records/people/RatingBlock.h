// A block of one-byte ratings addressed by position (1 to N) and, for the
// named ones, by property tag.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "database/DataStream.h"
#include "database/PropertyValue.h"

// Tag to position of the named ratings of one block.
using RatingTagMap = std::unordered_map<uint32_t, int>;

// Expanders for a block's rating list X(position, name, tag) / U(position,
// name): the getter and setter of each named rating, the map entry of each
// tag, and nothing for the unnamed bytes.
#define GS_RATING_ACCESSORS(position, name, tag) \
    uint8_t Get##name() const \
    { \
        return m_ratings[(position)-1]; \
    } \
    void Set##name(uint8_t value) \
    { \
        m_ratings[(position)-1] = value; \
    }
#define GS_RATING_TAG_ENTRY(position, name, tag) {PropertyTag(tag), position},
#define GS_RATING_UNNAMED(position, name)
// The same accessors on a part that reaches the block through a link: the
// part provides LinkedRating(position) and SetLinkedRating(position, value).
#define GS_LINKED_RATING_ACCESSORS(position, name, tag) \
    uint8_t Get##name() const \
    { \
        return LinkedRating(position); \
    } \
    void Set##name(uint8_t value) \
    { \
        SetLinkedRating(position, value); \
    }

template <int N>
class RatingBytes
{
public:
    static constexpr int kRatingCount = N;

    // Any byte by its position, the unnamed ones included; 0 and no change
    // outside.
    uint8_t GetRatingAt(int position) const { return position >= 1 && position <= N ? m_ratings[position - 1] : 0; }
    void SetRatingAt(int position, uint8_t value)
    {
        if (position >= 1 && position <= N)
            m_ratings[position - 1] = value;
    }

    // The N bytes in order; a short read changes nothing.
    bool SerializeRatings(DataArchive& archive)
    {
        if (archive.IsWriting())
            return archive.GetOutput()->WriteBytes(m_ratings, sizeof m_ratings);
        uint8_t ratings[N];
        if (!archive.GetInput()->ReadBytes(ratings, sizeof ratings))
            return false;
        std::memcpy(m_ratings, ratings, sizeof m_ratings);
        return true;
    }

protected:
    void ZeroRatings() { std::fill(std::begin(m_ratings), std::end(m_ratings), 0); }

    static bool FindIn(const RatingTagMap& tags, uint32_t tag, int& position)
    {
        auto it = tags.find(tag);
        if (it == tags.end())
            return false;
        position = it->second;
        return true;
    }
    bool RatingProperty(const RatingTagMap& tags, uint32_t tag, PropertyValue& value) const
    {
        int position = 0;
        if (!FindIn(tags, tag, position))
            return false;
        value.SetInt(GetRatingAt(position));
        return true;
    }

    uint8_t m_ratings[N] = {};
};
