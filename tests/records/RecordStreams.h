// Typed streams over bytes for the record tests.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "database/DataStream.h"
#include "support/MemoryStreams.h"

namespace record_tests
{
using Bytes = std::vector<uint8_t>;

// A typed input stream over bytes, at a file version.
struct Input
{
    explicit Input(const Bytes& bytes, uint16_t version = kCurrentFileVersion) : memory(bytes), in(memory)
    {
        in.SetVersion(version);
    }
    // Bytes not yet read.
    uint64_t Left() const { return in.BytesLeft(); }

    MemoryInput memory;
    BufferedDataInputStream in;
};

// The bytes a write produces; empty (and a test failure) when it fails.
inline Bytes Written(const std::function<bool(BufferedDataOutputStream&)>& write)
{
    MemoryOutput memory;
    {
        BufferedDataOutputStream out(memory);
        if (!write(out) || !out.FlushAll())
        {
            ADD_FAILURE() << "write failed";
            return {};
        }
    }
    return memory.bytes();
}

// The first count bytes.
inline Bytes Prefix(const Bytes& bytes, size_t count)
{
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
}
}
