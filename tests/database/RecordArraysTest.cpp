/*
 * Checks the serialised array templates, each of which writes an element count in one of four
 * widths (U8, U16, U32, signed I8) followed by the elements. DatabaseObjectArray holds Streamable
 * parts it may own, optionally behind presence flags. DatabaseRecordArray stores records as int32
 * ids, and EditorDataArray holds plain values; the named value, text, language and section arrays
 * are built on these. Input bytes come from ByteBuilder through ByteInput, and writes are captured
 * with WrittenBytes. The live counters in TestPart and TestLang show whether arrays delete exactly
 * what they own. Typed tests repeat the round trips for every width.
 */
#include "database/RecordArrays.h"
#include "support/AllocationProbe.h"
#include "support/RecordingProgress.h"
#include "support/StreamFixtures.h"
#include "support/TestRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// A stored part of four bytes that counts its live objects.
class TestPart : public Streamable
{
public:
    // Each constructor adds to live and the destructor takes away, so a leak leaves live above
    // zero and a double delete drives it below.
    TestPart() { ++live; }
    explicit TestPart(int32_t v) : value(v) { ++live; }
    ~TestPart() override { --live; }
    bool Read(BufferedDataInputStream& in) override { return in.ReadInt32(value); }
    bool Write(BufferedDataOutputStream& out) override { return out.WriteInt32(value); }

    int32_t value = 0;
    static int live;
};
int TestPart::live = 0;

// A per-language entry that counts its live objects.
class TestLang : public LangDBRecord
{
public:
    // Counts live entries the same way, so language arrays can be checked for deleting what they
    // hold.
    explicit TestLang(Language* language) : LangDBRecord(language) { ++live; }
    ~TestLang() override { --live; }
    bool Serialize(DataArchive&) override { return true; }
    static int live;
};
int TestLang::live = 0;

ByteBuilder& PutCount(ByteBuilder& b, CountWidth width, uint32_t count)
{
    // Writes a count in the width's own encoding. The casts truncate, so callers only pass counts
    // the width can hold.
    switch (width)
    {
    case CountWidth::U8:
        return b.u8(static_cast<uint8_t>(count));
    case CountWidth::U16:
        return b.u16(static_cast<uint16_t>(count));
    case CountWidth::U32:
        return b.u32(count);
    case CountWidth::I8:
        return b.i8(static_cast<int8_t>(count));
    }
    return b;
}

// Wraps a width value as a type, so typed tests can be run once per width.
template <CountWidth W>
struct Width
{
    static constexpr CountWidth value = W;
};

template <class P>
class ArrayOfWidth : public ::testing::Test
{
};
using Widths =
    ::testing::Types<Width<CountWidth::U8>, Width<CountWidth::U16>, Width<CountWidth::U32>, Width<CountWidth::I8>>;
TYPED_TEST_SUITE(ArrayOfWidth, Widths);
}

// ---------------------------------------------------------------------------
// Counts

TEST(RecordArrayCount, ReadChecksWidthSignAndBytesLeft)
{
    struct Case
    {
        const char* name;
        CountWidth width;
        Bytes bytes;
        size_t elementSize;
        bool ok;
        size_t count;
    };
    // A count is accepted only when the bytes left can back it: count times element size must fit
    // in the rest. For example, a u8 count of 3 at 4 bytes each needs 12 bytes, and 11 fails. U32
    // counts of 2^31 and up are refused even at element size 0. Negative I8 counts read as 0 and
    // succeed, and a count cut short fails.
    const Case cases[] = {
        {"u8 backed", CountWidth::U8, ByteBuilder().u8(3).fill(12).bytes(), 4, true, 3},
        {"u8 one byte short", CountWidth::U8, ByteBuilder().u8(3).fill(11).bytes(), 4, false, 0},
        {"u16 backed", CountWidth::U16, ByteBuilder().u16(0x0102).fill(0x0102).bytes(), 1, true, 0x0102},
        {"u16 unbacked", CountWidth::U16, ByteBuilder().u16(0xFFFF).fill(10).bytes(), 1, false, 0},
        {"u16 short count", CountWidth::U16, Bytes{1}, 1, false, 0},
        {"u32 backed", CountWidth::U32, ByteBuilder().u32(2).fill(8).bytes(), 4, true, 2},
        {"u32 2^31", CountWidth::U32, ByteBuilder().u32(0x80000000u).fill(64).bytes(), 0, false, 0},
        {"u32 all ones", CountWidth::U32, ByteBuilder().u32(0xFFFFFFFFu).bytes(), 0, false, 0},
        {"u32 short count", CountWidth::U32, Bytes{1, 0, 0}, 1, false, 0},
        {"i8 zero", CountWidth::I8, Bytes{0x00}, 4, true, 0},
        {"i8 minus one", CountWidth::I8, Bytes{0xFF}, 4, true, 0},
        {"i8 most negative", CountWidth::I8, Bytes{0x80}, 4, true, 0},
        {"i8 largest", CountWidth::I8, ByteBuilder().i8(127).fill(127).bytes(), 1, true, 127},
        {"empty", CountWidth::U8, Bytes{}, 1, false, 0},
    };
    for (const Case& c : cases)
    {
        ByteInput input(c.bytes);
        // Set to 99 so that the check below shows ReadCount really wrote the count; the count is
        // only checked when the read succeeds.
        size_t count = 99;
        EXPECT_EQ(ReadCount(input.in, c.width, c.elementSize, count), c.ok) << c.name;
        if (c.ok)
        {
            EXPECT_EQ(count, c.count) << c.name;
        }
    }
}

