/*
 * Tests a database table through two stored forms. The plain form is a u32 count followed by
 * entries; in the indexed loop, each entry carries its position and the caller supplies the count.
 * Around reading sit: reference resolution against the table; the unique-id map that a load builds
 * and that AddRecord, DetachRecord, DeleteRecord and ReleaseUniqueIdMap update or drop;
 * renumbering, sorting, clearing and searching; and per-language text blocks keyed by unique id.
 * PlainTable and IndexedEntries turn Entry lists into bytes, and ExpectWalkable runs the usual
 * operations over a table left by a failed read. The last tests compare UniqueIdHashMap against
 * std::map under random sets and erases.
 */
#include "database/Database.h"
#include "database/DatabaseTable.h"
#include "database/records/links/ClubDebt.h"
#include "support/AllocationProbe.h"
#include "support/RecordingProgress.h"
#include "support/StreamFixtures.h"
#include "support/TestFilterRules.h"
#include "support/TestRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
using Calls = std::vector<std::string>;

// Only IndexedEntries writes the position; PlainTable ignores it. The subtype byte precedes each
// record and is refused when a table checks it.
struct Entry
{
    int32_t position;
    uint8_t subtype;
    TestRecordFields fields;
};

// A table file: u32 count, then the entries without positions.
Bytes PlainTable(const std::vector<Entry>& entries)
{
    ByteBuilder b;
    b.u32(static_cast<uint32_t>(entries.size()));
    for (const Entry& e : entries)
        AppendTableEntry(b, e.subtype, e.fields);
    return b.bytes();
}

// Indexed entries (the count comes from elsewhere).
Bytes IndexedEntries(const std::vector<Entry>& entries)
{
    ByteBuilder b;
    for (const Entry& e : entries)
        AppendIndexedEntry(b, e.position, e.subtype, e.fields);
    return b.bytes();
}

// Uses the database id as the position, so the same Entry serves both builders. The fields are:
// value, label, friend database id, partner unique id, database id and unique id. A friend or
// partner id of -1 means none.
Entry Plain(int32_t value, const char* label, int32_t databaseId, int32_t uniqueId, uint8_t subtype = 1)
{
    return {databaseId, subtype, {value, label, -1, -1, databaseId, uniqueId}};
}

// A null slot shows up as INT32_MIN, so a compared list reveals gaps instead of crashing.
std::vector<int32_t> Values(const BaseDatabaseTable& table)
{
    std::vector<int32_t> values;
    for (DatabaseRecord* record : table.Records())
        values.push_back(record ? static_cast<TestRecord*>(record)->value : INT32_MIN);
    return values;
}

// Every walk over the table is safe: no null slot, the map names only
// records of the table, and clear, renumber, search, resolve and write run.
void ExpectWalkable(TestRecordTable& table)
{
    const auto& records = table.Records();
    EXPECT_EQ(std::count(records.begin(), records.end(), nullptr), 0);
    for (DatabaseRecord* record : records)
    {
        if (!record)
            continue;
        // A record whose unique id finds some record, perhaps a duplicate holder, must still find
        // one held by this table.
        DatabaseRecord* found = table.FindRecordByUniqueId(static_cast<uint32_t>(record->GetUniqueId()));
        if (found)
        {
            EXPECT_NE(table.IndexOf(found), -1);
        }
    }
    DBRecordArray result;
    // Two empty filters let every record through, so the result must count the whole table.
    table.SearchTable(Filter(), Filter(), result, nullptr);
    EXPECT_EQ(result.GetCount(), records.size());
    Database database;
    table.ResolveTable(database, nullptr);
    table.RenumberRecords(nullptr);
    bool ok = false;
    // WrittenBytes reports the write's result through ok.
    WrittenBytes([&](BufferedDataOutputStream& out) { return table.Write(out); }, &ok);
    EXPECT_TRUE(ok);
    table.Clear();
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_FALSE(table.HasUniqueIdMap());
}

// Sets the table TestRecord resolves against, for one test.
class ResolveTableGuard
{
public:
    // TestRecord resolves through this static pointer. The destructor clears it so that no later
    // test resolves against a table that no longer exists.
    explicit ResolveTableGuard(BaseDatabaseTable* table) { TestRecord::resolveTable = table; }
    ~ResolveTableGuard() { TestRecord::resolveTable = nullptr; }
};
}

// ---------------------------------------------------------------------------
// Plain read and write

TEST(DatabaseTable, PlainRoundTripKeepsEveryByte)
{
    // Subtypes 2 and 7 pass because a default table does not check the byte. The second label
    // holds a non-ASCII character, so text must round-trip byte for byte.
    const std::vector<Entry> entries = {
        {0, 1, {10, "Alpha", 1, 202, 0, 201}},
        {1, 2, {-5, "Bé", -1, -1, 1, 202}},
        {2, 7, {0, "", 0, 201, 2, 203}},
    };
    const Bytes bytes = PlainTable(entries);
    TestRecordTable table;
    ByteInput input(bytes);
    RecordingProgress progress;
    // Progress announces the count once, then SetItem numbers the records from 1, not 0.
    ASSERT_TRUE(table.ReadWithProgress(input.in, &progress));
    EXPECT_EQ(progress.Calls(), (Calls{"SetItemCount(3)", "SetItem(1)", "SetItem(2)", "SetItem(3)"}));
    ASSERT_EQ(table.GetCount(), 3);
    EXPECT_EQ(Values(table), (std::vector<int32_t>{10, -5, 0}));
    EXPECT_EQ(table.GetAt(2)->GetSubtype(), 7);
    EXPECT_EQ(table.GetAt(1)->label, wxString::FromUTF8("Bé"));
    // An out-of-range index, whether negative or equal to the count, gives null.
    EXPECT_EQ(table.GetAt(-1), nullptr);
    EXPECT_EQ(table.GetAt(3), nullptr);

    progress.Reset();
    EXPECT_EQ(WrittenBytes([&](BufferedDataOutputStream& out) { return table.WriteWithProgress(out, &progress); }),
              bytes);
    EXPECT_EQ(progress.Calls(), (Calls{"SetItemCount(3)", "SetItem(1)", "SetItem(2)", "SetItem(3)"}));
}

