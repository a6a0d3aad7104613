// Stored forms of the role parts and contracts of a person, built at a file
// version with the checked constants noted.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "records/RecordStreams.h"
#include "support/ByteBuilder.h"
#include "support/ConstantFixture.h"
#include "support/StandIns.h"

namespace people_tests
{
using record_tests::Bytes;

using Fixture = ConstantFixture;

// The player of the role tests: abilities 100, 200, -5, 150, 180; playing
// data id 7; declared; weight 75, height 180; club unique id 99; moves 0 and
// 47; stored value 12345; with parts, all three optional parts.
inline Fixture PlayerBytes(uint16_t version, bool withParts = true, uint16_t ignored = 0)
{
    Fixture f;
    f.b.i16(100).i16(200).i16(-5).i16(150).i16(180);
    if (version >= 1051)
        f.b.u16(ignored);
    f.b.i32(7);
    f.c32(0).zeros(2).c16(10000).c16(0).c16(10000).zeros(1).c16(0).c16(0).zeros(1);
    f.b.u8(1).i16(75).i16(180);
    f.zeros(1).c16(0).c16(0).c32(0);
    f.zeros(11).c32(0).c32(0).zeros(1).emptyDate().emptyDate().emptyDate().emptyDate();
    f.zeros(1);
    f.b.i32(99).u64((uint64_t(1) << 47) | 1).i32(12345);
    if (version >= 1054)
        f.emptyDate();
    if (withParts)
    {
        f.b.u8(1);
        for (uint16_t i = 0; i < 8; ++i)
            f.b.u16(static_cast<uint16_t>(i + 1));
        f.b.u8(1);
        f.zeros(3);
        if (version >= 1066)
            f.b.u8(0);
        f.b.u8(1).u8(3).i32(-1).i16(181).u16(2006).u8(0).i32(-1).u16(0xBEEF).i16(-2).u8(0xFF);
    }
    else
    {
        f.b.u8(0).u8(0).u8(0);
    }
    f.zeros(2).emptyDate().c32(-1);
    return f;
}

// The staff role: abilities 10, 20, 30, 40, 50; formations 1, 2, 30, 255;
// non-playing data id 3.
inline Fixture NonPlayerBytes(uint16_t version)
{
    Fixture f;
    f.b.i16(10).i16(20).i16(30).i16(40).i16(50).u8(1).u8(2).u8(30).u8(255).i32(3);
    f.c32(-1).c8(0);
    if (version >= 1031)
        f.c8(0);
    return f;
}

// The referee role: city 4; abilities 120, 140, -3; ratings 1-7; FIFA and
// assistant-only flags; the competitions by unique id; date day 10 of 2007.
inline Fixture OfficialBytes(uint16_t version, const std::vector<int32_t>& referee = {11, 12},
                             const std::vector<int32_t>& assistant = {13})
{
    Fixture f;
    f.b.i32(4).i16(120).i16(140).i16(-3);
    for (uint8_t r = 1; r <= 7; ++r)
        f.b.u8(r);
    f.b.u8(1).u8(0).u8(1);
    if (version < 1020)
        f.b.u32(0xDEADBEEF);
    f.c8(0);
    for (const std::vector<int32_t>* list : {&referee, &assistant})
    {
        f.b.u8(static_cast<uint8_t>(list->size()));
        for (int32_t id : *list)
            f.b.i32(id);
    }
    if (version >= 1067)
        f.b.i16(10).u16(2007);
    return f;
}

struct ClauseBytes
{
    uint8_t type;
    int32_t value;
};

// A contract of person 21 with container 8 of the kind: type 1, bonuses
// 500 and 1000, flags 0x81, wage 25000, expiring day 180 of 2009, started
// day 30 of 2005, squad number 9.
inline Fixture ContractBytes(uint16_t version, uint8_t kind, const std::vector<ClauseBytes>& clauses = {})
{
    const bool nation = kind == 1;
    Fixture f;
    f.b.u8(1);
    f.zeros(1).c16(0);
    f.b.u32(500).u32(1000);
    f.c32(0).c32(0).c32(0);
    f.b.u8(0);
    f.zeros(1);
    f.b.u8(0x81).u8(static_cast<uint8_t>(clauses.size()));
    for (const ClauseBytes& clause : clauses)
        f.b.u8(clause.type).i32(clause.value);
    f.zeros(2).c8(100);
    f.b.i32(21).u8(kind).i32(8).u32(25000).i16(180).u16(2009);
    f.c8(nation ? 255 : 2);
    if (version >= 1040)
        f.c8(255);
    f.zeros(1).c64(0);
    f.b.i16(30).u16(2005);
    f.zeros(1).c8(nation ? 0 : 25);
    f.b.u8(9);
    f.zeros(4);
    return f;
}

// A contract list: the count, then a checked 0 before each contract.
inline Fixture ContractListBytes(const std::vector<Fixture>& contracts)
{
    Fixture f;
    f.b.u8(static_cast<uint8_t>(contracts.size()));
    for (const Fixture& contract : contracts)
        f.c8(0).append(contract);
    return f;
}

// Every shorter prefix of the bytes fails to read.
inline void ExpectEveryTruncationFails(const Bytes& stored, uint16_t version,
                                       const std::function<bool(BufferedDataInputStream&)>& read)
{
    for (size_t size = 0; size < stored.size(); ++size)
    {
        record_tests::Input input(record_tests::Prefix(stored, size), version);
        EXPECT_FALSE(read(input.in)) << "cut at " << size;
    }
}

// Each checked constant, spoilt alone, fails the read.
inline void ExpectEveryConstantChecked(const Fixture& fixture, uint16_t version,
                                       const std::function<bool(BufferedDataInputStream&)>& read)
{
    for (size_t offset : fixture.constants)
    {
        Bytes spoilt = fixture.bytes();
        spoilt[offset] ^= 0x01;
        record_tests::Input input(spoilt, version);
        EXPECT_FALSE(read(input.in)) << "offset " << offset;
    }
}

// A fresh object of T reading the stream.
template <class T>
std::function<bool(BufferedDataInputStream&)> Reader()
{
    return [](BufferedDataInputStream& in) {
        std::unique_ptr<T> object(new T());
        return object->Read(in);
    };
}

template <class T>
Bytes WrittenPart(T& part)
{
    return record_tests::Written([&](BufferedDataOutputStream& out) { return part.Write(out); });
}

}
