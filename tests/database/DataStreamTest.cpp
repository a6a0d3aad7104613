/*
 * Tests the buffered typed streams and the data file built on them. Covered: the header (tag,
 * version, byte order) and which versions a reader accepts; UTF-16 texts with a 32-bit unit count
 * and a terminator; typed values in either byte order; the Expect readers that compare with
 * constants; positions counted from the end of the header; the windows read from the underlying
 * stream; output failures that surface at Finish; and DataArchive, which runs one Serialize for
 * both reading and writing. MemoryInput and MemoryOutput keep the bytes in memory and count reads,
 * tells and seeks. ByteBuilder lays out the expected bytes by hand.
 */
#include "database/DataStream.h"
#include "database/Streamable.h"
#include "support/AllocationProbe.h"
#include "support/ByteBuilder.h"
#include "support/MemoryStreams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <tuple>

namespace
{
using Bytes = std::vector<uint8_t>;

// A typed input stream over bytes.
struct Input
{
    // Members are built in declaration order, memory before in, which lets in wrap memory. swap
    // makes in reverse multi-byte values. knowsLength false makes the memory stream hide its
    // length.
    Input(const Bytes& bytes, bool swap = false, bool knowsLength = true) : memory(bytes, knowsLength), in(memory)
    {
        in.SetSwapBytes(swap);
    }
    MemoryInput memory;
    BufferedDataInputStream in;
};

// Bytes written by a typed output stream.
Bytes Written(const std::function<bool(BufferedDataOutputStream&)>& write)
{
    MemoryOutput memory;
    {
        // The output stream lives in its own scope, so it is flushed and destroyed before the
        // bytes are taken. FlushAll must succeed for every byte to have reached memory.
        BufferedDataOutputStream out(memory);
        EXPECT_TRUE(write(out));
        EXPECT_TRUE(out.FlushAll());
    }
    return memory.bytes();
}

wxString Chars(std::initializer_list<uint32_t> codes)
{
    // One wchar_t per code point, so a test can name lone surrogates and characters above the
    // basic plane directly.
    std::wstring text;
    for (uint32_t c : codes)
        text.push_back(static_cast<wchar_t>(c));
    return wxString(text);
}

uint32_t FloatBits(float f)
{
    uint32_t bits;
    // memcpy takes the bits without any conversion, so NaN payloads can be compared exactly.
    std::memcpy(&bits, &f, 4);
    return bits;
}

uint64_t DoubleBits(double d)
{
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    return bits;
}

// ---------------------------------------------------------------------------
// Header

struct HeaderCase
{
    const char* name;
    Bytes bytes;
    bool headerOk;
    bool swap;
    uint32_t tag;
    uint16_t version;
    bool accepted;
};

TEST(DataFileHeader, ReadsAndAcceptsAsTheTableSays)
{
    // ByteBuilder's header writes this tag when none is given, as the first row shows.
    const uint32_t tag = 0x2E646174;
    // The header is refused when its first byte is 3 or 0; then nothing more is read and the tag
    // stays 0. With a ninth byte of 1 it is refused, but the tag and version are still read. A
    // byte-order field of 0 means big-endian, and any other value, such as 7, little-endian. A
    // little-endian file marked 0 is read swapped, so 1071 (0x042F) comes out as 0x2F04.
    // Accepts(1016, 1071) takes both ends of the range and refuses 1015, 1072 and a wrong tag.
    const HeaderCase cases[] = {
        {"little-endian 1071", ByteBuilder().header(1071).bytes(), true, false, tag, 1071, true},
        {"first byte 3", ByteBuilder().header(1071, tag, 1, 3).bytes(), false, false, 0, 0, false},
        {"first byte 0", ByteBuilder().header(1071, tag, 1, 0).bytes(), false, false, 0, 0, false},
        {"ninth byte 1", ByteBuilder().header(1071, tag, 1, 2, 1).bytes(), false, false, tag, 1071, false},
        {"big-endian", ByteBuilder().bigEndian().header(1071, tag, 0).bytes(), true, true, tag, 1071, true},
        {"big-endian 1015", ByteBuilder().bigEndian().header(1015, tag, 0).bytes(), true, true, tag, 1015, false},
        {"big-endian 1016", ByteBuilder().bigEndian().header(1016, tag, 0).bytes(), true, true, tag, 1016, true},
        {"byte order 7", ByteBuilder().header(1071, tag, 7).bytes(), true, false, tag, 1071, true},
        {"byte order 0, little-endian values", ByteBuilder().header(1071, tag, 0).bytes(), true, true, 0x7461642E,
         0x2F04, false},
        {"wrong tag", ByteBuilder().header(1071, 0x12345678).bytes(), true, false, 0x12345678, 1071, false},
        {"version 1015", ByteBuilder().header(1015).bytes(), true, false, tag, 1015, false},
        {"version 1016", ByteBuilder().header(1016).bytes(), true, false, tag, 1016, true},
        {"version 1072", ByteBuilder().header(1072).bytes(), true, false, tag, 1072, false},
    };
    for (const HeaderCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        MemoryInput memory(c.bytes);
        GSDataInputFile file(memory);
        EXPECT_EQ(file.IsHeaderOk(), c.headerOk);
        EXPECT_EQ(file.GetSwapBytes(), c.swap);
        EXPECT_EQ(file.GetFileTag(), c.tag);
        // When the tag is 0 the header stopped early, and the version is not compared.
        if (c.tag != 0)
        {
            EXPECT_EQ(file.GetVersion(), c.version);
        }
        EXPECT_EQ(file.Accepts(1016, 1071), c.accepted);
    }
}

TEST(DataFileHeader, VersionOneFilesAcceptedOnlyAsVersionOne)
{
    // Version 1 lies outside the 1016 to 1071 range, so only a reader asking for exactly 1 accepts
    // it.
    MemoryInput memory(ByteBuilder().header(1).bytes());
    GSDataInputFile file(memory);
    EXPECT_TRUE(file.Accepts(1, 1));
    EXPECT_FALSE(file.Accepts(1016, 1071));
}

TEST(DataFileHeader, EveryTruncationFails)
{
    const Bytes full = ByteBuilder().header(1071).bytes();
    // Every length short of a whole header fails, from zero bytes up to one byte short.
    for (size_t length = 0; length < full.size(); ++length)
    {
        SCOPED_TRACE(length);
        MemoryInput memory(Bytes(full.begin(), full.begin() + length));
        GSDataInputFile file(memory);
        EXPECT_FALSE(file.IsHeaderOk());
        EXPECT_FALSE(file.Accepts(1016, 1071));
    }
}

TEST(DataFileHeader, ValuesAfterABigEndianHeaderAreSwapped)
{
    // The header is marked 0, and the value and the text after it are big-endian too. The reader
    // must swap both back.
    MemoryInput memory(ByteBuilder().bigEndian().header(1071, 0x2E646174, 0).u32(0x01020304).text(u"ab").bytes());
    GSDataInputFile file(memory);
    uint32_t value = 0;
    wxString text;
    ASSERT_TRUE(file.ReadUInt32(value));
    EXPECT_EQ(value, 0x01020304u);
    ASSERT_TRUE(file.ReadString(text));
    EXPECT_EQ(text, "ab");
}

TEST(DataFileHeader, WrittenHeaderMatchesTheFormat)
{
    MemoryOutput memory;
    GSDataOutputFile file(memory, kDataFileTag, kCurrentFileVersion);
    EXPECT_TRUE(file.IsHeaderOk());
    ASSERT_TRUE(file.Finish());
    EXPECT_EQ(memory.bytes(), ByteBuilder().header(1071).bytes());
    EXPECT_EQ(memory.bytes()[2], 't');
    // Finish also closes the underlying stream.
    EXPECT_TRUE(memory.IsClosed());
}

// ---------------------------------------------------------------------------
// Texts

struct TextCase
{
    const char* name;
    std::u16string units;
    wxString expected;
};

const std::vector<TextCase>& TextCases()
{
    // Each row pairs the stored UTF-16 units with the text they must read as. A valid pair becomes
    // one character. Lone and reversed surrogates are kept unit for unit, neither rejected nor
    // replaced. A zero unit inside the text is kept, because the count, not the terminator,
    // decides where the text ends.
    static const std::vector<TextCase> cases = {
        {"empty", u"", wxString()},
        {"ascii", u"Hello", "Hello"},
        {"accented", u"M\u00fcller", Chars({'M', 0xFC, 'l', 'l', 'e', 'r'})},
        {"surrogate pair", u"\xD83D\xDE00", Chars({0x1F600})},
        {"pair between letters",
         u"a\xD834\xDD1E"
         u"b",
         Chars({'a', 0x1D11E, 'b'})},
        {"lone high surrogate",
         u"a\xD800"
         u"b",
         Chars({'a', 0xD800, 'b'})},
        {"lone low surrogate", u"\xDC00", Chars({0xDC00})},
        {"reversed pair", u"\xDC00\xD800", Chars({0xDC00, 0xD800})},
        {"high surrogate at end", u"x\xDBFF", Chars({'x', 0xDBFF})},
        {"embedded zero unit", std::u16string(u"a\0b", 3), Chars({'a', 0, 'b'})},
    };
    return cases;
}

// The parameters are the byte order and whether the stream knows its length, giving all four
// combinations.
class TextRead : public ::testing::TestWithParam<std::tuple<bool, bool>>
{};

TEST_P(TextRead, ReadsEveryCaseAndConsumesExactlyItsBytes)
{
    const auto [bigEndian, knowsLength] = GetParam();
    for (const TextCase& c : TextCases())
    {
        SCOPED_TRACE(c.name);
        Input input(ByteBuilder().bigEndian(bigEndian).text(c.units).u8(0x5A).bytes(), bigEndian, knowsLength);
        // "stale" shows that ReadString replaces what the text held, also when the stored text is
        // empty.
        wxString text = "stale";
        ASSERT_TRUE(input.in.ReadString(text));
        EXPECT_EQ(text, c.expected);
        // A sentinel byte follows each text. Reading it, and then failing to read one more, proves
        // that ReadString took exactly the text's bytes.
        uint8_t sentinel = 0;
        EXPECT_TRUE(input.in.ReadUInt8(sentinel));
        EXPECT_EQ(sentinel, 0x5A);
        EXPECT_FALSE(input.in.ReadUInt8(sentinel));
    }
}

TEST_P(TextRead, DamagedTextsFail)
{
    const auto [bigEndian, knowsLength] = GetParam();
    const struct
    {
        const char* name;
        // The layout is a uint32 count of units, the units, then a zero unit. "count one past the
        // data" counts 3 while only 'a', 'b' and the zero follow, so the zero is taken as the
        // third unit and the terminator is missing. "huge count" announces far more units than the
        // bytes hold.
        Bytes bytes;
    } cases[] = {
        {"nothing", {}},
        {"cut inside the count", ByteBuilder().bigEndian(bigEndian).u16(1).bytes()},
        {"count only", ByteBuilder().bigEndian(bigEndian).u32(1).bytes()},
        {"cut inside a unit", ByteBuilder().bigEndian(bigEndian).u32(1).u8('a').bytes()},
        {"second unit missing", ByteBuilder().bigEndian(bigEndian).u32(2).u16('a').bytes()},
        {"terminator missing", ByteBuilder().bigEndian(bigEndian).u32(1).u16('a').bytes()},
        {"cut inside the terminator", ByteBuilder().bigEndian(bigEndian).u32(1).u16('a').u8(0).bytes()},
        {"count one past the data", ByteBuilder().bigEndian(bigEndian).u32(3).u16('a').u16('b').u16(0).bytes()},
        {"huge count", ByteBuilder().bigEndian(bigEndian).u32(0xFFFFFFFF).u16('a').u16(0).bytes()},
        {"count of half the address space", ByteBuilder().bigEndian(bigEndian).u32(0x80000000).fill(64).bytes()},
    };
    std::vector<size_t> largest;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Input input(c.bytes, bigEndian, knowsLength);
        wxString text;
        bool ok = true;
        // The largest allocation is measured for every case. The check below is skipped where the
        // probe cannot watch.
        largest.push_back(LargestAllocationDuring([&] { ok = input.in.ReadString(text); }));
        EXPECT_FALSE(ok);
    }
    // Nothing is sized by a count the data cannot back.
    GS_SKIP_WITHOUT_ALLOCATION_PROBE();
    for (size_t i = 0; i < largest.size(); ++i)
        EXPECT_LT(largest[i], 64u * 1024u) << cases[i].name;
}