TEST(RecordArrayCount, WriteRefusesACountPastItsWidth)
{
    struct Case
    {
        CountWidth width;
        size_t count;
        Bytes expected;
    };
    // Each width's largest count is written; one more writes nothing and fails. U32 stops at
    // 0x7FFFFFFF, written low byte first.
    const Case cases[] = {
        {CountWidth::U8, 255, {0xFF}},
        {CountWidth::U8, 256, {}},
        {CountWidth::U16, 65535, {0xFF, 0xFF}},
        {CountWidth::U16, 65536, {}},
        {CountWidth::U32, 0x7FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
        {CountWidth::U32, 0x80000000u, {}},
        {CountWidth::I8, 127, {0x7F}},
        {CountWidth::I8, 128, {}},
    };
    for (const Case& c : cases)
    {
        bool ok = false;
        const Bytes written =
            WrittenBytes([&](BufferedDataOutputStream& out) { return WriteCount(out, c.width, c.count); }, &ok);
        EXPECT_EQ(ok, !c.expected.empty()) << c.count;
        EXPECT_EQ(written, c.expected) << c.count;
    }
}

// ---------------------------------------------------------------------------
// Every width

TYPED_TEST(ArrayOfWidth, ObjectArrayRoundTrip)
{
    constexpr CountWidth W = TypeParam::value;
    ByteBuilder b;
    // Three int32 parts behind a count in the tested width.
    PutCount(b, W, 3).i32(10).i32(-20).i32(30);
    ByteInput input(b.bytes());
    DatabaseObjectArray<TestPart, W> array;
    ASSERT_TRUE(array.Read(input.in));
    ASSERT_EQ(array.GetCount(), 3u);
    EXPECT_EQ(array.GetAt(1)->value, -20);
    // Indexes at the count and below zero give null.
    EXPECT_EQ(array.GetAt(3), nullptr);
    EXPECT_EQ(array.GetAt(-1), nullptr);
    EXPECT_EQ(WrittenBytes([&](BufferedDataOutputStream& out) { return array.Write(out); }), b.bytes());

    DatabaseObjectArray<TestPart, W> empty;
    ByteBuilder none;
    PutCount(none, W, 0);
    // An empty array still writes its zero count.
    EXPECT_EQ(WrittenBytes([&](BufferedDataOutputStream& out) { return empty.Write(out); }), none.bytes());
}

TYPED_TEST(ArrayOfWidth, RecordArrayRoundTripWithRawIds)
{
    constexpr CountWidth W = TypeParam::value;
    ByteBuilder b;
    // Ids are read raw, including -1 and 70000, and written back unchanged.
    PutCount(b, W, 3).i32(4).i32(-1).i32(70000);
    ByteInput input(b.bytes());
    DatabaseRecordArray<TestRecord, W> array;
    ASSERT_TRUE(array.Read(input.in));
    ASSERT_EQ(array.GetCount(), 3u);
    EXPECT_EQ(array.Refs()[0].GetRawId(), 4);
    EXPECT_EQ(array.Refs()[2].GetRawId(), 70000);
    // A read array holds only raw ids, so GetAt gives null for them.
    EXPECT_EQ(array.GetAt(0), nullptr);
    EXPECT_EQ(WrittenBytes([&](BufferedDataOutputStream& out) { return array.Write(out); }), b.bytes());
}

TYPED_TEST(ArrayOfWidth, EditorDataArrayRoundTrip)
{
    constexpr CountWidth W = TypeParam::value;
    ByteBuilder b;
    PutCount(b, W, 2).i16(-300).i16(7);
    ByteInput input(b.bytes());
    EditorDataArray<int16_t, W> array;
    ASSERT_TRUE(array.Read(input.in));
    ASSERT_EQ(array.GetCount(), 2u);
    EXPECT_EQ(array.GetAt(0), -300);
    // The second argument is the value given for an index past the end.
    EXPECT_EQ(array.GetAt(5, 99), 99);
    EXPECT_EQ(WrittenBytes([&](BufferedDataOutputStream& out) { return array.Write(out); }), b.bytes());
}

TYPED_TEST(ArrayOfWidth, TruncatedArraysFailAtEveryPoint)
{
    constexpr CountWidth W = TypeParam::value;
    ByteBuilder b;
    PutCount(b, W, 2).i32(1).i32(2);
    const Bytes& bytes = b.bytes();
    // Every prefix shorter than the whole input must fail, whether the stream knows its length or
    // not. The live count checks that parts built before a failure are deleted.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        const Bytes part(bytes.begin(), bytes.begin() + cut);
        for (bool knowsLength : {true, false})
        {
            ByteInput objects(part, knowsLength);
            DatabaseObjectArray<TestPart, W> objectArray;
            EXPECT_FALSE(objectArray.Read(objects.in)) << cut;
            ByteInput records(part, knowsLength);
            DatabaseRecordArray<TestRecord, W> recordArray;
            EXPECT_FALSE(recordArray.Read(records.in)) << cut;
            ByteInput values(part, knowsLength);
            EditorDataArray<int32_t, W> valueArray;
            EXPECT_FALSE(valueArray.Read(values.in)) << cut;
        }
    }
    EXPECT_EQ(TestPart::live, 0);
}

