/*
 * Checks the base record layer: RecordRef, which holds either a raw stored id or a resolved
 * pointer; the process-wide unique-id counter, which loaded ids raise and new records draw from;
 * the two-id stored form and the reference writers; sections and language entries; and the name,
 * unique-id and sort properties. ReadRecord builds a record's bytes with AppendTestRecord and
 * reads them through TestRecord::Read, which is how loaded ids reach the counter. Every test in
 * the process shares that counter. Tests that push it to the edge of its range therefore wrap the
 * change in CounterGuard, so later tests see the earlier value.
 */
#include "database/DatabaseRecord.h"
#include "database/RecordArrays.h"
#include "database/RecordRef.h"
#include "support/StreamFixtures.h"
#include "support/TestRecords.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace
{
// Puts the process-wide counter back when a test moved it.
class CounterGuard
{
public:
    // ResetUniqueIdCounterForTests returns the value it replaced. Keeping it lets the destructor
    // put the counter back even when a failed assertion ends the test early.
    explicit CounterGuard(int64_t value) : m_previous(ResetUniqueIdCounterForTests(value)) {}
    ~CounterGuard() { ResetUniqueIdCounterForTests(m_previous); }

private:
    int64_t m_previous;
};

// A record with two editing pages.
class SectionedRecord : public DatabaseRecord
{
public:
    // Add returns false on failure, and && stops there, so a failed first Add leaves the second
    // section out and the whole call reports false. The second number is the id that
    // GetSectionTitle matches: the title test finds "General" under 3 and "Contract" under 7.
    bool GetSections(DBSectionArray& sections) override
    {
        return sections.Add(new DatabaseRecordSection("General", 3, 0)) &&
               sections.Add(new DatabaseRecordSection("Contract", 7, 1));
    }
    // Matches the id of the "General" section, so the default names a section the record really
    // has.
    int32_t GetDefaultSectionId() const override { return 3; }
};

std::unique_ptr<TestRecord> ReadRecord(const TestRecordFields& fields)
{
    ByteBuilder b;
    AppendTestRecord(b, fields);
    ByteInput input(b.bytes());
    auto record = std::make_unique<TestRecord>();
    // EXPECT_TRUE rather than ASSERT_TRUE, because gtest's fatal assertions only work in functions
    // returning void. A failed read is reported and the test goes on with the record as it stands.
    EXPECT_TRUE(record->Read(input.in));
    return record;
}
}

// ---------------------------------------------------------------------------
// RecordRef