TEST(DatabaseTable, ResolvedReferencesWriteBackTheirIdsAndDanglingOnesBecomeNull)
{
    // Friends by database id (9 dangles), partners by unique id (999 dangles).
    const Bytes bytes = PlainTable({
        {0, 1, {1, "a", 1, 212, 0, 211}},
        {1, 1, {2, "b", 9, 999, 1, 212}},
    });
    TestRecordTable table;
    ByteInput input(bytes);
    ASSERT_TRUE(table.Read(input.in));
    // The guard is declared after the table, so it is destroyed first and the pointer never
    // outlives the table.
    ResolveTableGuard guard(&table);
    Database database;
    RecordingProgress progress;
    table.ResolveTable(database, &progress);
    EXPECT_EQ(progress.Calls(), (Calls{"SetItemCount(2)", "SetItem(1)", "SetItem(2)"}));

    // a's friend id 1 and partner id 212 both name b. b's friend 9 and partner 999 name nothing,
    // and those dangling references still count as resolved, to null.
    TestRecord* a = table.GetAt(0);
    TestRecord* b = table.GetAt(1);
    EXPECT_EQ(a->friendRef.Get(), b);
    EXPECT_EQ(a->partnerRef.Get(), b);
    EXPECT_TRUE(b->friendRef.IsResolved());
    EXPECT_EQ(b->friendRef.Get(), nullptr);
    EXPECT_EQ(b->partnerRef.Get(), nullptr);

    // Resolved references write their target's ids. a's entry comes back unchanged, and b's
    // dangling references come out as -1.
    EXPECT_EQ(WrittenBytes([&](BufferedDataOutputStream& out) { return table.Write(out); }),
              PlainTable({{0, 1, {1, "a", 1, 212, 0, 211}}, {1, 1, {2, "b", -1, -1, 1, 212}}}));
}

TEST(DatabaseTable, EmptyTableReadsAndWritesItsCount)
{
    const Bytes bytes = ByteBuilder().u32(0).bytes();
    TestRecordTable table;
    ByteInput input(bytes);
    // A read builds the unique-id map even when there are no records to put in it.
    ASSERT_TRUE(table.Read(input.in));
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_TRUE(table.HasUniqueIdMap());
    EXPECT_EQ(table.GetAt(0), nullptr);
    EXPECT_EQ(WrittenBytes([&](BufferedDataOutputStream& out) { return table.Write(out); }), bytes);
}

TEST(DatabaseTable, LinkTablesBuildNoUniqueIdMap)
{
    const Bytes bytes = ByteBuilder().u32(0).bytes();
    ClubDebtTable debts;
    ByteInput input(bytes);
    // A link table reads the same count but builds no map.
    ASSERT_TRUE(debts.Read(input.in));
    EXPECT_FALSE(debts.HasUniqueIdMap());
}

TEST(DatabaseTable, SubtypeByteChoosesOrRefusesTheRecord)
{
    struct Case
    {
        bool check;
        uint8_t subtype;
        bool ok;
    };
    // With checking on, only subtypes 1 and 2 are accepted. With it off, 0, 3 and 255 pass too and
    // are kept as the record's subtype.
    const Case cases[] = {
        {true, 0, false}, {true, 3, false}, {true, 255, false}, {true, 1, true},
        {true, 2, true},  {false, 0, true}, {false, 3, true},   {false, 255, true},
    };
    for (const Case& c : cases)
    {
        // The tested byte sits on the second record. A refusal therefore shows how much of the
        // table survives: the first record, value 1, and nothing else.
        const Bytes bytes = PlainTable({Plain(1, "a", 0, 221, 1), Plain(2, "b", 1, 222, c.subtype)});
        TestRecordTable table(kKindPerson, c.check);
        ByteInput input(bytes);
        EXPECT_EQ(table.Read(input.in), c.ok) << int(c.subtype) << " " << c.check;
        if (c.ok)
        {
            ASSERT_EQ(table.GetCount(), 2);
            EXPECT_EQ(table.GetAt(1)->GetSubtype(), c.subtype);
        }
        else
        {
            EXPECT_EQ(Values(table), (std::vector<int32_t>{1}));
            ExpectWalkable(table);
        }
    }
}

TEST(DatabaseTable, DuplicateUniqueIdKeepsBothAndTheLaterWinsTheMap)
{
    // Records 0 and 1 share unique id 231. Both stay in the table, and the map points at index 1,
    // the later one read.
    const Bytes bytes = PlainTable({Plain(1, "a", 0, 231), Plain(2, "b", 1, 231), Plain(3, "c", 2, 232)});
    TestRecordTable table;
    ByteInput input(bytes);
    ASSERT_TRUE(table.Read(input.in));
    EXPECT_EQ(table.GetCount(), 3);
    EXPECT_EQ(table.FindByUniqueId(231), table.GetAt(1));
    EXPECT_EQ(table.FindByUniqueId(232), table.GetAt(2));
    EXPECT_EQ(table.FindByUniqueId(233), nullptr);
}