TEST(RecordArrays, NegativeI8CountsReadAsEmptyAndLeaveTheRestUnread)
{
    for (int8_t stored : {int8_t(0), int8_t(-1), int8_t(-128)})
    {
        // The byte after the count must still be there, so a negative I8 count reads no elements.
        const Bytes bytes = ByteBuilder().i8(stored).u8(0xAB).bytes();
        ByteInput input(bytes);
        DatabaseObjectArray<TestPart, CountWidth::I8> array;
        ASSERT_TRUE(array.Read(input.in)) << int(stored);
        EXPECT_EQ(array.GetCount(), 0u);
        uint8_t next = 0;
        ASSERT_TRUE(input.in.ReadUInt8(next));
        EXPECT_EQ(next, 0xAB);
    }
}

// ---------------------------------------------------------------------------
// Width limits

TEST(RecordArrays, AddPastTheCountWidthRefusesAndChangesNothing)
{
    TestPart shared;
    // Arrays built with false do not own their elements, so the one shared part can be added many
    // times and outlive them all; live ends at 1.
    auto fill = [](auto& array, size_t count, auto element) {
        for (size_t i = 0; i < count; ++i)
            ASSERT_TRUE(array.Add(element)) << i;
    };
    {
        DatabaseObjectArray<TestPart, CountWidth::U8> u8(false);
        fill(u8, 255, &shared);
        EXPECT_FALSE(u8.Add(&shared));
        EXPECT_FALSE(u8.Insert(0, &shared));
        EXPECT_EQ(u8.GetCount(), 255u);
        DatabaseObjectArray<TestPart, CountWidth::I8> i8(false);
        fill(i8, 127, &shared);
        EXPECT_FALSE(i8.Add(&shared));
        EXPECT_EQ(i8.GetCount(), 127u);
        DatabaseObjectArray<TestPart, CountWidth::U16> u16(false);
        fill(u16, 65535, &shared);
        EXPECT_FALSE(u16.Add(&shared));
        EXPECT_EQ(u16.GetCount(), 65535u);
    }
    {
        DatabaseRecordArray<TestRecord, CountWidth::U8> u8;
        fill(u8, 255, nullptr);
        EXPECT_FALSE(u8.Add(nullptr));
        EXPECT_EQ(u8.GetCount(), 255u);
        DatabaseRecordArray<TestRecord, CountWidth::U16> u16;
        fill(u16, 65535, nullptr);
        EXPECT_FALSE(u16.Add(nullptr));
        EXPECT_EQ(u16.GetCount(), 65535u);
    }
    {
        // Int16Array and StringArray stop at 255, so their counts are U8.
        Int16Array values;
        fill(values, 255, int16_t(1));
        EXPECT_FALSE(values.Add(2));
        EXPECT_EQ(values.GetCount(), 255u);
        StringArray texts;
        fill(texts, 255, wxString("t"));
        EXPECT_FALSE(texts.Add("u"));
        EXPECT_EQ(texts.GetCount(), 255u);
    }
    EXPECT_EQ(TestPart::live, 1);
}