TEST(RecordRef, HoldsEitherARawIdOrAResolvedPointer)
{
    TestRecord target;
    RecordRef<TestRecord> ref;
    // A default reference counts as resolved to null with raw id -1, so it needs no resolution
    // pass.
    EXPECT_TRUE(ref.IsResolved());
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(ref.GetRawId(), -1);

    ref.SetRawId(42);
    EXPECT_FALSE(ref.IsResolved());
    EXPECT_EQ(ref.GetRawId(), 42);
    // An unresolved id is never handed out as a pointer.
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(static_cast<TestRecord*>(ref), nullptr);

    ref = &target;
    EXPECT_TRUE(ref.IsResolved());
    EXPECT_EQ(ref.Get(), &target);
    EXPECT_EQ(ref->value, 0);
    EXPECT_EQ(ref.GetRawId(), -1);

    ref.Clear();
    EXPECT_TRUE(ref.IsResolved());
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(RecordRef, KeepsEveryRawIdApartFromAPointer)
{
    // Ids at both ends of the int32 range must stay readable as ids, and so must -1. In
    // particular, -1 must not turn into the null resolved state.
    for (int32_t id : {0, -1, 1, INT32_MIN, INT32_MAX, 0x7FFF0000})
    {
        SCOPED_TRACE(id);
        RecordRef<TestRecord> ref;
        ref.SetRawId(id);
        EXPECT_FALSE(ref.IsResolved());
        EXPECT_EQ(ref.GetRawId(), id);
        EXPECT_EQ(ref.Get(), nullptr);
        RecordRef<TestRecord> copy = ref;
        EXPECT_EQ(copy.GetRawId(), id);
    }
    // The size is pinned at eight bytes, while the loop above shows that no id is confused with a
    // pointer.
    EXPECT_EQ(sizeof(RecordRef<TestRecord>), 8u);
}

// ---------------------------------------------------------------------------
// Unique-id counter

TEST(UniqueIdCounter, LoadedIdsRaiseItPastTheLargestAndNewRecordsContinue)
{
    // Reading raises the counter, so the test works relative to wherever earlier tests left it.
    // Offsets 5, 900 and 17 put the largest loaded id at base+900. The counter then stands one
    // past it, at base+901, whatever the reading order.
    const int32_t base = GetUniqueIdCounter();
    ASSERT_LT(base, INT32_MAX - 1000);
    for (int32_t offset : {5, 900, 17})
        ReadRecord({1, "x", -1, -1, 0, base + offset});
    EXPECT_EQ(GetUniqueIdCounter(), base + 901);

    // A smaller id and -1 never lower or raise it.
    ReadRecord({1, "x", -1, -1, 0, base + 300});
    ReadRecord({1, "x", -1, -1, 0, -1});
    EXPECT_EQ(GetUniqueIdCounter(), base + 901);

    // InitNew takes the counter's value, base+901, as the unique id and moves the counter to
    // base+902. It also resets the database id to -1, even though it was set to 12 first.
    TestRecord created;
    created.SetDatabaseId(12);
    ASSERT_TRUE(created.InitNew());
    EXPECT_EQ(created.GetUniqueId(), base + 901);
    EXPECT_EQ(created.GetDatabaseId(), -1);
    EXPECT_EQ(GetUniqueIdCounter(), base + 902);

    // TakeNextUniqueId hands out the next value without a record. The -1 preset shows that the
    // value was written.
    int32_t next = -1;
    ASSERT_TRUE(TakeNextUniqueId(next));
    EXPECT_EQ(next, base + 902);
}

TEST(UniqueIdCounter, NeverWrapsPastTheLargestId)
{
    // Starting at INT32_MAX-1 leaves room for exactly two ids: a gets INT32_MAX-1 and b gets
    // INT32_MAX.
    CounterGuard guard(INT32_MAX - 1);
    TestRecord a, b, c;
    ASSERT_TRUE(a.InitNew());
    ASSERT_TRUE(b.InitNew());
    EXPECT_EQ(a.GetUniqueId(), INT32_MAX - 1);
    EXPECT_EQ(b.GetUniqueId(), INT32_MAX);

    // Once the counter is exhausted, InitNew fails without touching the record: the unique id
    // stays -1 and the database id keeps 4. TakeNextUniqueId leaves its output at 77, and the
    // counter reads INT32_MAX rather than wrapping to a negative value.
    c.SetDatabaseId(4);
    EXPECT_FALSE(c.InitNew());
    EXPECT_EQ(c.GetUniqueId(), -1);
    EXPECT_EQ(c.GetDatabaseId(), 4);
    int32_t id = 77;
    EXPECT_FALSE(TakeNextUniqueId(id));
    EXPECT_EQ(id, 77);
    EXPECT_EQ(GetUniqueIdCounter(), INT32_MAX);

    // Still exhausted after more loaded ids and after a reload of the largest.
    NoteLoadedUniqueId(5);
    NoteLoadedUniqueId(INT32_MAX);
    EXPECT_FALSE(c.InitNew());
}

TEST(UniqueIdCounter, LoadingTheLargestIdExhaustsIt)
{
    // The counter starts far down at 10. Loading a record whose unique id is INT32_MAX still
    // raises it past the largest id, leaving nothing to hand out.
    CounterGuard guard(10);
    ReadRecord({1, "x", -1, -1, 0, INT32_MAX});
    TestRecord record;
    EXPECT_FALSE(record.InitNew());
    EXPECT_EQ(record.GetUniqueId(), -1);
}

// ---------------------------------------------------------------------------
// Stored form

TEST(DatabaseRecord, ReadsAndWritesTheTwoIds)
{
    // The stored form is the database id, then the unique id, each an i32. Writing the record back
    // must reproduce the same eight bytes.
    const Bytes bytes = ByteBuilder().i32(6).i32(1234).bytes();
    ByteInput input(bytes);
    DatabaseRecord record;
    ASSERT_TRUE(record.Read(input.in));
    EXPECT_EQ(record.GetDatabaseId(), 6);
    EXPECT_EQ(record.GetUniqueId(), 1234);
    EXPECT_EQ(WrittenBytes([&](BufferedDataOutputStream& out) { return record.Write(out); }), bytes);

    // Every prefix from zero to seven bytes must make Read fail, so a half-read id never passes as
    // a success.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        ByteInput shortInput(Bytes(bytes.begin(), bytes.begin() + cut));
        DatabaseRecord shortRecord;
        EXPECT_FALSE(shortRecord.Read(shortInput.in)) << cut;
    }
}