TEST_P(TextRead, LongTextCrossesBufferAndChunkBoundaries)
{
    const auto [bigEndian, knowsLength] = GetParam();
    std::u16string units;
    std::wstring expected;
    // 30000 repeats of four units ('a', a surrogate pair, a lone high surrogate) give 120000
    // units, or 240000 bytes. The pair reads as one character, so each repeat expects three.
    for (int i = 0; i < 30000; ++i)
    {
        units += u"a\xD83D\xDE00\xD800";
        expected += std::wstring{L'a', static_cast<wchar_t>(0x1F600), static_cast<wchar_t>(0xD800)};
    }
    Input input(ByteBuilder().bigEndian(bigEndian).text(units).bytes(), bigEndian, knowsLength);
    wxString text;
    ASSERT_TRUE(input.in.ReadString(text));
    EXPECT_TRUE(text == wxString(expected));
}

INSTANTIATE_TEST_SUITE_P(ByteOrderAndLength, TextRead, ::testing::Combine(::testing::Bool(), ::testing::Bool()));

TEST(TextWrite, ReadThenWriteGivesTheSameBytes)
{
    for (const TextCase& c : TextCases())
    {
        SCOPED_TRACE(c.name);
        // Without bigEndian the builder writes little-endian, the order the writer uses.
        const Bytes stored = ByteBuilder().text(c.units).bytes();
        Input input(stored);
        wxString text;
        ASSERT_TRUE(input.in.ReadString(text));
        EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return out.WriteString(text); }), stored);
        // UnitCount counts UTF-16 units, so a character above the basic plane counts two.
        EXPECT_EQ(Utf16::UnitCount(text), c.units.size());
    }
}

TEST(TextWrite, EmptyTextIsFourZeroBytes)
{
    // An empty text is a zero count and nothing else: four bytes, with no terminator.
    EXPECT_EQ(Written([](BufferedDataOutputStream& out) { return out.WriteString(wxString()); }), Bytes({0, 0, 0, 0}));
}

TEST(TextWrite, CharacterAboveTheBasicPlaneIsSplit)
{
    // 0x10FFFF, the highest code point, is split into the pair 0xDBFF 0xDFFF.
    const wxString text = Chars({'x', 0x10FFFF});
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return out.WriteString(text); }),
              ByteBuilder().text(u"x\xDBFF\xDFFF").bytes());
}

// ---------------------------------------------------------------------------
// Typed values

class TypedValues : public ::testing::TestWithParam<bool>
{};

