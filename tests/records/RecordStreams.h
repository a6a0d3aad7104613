// Typed streams over bytes for the record tests, at a file version.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "database/Dates.h"
#include "database/RecordRef.h"
#include "support/StreamFixtures.h"

namespace record_tests
{
using Bytes = ::Bytes;

// A typed input stream over bytes, at a file version.
struct Input : ByteInput
{
    explicit Input(const Bytes& bytes, uint16_t version = kCurrentFileVersion) : ByteInput(bytes)
    {
        in.SetVersion(version);
    }
    // Bytes not yet read.
    uint64_t Left() const { return in.BytesLeft(); }
};

// The bytes a write produces; empty (and a test failure) when it fails.
inline Bytes Written(const std::function<bool(BufferedDataOutputStream&)>& write)
{
    bool ok = false;
    Bytes bytes = WrittenBytes(write, &ok);
    if (!ok)
    {
        ADD_FAILURE() << "write failed";
        return {};
    }
    return bytes;
}

// What an object (a record, a date) writes.
template <class T>
Bytes WrittenObject(T& object)
{
    return Written([&](BufferedDataOutputStream& out) { return object.Write(out); });
}

// Reads an object from bytes at a version.
template <class T>
bool ReadObject(T& object, const Bytes& bytes, uint16_t version = kCurrentFileVersion)
{
    Input input(bytes, version);
    return object.Read(input.in);
}

// The first count bytes.
inline Bytes Prefix(const Bytes& bytes, size_t count)
{
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
}

inline void ExpectDate(const ShortDate& date, int16_t day, uint16_t year)
{
    EXPECT_EQ(date.GetDay(), day);
    EXPECT_EQ(date.GetYear(), year);
}

// A reference still holding the raw id read from the file.
template <class R>
void ExpectRaw(const RecordRef<R>& ref, int32_t id)
{
    EXPECT_FALSE(ref.IsResolved());
    EXPECT_EQ(ref.GetRawId(), id);
}

// A reference resolved to nothing.
template <class R>
void ExpectNone(const RecordRef<R>& ref)
{
    EXPECT_TRUE(ref.IsResolved());
    EXPECT_EQ(ref.Get(), nullptr);
}
}