TEST(DatabaseRecord, ReferenceWritersStoreDatabaseIdUniqueIdOrMinusOne)
{
    TestRecord target;
    target.SetDatabaseId(3);
    target.SetUniqueId(40);
    // The plain writer stores the target's database id (3) and the unique-id writer its unique id
    // (40). Both write 0xFFFFFFFF, which is -1 as an i32, for a null target.
    const Bytes written = WrittenBytes([&](BufferedDataOutputStream& out) {
        return WriteRecordReference(out, &target) && WriteRecordUniqueId(out, &target) &&
               WriteRecordReference(out, nullptr) && WriteRecordUniqueId(out, nullptr);
    });
    EXPECT_EQ(written, ByteBuilder().i32(3).i32(40).u32(0xFFFFFFFF).u32(0xFFFFFFFF).bytes());
}

TEST(DatabaseRecord, TransferReferenceKeepsRawIdsAndWritesResolvedOnes)
{
    TestRecord target;
    target.SetDatabaseId(2);
    target.SetUniqueId(90);

    // 17 is read as a database id and -1 as a unique id. byId stays unresolved, holding 17, with
    // no lookup at this point.
    const Bytes stored = ByteBuilder().i32(17).i32(-1).bytes();
    ByteInput input(stored);
    DataArchive reading(input.in);
    RecordRef<TestRecord> byId, byUnique;
    ASSERT_TRUE(TransferReference(reading, byId));
    // Passing true picks the unique-id form, as the later write of 90 for this reference shows.
    ASSERT_TRUE(TransferReference(reading, byUnique, true));
    EXPECT_FALSE(byId.IsResolved());
    EXPECT_EQ(byId.GetRawId(), 17);
    EXPECT_EQ(byUnique.GetRawId(), -1);

    // Unresolved references go back as read.
    EXPECT_EQ(WrittenBytes([&](BufferedDataOutputStream& out) {
                  DataArchive writing(out);
                  return TransferReference(writing, byId) && TransferReference(writing, byUnique, true);
              }),
              stored);

    // Once resolved, writing uses the target's current ids: database id 2 for byId and unique id
    // 90 for byUnique. A reference constructed from nullptr writes -1.
    byId = &target;
    byUnique = &target;
    RecordRef<TestRecord> none(nullptr);
    EXPECT_EQ(WrittenBytes([&](BufferedDataOutputStream& out) {
                  DataArchive writing(out);
                  return TransferReference(writing, byId) && TransferReference(writing, byUnique, true) &&
                         TransferReference(writing, none);
              }),
              ByteBuilder().i32(2).i32(90).i32(-1).bytes());

    // Three bytes cannot hold an i32, so the transfer fails.
    ByteInput empty(Bytes{1, 2, 3});
    DataArchive shortRead(empty.in);
    EXPECT_FALSE(TransferReference(shortRead, byId));
}

TEST(DatabaseRecordSection, StoresTitleSectionIdAndPicture)
{
    DatabaseRecordSection blank;
    EXPECT_TRUE(blank.GetTitle().empty());
    EXPECT_EQ(blank.GetSectionId(), -1);

    // The stored order is the title text, the section id and then the picture index. The cut loop
    // below makes every shorter prefix fail.
    const Bytes bytes = ByteBuilder().text("Contract").i32(7).i32(2).bytes();
    ByteInput input(bytes);
    DatabaseRecordSection section;
    ASSERT_TRUE(section.Read(input.in));
    EXPECT_EQ(section.GetTitle(), "Contract");
    EXPECT_EQ(section.GetSectionId(), 7);
    EXPECT_EQ(section.GetPictureIndex(), 2);
    EXPECT_EQ(WrittenBytes([&](BufferedDataOutputStream& out) { return section.Write(out); }), bytes);

    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        ByteInput shortInput(Bytes(bytes.begin(), bytes.begin() + cut));
        DatabaseRecordSection shortSection;
        EXPECT_FALSE(shortSection.Read(shortInput.in)) << cut;
    }
}

