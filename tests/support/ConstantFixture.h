// Stored bytes built field by field with the offsets of the checked
// constants noted, so that a test can spoil each one.
#pragma once

#include <cstdint>
#include <vector>

#include "support/ByteBuilder.h"

struct ConstantFixture
{
    ByteBuilder b;
    std::vector<size_t> constants;

    ConstantFixture& c8(uint8_t v)
    {
        constants.push_back(b.size());
        b.u8(v);
        return *this;
    }
    ConstantFixture& c16(uint16_t v)
    {
        constants.push_back(b.size());
        b.u16(v);
        return *this;
    }
    ConstantFixture& c32(int32_t v)
    {
        constants.push_back(b.size());
        b.i32(v);
        return *this;
    }
    ConstantFixture& c64(uint64_t v)
    {
        constants.push_back(b.size());
        b.u64(v);
        return *this;
    }
    ConstantFixture& zeros(int count)
    {
        for (int i = 0; i < count; ++i)
            c8(0);
        return *this;
    }
    ConstantFixture& emptyDate() { return c16(0).c16(1900); }
    // Appends another fixture, keeping its constants.
    ConstantFixture& append(const ConstantFixture& other)
    {
        for (size_t offset : other.constants)
            constants.push_back(b.size() + offset);
        b.raw(other.b.bytes());
        return *this;
    }
    std::vector<uint8_t> bytes() const { return b.bytes(); }
};