TEST_P(TypedValues, ReadInTheFileByteOrder)
{
    const bool bigEndian = GetParam();
    // The first three bytes are booleans: 0 reads false, and both 1 and 0x80 read true, so any
    // nonzero byte is true.
    const Bytes bytes = ByteBuilder()
                            .bigEndian(bigEndian)
                            .u8(0)
                            .u8(1)
                            .u8(0x80)
                            .u8(0xAB)
                            .i8(-2)
                            .u16(0xBEEF)
                            .i16(-3)
                            .u32(0xDEADBEEF)
                            .i32(-4)
                            .u64(0x0123456789ABCDEFull)
                            .i64(-5)
                            .f32(1.5f)
                            .f64(-2.25)
                            .u32(0x7FA00001)
                            .u64(0x7FF0000000000123ull)
                            .bytes();
    Input input(bytes, bigEndian);
    BufferedDataInputStream& in = input.in;
    bool b0 = true, b1 = false, b2 = false;
    uint8_t u8 = 0;
    int8_t i8 = 0;
    uint16_t u16 = 0;
    int16_t i16 = 0;
    uint32_t u32 = 0;
    int32_t i32 = 0;
    uint64_t u64 = 0;
    int64_t i64 = 0;
    float f = 0;
    double d = 0;
    uint32_t nanBits = 0;
    double nanDouble = 0;
    ASSERT_TRUE(in.ReadBool(b0) && in.ReadBool(b1) && in.ReadBool(b2));
    EXPECT_FALSE(b0);
    EXPECT_TRUE(b1);
    EXPECT_TRUE(b2);
    ASSERT_TRUE(in.ReadUInt8(u8) && in.ReadInt8(i8) && in.ReadUInt16(u16) && in.ReadInt16(i16));
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(i8, -2);
    EXPECT_EQ(u16, 0xBEEF);
    EXPECT_EQ(i16, -3);
    ASSERT_TRUE(in.ReadUInt32(u32) && in.ReadInt32(i32) && in.ReadUInt64(u64) && in.ReadInt64(i64));
    EXPECT_EQ(u32, 0xDEADBEEFu);
    EXPECT_EQ(i32, -4);
    EXPECT_EQ(u64, 0x0123456789ABCDEFull);
    EXPECT_EQ(i64, -5);
    ASSERT_TRUE(in.ReadFloat(f) && in.ReadDouble(d));
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, -2.25);
    // ReadFloatBits gives the raw bits of a float NaN. A double NaN reads as NaN and keeps its
    // payload bits.
    ASSERT_TRUE(in.ReadFloatBits(nanBits) && in.ReadDouble(nanDouble));
    EXPECT_EQ(nanBits, 0x7FA00001u);
    EXPECT_TRUE(std::isnan(nanDouble));
    EXPECT_EQ(DoubleBits(nanDouble), 0x7FF0000000000123ull);
    EXPECT_FALSE(in.ReadUInt8(u8));
}

INSTANTIATE_TEST_SUITE_P(ByteOrder, TypedValues, ::testing::Bool());

TEST(TypedValues, WrittenLittleEndian)
{
    // The writer always writes little-endian, and true is written as 1.
    const Bytes written = Written([](BufferedDataOutputStream& out) {
        return out.WriteBool(false) && out.WriteBool(true) && out.WriteUInt8(0xAB) && out.WriteInt8(-2) &&
               out.WriteUInt16(0xBEEF) && out.WriteInt16(-3) && out.WriteUInt32(0xDEADBEEF) && out.WriteInt32(-4) &&
               out.WriteUInt64(0x0123456789ABCDEFull) && out.WriteInt64(-5) && out.WriteFloat(1.5f) &&
               out.WriteDouble(-2.25);
    });
    EXPECT_EQ(written, ByteBuilder()
                           .u8(0)
                           .u8(1)
                           .u8(0xAB)
                           .i8(-2)
                           .u16(0xBEEF)
                           .i16(-3)
                           .u32(0xDEADBEEF)
                           .i32(-4)
                           .u64(0x0123456789ABCDEFull)
                           .i64(-5)
                           .f32(1.5f)
                           .f64(-2.25)
                           .bytes());
}

TEST(TypedValues, NanPayloadsKeepTheirBits)
{
    const Bytes stored = ByteBuilder().u32(0x7FA00001).u64(0xFFF4000000000042ull).bytes();
    Input input(stored);
    float f = 0;
    double d = 0;
    // Read into a float and a double and written again, both NaN payloads give back the same
    // bytes.
    ASSERT_TRUE(input.in.ReadFloat(f) && input.in.ReadDouble(d));
    EXPECT_EQ(FloatBits(f), 0x7FA00001u);
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return out.WriteFloat(f) && out.WriteDouble(d); }), stored);
}