TEST(LangDBRecord, KeepsItsLanguageAndStoresOnlyItsTexts)
{
    // The language comes from the constructor and is not part of the stored form. The bytes hold
    // only the name text, and the written bytes match them exactly.
    TestRecordLang entry(FakeLanguage(1));
    EXPECT_EQ(entry.GetLanguage(), FakeLanguage(1));
    const Bytes bytes = ByteBuilder().text("Nom").bytes();
    ByteInput input(bytes);
    ASSERT_TRUE(entry.Read(input.in));
    EXPECT_EQ(entry.name, "Nom");
    EXPECT_EQ(WrittenBytes([&](BufferedDataOutputStream& out) { return entry.Write(out); }), bytes);
}

// ---------------------------------------------------------------------------
// Defaults, properties and sections

TEST(DatabaseRecord, NameAndUniqueIdProperties)
{
    struct Case
    {
        const char* label;
        const char* expected;
    };
    // An empty label reads as "No Name", while a set label passes through unchanged.
    const Case cases[] = {{"", "No Name"}, {"Lazeo", "Lazeo"}};
    for (const Case& c : cases)
    {
        TestRecord record;
        record.label = wxString::FromUTF8(c.label);
        record.SetUniqueId(55);
        PropertyValue value;
        ASSERT_TRUE(record.GetProperty(PropertyTag("name"), value)) << c.label;
        EXPECT_EQ(value.GetKind(), PropertyValue::kString);
        EXPECT_EQ(value.GetString(), c.expected);

        PropertyValue id;
        ASSERT_TRUE(record.GetProperty(PropertyTag("unid"), id));
        EXPECT_EQ(id.GetKind(), PropertyValue::kInteger);
        EXPECT_EQ(id.GetInt(), 55);
    }

    TestRecord record;
    // An unknown tag returns false and must leave the caller's value as it was, kind and number
    // alike. Presetting 9 makes that visible.
    PropertyValue untouched;
    untouched.SetInt(9);
    EXPECT_FALSE(record.GetProperty(PropertyTag("repu"), untouched));
    EXPECT_EQ(untouched.GetKind(), PropertyValue::kInteger);
    EXPECT_EQ(untouched.GetInt(), 9);
}

TEST(DatabaseRecord, SortValueOfNameDropsAccentsAndOtherTagsAreProperties)
{
    TestRecord record;
    // The name's sort value drops accents, so "Mézel" sorts as "Mezel". An empty label still falls
    // back to "No Name".
    record.label = wxString::FromUTF8("Mézel");
    record.SetUniqueId(31);
    PropertyValue value;
    ASSERT_TRUE(record.GetSortValue(PropertyTag("name"), value));
    EXPECT_EQ(value.GetKind(), PropertyValue::kString);
    EXPECT_EQ(value.GetString(), "Mezel");

    record.label.clear();
    ASSERT_TRUE(record.GetSortValue(PropertyTag("name"), value));
    EXPECT_EQ(value.GetString(), "No Name");

    // Tags without their own sort value fall back to the property, so unid gives 31. A tag that no
    // property knows returns false.
    PropertyValue id;
    ASSERT_TRUE(record.GetSortValue(PropertyTag("unid"), id));
    EXPECT_EQ(id.GetInt(), 31);
    EXPECT_FALSE(record.GetSortValue(PropertyTag("xxxx"), id));
}

TEST(DatabaseRecord, DefaultSection)
{
    EXPECT_EQ(DatabaseRecord().GetDefaultSectionId(), -1);
    EXPECT_EQ(SectionedRecord().GetDefaultSectionId(), 3);
}

TEST(DatabaseRecord, SectionTitleOfKnownAndUnknownSections)
{
    struct Case
    {
        DatabaseRecord* record;
        int32_t sectionId;
        bool found;
        const char* title;
    };
    SectionedRecord sectioned;
    DatabaseRecord plain;
    // Ids 9 and -1 name no section of the sectioned record, and a plain record has no sections at
    // all. A miss returns false and leaves the title as passed in.
    const Case cases[] = {
        {&sectioned, 3, true, "General"},     {&sectioned, 7, true, "Contract"}, {&sectioned, 9, false, "unchanged"},
        {&sectioned, -1, false, "unchanged"}, {&plain, -1, false, "unchanged"},
    };
    for (const Case& c : cases)
    {
        wxString title = "unchanged";
        EXPECT_EQ(c.record->GetSectionTitle(c.sectionId, title), c.found) << c.sectionId;
        EXPECT_EQ(title, c.title) << c.sectionId;
    }
}