// A list handed to an empty array is taken whole, its memory with it (a
// person's history chains); a list appended behind elements is copied, and
// past the count width the rest stays with the caller.
TEST(RecordArrays, AnEmptyArrayTakesAHandedListWhole)
{
    GS_SKIP_WITHOUT_ALLOCATION_PROBE();
    TestPart parts[300];
    PointerList<TestPart*> handed;
    for (int i = 0; i < 5; ++i)
        handed.push_back(&parts[i]);
    // The address of the list's buffer, compared later to show that the array took the buffer
    // itself.
    const TestPart* const* memory = handed.data();
    DatabaseObjectArray<TestPart, CountWidth::U8> array(false);
    bool all = false;
    // Added to an empty array, the list's buffer is taken over: no allocation, the same data
    // pointer and an emptied list.
    EXPECT_EQ(LargestAllocationDuring([&] { all = array.AddAll(handed); }), 0u);
    EXPECT_TRUE(all);
    EXPECT_TRUE(handed.empty());
    ASSERT_EQ(array.GetCount(), 5u);
    EXPECT_EQ(array.Elements().data(), memory);

    PointerList<TestPart*> more;
    for (int i = 5; i < 300; ++i)
        more.push_back(&parts[i]);
    // Behind existing elements the list is copied only up to the width: 5 + 250 = 255 taken.
    // AddAll reports false and the caller keeps the other 45, starting at parts[255].
    EXPECT_FALSE(array.AddAll(more));
    EXPECT_EQ(array.GetCount(), 255u);
    ASSERT_EQ(more.size(), 45u);
    EXPECT_EQ(more.front(), &parts[255]);
    EXPECT_EQ(array.GetAt(size_t(5)), &parts[5]);
}

TEST(RecordArrays, WritersNeverWriteAWrappedCount)
{
    TestPart shared;
    DatabaseObjectArray<TestPart, CountWidth::U8> objects(false);
    // Filling the lists directly skips the width checks of Add: 256 for U8, 128 for I8 and 256 for
    // Int8Array.
    objects.Elements().assign(256, &shared);
    DatabaseRecordArray<TestRecord, CountWidth::I8> records;
    records.Refs().resize(128);
    Int8Array values;
    values.Values().assign(256, 1);
    for (Streamable* array : std::vector<Streamable*>{&objects, &records, &values})
    {
        bool ok = true;
        const Bytes written = WrittenBytes([&](BufferedDataOutputStream& out) { return array->Write(out); }, &ok);
        // A count the width cannot hold fails the write before any byte is written.
        EXPECT_FALSE(ok);
        EXPECT_TRUE(written.empty());
    }
}

TEST(RecordArrays, ReadingMoreThanTheWidthHoldsFails)
{
    DatabaseObjectArray<TestPart, CountWidth::U8> array;
    for (int i = 0; i < 250; ++i)
        ASSERT_TRUE(array.Add(new TestPart(i)));
    ByteBuilder b;
    b.u8(10);
    for (int i = 0; i < 10; ++i)
        b.i32(i);
    ByteInput input(b.bytes());
    // Reading appends, so 10 more elements on top of 250 would exceed 255; the read fails and the
    // 250 already held stay.
    EXPECT_FALSE(array.Read(input.in));
    EXPECT_EQ(array.GetCount(), 250u);
    // The array owns its parts, so Clear deletes all 250.
    array.Clear();
    EXPECT_EQ(TestPart::live, 0);
}

TEST(RecordArrays, HostileCountsAllocateNothingLarge)
{
    // Counts that the bytes cannot back, from a file and from a stream of
    // unknown length.
    const Bytes bytes = ByteBuilder().u32(0x7FFFFFFF).i32(1).i32(2).bytes();
    std::vector<size_t> largest;
    for (bool knowsLength : {true, false})
    {
        bool ok = true;
        const size_t size = LargestAllocationDuring([&] {
            ByteInput objects(bytes, knowsLength);
            DatabaseObjectArray<TestPart, CountWidth::U32> objectArray;
            ok = objectArray.Read(objects.in);
            ByteInput records(bytes, knowsLength);
            DatabaseRecordArray<TestRecord, CountWidth::U32> recordArray;
            // The results are joined so that any one array accepting the count fails the test.
            ok = recordArray.Read(records.in) || ok;
            ByteInput values(bytes, knowsLength);
            EditorDataArray<int32_t, CountWidth::U32> valueArray;
            ok = valueArray.Read(values.in) || ok;
        });
        EXPECT_FALSE(ok) << knowsLength;
        largest.push_back(size);
    }
    EXPECT_EQ(TestPart::live, 0);
    // The reads must fail even without the allocation probe; only the size check needs it.
    GS_SKIP_WITHOUT_ALLOCATION_PROBE();
    for (size_t i = 0; i < largest.size(); ++i)
        EXPECT_LT(largest[i], 1u << 20) << "case " << i;
}