TEST(DatabaseTable, FindByUniqueIdAnswersOnlyRecordsOfTheTablesClass)
{
    // The table holds 281, 282 twice (the later read wins, in an indexed
    // read too, where it stands first) and 283; 290 is another table's.
    TestRecordTable other;
    ByteInput otherInput(PlainTable({Plain(9, "z", 0, 290)}));
    ASSERT_TRUE(other.Read(otherInput.in));
    // The read order is positions 3, 1, 0, 2, and the records land by position, giving values 10,
    // 20, 30, 40. Unique id 282 is read first at position 3 and third at position 0, so the map
    // answers position 0.
    const std::vector<Entry> entries = {{3, 1, {40, "d", -1, -1, 3, 282}},
                                        {1, 1, {20, "b", -1, -1, 1, 281}},
                                        {0, 1, {10, "a", -1, -1, 0, 282}},
                                        {2, 1, {30, "c", -1, -1, 2, 283}}};
    TestRecordTable table;
    ByteInput input(IndexedEntries(entries));
    ASSERT_TRUE(table.ReadTableRecords(input.in, 4, nullptr, true));
    ASSERT_EQ(Values(table), (std::vector<int32_t>{10, 20, 30, 40}));

    struct Case
    {
        const char* name;
        uint32_t uniqueId;
        int32_t position; // -1: none
    };
    const Case cases[] = {
        {"own", 281, 1},
        {"duplicated", 282, 0},
        {"last", 283, 2},
        {"missing", 284, -1},
        {"another table's", 290, -1},
        {"none", 0xFFFFFFFF, -1},
    };
    // Runs the same expectations before and after the foreign record is added.
    const auto check = [&](const char* when) {
        for (const Case& c : cases)
            EXPECT_EQ(table.FindByUniqueId(c.uniqueId), c.position < 0 ? nullptr : table.GetAt(c.position))
                << when << ": " << c.name;
    };
    check("as read");
    // A record of another class in the map is not handed out, and the
    // table's own still are.
    auto* stranger = new DatabaseRecord();
    stranger->SetUniqueId(285);
    ASSERT_TRUE(table.AddRecord(stranger));
    EXPECT_EQ(table.FindRecordByUniqueId(285), stranger);
    EXPECT_EQ(table.FindByUniqueId(285), nullptr);
    check("with a stranger");
    // Resolving a raw id that names such a record ends resolved to null, rather than unresolved or
    // pointing at a record of the wrong class.
    RecordRef<TestRecord> ref;
    ref.SetRawId(285);
    Database::ResolveByUniqueId(ref, table);
    EXPECT_TRUE(ref.IsResolved());
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(DatabaseTable, FindByUniqueIdIsNullOnceTheMapIsReleased)
{
    const Bytes bytes = PlainTable({Plain(1, "a", 0, 241), Plain(2, "b", 1, 242)});
    TestRecordTable table;
    // A table that has never been read has no map, so lookups give null.
    EXPECT_FALSE(table.HasUniqueIdMap());
    EXPECT_EQ(table.FindByUniqueId(241), nullptr);
    ByteInput input(bytes);
    ASSERT_TRUE(table.Read(input.in));
    EXPECT_EQ(table.FindByUniqueId(241), table.GetAt(0));

    // Releasing the map keeps the records, but every lookup then gives null, including 0 and
    // 0xFFFFFFFF.
    table.ReleaseUniqueIdMap();
    EXPECT_FALSE(table.HasUniqueIdMap());
    for (uint32_t id : {241u, 242u, 0u, 0xFFFFFFFFu})
        EXPECT_EQ(table.FindByUniqueId(id), nullptr) << id;
    EXPECT_EQ(table.GetCount(), 2);
}

// ---------------------------------------------------------------------------
// Indexed read

TEST(DatabaseTable, IndexedRoundTripPlacesRecordsByTheirIds)
{
    const std::vector<Entry> shuffled = {
        {1, 1, {20, "b", -1, -1, 1, 252}},
        {2, 2, {30, "c", -1, -1, 2, 253}},
        {0, 1, {10, "a", -1, -1, 0, 251}},
    };
    TestRecordTable table(kKindPerson, true);
    ByteInput input(IndexedEntries(shuffled));
    RecordingProgress progress;
    // The last argument selects the indexed form, with a position in each entry. Progress still
    // counts entries in read order.
    ASSERT_TRUE(table.ReadTableRecords(input.in, 3, &progress, true));
    EXPECT_EQ(progress.Calls(), (Calls{"SetItemCount(3)", "SetItem(1)", "SetItem(2)", "SetItem(3)"}));
    EXPECT_EQ(Values(table), (std::vector<int32_t>{10, 20, 30}));
    EXPECT_EQ(table.FindByUniqueId(253), table.GetAt(2));

    // The indexed write goes by position 0, 1, 2, so the expected bytes are the shuffled entries
    // reordered.
    const std::vector<Entry> ordered = {shuffled[2], shuffled[0], shuffled[1]};
    EXPECT_EQ(
        WrittenBytes([&](BufferedDataOutputStream& out) { return table.WriteTableRecords(out, 3, nullptr, true); }),
        IndexedEntries(ordered));
}

TEST(DatabaseTable, IndexedPositionsThatDoNotNameAFreeSlotFailTheRead)
{
    struct Case
    {
        const char* name;
        std::vector<Entry> entries;
        std::vector<int32_t> kept; // values left in the table
    };
    // Builds an entry at a given position with a given database id; most cases use the same number
    // for both.
    auto at = [](int32_t position, int32_t value, int32_t databaseId, int32_t uniqueId) {
        return Entry{position, 1, {value, "x", -1, -1, databaseId, uniqueId}};
    };
    // Each case is read with a count of 3. A refused entry stops the read, and records already
    // placed stay with no empty slot between them. That is why the last case keeps 10 and 30
    // although position 1 was never filled. A position is refused when it repeats, reaches the
    // count, is negative, or differs from the entry's own database id.
    const Case cases[] = {
        {"repeated position", {at(1, 10, 1, 261), at(1, 20, 1, 262), at(0, 30, 0, 263)}, {10}},
        {"position equal to the count", {at(0, 10, 0, 261), at(3, 20, 3, 262)}, {10}},
        {"negative position equal to its own id", {at(-1, 10, -1, 261)}, {}},
        {"negative position after a placed record", {at(2, 10, 2, 261), at(-3, 20, -3, 262)}, {10}},
        {"position differs from its own id", {at(0, 10, 0, 261), at(1, 20, 2, 262)}, {10}},
        {"last entry short of the count", {at(0, 10, 0, 261), at(2, 30, 2, 263)}, {10, 30}},
    };
    for (const Case& c : cases)
    {
        TestRecordTable table;
        ByteInput input(IndexedEntries(c.entries));
        EXPECT_FALSE(table.ReadTableRecords(input.in, 3, nullptr, true)) << c.name;
        EXPECT_EQ(Values(table), c.kept) << c.name;
        // The refused record is out of the map.
        EXPECT_EQ(table.FindByUniqueId(262), nullptr) << c.name;
        ExpectWalkable(table);
    }
}

TEST(DatabaseTable, RefusedIndexedRecordLeavesTheEarlierHolderOfItsUniqueIdInTheMap)
{
    TestRecordTable table;
    // Both entries claim position 0 with unique id 271. The second is refused, and the map must
    // still name the first rather than the discarded record, unlike accepted duplicates, where the
    // later one wins.
    ByteInput input(IndexedEntries({{0, 1, {10, "a", -1, -1, 0, 271}}, {0, 1, {20, "b", -1, -1, 0, 271}}}));
    EXPECT_FALSE(table.ReadTableRecords(input.in, 2, nullptr, true));
    ASSERT_EQ(table.GetCount(), 1);
    EXPECT_EQ(table.FindByUniqueId(271), table.GetAt(0));
    ExpectWalkable(table);
}

// ---------------------------------------------------------------------------
// Damaged input

TEST(DatabaseTable, EveryTruncationFailsCleanly)
{
    const std::vector<Entry> entries = {Plain(1, "ab", 0, 281), Plain(2, "", 1, 282)};
    const Bytes plain = PlainTable(entries);
    const Bytes indexed = IndexedEntries(entries);
    // Each cut is tried with a stream that knows its total length and with one that does not.
    for (bool knowsLength : {true, false})
    {
        for (size_t cut = 0; cut < plain.size(); ++cut)
        {
            TestRecordTable table;
            ByteInput input(Bytes(plain.begin(), plain.begin() + cut), knowsLength);
            EXPECT_FALSE(table.Read(input.in)) << cut;
            // The first entry may be complete before the cut, so at most one record survives.
            EXPECT_LE(table.GetCount(), 1) << cut;
            ExpectWalkable(table);
        }
        for (size_t cut = 0; cut < indexed.size(); ++cut)
        {
            TestRecordTable table;
            ByteInput input(Bytes(indexed.begin(), indexed.begin() + cut), knowsLength);
            EXPECT_FALSE(table.ReadTableRecords(input.in, 2, nullptr, true)) << cut;
            EXPECT_LE(table.GetCount(), 1) << cut;
            ExpectWalkable(table);
        }
    }
}

TEST(DatabaseTable, CountsTheBytesCannotHoldFailBeforeAllocating)
{
    const Bytes records = PlainTable({Plain(1, "a", 0, 291), Plain(2, "b", 1, 292)});
    // The body is the two entries without their count, so each case pairs a count with only two
    // records' worth of bytes.
    const Bytes body(records.begin() + 4, records.end());
    struct Case
    {
        uint32_t count;
        bool knowsLength;
    };
    // 0x80000000 and 0xFFFFFFFF are negative when taken as int32, and 0x7FFFFFFF is the largest
    // positive count. None of them can be met by two records.
    const Case cases[] = {
        {0x80000000u, true},  {0xFFFFFFFFu, true},  {0x7FFFFFFFu, true},  {1000, true},
        {0x80000000u, false}, {0xFFFFFFFFu, false}, {0x7FFFFFFFu, false},
    };
    std::vector<size_t> largest;
    for (const Case& c : cases)
    {
        const Bytes bytes = ByteBuilder().u32(c.count).raw(body).bytes();
        TestRecordTable table;
        bool ok = true;
        // Records the largest single allocation during the read. A count used to size storage up
        // front would far exceed the 1 MiB bound checked at the end.
        largest.push_back(LargestAllocationDuring([&] {
            ByteInput input(bytes, c.knowsLength);
            ok = table.Read(input.in);
        }));
        EXPECT_FALSE(ok) << c.count;
        ExpectWalkable(table);
    }
    // The indexed loop with a count from elsewhere.
    for (bool knowsLength : {true, false})
    {
        TestRecordTable table;
        bool ok = true;
        largest.push_back(LargestAllocationDuring([&] {
            ByteInput input(IndexedEntries({Plain(1, "a", 0, 291)}), knowsLength);
            // Here the count INT32_MAX comes from the caller instead of the bytes, with only one
            // entry to back it.
            ok = table.ReadTableRecords(input.in, INT32_MAX, nullptr, true);
        }));
        EXPECT_FALSE(ok);
        ExpectWalkable(table);
    }
    // The failure and walk checks above run everywhere. Only the size bound needs the allocation
    // probe, so the skip comes after them.
    GS_SKIP_WITHOUT_ALLOCATION_PROBE();
    for (size_t i = 0; i < largest.size(); ++i)
        EXPECT_LT(largest[i], 1u << 20) << "case " << i;
}

TEST(DatabaseTable, ZeroOrNegativeCountReadsNothing)
{
    // A count of zero or below is not an error: the call succeeds, adds nothing and leaves the
    // stream at its first byte, 1.
    for (int32_t count : {0, -1, INT32_MIN})
    {
        TestRecordTable table;
        ByteInput input(Bytes{1, 2, 3});
        EXPECT_TRUE(table.ReadTableRecords(input.in, count, nullptr, true)) << count;
        EXPECT_EQ(table.GetCount(), 0);
        uint8_t next = 0;
        EXPECT_TRUE(input.in.ReadUInt8(next));
        EXPECT_EQ(next, 1);
    }
}

TEST(DatabaseTable, WriteLoopNeedsARecordForEveryPosition)
{
    TestRecordTable table;
    ByteInput input(PlainTable({Plain(1, "a", 0, 301), Plain(2, "b", 1, 302)}));
    ASSERT_TRUE(table.Read(input.in));
    struct Case
    {
        int32_t count;
        bool ok;
        size_t size;
    };
    // A count above the two records fails, while -1 and 0 succeed and write nothing. A count of 1
    // writes only the first entry, 29 bytes in this plain form.
    const Case cases[] = {{3, false, 0}, {-1, true, 0}, {0, true, 0}, {1, true, 29}};
    for (const Case& c : cases)
    {
        // ok starts at the opposite of the expectation, so the check passes only if WrittenBytes
        // really reports the write's result.
        bool ok = !c.ok;
        const Bytes written = WrittenBytes(
            [&](BufferedDataOutputStream& out) { return table.WriteTableRecords(out, c.count, nullptr, false); }, &ok);
        EXPECT_EQ(ok, c.ok) << c.count;
        if (c.ok)
        {
            EXPECT_EQ(written.size(), c.size) << c.count;
        }
    }
}

// ---------------------------------------------------------------------------
// Records in and out of the table

TEST(DatabaseTable, RenumberAfterDeleteAndWriteTheNewIds)
{
    TestRecordTable table;
    ByteInput input(PlainTable({Plain(1, "a", 0, 311), Plain(2, "b", 1, 312), Plain(3, "c", 2, 313)}));
    ASSERT_TRUE(table.Read(input.in));

    // Deleting b takes it out of both the array and the map, and a null delete is ignored. c keeps
    // its old database id 2 until renumbering.
    table.DeleteRecord(table.GetAt(1));
    table.DeleteRecord(nullptr);
    EXPECT_EQ(Values(table), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(table.FindByUniqueId(312), nullptr);
    EXPECT_EQ(table.FindByUniqueId(313), table.GetAt(1));
    EXPECT_EQ(table.GetAt(1)->GetDatabaseId(), 2);

    RecordingProgress progress;
    // Renumbering gives each record its index as its database id and reports one NextItem per
    // record. The written table then carries ids 0 and 1.
    table.RenumberRecords(&progress);
    EXPECT_EQ(progress.Calls(), (Calls{"SetItemCount(2)", "NextItem", "NextItem"}));
    EXPECT_EQ(table.GetAt(0)->GetDatabaseId(), 0);
    EXPECT_EQ(table.GetAt(1)->GetDatabaseId(), 1);
    EXPECT_EQ(WrittenBytes([&](BufferedDataOutputStream& out) { return table.Write(out); }),
              PlainTable({Plain(1, "a", 0, 311), Plain(3, "c", 1, 313)}));
}

TEST(DatabaseTable, AddDetachAndDeleteKeepTheMapInStep)
{
    TestRecordTable table;
    auto* loose = new TestRecord();
    loose->SetUniqueId(321);
    EXPECT_TRUE(table.AddRecord(loose));
    EXPECT_FALSE(table.AddRecord(nullptr));
    // No map outside a load.
    EXPECT_EQ(table.FindByUniqueId(321), nullptr);
    EXPECT_EQ(table.IndexOf(loose), 0);

    // Reading, even an empty table, builds the map, after which AddRecord enters new records in
    // it.
    ByteInput input(ByteBuilder().u32(0).bytes());
    ASSERT_TRUE(table.Read(input.in));
    auto* added = new TestRecord();
    added->SetUniqueId(322);
    EXPECT_TRUE(table.AddRecord(added));
    EXPECT_EQ(table.FindByUniqueId(322), added);

    // Detaching takes the record out of the array and the map without deleting it, so a second
    // detach finds nothing and returns false.
    EXPECT_TRUE(table.DetachRecord(added));
    EXPECT_FALSE(table.DetachRecord(added));
    EXPECT_EQ(table.FindByUniqueId(322), nullptr);
    EXPECT_EQ(table.IndexOf(added), -1);
    // A record that is not in the table is still handed over for deletion.
    table.DeleteRecord(added);
    EXPECT_EQ(table.GetCount(), 1);
}

TEST(DatabaseTable, StableSortKeepsEqualRecordsInOrder)
{
    TestRecordTable table;
    // Values 2, 1, 2, 1, 0 belong to labels a to e. A stable ascending sort gives e (0), then b
    // and d (1) in their old order, then a and c (2), hence "ebdac".
    ByteInput input(PlainTable({Plain(2, "a", 0, 331), Plain(1, "b", 1, 332), Plain(2, "c", 2, 333),
                                Plain(1, "d", 3, 334), Plain(0, "e", 4, 335)}));
    ASSERT_TRUE(table.Read(input.in));
    table.StableSortRecords([](const DatabaseRecord* a, const DatabaseRecord* b) {
        return static_cast<const TestRecord*>(a)->value < static_cast<const TestRecord*>(b)->value;
    });
    std::string labels;
    for (DatabaseRecord* record : table.Records())
        labels += static_cast<TestRecord*>(record)->label.ToStdString();
    EXPECT_EQ(labels, "ebdac");
}

namespace
{
// A test record that notes its deletion.
class NotedRecord : public TestRecord
{
public:
    // Holds a reference to the caller's list, so the list must outlive every record. The test
    // declares it before the table.
    explicit NotedRecord(std::vector<const DatabaseRecord*>& deleted) : m_deleted(deleted) {}
    ~NotedRecord() override { m_deleted.push_back(this); }

private:
    std::vector<const DatabaseRecord*>& m_deleted;
};
}

TEST(DatabaseTable, ClearDeletesEveryRecordOnceWhateverOrderATableHolds)
{
    // Tables short and long (a long one is deleted in the order of its
    // records' addresses), in the order made, shuffled, and sorted the other
    // way by a value, as a save sorts.
    struct Case
    {
        const char* name;
        int count;
        bool shuffle;
        bool sortByValue;
    };
    const Case cases[] = {{"short, as made", 40, false, false}, {"short, shuffled", 40, true, false},
                          {"long, as made", 3000, false, false}, {"long, shuffled", 3000, true, false},
                          {"long, sorted the other way", 3000, false, true}};
    // A fixed seed makes the shuffles repeat from run to run.
    std::mt19937 random(9);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<const DatabaseRecord*> deleted;
        std::vector<NotedRecord*> made;
        for (int i = 0; i < c.count; ++i)
        {
            made.push_back(new NotedRecord(deleted));
            made.back()->value = i;
            made.back()->SetUniqueId(1000 + i);
        }
        if (c.shuffle)
            std::shuffle(made.begin(), made.end(), random);
        TestRecordTable table;
        for (NotedRecord* record : made)
            ASSERT_TRUE(table.AddRecord(record));
        if (c.sortByValue)
            table.StableSortRecords([](const DatabaseRecord* a, const DatabaseRecord* b) {
                return static_cast<const TestRecord*>(a)->value > static_cast<const TestRecord*>(b)->value;
            });
        table.Clear();
        EXPECT_EQ(table.GetCount(), 0);
        EXPECT_FALSE(table.HasUniqueIdMap());
        // Comparing the sorted addresses of made and deleted records catches a double delete, a
        // missed record and a stray one alike.
        std::vector<const DatabaseRecord*> expected(made.begin(), made.end());
        std::sort(expected.begin(), expected.end());
        std::sort(deleted.begin(), deleted.end());
        EXPECT_EQ(deleted, expected);
    }
}

TEST(DatabaseTable, DefaultFilterHasKindZeroAndNoRules)
{
    TestRecordTable table(kKindClub);
    EXPECT_EQ(table.GetKind(), kKindClub);
    // Each call builds a fresh filter with kind 0, even though the table's kind is club, and with
    // no rules. The rule added to second therefore shows up neither in first nor in a later call.
    const Filter first = table.CreateFilter();
    Filter second = table.CreateFilter();
    second.AddRule(new ValueRangeRule(0, 1));
    EXPECT_EQ(first.GetRecordKind(), 0u);
    EXPECT_EQ(first.GetRuleCount(), 0u);
    EXPECT_EQ(table.CreateFilter().GetRuleCount(), 0u);
}

// ---------------------------------------------------------------------------
// Search

TEST(DatabaseTable, SearchAppliesBothFiltersAndCountsSearchableRecords)
{
    TestRecordTable table;
    ByteInput input(PlainTable({Plain(1, "a", 0, 341), Plain(2, "b", 1, 342), Plain(3, "c", 2, 343),
                                Plain(4, "d", 3, 344), Plain(5, "e", 4, 345)}));
    ASSERT_TRUE(table.Read(input.in));
    // The values are 1 to 5, and value 3 is made unsearchable. The fixed filter keeps 2 to 10. The
    // user filter keeps 0 to 4, and 2 and 4 also pass its rule built with false. So the result is
    // values 2 and 4, at indexes 1 and 3.
    table.GetAt(2)->searchable = false;

    Filter fixed(kKindClub);
    fixed.AddRule(new ValueRangeRule(2, 10));
    Filter user;
    user.AddRule(new ValueRangeRule(0, 4));
    user.AddRule(new ValueRangeRule(100, 200, false));

    // The stale entry shows that the result array is emptied before the search fills it.
    DBRecordArray result;
    TestRecord stale;
    ASSERT_TRUE(result.Add(&stale));
    RecordingProgress progress;
    table.SearchTable(fixed, user, result, &progress);
    ASSERT_EQ(result.GetCount(), 2u);
    EXPECT_EQ(result.GetAt(size_t(0)), table.GetAt(1));
    EXPECT_EQ(result.GetAt(size_t(1)), table.GetAt(3));
    // Progress moves once for each searchable record, four here rather than five.
    EXPECT_EQ(progress.Calls(),
              (Calls{"SetMessage(Searching)", "SetItemCount(5)", "NextItem", "NextItem", "NextItem", "NextItem"}));
    // The non-searchable record was never offered to a rule.
    EXPECT_EQ(static_cast<ValueRangeRule*>(fixed.GetRule(0))->asked, 4);

    // Searching an empty table still clears the result and reports the message and a count of 0.
    TestRecordTable empty;
    progress.Reset();
    empty.SearchTable(fixed, user, result, &progress);
    EXPECT_EQ(result.GetCount(), 0u);
    EXPECT_EQ(progress.Calls(), (Calls{"SetMessage(Searching)", "SetItemCount(0)"}));
}

// ---------------------------------------------------------------------------
// Language texts

TEST(DatabaseTable, LanguageTextsOfUnknownRecordsAreReadAndDropped)
{
    TestRecordTable table;
    ByteInput records(PlainTable({Plain(1, "a", 0, 351), Plain(2, "b", 1, 352)}));
    ASSERT_TRUE(table.Read(records.in));

    Language* french = FakeLanguage(1);
    // The block is an i32 count, then a u32 unique id and a text for each entry. Unique id 999
    // names no record, so its text is read past and dropped. The stream is still fully consumed,
    // and the next entry lands on 352.
    const Bytes texts = ByteBuilder().i32(3).u32(351).text("Un").u32(999).text("Perdu").u32(352).text("Deux").bytes();
    ByteInput input(texts);
    ASSERT_TRUE(table.ReadLanguageTexts(input.in, french));
    ASSERT_NE(table.GetAt(0)->GetLanguage(french), nullptr);
    EXPECT_EQ(table.GetAt(0)->GetLanguage(french)->name, "Un");
    EXPECT_EQ(table.GetAt(1)->GetLanguage(french)->name, "Deux");
    EXPECT_EQ(table.GetAt(0)->texts.GetCount(), 1u);
    EXPECT_EQ(table.GetAt(1)->texts.GetCount(), 1u);
    EXPECT_EQ(input.in.BytesLeft(), 0u);

    // A zero or negative count reads nothing further and succeeds, adding no entry for the
    // language.
    for (int32_t count : {0, -4})
    {
        ByteInput none(ByteBuilder().i32(count).u8(9).bytes());
        EXPECT_TRUE(table.ReadLanguageTexts(none.in, FakeLanguage(2))) << count;
        EXPECT_EQ(table.GetAt(0)->GetLanguage(FakeLanguage(2)), nullptr);
    }
}

TEST(DatabaseTable, DamagedLanguageTextsFailCleanly)
{
    // Every cut of this block must fail, including cuts inside the dropped entry for 999.
    const Bytes texts = ByteBuilder().i32(2).u32(361).text("Un").u32(999).text("Perdu").bytes();
    for (size_t cut = 0; cut < texts.size(); ++cut)
    {
        TestRecordTable table;
        ByteInput records(PlainTable({Plain(1, "a", 0, 361)}));
        ASSERT_TRUE(table.Read(records.in));
        ByteInput input(Bytes(texts.begin(), texts.begin() + cut));
        EXPECT_FALSE(table.ReadLanguageTexts(input.in, FakeLanguage(1))) << cut;
    }
    TestRecordTable table;
    bool ok = true;
    // A count of INT32_MAX backed by one entry must fail without an allocation sized from the
    // count.
    const size_t largest = LargestAllocationDuring([&] {
        ByteInput input(ByteBuilder().i32(INT32_MAX).u32(1).text("x").bytes());
        ok = table.ReadLanguageTexts(input.in, FakeLanguage(1));
    });
    EXPECT_FALSE(ok);
    GS_SKIP_WITHOUT_ALLOCATION_PROBE();
    EXPECT_LT(largest, 1u << 20);
}

TEST(DatabaseTable, WritingLanguageTextsGivesADefaultEntryToRecordsWithout)
{
    Language* french = FakeLanguage(1);
    TestRecordTable table;
    ByteInput records(PlainTable({Plain(1, "a", 0, 371), Plain(2, "b", 1, 372)}));
    ASSERT_TRUE(table.Read(records.in));
    // Record 0 gets a French text, while record 1 has a text only in another language.
    table.GetAt(0)->AddLanguage(french)->name = "Un";
    table.GetAt(1)->AddLanguage(FakeLanguage(2))->name = "Zwei";

    // The written count covers every record, and record 1 gets an empty text under its unique id
    // 372. The record itself gains no French entry: its count stays 1.
    EXPECT_EQ(WrittenBytes([&](BufferedDataOutputStream& out) { return table.WriteLanguageTexts(out, french); }),
              ByteBuilder().u32(2).u32(371).text("Un").u32(372).text("").bytes());
    EXPECT_EQ(table.GetAt(1)->texts.GetCount(), 1u);

    TestRecordTable empty;
    EXPECT_EQ(WrittenBytes([&](BufferedDataOutputStream& out) { return empty.WriteLanguageTexts(out, french); }),
              ByteBuilder().u32(0).bytes());
}

namespace
{
// Sets the id to the record in both maps, or erases it with either the
// record it stands for or another one (only the first takes it out).
void SetOrErase(UniqueIdHashMap& map, std::map<uint32_t, DatabaseRecord*>& expected, uint32_t key,
                DatabaseRecord* record, bool erase, std::mt19937& random)
{
    // Set overwrites any earlier record for the key, matching std::map assignment.
    if (!erase)
    {
        map.Set(key, record);
        expected[key] = record;
        return;
    }
    auto it = expected.find(key);
    // Half the time the erase names the record the key really holds; otherwise it passes record,
    // which may match by chance. Erase may remove only on a match, so expected changes only when
    // the victim is the current holder.
    DatabaseRecord* victim = it != expected.end() && random() % 2 ? it->second : record;
    map.Erase(key, victim);
    if (it != expected.end() && it->second == victim)
        expected.erase(it);
}

TEST(UniqueIdMap, AgreesWithAPlainMapThroughCollidingSetsAndErases)
{
    // Few slots for many keys that share home slots (ids a slot count apart,
    // wrapping around the end), so runs form, wrap and are cut by erases.
    std::vector<std::unique_ptr<TestRecord>> records;
    // Sixty-four distinct records, so entries can be told apart by address.
    for (int i = 0; i < 64; ++i)
        records.push_back(std::make_unique<TestRecord>());
    std::mt19937 random(7);
    // Reserve sizes 0, 3 and 40 let the same random sequence start from different capacities.
    for (size_t reserve : {size_t(0), size_t(3), size_t(40)})
    {
        SCOPED_TRACE(reserve);
        UniqueIdHashMap map;
        map.Reserve(reserve);
        std::map<uint32_t, DatabaseRecord*> expected;
        for (int step = 0; step < 4000; ++step)
        {
            // Each key is 13, plus a multiple of 16 below 192, plus 0 to 2, so keys fall between
            // 13 and 191. The probe range 0 to 207 covers every key and the gaps around them.
            const uint32_t key = static_cast<uint32_t>((random() % 12) * 16 + (random() % 3) + 13);
            DatabaseRecord* record = records[random() % records.size()].get();
            SetOrErase(map, expected, key, record, random() % 3 == 0, random);
            ASSERT_EQ(map.GetCount(), expected.size()) << step;
            // Every probe must agree after every step, so a stale or lost entry anywhere in a run
            // fails at once.
            for (uint32_t probe = 0; probe < 12 * 16 + 16; ++probe)
            {
                auto it = expected.find(probe);
                ASSERT_EQ(map.Find(probe), it == expected.end() ? nullptr : it->second) << step << " " << probe;
            }
        }
    }
    // An empty map finds nothing, and an erase on it changes nothing.
    UniqueIdHashMap empty;
    EXPECT_EQ(empty.Find(5), nullptr);
    empty.Erase(5, records[0].get());
    EXPECT_EQ(empty.GetCount(), 0u);
}

TEST(UniqueIdMap, TableOfIdsEnteredAtOnceAgreesWithAPlainMapAfterwards)
{
    // Ids of a table read at once: dense runs (in order, shuffled, with
    // repeats, near the top of the range) take the array, sparse ones the
    // slots; later sets and erases inside and outside the run still agree.
    struct Case
    {
        const char* name;
        std::vector<uint32_t> ids;
    };
    // Sparse ids are 7919 apart, top counts down from UINT32_MAX, and repeated cycles through 1700
    // values over 3000 ids, so many ids appear twice.
    std::vector<uint32_t> rising, shuffled, sparse, top, repeated;
    for (uint32_t i = 0; i < 3000; ++i)
    {
        rising.push_back(1000 + i);
        sparse.push_back(i * 7919u);
        top.push_back(UINT32_MAX - i);
        repeated.push_back(500 + i % 1700);
    }
    shuffled = rising;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
    const Case cases[] = {
        {"rising", rising}, {"shuffled", shuffled},           {"sparse", sparse}, {"top", top}, {"repeated", repeated},
        {"one", {42}},      {"zero and max", {0, UINT32_MAX}}};
    std::vector<std::unique_ptr<TestRecord>> records;
    for (int i = 0; i < 16; ++i)
        records.push_back(std::make_unique<TestRecord>());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::mt19937 random(11);
        std::vector<DatabaseRecord*> entered;
        std::map<uint32_t, DatabaseRecord*> expected;
        // When an id repeats, expected keeps the later record. The count check after SetAll then
        // shows the map holds one entry per distinct id.
        for (uint32_t id : c.ids)
        {
            DatabaseRecord* record = records[random() % records.size()].get();
            entered.push_back(record);
            expected[id] = record;
        }
        UniqueIdHashMap map;
        // SetAll takes the ids, their records, the number of entries, and the smallest and largest
        // id.
        map.SetAll(c.ids.data(), entered.data(), c.ids.size(), *std::min_element(c.ids.begin(), c.ids.end()),
                   *std::max_element(c.ids.begin(), c.ids.end()));
        ASSERT_EQ(map.GetCount(), expected.size());
        for (int step = 0; step < 3000; ++step)
        {
            // Ids from the table and their neighbours, and new ones.
            const uint32_t base = c.ids[random() % c.ids.size()];
            // Keys near a table id step one to either side with unsigned wraparound, so 0 minus 1
            // gives UINT32_MAX and UINT32_MAX plus 1 gives 0. About a quarter of the keys are
            // fresh random values.
            const uint32_t key = random() % 4 == 0 ? static_cast<uint32_t>(random()) : base + random() % 3 - 1;
            DatabaseRecord* record = records[random() % records.size()].get();
            SetOrErase(map, expected, key, record, random() % 2 == 0, random);
            ASSERT_EQ(map.GetCount(), expected.size()) << step;
            const uint32_t probe = base + random() % 5 - 2;
            auto found = expected.find(probe);
            ASSERT_EQ(map.Find(probe), found == expected.end() ? nullptr : found->second) << step;
            // count guards expected[key], so this lookup never inserts into expected.
            ASSERT_EQ(map.Find(key), expected.count(key) ? expected[key] : nullptr) << step;
        }
        // A final sweep over every remaining entry checks that none was lost.
        for (const auto& entry : expected)
            ASSERT_EQ(map.Find(entry.first), entry.second);
    }
}
}