TEST(TypedValues, ShortReadsFail)
{
    using Reader = std::function<bool(BufferedDataInputStream&)>;
    const struct
    {
        const char* name;
        size_t width;
        Reader read;
    } cases[] = {
        {"bool", 1,
         [](BufferedDataInputStream& in) {
             bool v;
             return in.ReadBool(v);
         }},
        {"u8", 1,
         [](BufferedDataInputStream& in) {
             uint8_t v;
             return in.ReadUInt8(v);
         }},
        {"i8", 1,
         [](BufferedDataInputStream& in) {
             int8_t v;
             return in.ReadInt8(v);
         }},
        {"u16", 2,
         [](BufferedDataInputStream& in) {
             uint16_t v;
             return in.ReadUInt16(v);
         }},
        {"i16", 2,
         [](BufferedDataInputStream& in) {
             int16_t v;
             return in.ReadInt16(v);
         }},
        {"u32", 4,
         [](BufferedDataInputStream& in) {
             uint32_t v;
             return in.ReadUInt32(v);
         }},
        {"i32", 4,
         [](BufferedDataInputStream& in) {
             int32_t v;
             return in.ReadInt32(v);
         }},
        {"u64", 8,
         [](BufferedDataInputStream& in) {
             uint64_t v;
             return in.ReadUInt64(v);
         }},
        {"i64", 8,
         [](BufferedDataInputStream& in) {
             int64_t v;
             return in.ReadInt64(v);
         }},
        {"f32", 4,
         [](BufferedDataInputStream& in) {
             float v;
             return in.ReadFloat(v);
         }},
        {"f64", 8,
         [](BufferedDataInputStream& in) {
             double v;
             return in.ReadDouble(v);
         }},
        {"skip 32", 4, [](BufferedDataInputStream& in) { return in.SkipUInt32(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // For each width, every shorter input fails, from empty to one byte short, and exactly the
        // width succeeds.
        for (size_t available = 0; available < c.width; ++available)
        {
            Input input(Bytes(available, 0x11));
            EXPECT_FALSE(c.read(input.in));
        }
        Input whole(Bytes(c.width, 0x11));
        EXPECT_TRUE(c.read(whole.in));
    }
}

TEST(TypedValues, SkipMovesFourBytes)
{
    // The skip consumes four bytes without reading them as a value, so the next byte read is 7.
    Input input(ByteBuilder().u32(0xFFFFFFFF).u8(7).bytes());
    uint8_t v = 0;
    ASSERT_TRUE(input.in.SkipUInt32());
    ASSERT_TRUE(input.in.ReadUInt8(v));
    EXPECT_EQ(v, 7);
}

// ---------------------------------------------------------------------------
// Checking readers

TEST(CheckingReaders, CompareOnlyWithCheckOn)
{
    using Expect = std::function<bool(BufferedDataInputStream&, bool)>;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With check on, the value read must equal the expected one. With check off, the value is read
    // and dropped, and only a short input fails. NaN never equals itself, so ExpectFloat(nan)
    // fails with check on. -0.0 compares equal to 0.0, so the comparison is by value, not by bits.
    // The two u64 rows change one half each, so both halves are compared.
    const struct
    {
        const char* name;
        Bytes bytes;
        Expect expect;
        bool withCheck;
        bool withoutCheck;
        bool swap;
    } cases[] = {
        {"u32 zero on zero", ByteBuilder().u32(0).bytes(),
         [](auto& in, bool check) { return in.ExpectUInt32(0, check); }, true, true, false},
        {"u32 zero on one", ByteBuilder().u32(1).bytes(),
         [](auto& in, bool check) { return in.ExpectUInt32(0, check); }, false, true, false},
        {"u32 swapped", ByteBuilder().bigEndian().u32(0x01020304).bytes(),
         [](auto& in, bool check) { return in.ExpectUInt32(0x01020304, check); }, true, true, true},
        {"u32 short", Bytes(3, 0), [](auto& in, bool check) { return in.ExpectUInt32(0, check); }, false, false, false},
        {"u8 match", {5}, [](auto& in, bool check) { return in.ExpectUInt8(5, check); }, true, true, false},
        {"u8 mismatch", {6}, [](auto& in, bool check) { return in.ExpectUInt8(5, check); }, false, true, false},
        {"u8 short", {}, [](auto& in, bool check) { return in.ExpectUInt8(0, check); }, false, false, false},
        {"u16 match", ByteBuilder().u16(1900).bytes(),
         [](auto& in, bool check) { return in.ExpectUInt16(1900, check); }, true, true, false},
        {"u16 mismatch", ByteBuilder().u16(1901).bytes(),
         [](auto& in, bool check) { return in.ExpectUInt16(1900, check); }, false, true, false},
        {"i16 minus one", ByteBuilder().u16(0xFFFF).bytes(),
         [](auto& in, bool check) { return in.ExpectInt16(-1, check); }, true, true, false},
        {"i16 mismatch", ByteBuilder().u16(0xFFFE).bytes(),
         [](auto& in, bool check) { return in.ExpectInt16(-1, check); }, false, true, false},
        {"i16 short", {0xFF}, [](auto& in, bool check) { return in.ExpectInt16(-1, check); }, false, false, false},
        {"i32 minus one", ByteBuilder().i32(-1).bytes(), [](auto& in, bool check) { return in.ExpectInt32(-1, check); },
         true, true, false},
        {"i32 mismatch", ByteBuilder().i32(0).bytes(), [](auto& in, bool check) { return in.ExpectInt32(-1, check); },
         false, true, false},
        {"u64 match", ByteBuilder().u64(0x1122334455667788ull).bytes(),
         [](auto& in, bool check) { return in.ExpectUInt64(0x1122334455667788ull, check); }, true, true, false},
        {"u64 high half differs", ByteBuilder().u64(0x1122334555667788ull).bytes(),
         [](auto& in, bool check) { return in.ExpectUInt64(0x1122334455667788ull, check); }, false, true, false},
        {"u64 low half differs", ByteBuilder().u64(0x1122334455667789ull).bytes(),
         [](auto& in, bool check) { return in.ExpectUInt64(0x1122334455667788ull, check); }, false, true, false},
        {"u64 short", Bytes(7, 0), [](auto& in, bool check) { return in.ExpectUInt64(0, check); }, false, false, false},
        {"float match", ByteBuilder().f32(1.0f).bytes(),
         [](auto& in, bool check) { return in.ExpectFloat(1.0f, check); }, true, true, false},
        {"float mismatch", ByteBuilder().f32(1.5f).bytes(),
         [](auto& in, bool check) { return in.ExpectFloat(1.0f, check); }, false, true, false},
        {"float NaN never matches", ByteBuilder().f32(nan).bytes(),
         [nan](auto& in, bool check) { return in.ExpectFloat(nan, check); }, false, true, false},
        {"float short", Bytes(3, 0), [](auto& in, bool check) { return in.ExpectFloat(0, check); }, false, false,
         false},
        {"double minus zero equals zero", ByteBuilder().f64(-0.0).bytes(),
         [](auto& in, bool check) { return in.ExpectDouble(0.0, check); }, true, true, false},
        {"double mismatch", ByteBuilder().f64(0.25).bytes(),
         [](auto& in, bool check) { return in.ExpectDouble(0.5, check); }, false, true, false},
        {"double swapped", ByteBuilder().bigEndian().f64(0.5).bytes(),
         [](auto& in, bool check) { return in.ExpectDouble(0.5, check); }, true, true, true},
        {"double short", Bytes(7, 0), [](auto& in, bool check) { return in.ExpectDouble(0, check); }, false, false,
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each pass gets a fresh input, because each call consumes the bytes.
        Input checked(c.bytes, c.swap);
        EXPECT_EQ(c.expect(checked.in, true), c.withCheck);
        Input unchecked(c.bytes, c.swap);
        EXPECT_EQ(c.expect(unchecked.in, false), c.withoutCheck);
    }
}

// ---------------------------------------------------------------------------
// Positions

TEST(DataFilePositions, OutputCountsFromTheEndOfTheHeader)
{
    MemoryOutput memory;
    GSDataOutputFile file(memory, kDataFileTag, kCurrentFileVersion);
    // Positions count from the end of the header, so the first write starts at 0.
    EXPECT_EQ(file.TellO(), 0);
    ASSERT_TRUE(file.WriteUInt32(1) && file.WriteUInt32(2));
    EXPECT_EQ(file.TellO(), 8);
    // Seeking to 4 makes the next uint32 overwrite the second value with 3. The position then
    // stands at 8 again.
    EXPECT_EQ(file.SeekO(4), 4);
    ASSERT_TRUE(file.WriteUInt32(3));
    EXPECT_EQ(file.TellO(), 8);
    // From the end, -6 is 8 - 6 = 2. The u16 lands on bytes 2 and 3, the upper half of the
    // little-endian 1. That is why the expected bytes read u16(1) then u16(0x7777). The end is
    // still 8, so an overwrite never lengthens the file.
    EXPECT_EQ(file.SeekO(-6, wxFromEnd), 2);
    ASSERT_TRUE(file.WriteUInt16(0x7777));
    EXPECT_EQ(file.SeekO(0, wxFromEnd), 8);
    ASSERT_TRUE(file.Finish());
    EXPECT_EQ(memory.bytes(), ByteBuilder().header(1071).u16(1).u16(0x7777).u32(3).bytes());
    // Asked once; after that each seek tells the position.
    EXPECT_EQ(memory.TellCount(), 1);
    EXPECT_EQ(memory.SeekCount(), 3);
}

TEST(DataFilePositions, OutputPositionIsKeptWithoutAskingTheStream)
{
    // The stream already holds bytes when the file starts (positions stay
    // the stream's own, less the header), and the writes cross the buffer's
    // end both in small pieces and in one large one.
    MemoryOutput memory;
    const Bytes before(100, 0xEE);
    // 100 bytes already stand in the stream. So the first TellO is 100: the stream's position, 100
    // plus the header, less the header.
    ASSERT_EQ(memory.Write(before.data(), before.size()).LastWrite(), before.size());
    GSDataOutputFile file(memory, kDataFileTag, kCurrentFileVersion);
    ByteBuilder expected;
    // Byte by byte: the optimiser's overflow warning misreads a range insert
    // into an empty builder.
    for (uint8_t byte : before)
        expected.u8(byte);
    expected.header(1071);
    const size_t start = kDataFileHeaderSize;
    const Bytes large(5000, 0x5A);
    // A byte on every third step, a uint32 on the others, and 5000 bytes at once at step 600.
    // These cross the buffer's end both in small pieces and in a large one.
    for (int i = 0; i < 1200; ++i)
    {
        ASSERT_EQ(file.TellO(), static_cast<wxFileOffset>(expected.bytes().size() - start));
        if (i == 600)
        {
            ASSERT_TRUE(file.WriteBytes(large.data(), large.size()));
            expected.raw(large);
        }
        else if (i % 3 == 0)
        {
            ASSERT_TRUE(file.WriteUInt8(static_cast<uint8_t>(i)));
            expected.u8(static_cast<uint8_t>(i));
        }
        else
        {
            ASSERT_TRUE(file.WriteUInt32(i));
            expected.u32(i);
        }
    }
    EXPECT_EQ(file.TellO(), static_cast<wxFileOffset>(expected.bytes().size() - start));
    ASSERT_TRUE(file.Finish());
    EXPECT_EQ(memory.bytes(), expected.bytes());
    // One tell at the start and no seek: the whole position was kept by counting.
    EXPECT_EQ(memory.TellCount(), 1);
    EXPECT_EQ(memory.SeekCount(), 0);
}

TEST(DataFilePositions, AFailedSeekAsksForThePositionAgain)
{
    MemoryOutput memory;
    GSDataOutputFile file(memory, kDataFileTag, kCurrentFileVersion);
    ASSERT_TRUE(file.WriteUInt32(1) && file.WriteUInt32(2));
    // -20 lies before the start and 5 past the end, so both seeks fail. The position is then asked
    // of the stream again, and it is still 8, so the next write appends and ends at 10.
    EXPECT_EQ(file.SeekO(-20), wxInvalidOffset);
    EXPECT_EQ(file.SeekO(5, wxFromEnd), wxInvalidOffset);
    EXPECT_EQ(file.TellO(), 8);
    ASSERT_TRUE(file.WriteUInt16(3));
    EXPECT_EQ(file.TellO(), 10);
    ASSERT_TRUE(file.Finish());
    EXPECT_EQ(memory.bytes(), ByteBuilder().header(1071).u32(1).u32(2).u16(3).bytes());
}

TEST(DataFilePositions, AFailedStreamHasNoPosition)
{
    // The stream takes at most 12 bytes. The 2000-byte write goes past the buffer to the stream
    // and fails. From then on TellO and SeekO give wxInvalidOffset.
    MemoryOutput memory(12);
    const Bytes payload(2000, 1);
    GSDataOutputFile file(memory, kDataFileTag, kCurrentFileVersion);
    EXPECT_EQ(file.TellO(), 0);
    EXPECT_FALSE(file.WriteBytes(payload.data(), payload.size()));
    EXPECT_EQ(file.TellO(), wxInvalidOffset);
    EXPECT_EQ(file.SeekO(0), wxInvalidOffset);
    EXPECT_FALSE(file.Finish());
}

TEST(DataFilePositions, InputSeeksAndTellsFromTheEndOfTheHeader)
{
    Bytes data(3000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7 + i / 256);
    // The header is followed by 3000 bytes of data. Every position below is an offset into that
    // data.
    MemoryInput memory(ByteBuilder().header(1071).raw(data).bytes());
    GSDataInputFile file(memory);
    ASSERT_TRUE(file.IsHeaderOk());
    EXPECT_EQ(file.TellI(), 0);
    EXPECT_EQ(file.BytesLeft(), 3000u);
    ASSERT_TRUE(file.SkipUInt32());
    EXPECT_EQ(file.TellI(), 4);
    EXPECT_EQ(file.BytesLeft(), 2996u);

    const struct
    {
        wxFileOffset pos;
        wxSeekMode mode;
        wxFileOffset expected;
    } steps[] = {
        {2, wxFromCurrent, 6}, // inside the buffer
        {2500, wxFromStart, 2500}, // past the buffer
        {3, wxFromCurrent, 2504}, // inside a buffer that starts later
        {-2000, wxFromCurrent, 505}, {-10, wxFromEnd, 2990}, {0, wxFromStart, 0}, {1500, wxFromCurrent, 1501},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.expected);
        ASSERT_EQ(file.SeekI(step.pos, step.mode), step.expected);
        EXPECT_EQ(file.TellI(), step.expected);
        EXPECT_EQ(file.BytesLeft(), static_cast<uint64_t>(3000 - step.expected));
        uint8_t byte = 0;
        ASSERT_TRUE(file.ReadUInt8(byte));
        EXPECT_EQ(byte, data[step.expected]);
    }
    // 5000 lies past the 3000-byte end and -20 before the start, so both seeks are refused.
    EXPECT_EQ(file.SeekI(5000), wxInvalidOffset);
    EXPECT_EQ(file.SeekI(-20), wxInvalidOffset);
}

TEST(DataFilePositions, UnknownLengthIsReported)
{
    // This input hides its length. BytesLeft then reports the largest uint64, and a text with a
    // zero count still reads as empty.
    MemoryInput memory(ByteBuilder().header(1071).u32(0).bytes(), false);
    GSDataInputFile file(memory);
    ASSERT_TRUE(file.IsHeaderOk());
    EXPECT_EQ(file.BytesLeft(), std::numeric_limits<uint64_t>::max());
    wxString text = "x";
    EXPECT_TRUE(file.ReadString(text));
    EXPECT_TRUE(text.empty());
}

TEST(DataFilePositions, InputReadsTheStreamFromWhereItStands)
{
    Bytes data(3000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 13 + 1);
    MemoryInput memory(data);
    // The stream already stands at 100 when the typed stream wraps it. TellI reports 100 and
    // BytesLeft 3000 - 100 = 2900.
    ASSERT_EQ(memory.SeekI(100), 100);
    BufferedDataInputStream in(memory);
    // Positions stay the stream's own.
    EXPECT_EQ(in.TellI(), 100);
    EXPECT_EQ(in.GetLength(), 3000);
    EXPECT_EQ(in.BytesLeft(), 2900u);
    uint8_t byte = 0;
    ASSERT_TRUE(in.ReadUInt8(byte));
    EXPECT_EQ(byte, data[100]);
    // The first window holds the rest of this small file.
    EXPECT_EQ(memory.TellI(), 3000);
    // 50 lies before 100, where the typed stream began, and that seek is refused.
    EXPECT_EQ(in.SeekI(50), wxInvalidOffset);
    EXPECT_EQ(in.SeekI(2998), 2998);
    uint8_t bytes[4] = {};
    // The toolkit's own read works on the same window and stops at its end.
    in.Read(bytes, sizeof bytes);
    EXPECT_EQ(in.LastRead(), 2u);
    EXPECT_EQ(bytes[0], data[2998]);
    EXPECT_EQ(bytes[1], data[2999]);
    EXPECT_TRUE(in.Eof());
    EXPECT_EQ(in.SeekI(-1, wxFromEnd), 2999);
    ASSERT_TRUE(in.ReadUInt8(byte));
    EXPECT_EQ(byte, data[2999]);
    EXPECT_FALSE(in.ReadUInt8(byte));
}

// ---------------------------------------------------------------------------
// Windows

namespace
{
// Counts the reads the typed stream makes of its underlying stream.
class CountingInput : public MemoryInput
{
public:
    using MemoryInput::MemoryInput;
    int Reads() const { return m_reads; }

protected:
    // Each call here is one read of the underlying stream, whatever size the window asks for.
    size_t OnSysRead(void* buffer, size_t size) override
    {
        ++m_reads;
        return MemoryInput::OnSysRead(buffer, size);
    }

private:
    int m_reads = 0;
};

// A file of every kind of value, texts and a block longer than small
// windows, so that values straddle window ends at every offset.
Bytes WindowedFile(const Bytes& block)
{
    // Each of 40 groups holds a u8, u16, u32, u64, a text and a double. The text is empty when i
    // is a multiple of 3, and otherwise i copies of one letter. The block and a closing uint32
    // follow.
    ByteBuilder file;
    file.header(1071);
    for (int i = 0; i < 40; ++i)
        file.u8(static_cast<uint8_t>(i))
            .u16(static_cast<uint16_t>(0x1234 + i))
            .u32(0x89ABCDEFu + static_cast<uint32_t>(i))
            .u64(0x0123456789ABCDEFull * static_cast<uint64_t>(i + 1))
            .text(i % 3 == 0 ? std::string() : std::string(static_cast<size_t>(i), 'a' + i % 26))
            .f64(i * 0.5);
    return file.raw(block).u32(0xCAFEF00D).bytes();
}

// Reads the file back; false at the first value that fails or differs.
bool ReadWindowedFile(GSDataInputFile& in, const Bytes& block)
{
    for (int i = 0; i < 40; ++i)
    {
        uint8_t v8 = 0;
        uint16_t v16 = 0;
        uint32_t v32 = 0;
        uint64_t v64 = 0;
        wxString text;
        double d = 0;
        if (!in.ReadUInt8(v8) || !in.ReadUInt16(v16) || !in.ReadUInt32(v32) || !in.ReadUInt64(v64) ||
            !in.ReadString(text) || !in.ReadDouble(d))
            return false;
        // For i = 4 the text is "eeee": 'a' + 4, repeated 4 times.
        const std::string expected = i % 3 == 0 ? std::string() : std::string(static_cast<size_t>(i), 'a' + i % 26);
        if (v8 != i || v16 != 0x1234 + i || v32 != 0x89ABCDEFu + static_cast<uint32_t>(i) ||
            v64 != 0x0123456789ABCDEFull * static_cast<uint64_t>(i + 1) || text != wxString(expected) || d != i * 0.5)
            return false;
    }
    Bytes read(block.size());
    uint32_t last = 0;
    return in.ReadBytes(read.data(), read.size()) && read == block && in.ReadUInt32(last) && last == 0xCAFEF00D;
}

Bytes Block(size_t size)
{
    Bytes block(size);
    for (size_t i = 0; i < size; ++i)
        block[i] = static_cast<uint8_t>(i * 31 + 7);
    return block;
}
} // namespace

TEST(DataWindows, EveryWindowSizeReadsTheSameValues)
{
    const Bytes block = Block(700);
    const Bytes file = WindowedFile(block);
    // The window sizes run from a single byte to the default. The small uneven ones make values
    // straddle window ends at many offsets.
    for (size_t window : {size_t(1), size_t(2), size_t(3), size_t(5), size_t(8), size_t(13), size_t(64), size_t(999),
                          BufferedDataInputStream::kDefaultWindowBytes})
    {
        SCOPED_TRACE(window);
        CountingInput memory(file);
        GSDataInputFile in(memory, window);
        ASSERT_TRUE(in.Accepts(1016, 1071));
        EXPECT_TRUE(ReadWindowedFile(in, block));
        EXPECT_EQ(in.BytesLeft(), 0u);
        EXPECT_FALSE(in.HasRunShort());
        // Reads of the underlying stream go by windows (less what a value
        // that straddles the end keeps), not by values.
        EXPECT_LE(memory.Reads(), static_cast<int>(2 * file.size() / window + 2));
        uint8_t past = 0;
        // One read past the end fails, and only then does HasRunShort turn true.
        EXPECT_FALSE(in.ReadUInt8(past));
        EXPECT_TRUE(in.HasRunShort());
    }
}

TEST(DataWindows, OnlyAWindowIsTakenFromTheStream)
{
    const Bytes file = ByteBuilder().header(1071).raw(Block(200000)).bytes();
    MemoryInput memory(file);
    GSDataInputFile in(memory, 65536);
    ASSERT_TRUE(in.IsHeaderOk());
    // Opening reads the header through a first window of 65536 bytes. The stream stands there, not
    // at the end of the 200000 bytes.
    EXPECT_EQ(memory.TellI(), 65536);
    // After a jump, a small window first, then doubling while reads go on.
    ASSERT_EQ(in.SeekI(100000), 100000);
    uint32_t value = 0;
    ASSERT_TRUE(in.ReadUInt32(value));
    const wxFileOffset jumped = kDataFileHeaderSize + 100000;
    // After a jump the window starts at the new position and is kSeekWindowBytes long.
    EXPECT_EQ(memory.TellI(), jumped + wxFileOffset(BufferedDataInputStream::kSeekWindowBytes));
    ASSERT_EQ(in.SeekI(100000 + BufferedDataInputStream::kSeekWindowBytes), 100000 + 4096);
    ASSERT_TRUE(in.ReadUInt32(value));
    // The window after a seek window is twice as large, so the stream stands at the jump plus 4096
    // + 8192 = 3 * 4096. Left over: 200000 - 104096 - 4 = 95900.
    EXPECT_EQ(memory.TellI(), jumped + 3 * 4096);
    EXPECT_EQ(in.BytesLeft(), 200000u - 100000u - 4096u - 4u);
}

TEST(DataWindows, SeeksBackAndForthAcrossWindows)
{
    const Bytes block = Block(5000);
    MemoryInput memory(ByteBuilder().header(1071).raw(block).bytes());
    GSDataInputFile in(memory, 16);
    ASSERT_TRUE(in.IsHeaderOk());
    // The positions lie at both ends of the data, on both sides of the 16-byte window edges (15,
    // 16, 17, 31), and include backward jumps.
    for (wxFileOffset pos : {4990, 3, 17, 16, 15, 2500, 2490, 0, 4999, 31, 4000})
    {
        SCOPED_TRACE(pos);
        ASSERT_EQ(in.SeekI(pos), pos);
        EXPECT_EQ(in.TellI(), pos);
        EXPECT_EQ(in.BytesLeft(), static_cast<uint64_t>(5000 - pos));
        uint8_t byte = 0;
        ASSERT_TRUE(in.ReadUInt8(byte));
        EXPECT_EQ(byte, block[static_cast<size_t>(pos)]);
        // Seeking back one byte returns to pos, so the 8-byte read starts there. The expected
        // value is the block's 8 bytes copied as they lie.
        EXPECT_EQ(in.SeekI(-1, wxFromCurrent), pos);
        if (pos + 8 <= 5000)
        {
            uint64_t wide = 0;
            ASSERT_TRUE(in.ReadUInt64(wide));
            uint64_t expected = 0;
            std::memcpy(&expected, &block[static_cast<size_t>(pos)], 8);
            EXPECT_EQ(wide, expected);
        }
    }
    EXPECT_EQ(in.SeekI(5001), wxInvalidOffset);
}

TEST(DataWindows, EveryTruncationFailsCleanly)
{
    const Bytes block = Block(40);
    const Bytes file = WindowedFile(block);
    // For windows of 1, 7 and 64, every length is tried, from a bare header to one byte short.
    for (size_t window : {size_t(1), size_t(7), size_t(64)})
        for (size_t length = kDataFileHeaderSize; length < file.size(); ++length)
        {
            SCOPED_TRACE(testing::Message() << window << " " << length);
            MemoryInput memory(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length)));
            GSDataInputFile in(memory, window);
            EXPECT_FALSE(ReadWindowedFile(in, block));
            EXPECT_TRUE(in.HasRunShort());
        }
}

// A stream that announces more bytes than it delivers, as a file cut short
// while it is read.
class ShrunkInput : public MemoryInput
{
public:
    ShrunkInput(Bytes bytes, size_t announced) : MemoryInput(std::move(bytes)), m_announced(announced) {}
    // The length reported is the announced one, longer than the bytes the stream holds.
    wxFileOffset GetLength() const override { return static_cast<wxFileOffset>(m_announced); }

private:
    size_t m_announced;
};

TEST(DataWindows, AStreamShorterThanItsLengthRunsShort)
{
    const Bytes block = Block(40);
    const Bytes file = WindowedFile(block);
    for (size_t window : {size_t(3), size_t(64), BufferedDataInputStream::kDefaultWindowBytes})
    {
        SCOPED_TRACE(window);
        ShrunkInput memory(Bytes(file.begin(), file.begin() + 300), file.size());
        GSDataInputFile in(memory, window);
        ASSERT_TRUE(in.IsHeaderOk());
        EXPECT_FALSE(ReadWindowedFile(in, block));
        EXPECT_TRUE(in.HasRunShort());
        EXPECT_LT(in.BytesLeft(), file.size() - 300);
    }
}

// ---------------------------------------------------------------------------
// Output failures

TEST(DataFileOutput, FullStreamMakesFinishFail)
{
    const Bytes payload(2000, 0x42);
    const size_t total = kDataFileHeaderSize + payload.size();
    // 0 takes nothing, total - 1 is one byte short, and only total holds the whole file. With the
    // small limits a write can still land in the buffer, so Finish alone must report the failure.
    const size_t limits[] = {0, 5, 9, 12, 1000, 1024, 1033, total - 1, total};
    for (size_t limit : limits)
    {
        SCOPED_TRACE(limit);
        MemoryOutput memory(limit);
        bool written = false;
        bool finished = false;
        {
            GSDataOutputFile file(memory, kDataFileTag, kCurrentFileVersion);
            written = file.WriteBytes(payload.data(), payload.size());
            finished = file.Finish();
        }
        // The stream never holds more than its limit.
        EXPECT_LE(memory.bytes().size(), limit);
        EXPECT_EQ(finished, limit >= total);
        if (limit >= total)
        {
            EXPECT_TRUE(written);
            EXPECT_EQ(memory.bytes(), ByteBuilder().header(1071).raw(payload).bytes());
        }
    }
}

TEST(DataFileOutput, BufferedWritesThatNeverReachTheStreamAreReported)
{
    MemoryOutput memory(12);
    GSDataOutputFile file(memory, kDataFileTag, kCurrentFileVersion);
    EXPECT_TRUE(file.IsHeaderOk());
    // The value fits in the buffer, so writing it succeeds. The 12-byte stream refuses it only
    // when Finish flushes.
    EXPECT_TRUE(file.WriteUInt32(0x01020304));
    EXPECT_FALSE(file.Finish());
}

TEST(DataFileOutput, AFailedStreamStaysFailed)
{
    MemoryOutput memory(100);
    const Bytes payload(2000, 1);
    GSDataOutputFile file(memory, kDataFileTag, kCurrentFileVersion);
    // After the first failure, every later write, flush and Finish fails as well.
    EXPECT_FALSE(file.WriteBytes(payload.data(), payload.size()));
    EXPECT_FALSE(file.WriteUInt8(1));
    EXPECT_FALSE(file.FlushAll());
    EXPECT_FALSE(file.Finish());
}

TEST(DataFileOutput, SeekAfterAFailedFlushKeepsTheFailure)
{
    MemoryOutput memory(12);
    GSDataOutputFile file(memory, kDataFileTag, kCurrentFileVersion);
    ASSERT_TRUE(file.WriteUInt32(0x01020304));
    // The seek must first flush the pending uint32, which the stream refuses. The seek fails, and
    // the failure stays for the later write and for Finish.
    EXPECT_EQ(file.SeekO(0), wxInvalidOffset);
    EXPECT_FALSE(file.WriteUInt8(1));
    EXPECT_FALSE(file.Finish());
}

TEST(DataFileOutput, FailedCloseMakesFinishFail)
{
    MemoryOutput memory;
    // All bytes reach memory and the stream is closed, but the failed close alone makes Finish
    // fail.
    memory.SetCloseFails(true);
    GSDataOutputFile file(memory, kDataFileTag, kCurrentFileVersion);
    ASSERT_TRUE(file.WriteUInt32(5));
    EXPECT_FALSE(file.Finish());
    EXPECT_TRUE(memory.IsClosed());
    EXPECT_EQ(memory.bytes(), ByteBuilder().header(1071).u32(5).bytes());
}

// ---------------------------------------------------------------------------
// Embedded objects and the archive

TEST(Streamables, NullObjectsFailWithoutTouchingTheStream)
{
    Input input({7, 8});
    // A null object fails at once, and the 7 is still the next byte to read.
    EXPECT_FALSE(input.in.ReadStreamable(nullptr));
    uint8_t byte = 0;
    ASSERT_TRUE(input.in.ReadUInt8(byte));
    EXPECT_EQ(byte, 7);

    MemoryOutput memory;
    {
        BufferedDataOutputStream out(memory);
        EXPECT_FALSE(out.WriteStreamable(nullptr));
        EXPECT_TRUE(out.FlushAll());
    }
    EXPECT_TRUE(memory.bytes().empty());
}

struct Inner : Streamable
{
    uint16_t code = 0;
    // One Serialize serves both directions. The DataArchive built over an input or an output
    // stream decides whether ar(code) reads or writes.
    bool Serialize(DataArchive& ar) { return ar(code); }
    bool Read(BufferedDataInputStream& in) override
    {
        DataArchive ar(in);
        return Serialize(ar);
    }
    bool Write(BufferedDataOutputStream& out) override
    {
        DataArchive ar(out);
        return Serialize(ar);
    }
};

struct Sample : Streamable
{
    bool flag = false;
    uint8_t u8 = 0;
    int8_t i8 = 0;
    uint16_t u16 = 0;
    int16_t i16 = 0;
    uint32_t u32 = 0;
    int32_t i32 = 0;
    uint64_t u64 = 0;
    int64_t i64 = 0;
    float f = 0;
    double d = 0;
    wxString name;
    Inner inner;
    // All ones at the start, so a file older than 1050 shows the field untouched.
    uint32_t since1050 = 0xFFFFFFFF;

    bool Serialize(DataArchive& ar)
    {
        // Constant writes its value and, on reading, fails unless the stored value equals it.
        // Ignored32 writes its value and accepts any value on reading. Since(1050) holds for files
        // of version 1050 or later, so older files end before since1050.
        return ar(flag) && ar(u8) && ar.Constant(uint8_t(2)) && ar(i8) && ar(u16) && ar.Constant(uint16_t(1900)) &&
               ar(i16) && ar(u32) && ar(i32) && ar.Constant(-1) && ar(u64) && ar(i64) && ar(f) && ar(d) &&
               ar.ConstantDouble(0.5) && ar.Ignored32(0xCAFEF00D) && ar(name) && ar(inner) &&
               (!ar.Since(1050) || ar(since1050));
    }
    bool Read(BufferedDataInputStream& in) override
    {
        DataArchive ar(in);
        return Serialize(ar);
    }
    bool Write(BufferedDataOutputStream& out) override
    {
        DataArchive ar(out);
        return Serialize(ar);
    }

    // Values near the limits of their types, and a name with an accented letter and a character
    // above the basic plane.
    static Sample Filled()
    {
        Sample s;
        s.flag = true;
        s.u8 = 200;
        s.i8 = -100;
        s.u16 = 60000;
        s.i16 = -30000;
        s.u32 = 4000000000u;
        s.i32 = -2000000000;
        s.u64 = 0xFEDCBA9876543210ull;
        s.i64 = -1234567890123ll;
        s.f = 0.75f;
        s.d = 1e100;
        s.name = Chars({'C', 0xE9, 'l', 0x1F600});
        s.inner.code = 0x0A0B;
        s.since1050 = 77;
        return s;
    }
};

struct SampleLayout
{
    // The defaults describe exactly what Sample::Filled writes. Each test changes only the fields
    // it needs.
    uint16_t version = 1071;
    bool bigEndian = false;
    uint8_t constant8 = 2;
    uint16_t constant16 = 1900;
    int32_t constant32 = -1;
    double constantDouble = 0.5;
    uint32_t ignored = 0xCAFEF00D;
};

Bytes SampleFile(const SampleLayout& l)
{
    ByteBuilder b;
    // The byte-order field is 0 for big-endian and 1 otherwise, as in the header table.
    b.bigEndian(l.bigEndian).header(l.version, 0x2E646174, l.bigEndian ? 0 : 1);
    b.u8(1).u8(200).u8(l.constant8).i8(-100).u16(60000).u16(l.constant16).i16(-30000).u32(4000000000u);
    b.i32(-2000000000).i32(l.constant32).u64(0xFEDCBA9876543210ull).i64(-1234567890123ll).f32(0.75f).f64(1e100);
    // The name's character above the basic plane is stored as a surrogate pair. Inner's code
    // follows at once, so an embedded object adds no bytes of its own.
    b.f64(l.constantDouble).u32(l.ignored).text(u"C\u00e9l\xD83D\xDE00").u16(0x0A0B);
    if (l.version >= 1050)
        b.u32(77);
    return b.bytes();
}

void ExpectSameFields(const Sample& a, const Sample& b)
{
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_EQ(a.u8, b.u8);
    EXPECT_EQ(a.i8, b.i8);
    EXPECT_EQ(a.u16, b.u16);
    EXPECT_EQ(a.i16, b.i16);
    EXPECT_EQ(a.u32, b.u32);
    EXPECT_EQ(a.i32, b.i32);
    EXPECT_EQ(a.u64, b.u64);
    EXPECT_EQ(a.i64, b.i64);
    EXPECT_EQ(a.f, b.f);
    EXPECT_EQ(a.d, b.d);
    EXPECT_TRUE(a.name == b.name);
    EXPECT_EQ(a.inner.code, b.inner.code);
    EXPECT_EQ(a.since1050, b.since1050);
}

TEST(DataArchiveTest, WritesTheLayout)
{
    MemoryOutput memory;
    GSDataOutputFile file(memory, kDataFileTag, kCurrentFileVersion);
    Sample sample = Sample::Filled();
    ASSERT_TRUE(file.WriteStreamable(&sample));
    ASSERT_TRUE(file.Finish());
    // The default layout, version 1071 and little-endian, is exactly what the writer produces.
    EXPECT_EQ(memory.bytes(), SampleFile({}));
}

TEST(DataArchiveTest, ReadsTheLayoutInBothByteOrders)
{
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian);
        SampleLayout layout;
        layout.bigEndian = bigEndian;
        // The ignored value differs from the one Sample writes, and the read must still succeed.
        layout.ignored = 0x12345678;
        MemoryInput memory(SampleFile(layout));
        GSDataInputFile file(memory);
        ASSERT_TRUE(file.Accepts(1016, 1071));
        Sample sample;
        ASSERT_TRUE(file.ReadStreamable(&sample));
        ExpectSameFields(sample, Sample::Filled());
        EXPECT_EQ(file.BytesLeft(), 0u);
    }
}