// ---------------------------------------------------------------------------
// Object arrays

TEST(ObjectArray, PresenceFlagsSkipAbsentElements)
{
    using Weightings = DatabaseObjectArray<TestPart, CountWidth::U8, true>;
    // A count of 3, then one flag byte before each element: flag 1 with 10, flag 0 with nothing,
    // and flag 2 with 30.
    const Bytes bytes = ByteBuilder().u8(3).u8(1).i32(10).u8(0).u8(2).i32(30).bytes();
    ByteInput input(bytes);
    Weightings array;
    RecordingProgress progress;
    ASSERT_TRUE(array.ReadWithProgress(input.in, &progress));
    ASSERT_EQ(array.GetCount(), 2u);
    EXPECT_EQ(array.GetAt(0)->value, 10);
    EXPECT_EQ(array.GetAt(1)->value, 30);
    // Progress reports the stored count, then the 1-based position of each present element only.
    EXPECT_EQ(progress.Calls(), (std::vector<std::string>{"SetItemCount(3)", "SetItem(1)", "SetItem(3)"}));

    // Written back as a count of 2 with flag 1 before each element, so a stored flag of 2 is not
    // kept.
    EXPECT_EQ(WrittenBytes([&](BufferedDataOutputStream& out) { return array.Write(out); }),
              ByteBuilder().u8(2).u8(1).i32(10).u8(1).i32(30).bytes());

    // A flag with nothing after it, and a missing flag.
    for (const Bytes& damaged : {ByteBuilder().u8(1).u8(1).bytes(), ByteBuilder().u8(2).u8(0).bytes()})
    {
        ByteInput shortInput(damaged);
        Weightings shortArray;
        EXPECT_FALSE(shortArray.Read(shortInput.in));
        EXPECT_EQ(shortArray.GetCount(), 0u);
    }
}

TEST(ObjectArray, AFailedElementIsDeletedAndEarlierOnesKept)
{
    // The third element gets only two of its four bytes.
    const Bytes bytes = ByteBuilder().u8(3).i32(10).i32(20).u16(3).bytes();
    ByteInput input(bytes);
    {
        DatabaseObjectArray<TestPart, CountWidth::U8> array;
        EXPECT_FALSE(array.Read(input.in));
        ASSERT_EQ(array.GetCount(), 2u);
        EXPECT_EQ(array.GetAt(0)->value, 10);
        EXPECT_EQ(array.GetAt(1)->value, 20);
        // The part that failed to read has been deleted; the two read before it stay in the array.
        EXPECT_EQ(TestPart::live, 2);
    }
    // Leaving the scope deletes the parts the array kept.
    EXPECT_EQ(TestPart::live, 0);
}

TEST(ObjectArray, ProgressAndNullElements)
{
    DatabaseObjectArray<TestPart, CountWidth::U16> array;
    ASSERT_TRUE(array.Add(new TestPart(5)));
    ASSERT_TRUE(array.Add(new TestPart(6)));
    RecordingProgress progress;
    const Bytes written =
        WrittenBytes([&](BufferedDataOutputStream& out) { return array.WriteWithProgress(out, &progress); });
    EXPECT_EQ(written, ByteBuilder().u16(2).i32(5).i32(6).bytes());
    EXPECT_EQ(progress.Calls(), (std::vector<std::string>{"SetItemCount(2)", "SetItem(1)", "SetItem(2)"}));

    ASSERT_TRUE(array.Add(nullptr));
    bool ok = true;
    WrittenBytes([&](BufferedDataOutputStream& out) { return array.Write(out); }, &ok);
    // A null element cannot be written, so the write fails.
    EXPECT_FALSE(ok);
}

