// Stored forms of the team-container part of clubs and nations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/ByteBuilder.h"

namespace container_tests
{
using Bytes = std::vector<uint8_t>;

// Seven bytes: the three 16-bit values in argument order, then the design byte.
inline Bytes Kit(uint16_t foreground, uint16_t background, uint16_t trim, uint8_t design)
{
    return ByteBuilder().u16(foreground).u16(background).u16(trim).u8(design).bytes();
}

inline Bytes StoredRelationship(uint8_t kind, uint8_t type, uint8_t level, int32_t target)
{
    // Eight bytes: three single bytes, a zero byte, then the 32-bit target.
    return ByteBuilder().u8(kind).u8(type).u8(level).u8(0).i32(target).bytes();
}

// Stadium id, club id, competition unique id, and the value from 1064.
inline Bytes StoredAlternativeStadium(int32_t stadium, int32_t club, int32_t competition, uint16_t value,
                                      uint16_t version)
{
    ByteBuilder b;
    b.i32(stadium).i32(club).i32(competition);
    // Before version 1064 an entry is 12 bytes; from 1064 on, the 16-bit value makes it 14.
    if (version >= 1064)
        b.u16(value);
    return b.bytes();
}

inline Bytes KitForYear(uint16_t year)
{
    // Sixteen bytes: the fixed seven-byte kit, then 5, 1, the 16-bit year, 6 and the 32-bit -1.
    return ByteBuilder().raw(Kit(1, 2, 3, 4)).u8(5).u8(1).u16(year).u8(6).i32(-1).bytes();
}

struct ContainerFields
{
    uint8_t kind = 1;
    std::string firstText = "First";
    std::string secondText = "Second";
    std::vector<Bytes> kits;
    std::vector<int32_t> teams;
    std::vector<Bytes> relationships;
    std::vector<Bytes> alternativeStadiums;
    uint8_t firstTactic = 0; // the tactics are firstTactic, +1, +2, ...
    std::vector<Bytes> kitsForYears;
    int32_t databaseId = 4;
    int32_t uniqueId = 1234;
};

// The count callback sets the width of the prefix; each element's bytes then follow as given, with
// no separator.
template <class Count>
void AppendList(ByteBuilder& b, const std::vector<Bytes>& elements, Count count)
{
    count(b, elements.size());
    for (const Bytes& element : elements)
        b.raw(element);
}

// The container layout; the client form stops after the kits and ends with
// the ids.
inline ByteBuilder& AppendContainer(ByteBuilder& b, const ContainerFields& f, bool client = false)
{
    const auto u8Count = [](ByteBuilder& to, size_t n) { to.u8(static_cast<uint8_t>(n)); };
    // The two fixed bytes 7 and 8 sit between the kind and the texts in both forms.
    b.u8(f.kind).u8(7).u8(8).text(f.firstText).text(f.secondText);
    AppendList(b, f.kits, u8Count);
    if (!client)
    {
        b.u8(static_cast<uint8_t>(f.teams.size()));
        for (int32_t team : f.teams)
            b.i32(team);
        AppendList(b, f.relationships, u8Count);
        // Only this list has a 16-bit count; the others use one byte, so 256 entries there would
        // be written as a count of 0.
        AppendList(b, f.alternativeStadiums, [](ByteBuilder& to, size_t n) { to.u16(static_cast<uint16_t>(n)); });
        // The cast wraps each tactic byte modulo 256, so a firstTactic of 250 gives 250 to 255 and
        // then 0 to 10.
        for (int i = 0; i < 17; ++i)
            b.u8(static_cast<uint8_t>(f.firstTactic + i));
        AppendList(b, f.kitsForYears, u8Count);
    }
    // Both forms end with the database id and then the unique id.
    return b.i32(f.databaseId).i32(f.uniqueId);
}

inline Bytes ContainerBytes(const ContainerFields& f, bool client = false)
{
    ByteBuilder b;
    return AppendContainer(b, f, client).bytes();
}
}