TEST(DataArchiveTest, ReadThenWriteGivesTheSameBytes)
{
    const Bytes stored = SampleFile({});
    MemoryInput input(stored);
    GSDataInputFile in(input);
    Sample sample;
    ASSERT_TRUE(in.ReadStreamable(&sample));
    MemoryOutput output;
    // The output takes the version that was read, so the header and every field come out the same.
    GSDataOutputFile out(output, kDataFileTag, in.GetVersion());
    ASSERT_TRUE(out.WriteStreamable(&sample));
    ASSERT_TRUE(out.Finish());
    EXPECT_EQ(output.bytes(), stored);
}

TEST(DataArchiveTest, OlderVersionLeavesNewerFieldsAlone)
{
    SampleLayout layout;
    // 1040 is older than 1050, so the file ends before the last field. since1050 keeps its
    // all-ones value, and no byte is left over.
    layout.version = 1040;
    MemoryInput memory(SampleFile(layout));
    GSDataInputFile file(memory);
    Sample sample;
    ASSERT_TRUE(file.ReadStreamable(&sample));
    EXPECT_EQ(sample.since1050, 0xFFFFFFFFu);
    EXPECT_EQ(sample.u64, 0xFEDCBA9876543210ull);
    EXPECT_EQ(file.BytesLeft(), 0u);
}