TEST(ObjectArray, OwnsFlagDecidesWhetherElementsAreDeleted)
{
    // On the heap, so that no compiler sees a delete of a local object.
    const std::unique_ptr<TestPart> parts[] = {std::make_unique<TestPart>(1), std::make_unique<TestPart>(2),
                                               std::make_unique<TestPart>(3)};
    TestPart* a = parts[0].get();
    TestPart* b = parts[1].get();
    TestPart* c = parts[2].get();
    {
        DatabaseObjectArray<TestPart, CountWidth::U8> listing(false);
        EXPECT_FALSE(listing.GetOwns());
        ASSERT_TRUE(listing.Add(a));
        ASSERT_TRUE(listing.Add(b));
        ASSERT_TRUE(listing.Add(c));
        listing.Clear();
        EXPECT_EQ(listing.GetCount(), 0u);
        // Clearing a list that does not own its parts deletes none of them.
        EXPECT_EQ(TestPart::live, 3);
        ASSERT_TRUE(listing.Add(a));
        ASSERT_TRUE(listing.Add(b));
        EXPECT_TRUE(listing.Delete(a));
        EXPECT_EQ(listing.GetCount(), 1u);
        // Delete on a non-owning list only takes the part out; it returns false for a part that is
        // not listed.
        EXPECT_FALSE(listing.Delete(c));
    }
    EXPECT_EQ(TestPart::live, 3);

    DatabaseObjectArray<TestPart, CountWidth::U8> owning;
    EXPECT_TRUE(owning.GetOwns());
    TestPart* d = new TestPart(4);
    TestPart* e = new TestPart(5);
    ASSERT_TRUE(owning.Add(d));
    ASSERT_TRUE(owning.Insert(0, e));
    EXPECT_EQ(owning.IndexOf(d), 1);
    // An owning array's Delete deletes the part, so the three parts, d and e leave 4 live.
    EXPECT_TRUE(owning.Delete(e));
    EXPECT_EQ(TestPart::live, 4);
    // Remove gives the index and hands the part back without deleting it, and -1 once the part is
    // gone, so d is deleted by hand.
    EXPECT_EQ(owning.Remove(d), 0);
    EXPECT_EQ(owning.Remove(d), -1);
    delete d;
    EXPECT_EQ(TestPart::live, 3);
}

