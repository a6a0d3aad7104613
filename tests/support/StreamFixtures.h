// Typed streams over bytes and the stored form of the test records, for the
// tests of records, arrays and tables.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "database/DataStream.h"
#include "support/ByteBuilder.h"
#include "support/MemoryStreams.h"

class Language;

using Bytes = std::vector<uint8_t>;

// A typed input stream over bytes; knowsLength false reads like a pipe.
struct ByteInput
{
    explicit ByteInput(const Bytes& bytes, bool knowsLength = true) : memory(bytes, knowsLength), in(memory) {}
    MemoryInput memory;
    BufferedDataInputStream in;
};

// The bytes a write produced; empty (and a failure noted by the caller
// through ok) when it failed.
inline Bytes WrittenBytes(const std::function<bool(BufferedDataOutputStream&)>& write, bool* ok = nullptr)
{
    MemoryOutput memory;
    bool done = false;
    {
        BufferedDataOutputStream out(memory);
        done = write(out);
        done = out.FlushAll() && done;
    }
    if (ok)
        *ok = done;
    return memory.bytes();
}

// Fields of a stored TestRecord, in stored order.
struct TestRecordFields
{
    int32_t value = 0;
    std::string label;
    int32_t friendId = -1;
    int32_t partnerUniqueId = -1;
    int32_t databaseId = -1;
    int32_t uniqueId = -1;
};

inline ByteBuilder& AppendTestRecord(ByteBuilder& b, const TestRecordFields& f)
{
    return b.i32(f.value).text(f.label).i32(f.friendId).i32(f.partnerUniqueId).i32(f.databaseId).i32(f.uniqueId);
}

// One table entry: [position] subtype, record.
inline ByteBuilder& AppendTableEntry(ByteBuilder& b, uint8_t subtype, const TestRecordFields& f)
{
    return AppendTestRecord(b.u8(subtype), f);
}
inline ByteBuilder& AppendIndexedEntry(ByteBuilder& b, int32_t position, uint8_t subtype, const TestRecordFields& f)
{
    return AppendTableEntry(b.i32(position), subtype, f);
}

// Distinct language pointers for per-language texts; only compared, never
// dereferenced.
inline Language* FakeLanguage(int which)
{
    alignas(8) static char tokens[8][8];
    return reinterpret_cast<Language*>(tokens[which & 7]);
}