TEST(DataArchiveTest, WrongConstantsFailTheRead)
{
    const struct
    {
        const char* name;
        std::function<void(SampleLayout&)> change;
    } cases[] = {
        {"u8", [](SampleLayout& l) { l.constant8 = 3; }},
        {"u16", [](SampleLayout& l) { l.constant16 = 1901; }},
        {"i32", [](SampleLayout& l) { l.constant32 = 0; }},
        {"double", [](SampleLayout& l) { l.constantDouble = 0.25; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SampleLayout layout;
        c.change(layout);
        MemoryInput memory(SampleFile(layout));
        GSDataInputFile file(memory);
        Sample sample;
        EXPECT_FALSE(file.ReadStreamable(&sample));
    }
}

TEST(DataArchiveTest, EveryTruncationFails)
{
    const Bytes stored = SampleFile({});
    // Every length is tried, from the end of the header to one byte short.
    for (size_t length = kDataFileHeaderSize; length < stored.size(); ++length)
    {
        SCOPED_TRACE(length);
        MemoryInput memory(Bytes(stored.begin(), stored.begin() + length));
        GSDataInputFile file(memory);
        Sample sample;
        EXPECT_FALSE(file.ReadStreamable(&sample));
    }
}

TEST(DataArchiveTest, DirectionVersionAndClientFlag)
{
    SampleLayout layout;
    layout.version = 1020;
    MemoryInput memory(SampleFile(layout));
    GSDataInputFile in(memory);
    DataArchive reading(in);
    EXPECT_TRUE(reading.IsReading());
    EXPECT_FALSE(reading.IsWriting());
    // A reading archive takes the file's version, so Since(1020) holds and Since(1021) does not.
    EXPECT_EQ(reading.GetVersion(), 1020);
    EXPECT_TRUE(reading.Since(1020));
    EXPECT_FALSE(reading.Since(1021));
    EXPECT_FALSE(reading.IsClient());

    MemoryOutput output;
    BufferedDataOutputStream out(output);
    DataArchive writing(out);
    EXPECT_TRUE(writing.IsWriting());
    EXPECT_EQ(writing.GetVersion(), kCurrentFileVersion);
    EXPECT_FALSE(writing.IsClient());
    // The client flag is read from the output stream when it is asked, so setting it after the
    // archive was built still shows.
    out.SetClientVariant(true);
    EXPECT_TRUE(writing.IsClient());
}

// ---------------------------------------------------------------------------
// Names

TEST(DataFileNamesTest, Texts)
{
    using namespace DataFileNames;
    EXPECT_EQ(kMainFile, "server_db.dat");
    EXPECT_EQ(kClientMainFile, "client_db.dat");
    EXPECT_EQ(kPeopleFile, "people_db.dat");
    EXPECT_EQ(kLanguageFile, "lang_db.dat");
    EXPECT_EQ(kPlayingHistoryStem + kIndexSuffix + kExtension, "pl_hist_index.dat");
    EXPECT_EQ(kNonPlayingHistoryStem + kIdSuffix + kExtension, "non_pl_hist_id.dat");
    EXPECT_EQ(kPlayingHistoryStem + kDataSuffix + kExtension, "pl_hist_dt.dat");
    EXPECT_EQ(kEdtFolder, "edt");
    EXPECT_EQ(kEdtPattern, "*.edt");
    EXPECT_EQ(kDdtPattern, "*.ddt");
    EXPECT_EQ(kLncFolder, "lnc");
    EXPECT_EQ(kLncPattern, "*.lnc");
    EXPECT_TRUE(GetEmptyString().empty());
    // GetEmptyString returns the same object on every call.
    EXPECT_EQ(&GetEmptyString(), &GetEmptyString());
}
}