TEST(RecordArrays, OrderByAddressSortsLongListsAndLeavesTheRest)
{
    // Addresses as numbers, multiples of the element's alignment: the lists
    // are sorted, never followed.
    struct Case
    {
        const char* name;
        std::vector<uintptr_t> addresses;
        bool sorted; // else left as it is
    };
    // A fixed seed makes every shuffle repeat from run to run.
    std::mt19937 random(5);
    const auto shuffled = [&random](std::vector<uintptr_t> addresses) {
        std::shuffle(addresses.begin(), addresses.end(), random);
        return addresses;
    };
    std::vector<uintptr_t> rising, spread, repeated;
    for (uintptr_t i = 0; i < 5000; ++i)
    {
        rising.push_back(0x7f0000000000u + 4 * i);
        // Offsets of every digit the sort takes, up to the top of the range.
        spread.push_back(UINTPTR_MAX / 4 * 4 - 4 * ((i * 2654435761u) % 4999 << (i % 40)));
        // A third of the entries are null and the rest repeat 1500 addresses.
        repeated.push_back(i % 3 == 0 ? 0 : 0x1000 + 4 * (i % 1500));
    }
    const std::vector<uintptr_t> shortList(rising.begin(), rising.begin() + 1023);
    // A shuffled list of 1023 is left as it is, and so is a long list that already rises. The
    // other long lists of 5000 must come out in address order.
    const Case cases[] = {
        {"short, shuffled", shuffled(shortList), false},
        {"long, rising", rising, false},
        {"long, falling", std::vector<uintptr_t>(rising.rbegin(), rising.rend()), true},
        {"long, shuffled", shuffled(rising), true},
        {"long, spread over the whole range", shuffled(spread), true},
        {"long, with nulls and repeats", shuffled(repeated), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<int*> items;
        for (uintptr_t at : c.addresses)
            items.push_back(reinterpret_cast<int*>(at));
        std::vector<int*> expected = items;
        if (c.sorted)
            std::sort(expected.begin(), expected.end(),
                      [](int* a, int* b) { return reinterpret_cast<uintptr_t>(a) < reinterpret_cast<uintptr_t>(b); });
        OrderByAddress(items);
        EXPECT_EQ(items, expected);
    }
}

// ---------------------------------------------------------------------------
// Record arrays

TEST(RecordArray, StoresDatabaseIdsOrUniqueIdsAndNullAsMinusOne)
{
    // One record with database id 1 and unique id 40, one with database id 0 and unique id 7.
    TestRecord first, second;
    first.SetDatabaseId(1);
    first.SetUniqueId(40);
    second.SetDatabaseId(0);
    second.SetUniqueId(7);

    // The true argument makes the array write unique ids; without it the array writes database
    // ids.
    DatabaseRecordArray<TestRecord, CountWidth::U8, true> clubs; // unique ids
    DatabaseRecordArray<TestRecord, CountWidth::U8> teams; // database ids
    for (TestRecord* r : {&first, &second})
    {
        ASSERT_TRUE(clubs.Add(r));
        ASSERT_TRUE(teams.Add(r));
    }
    EXPECT_EQ(WrittenBytes([&](BufferedDataOutputStream& out) { return clubs.Write(out); }),
              (Bytes{0x02, 0x28, 0, 0, 0, 0x07, 0, 0, 0}));
    EXPECT_EQ(WrittenBytes([&](BufferedDataOutputStream& out) { return teams.Write(out); }),
              (Bytes{0x02, 0x01, 0, 0, 0, 0x00, 0, 0, 0}));

    ASSERT_TRUE(teams.Add(nullptr));
    // A null record is written as id -1.
    EXPECT_EQ(WrittenBytes([&](BufferedDataOutputStream& out) { return teams.Write(out); }),
              (Bytes{0x03, 0x01, 0, 0, 0, 0x00, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));

    EXPECT_EQ(teams.IndexOf(&second), 1);
    // After Remove the list is second, null; adding second again lets RemoveAll take both copies,
    // so 2 come out and the null stays.
    EXPECT_EQ(teams.Remove(&first), 0);
    EXPECT_EQ(teams.GetAt(size_t(0)), &second);
    ASSERT_TRUE(teams.Add(&second));
    EXPECT_EQ(teams.RemoveAll(&second), 2u);
    EXPECT_EQ(teams.GetCount(), 1u);
}

TEST(RecordArray, SearchResultListStoresDatabaseIdsWithAU32Count)
{
    TestRecord record;
    record.SetDatabaseId(9);
    // The list writes a U32 count and database ids.
    DBRecordArray result;
    ASSERT_TRUE(result.Add(&record));
    EXPECT_EQ(WrittenBytes([&](BufferedDataOutputStream& out) { return result.Write(out); }),
              ByteBuilder().u32(1).i32(9).bytes());
}

// ---------------------------------------------------------------------------
// Plain values and texts

TEST(EditorDataArrays, NamedArraysKeepExactValues)
{
    const Bytes int8s = ByteBuilder().u8(3).i8(-1).i8(0).i8(127).bytes();
    const Bytes int16s = ByteBuilder().u8(2).i16(-32768).i16(513).bytes();
    // 0x7FC00001 is a NaN bit pattern with a payload. Float32Array keeps the 32 bits themselves,
    // so the value reads back equal and is written back unchanged.
    const Bytes floats = ByteBuilder().u8(2).u32(0x7FC00001).f32(1.5f).bytes();

    Int8Array a;
    ByteInput ia(int8s);
    ASSERT_TRUE(a.Read(ia.in));
    EXPECT_EQ(a.Values(), (std::vector<int8_t>{-1, 0, 127}));
    EXPECT_EQ(WrittenBytes([&](BufferedDataOutputStream& out) { return a.Write(out); }), int8s);

    Int16Array b;
    ByteInput ib(int16s);
    ASSERT_TRUE(b.Read(ib.in));
    EXPECT_EQ(b.Values(), (std::vector<int16_t>{-32768, 513}));
    EXPECT_EQ(WrittenBytes([&](BufferedDataOutputStream& out) { return b.Write(out); }), int16s);

    Float32Array c;
    ByteInput ic(floats);
    ASSERT_TRUE(c.Read(ic.in));
    EXPECT_EQ(c.GetAt(0), 0x7FC00001u);
    EXPECT_EQ(WrittenBytes([&](BufferedDataOutputStream& out) { return c.Write(out); }), floats);

    // SetAt writes only inside the count, so index 2 of two values fails.
    EXPECT_TRUE(c.SetAt(1, 0));
    EXPECT_FALSE(c.SetAt(2, 0));
}

TEST(StringArray, ReadsWritesAndAnswersTheSharedEmptyTextPastTheEnd)
{
    const Bytes bytes = ByteBuilder().u8(2).text("ab").text("").bytes();
    ByteInput input(bytes);
    StringArray texts;
    ASSERT_TRUE(texts.Read(input.in));
    ASSERT_EQ(texts.GetCount(), 2u);
    EXPECT_EQ(texts.GetAt(0), "ab");
    EXPECT_TRUE(texts.GetAt(1).empty());
    // Indexes past the end, up to 255, return a reference to the one shared empty text instead of
    // failing.
    EXPECT_EQ(&texts.GetAt(2), &GetEmptyString());
    EXPECT_EQ(&texts.GetAt(255), &GetEmptyString());
    EXPECT_EQ(WrittenBytes([&](BufferedDataOutputStream& out) { return texts.Write(out); }), bytes);

    // Every cut short of the whole input fails.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        ByteInput shortInput(Bytes(bytes.begin(), bytes.begin() + cut));
        StringArray shortTexts;
        EXPECT_FALSE(shortTexts.Read(shortInput.in)) << cut;
    }
}

// ---------------------------------------------------------------------------
// Language arrays and sections

TEST(LanguageArray, FindsRemovesAndDeletesEntriesPerLanguage)
{
    {
        DatabaseLanguageArray<TestLang> texts;
        texts.Add(new TestLang(FakeLanguage(1)));
        texts.Add(new TestLang(FakeLanguage(2)));
        texts.Add(new TestLang(FakeLanguage(1)));
        // Find gives the first entry of the language, and null when the language has none.
        EXPECT_EQ(texts.Find(FakeLanguage(2)), texts.GetAt(1));
        EXPECT_EQ(texts.Find(FakeLanguage(3)), nullptr);
        EXPECT_EQ(texts.GetAt(3), nullptr);

        // RemoveLanguage takes out every entry of the language and deletes them, so one of three
        // stays live.
        texts.RemoveLanguage(FakeLanguage(1));
        EXPECT_EQ(texts.GetCount(), 1u);
        EXPECT_EQ(TestLang::live, 1);
        texts.Clear();
        EXPECT_EQ(texts.GetCount(), 0u);
        EXPECT_EQ(TestLang::live, 0);
        // An entry left in the array is deleted with it when the scope ends, as the live count
        // after shows.
        texts.Add(new TestLang(FakeLanguage(4)));
    }
    EXPECT_EQ(TestLang::live, 0);
}

TEST(SectionArray, OwnsItsSectionsAndRoundTrips)
{
    // Two sections, each a title text followed by two int32 values.
    const Bytes bytes = ByteBuilder().u8(2).text("General").i32(3).i32(0).text("Contract").i32(7).i32(1).bytes();
    ByteInput input(bytes);
    DBSectionArray sections;
    EXPECT_TRUE(sections.GetOwns());
    ASSERT_TRUE(sections.Read(input.in));
    ASSERT_EQ(sections.GetCount(), 2u);
    EXPECT_EQ(sections.GetAt(1)->GetTitle(), "Contract");
    EXPECT_EQ(WrittenBytes([&](BufferedDataOutputStream& out) { return sections.Write(out); }), bytes);
}

namespace
{
TEST(RecordArray, AddUniqueRefusesListedRecordsInShortAndLongLists)
{
    std::vector<std::unique_ptr<TestRecord>> records;
    for (int i = 0; i < 300; ++i)
        records.push_back(std::make_unique<TestRecord>());
    // Lengths on both sides of 31 and 32, so both short and long lists are searched for
    // duplicates.
    for (size_t length : {size_t(5), size_t(31), size_t(32), size_t(200)})
    {
        SCOPED_TRACE(length);
        DatabaseRecordArray<TestRecord, CountWidth::U32> list;
        for (size_t i = 0; i < length; ++i)
            ASSERT_TRUE(list.AddUnique(records[i].get()));
        for (size_t i = 0; i < length; ++i)
            EXPECT_FALSE(list.AddUnique(records[i].get())) << i;
        EXPECT_EQ(list.GetCount(), length);
        // An append, a removal and a raw id in between keep the test right.
        ASSERT_TRUE(list.Add(records[length].get()));
        EXPECT_FALSE(list.AddUnique(records[length].get()));
        EXPECT_EQ(list.Remove(records[0].get()), 0);
        EXPECT_TRUE(list.AddUnique(records[0].get()));
        EXPECT_FALSE(list.AddUnique(records[0].get()));
        EXPECT_EQ(list.RemoveAll(records[1].get()), 1u);
        EXPECT_TRUE(list.AddUnique(records[1].get()));
        // Slot 0 holds records[2] at this point; giving the slot a raw id takes that record out,
        // so it can be added again.
        list.Refs()[0].SetRawId(17);
        EXPECT_TRUE(list.AddUnique(records[2].get()));
        // Count: length, plus one from Add, then -1 +1 -1 +1 from the removals and re-adds, plus
        // records[2] = length + 2.
        EXPECT_EQ(list.GetCount(), length + 2);
        list.Clear();
        // After Clear no record is listed any more.
        EXPECT_TRUE(list.AddUnique(records[3].get()));
    }
}

TEST(RecordArray, AddUniqueRefusesWhenTheWidthIsFull)
{
    std::vector<std::unique_ptr<TestRecord>> records;
    for (int i = 0; i < 256; ++i)
        records.push_back(std::make_unique<TestRecord>());
    DatabaseRecordArray<TestRecord, CountWidth::U8> list;
    for (int i = 0; i < 255; ++i)
        ASSERT_TRUE(list.AddUnique(records[i].get())) << i;
    // With all 255 places of the U8 width filled, even a record that is not listed yet is refused.
    EXPECT_FALSE(list.AddUnique(records[255].get()));
    EXPECT_EQ(list.GetCount(), 255u);
}
}
