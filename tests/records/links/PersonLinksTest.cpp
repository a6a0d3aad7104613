/*
 * Tests the six records linking a person to a loan, a confidence, a future transfer, a retirement,
 * a ban or a starting injury, from one record up to a whole main file. Byte builders lay out each
 * stored record ending in database id 4 and unique id 1234; the layout cases read them, compare
 * fields, write them back and require every shorter prefix to fail. Table tests read the bytes
 * into a Database, call ResolveTable to turn stored ids into pointers, so unmatched ids become
 * null and write back as -1, then call ForgetPerson and ForgetTeam. The LinkWalk fixture covers
 * the generic delete and clear walks, and the last tests cover attachment to an ActualPerson and
 * its 255-entry lists.
 */
#include "database/Database.h"
#include "database/records/links/Ban.h"
#include "database/records/links/Confidence.h"
#include "database/records/links/FutureTransfer.h"
#include "database/records/links/Loan.h"
#include "database/records/links/Retirement.h"
#include "database/records/links/StartingInjury.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/Person.h"
#include "database/records/people/PersonLanguageLink.h"
#include "database/records/people/RetiredPerson.h"
#include "database/records/teams/Team.h"
#include "records/RecordStreams.h"
#include "records/people/PersonFixtures.h"
#include "support/ByteBuilder.h"
#include "support/MainFileBytes.h"
#include "support/TempFolder.h"
#include "support/TestRecords.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace record_tests;

namespace
{
// Stored records, each with its references as given and its two ids
// (database id 4, unique id 1234) at the end.
Bytes LoanBytes(int32_t person, int32_t team)
{
    // Person and team ids come first, then two dates, each an i16 followed by a u16 that
    // ExpectDate checks in that order, then flags, squad number, future cash and wage percentage
    // before the two trailing ids.
    return ByteBuilder()
        .i32(person)
        .i32(team)
        .i16(10)
        .u16(2006)
        .i16(200)
        .u16(2007)
        .u8(0xF6)
        .u8(23)
        .u32(0x01020304)
        .u8(75)
        .i32(4)
        .i32(1234)
        .bytes();
}

Bytes ConfidenceBytes(int32_t person)
{
    // Board and fan confidence follow the person as two u16 values; 0xBEEF sets the top bit, so a
    // signed read would fail the check.
    return ByteBuilder().i32(person).u16(0xBEEF).u16(300).i32(4).i32(1234).bytes();
}

Bytes FutureTransferBytes(int32_t person, int32_t team)
{
    // The fee is 0xFFFFFFFF and the contract end date starts with -2, so the check shows the
    // unsigned fee and the signed date part are both read at full width and with the right sign.
    return ByteBuilder()
        .i32(person)
        .i32(team)
        .i16(30)
        .u16(2007)
        .u32(0xFFFFFFFF)
        .u32(5000)
        .u8(0xAB)
        .i16(-2)
        .u16(2010)
        .u8(200)
        .i32(4)
        .i32(1234)
        .bytes();
}

Bytes RetirementBytes(int32_t personUniqueId)
{
    // The first field holds a person unique id, not a database id; the people test passes 500 and
    // 501, the unique ids of its two persons.
    return ByteBuilder().i32(personUniqueId).i16(364).u16(2008).i32(4).i32(1234).bytes();
}

Bytes BanBytes(int32_t person, uint8_t banType = 9)
{
    // The default type 9 is the one the layout cases call unknown, yet it must be read and written
    // back unchanged; 255 fills the match count byte.
    return ByteBuilder().i32(person).i16(100).u16(2007).u8(banType).u8(255).i32(4).i32(1234).bytes();
}

Bytes StartingInjuryBytes(int32_t person, int32_t injury, uint8_t future = 1, uint8_t permanent = 0)
{
    // future and permanent are single bytes; callers pass values other than 0 and 1 to see how the
    // record turns them back into bytes on write.
    return ByteBuilder()
        .i32(person)
        .i32(injury)
        .i16(150)
        .u16(2006)
        .i16(400)
        .u16(2006)
        .u8(future)
        .u8(permanent)
        .u8(7)
        .i32(4)
        .i32(1234)
        .bytes();
}

// A record class with a check of one of its records.
struct Kind
{
    // make returns a fresh record of one class and check downcasts it; Of builds both together, so
    // the cast in check always meets an object of the class make created.
    std::function<std::unique_ptr<DatabaseRecord>()> make;
    std::function<void(DatabaseRecord&)> check;
};

template <class T>
Kind Of(std::function<void(T&)> check)
{
    // Both lambdas come from the same instantiation of T, which is what lets the static_cast in
    // the checker assume the record really is a T.
    return {[] { return std::unique_ptr<DatabaseRecord>(new T()); },
            [check](DatabaseRecord& record) { check(static_cast<T&>(record)); }};
}

struct LayoutCase
{
    const char* name;
    Kind kind;
    Bytes stored;
    // What our writer gives back; the stored bytes when empty.
    Bytes written;
};

std::vector<LayoutCase> LayoutCases()
{
    return {
        {"loan",
         Of<Loan>([](Loan& r) {
             ExpectRaw(r.person, 7);
             ExpectRaw(r.loanTeam, 3);
             ExpectDate(r.startDate, 10, 2006);
             ExpectDate(r.endDate, 200, 2007);
             EXPECT_EQ(r.flags, 0xF6);
             // Beside the raw flags value, the named bit must read as set within 0xF6.
             EXPECT_TRUE(r.flags & Loan::kRecallable);
             EXPECT_EQ(r.squadNumber, 23);
             EXPECT_EQ(r.futureCash, 0x01020304u);
             EXPECT_EQ(r.wagesPercentage, 75);
         }),
         LoanBytes(7, 3),
         {}},
        {"confidence",
         Of<Confidence>([](Confidence& r) {
             ExpectRaw(r.person, 2);
             EXPECT_EQ(r.boardConfidence, 0xBEEF);
             EXPECT_EQ(r.fanConfidence, 300);
         }),
         ConfidenceBytes(2),
         {}},
        {"future transfer",
         Of<FutureTransfer>([](FutureTransfer& r) {
             ExpectRaw(r.person, 9);
             ExpectRaw(r.newTeam, 0);
             ExpectDate(r.transferDate, 30, 2007);
             EXPECT_EQ(r.fee, 0xFFFFFFFFu);
             EXPECT_EQ(r.wage, 5000u);
             EXPECT_EQ(r.spareByte, 0xAB);
             ExpectDate(r.contractEndDate, -2, 2010);
             EXPECT_EQ(r.newJob, 200);
         }),
         FutureTransferBytes(9, 0),
         {}},
        {"retirement",
         Of<Retirement>([](Retirement& r) {
             // 0x12345 lies above 16 bits, so this shows the stored id is read as a full 32-bit
             // value.
             ExpectRaw(r.person, 0x12345);
             ExpectDate(r.retirementDate, 364, 2008);
         }),
         RetirementBytes(0x12345),
         {}},
        {"ban of an unknown type",
         Of<Ban>([](Ban& r) {
             ExpectRaw(r.person, 1);
             ExpectDate(r.endDate, 100, 2007);
             EXPECT_EQ(r.banType, 9);
             EXPECT_EQ(r.numberOfMatches, 255);
         }),
         BanBytes(1),
         {}},
        {"starting injury",
         Of<StartingInjury>([](StartingInjury& r) {
             ExpectRaw(r.person, 1);
             ExpectRaw(r.injury, 2);
             ExpectDate(r.startDate, 150, 2006);
             ExpectDate(r.endDate, 400, 2006);
             EXPECT_TRUE(r.future);
             EXPECT_FALSE(r.permanent);
             EXPECT_EQ(r.severity, 7);
         }),
         StartingInjuryBytes(1, 2),
         {}},
        {"starting injury flags of other values", Of<StartingInjury>([](StartingInjury& r) {
             // Stored bytes 2 and 0x80 both read as true and are written back as 1, so any nonzero
             // byte counts as set while the writer always emits 1; these cases therefore give
             // their own expected output.
             EXPECT_TRUE(r.future);
             EXPECT_TRUE(r.permanent);
         }),
         StartingInjuryBytes(-1, -1, 2, 0x80), StartingInjuryBytes(-1, -1, 1, 1)},
        {"starting injury flags 2 and 0", Of<StartingInjury>([](StartingInjury& r) {
             // With future 2 and permanent 0 the written bytes are 1 and 0, so only a nonzero byte
             // is rewritten and zero stays zero.
             EXPECT_TRUE(r.future);
             EXPECT_FALSE(r.permanent);
         }),
         StartingInjuryBytes(-1, -1, 2, 0), StartingInjuryBytes(-1, -1, 1, 0)},
    };
}

TEST(PersonLinks, ReadTheStoredFieldsAndWriteThemBack)
{
    for (const LayoutCase& c : LayoutCases())
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<DatabaseRecord> record = c.kind.make();
        Input input(c.stored);
        // ASSERT ends this case when Read fails, since the field checks would mean nothing; Left
        // of zero then shows the record consumed exactly its own bytes.
        ASSERT_TRUE(record->Read(input.in));
        EXPECT_EQ(input.Left(), 0u);
        c.kind.check(*record);
        // 4 and 1234 are the two trailing ids every builder appends.
        EXPECT_EQ(record->GetDatabaseId(), 4);
        EXPECT_EQ(record->GetUniqueId(), 1234);
        // Cases that rewrite flag bytes carry their own expected output; all others must
        // round-trip byte for byte.
        const Bytes& expected = c.written.empty() ? c.stored : c.written;
        EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return record->Write(out); }), expected);
    }
}

TEST(PersonLinks, EveryTruncationFailsTheRead)
{
    for (const LayoutCase& c : LayoutCases())
    {
        SCOPED_TRACE(c.name);
        // size runs from 0 up to one short of the whole record, so every cut, at a field boundary
        // or inside a field, must make Read return false.
        for (size_t size = 0; size < c.stored.size(); ++size)
        {
            SCOPED_TRACE(size);
            std::unique_ptr<DatabaseRecord> record = c.kind.make();
            Input input(Prefix(c.stored, size));
            EXPECT_FALSE(record->Read(input.in));
        }
    }
}

TEST(PersonLinks, NewRecordsTakeTheirDefaults)
{
    struct Case
    {
        const char* name;
        Kind kind;
    };
    const Case cases[] = {
        {"loan", Of<Loan>([](Loan& r) {
             ExpectNone(r.person);
             ExpectNone(r.loanTeam);
             EXPECT_EQ(r.flags, 0);
             EXPECT_EQ(r.squadNumber, 255);
             EXPECT_EQ(r.futureCash, 0xFFFFFFFFu);
             EXPECT_EQ(r.wagesPercentage, 50);
             ExpectDate(r.startDate, 181, 2006);
             ExpectDate(r.endDate, 181, 2007);
         })},
        {"confidence", Of<Confidence>([](Confidence& r) {
             ExpectNone(r.person);
             EXPECT_EQ(r.boardConfidence, 0);
             EXPECT_EQ(r.fanConfidence, 0);
         })},
        {"future transfer", Of<FutureTransfer>([](FutureTransfer& r) {
             ExpectNone(r.person);
             ExpectNone(r.newTeam);
             EXPECT_EQ(r.fee, 0xFFFFFFFFu);
             EXPECT_EQ(r.wage, 0xFFFFFFFFu);
             EXPECT_EQ(r.spareByte, 0);
             EXPECT_EQ(r.newJob, 0);
             ExpectDate(r.transferDate, 181, 2007);
             EXPECT_TRUE(r.contractEndDate.IsEmpty());
         })},
        {"retirement", Of<Retirement>([](Retirement& r) {
             ExpectNone(r.person);
             EXPECT_TRUE(r.retirementDate.IsEmpty());
         })},
        {"ban", Of<Ban>([](Ban& r) {
             ExpectNone(r.person);
             EXPECT_EQ(r.banType, 0);
             EXPECT_EQ(r.numberOfMatches, 255);
             ExpectDate(r.endDate, 364, 2006);
         })},
        {"starting injury", Of<StartingInjury>([](StartingInjury& r) {
             ExpectNone(r.person);
             ExpectNone(r.injury);
             EXPECT_FALSE(r.future);
             EXPECT_FALSE(r.permanent);
             EXPECT_EQ(r.severity, 0);
             ExpectDate(r.startDate, 181, 2006);
             ExpectDate(r.endDate, 211, 2006);
         })},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<DatabaseRecord> record = c.kind.make();
        // InitNew sets the defaults instead of reading; the record gets no database id, -1, but a
        // nonnegative unique id from the shared counter.
        ASSERT_TRUE(record->InitNew());
        c.kind.check(*record);
        EXPECT_EQ(record->GetDatabaseId(), -1);
        EXPECT_GE(record->GetUniqueId(), 0);
        EXPECT_EQ(record->GetSubtype(), 0);
        EXPECT_EQ(record->GetType(), kKindNone);

        // No unique id left: refused.
        const int64_t previous = ResetUniqueIdCounterForTests(int64_t(INT32_MAX) + 1);
        // The counter was just set to INT32_MAX + 1, past every 32-bit id, so InitNew must refuse;
        // the old value is restored afterwards so later cases and tests still get ids.
        std::unique_ptr<DatabaseRecord> late = c.kind.make();
        EXPECT_FALSE(late->InitNew());
        ResetUniqueIdCounterForTests(previous);
    }
}

// One stored record in a table: u32 count, subtype byte, the record.
Bytes OneEntry(const Bytes& record)
{
    // Subtype 0 precedes every link record in these tests.
    return ByteBuilder().u32(1).u8(0).raw(record).bytes();
}

struct TableCase
{
    const char* name;
    BaseDatabaseTable* (*table)(Database&);
    // table picks one table out of a Database; stored builds one record whose references all carry
    // the given id, so a single number drives every reference.
    Bytes (*stored)(int32_t id);
};

// One entry per link table, in the order the removal test below relies on when it compares against
// its saved bytes.
const TableCase kTables[] = {
    {"loans", [](Database& db) -> BaseDatabaseTable* { return db.loanTable; },
     [](int32_t id) { return LoanBytes(id, id); }},
    {"confidences", [](Database& db) -> BaseDatabaseTable* { return db.confidenceTable; },
     [](int32_t id) { return ConfidenceBytes(id); }},
    {"future transfers", [](Database& db) -> BaseDatabaseTable* { return db.futureTransferTable; },
     [](int32_t id) { return FutureTransferBytes(id, id); }},
    {"retirements", [](Database& db) -> BaseDatabaseTable* { return db.retirementTable; },
     [](int32_t id) { return RetirementBytes(id); }},
    {"bans", [](Database& db) -> BaseDatabaseTable* { return db.banTable; }, [](int32_t id) { return BanBytes(id); }},
    {"starting injuries", [](Database& db) -> BaseDatabaseTable* { return db.startingInjuryTable; },
     [](int32_t id) { return StartingInjuryBytes(id, id); }},
};

Bytes WrittenTable(BaseDatabaseTable& table)
{
    return Written([&](BufferedDataOutputStream& out) { return table.Write(out); });
}

TEST(PersonLinks, ReferencesToNothingResolveToNullAndTheRecordStaysUnattached)
{
    // The person, team and injury tables hold no record, so every id, by
    // position or by unique id, names nothing.
    for (const TableCase& c : kTables)
    {
        // The ids cover -1, the first position, a small position and the largest 32-bit value;
        // with empty person, team and injury tables none of them matches.
        for (int32_t id : {-1, 0, 3, INT32_MAX})
        {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(id));
            Database db;
            BaseDatabaseTable& table = *c.table(db);
            Input input(OneEntry(c.stored(id)));
            ASSERT_TRUE(table.Read(input.in));
            ASSERT_EQ(table.GetCount(), 1);
            // Unresolved, the stored ids are written back as they are.
            EXPECT_EQ(WrittenTable(table), OneEntry(c.stored(id)));

            // After ResolveTable every reference is null, so the record is written with -1 in each
            // id while the table still keeps it, count 1.
            table.ResolveTable(db, nullptr);
            db.ReleaseUniqueIdMaps();
            EXPECT_EQ(table.GetCount(), 1);
            EXPECT_EQ(WrittenTable(table), OneEntry(c.stored(-1)));
        }
    }
}

TEST(PersonLinks, RemovalsOfNothingOrOfUnresolvedReferencesKeepEveryRecord)
{
    Database db;
    for (const TableCase& c : kTables)
    {
        // One record still holding raw ids, one resolved to nobody.
        Input input(ByteBuilder().u32(2).u8(0).raw(c.stored(2)).u8(0).raw(c.stored(5)).bytes());
        // The table gets two records, ids 2 and 5; only the second is then resolved through
        // ResolvePointers, so the first keeps raw ids and the second names nobody.
        ASSERT_TRUE(c.table(db)->Read(input.in));
        c.table(db)->GetRecord(1)->ResolvePointers(db);
    }
    std::vector<Bytes> before;
    for (const TableCase& c : kTables)
        before.push_back(WrittenTable(*c.table(db)));

    // Each Forget call gets nullptr; neither a raw id nor a null resolved reference may count as
    // naming it, so every table must keep both records and the same bytes.
    db.loanTable->ForgetPerson(nullptr);
    db.confidenceTable->ForgetPerson(nullptr);
    db.futureTransferTable->ForgetPerson(nullptr);
    db.retirementTable->ForgetPerson(nullptr);
    db.banTable->ForgetPerson(nullptr);
    db.startingInjuryTable->ForgetPerson(nullptr);
    db.startingInjuryTable->ForgetInjury(nullptr);
    db.loanTable->ForgetTeam(nullptr);
    db.futureTransferTable->ForgetTeam(nullptr);

    // before was filled in the same order as kTables, so index i pairs each table with its own
    // earlier output.
    for (size_t i = 0; i < std::size(kTables); ++i)
    {
        SCOPED_TRACE(kTables[i].name);
        EXPECT_EQ(kTables[i].table(db)->GetCount(), 2);
        EXPECT_EQ(WrittenTable(*kTables[i].table(db)), before[i]);
    }
}

// Reads loans or future transfers naming teams 0, 1, 0 and 7 into a database
// holding two teams, resolves them, then deletes the first team.
template <class Table, class Record>
void ExpectTeamReferencesResolveAndClear(Table* Database::*tableOf, RecordRef<Team> Record::*field,
                                         Bytes (*stored)(int32_t person, int32_t team))
{
    Database db;
    // Each team gets database id 0 or 1 after being added, so stored team ids 0 and 1 resolve to
    // them.
    Team* teams[2] = {new Team(), new Team()};
    for (int32_t i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(db.teamTable->AddRecord(teams[i]));
        teams[i]->SetDatabaseId(i);
    }
    // entries builds a table with one record per team id, each with person -1, so only the team
    // reference varies between records.
    auto entries = [stored](std::vector<int32_t> ids) {
        ByteBuilder b;
        b.u32(static_cast<uint32_t>(ids.size()));
        for (int32_t id : ids)
            b.u8(0).raw(stored(-1, id));
        return b.bytes();
    };
    Table& table = *(db.*tableOf);
    // Team id 7 is past both teams and must resolve to null; after resolution it is written as -1,
    // while 0 and 1 are written as the teams' ids.
    Input input(entries({0, 1, 0, 7}));
    ASSERT_TRUE(table.Read(input.in));
    table.ResolveTable(db, nullptr);
    const Team* resolved[] = {teams[0], teams[1], teams[0], nullptr};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ((table.GetAt(i)->*field).Get(), resolved[i]) << i;
    EXPECT_EQ(WrittenTable(table), entries({0, 1, 0, -1}));

    // Forgetting team 0 clears its two references, at positions 0 and 2, but keeps all four
    // records; position 1 still names team 1.
    table.ForgetTeam(teams[0]);
    ASSERT_EQ(table.GetCount(), 4);
    EXPECT_EQ((table.GetAt(1)->*field).Get(), teams[1]);
    EXPECT_EQ(WrittenTable(table), entries({-1, 1, -1, -1}));
}

TEST(PersonLinks, LoanTeamsResolveAndAreClearedWhenTheTeamGoes)
{
    ExpectTeamReferencesResolveAndClear(&Database::loanTable, &Loan::loanTeam, LoanBytes);
}

TEST(PersonLinks, NewTeamsOfTransfersResolveAndAreClearedWhenTheTeamGoes)
{
    ExpectTeamReferencesResolveAndClear(&Database::futureTransferTable, &FutureTransfer::newTeam, FutureTransferBytes);
}

// The walks behind the removals, on test records whose friend and partner
// references stand for the person, team or injury fields.
class LinkWalk : public ::testing::Test
{
protected:
    // Three target records stand for the people, teams or injuries a link can name; Fill then adds
    // six links to them.
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i)
            targets.AddRecord(new TestRecord());
        Fill();
    }
    void Fill()
    {
        // value, friend, partner
        Add(1, Target(0), nullptr);
        Add(2, Target(1), nullptr);
        // Link 3 keeps raw id 0, the position of the first target, instead of a pointer, so the
        // walks must leave it alone even though the number matches.
        Add(3, nullptr, nullptr)->friendRef.SetRawId(0);
        Add(4, nullptr, nullptr);
        // Link 5 names target 0 as friend and target 1 as partner; link 6 names target 0 only as
        // partner.
        Add(5, Target(0), Target(1));
        Add(6, nullptr, Target(0));
    }

    TestRecord* Target(int index) { return targets.GetAt(index); }
    TestRecord* Add(int32_t value, TestRecord* friendRecord, TestRecord* partner)
    {
        auto* record = new TestRecord();
        record->value = value;
        record->friendRef = friendRecord;
        record->partnerRef = partner;
        links.AddRecord(record);
        return record;
    }
    // Searches by value rather than position, since deletions shift positions; gives null when no
    // link has the value.
    TestRecord* Find(int32_t value) const
    {
        for (DatabaseRecord* record : links.Records())
            if (static_cast<TestRecord*>(record)->value == value)
                return static_cast<TestRecord*>(record);
        return nullptr;
    }
    std::vector<int32_t> Values() const
    {
        std::vector<int32_t> values;
        for (DatabaseRecord* record : links.Records())
            values.push_back(static_cast<TestRecord*>(record)->value);
        return values;
    }

    TestRecordTable targets;
    PersonLinkTable<TestRecord> links;
};

TEST_F(LinkWalk, DeletesEveryRecordNamingTheTargetLastToFirst)
{
    struct Case
    {
        const char* name;
        int target; // -1 for null
        std::vector<int32_t> remaining;
        std::vector<int32_t> detached;
    };
    const Case cases[] = {
        {"first target", 0, {2, 3, 4, 6}, {5, 1}},
        {"second target", 1, {1, 3, 4, 5, 6}, {2}},
        {"target named by no record", 2, {1, 2, 3, 4, 5, 6}, {}},
        {"null", -1, {1, 2, 3, 4, 5, 6}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clear and Fill restore all six links, since each case deletes some of them.
        links.Clear();
        Fill();
        std::vector<int32_t> detached;
        const TestRecord* target = c.target < 0 ? nullptr : Target(c.target);
        // Only friendRef is compared, so link 6, which names target 0 as partner, survives. The
        // callback sees each link before it goes, and the order 5 then 1 shows the walk runs from
        // the end, so a removal never shifts a link still to be visited.
        links.DeleteRecordsNaming(target, &TestRecord::friendRef,
                                  [&detached](TestRecord& record) { detached.push_back(record.value); });
        EXPECT_EQ(Values(), c.remaining);
        EXPECT_EQ(detached, c.detached);
        // The raw id of the unresolved record is untouched.
        ASSERT_NE(Find(3), nullptr);
        ExpectRaw(Find(3)->friendRef, 0);
    }
}

TEST_F(LinkWalk, ClearingKeepsTheRecordsAndEmptiesOnlyTheNamingFields)
{
    // Both fields are cleared where they name target 0: the friend of links 1 and 5 and the
    // partner of link 6; link 5 keeps partner target 1, link 2 keeps its friend and link 3 its raw
    // id.
    links.ClearReferencesTo(Target(0), &TestRecord::friendRef, &TestRecord::partnerRef);
    EXPECT_EQ(Values(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    ExpectNone(links.GetAt(0)->friendRef);
    EXPECT_EQ(links.GetAt(1)->friendRef.Get(), Target(1));
    ExpectRaw(links.GetAt(2)->friendRef, 0);
    ExpectNone(links.GetAt(4)->friendRef);
    EXPECT_EQ(links.GetAt(4)->partnerRef.Get(), Target(1));
    ExpectNone(links.GetAt(5)->partnerRef);

    // Nothing names a null target.
    links.ClearReferencesTo(static_cast<const TestRecord*>(nullptr), &TestRecord::friendRef);
    EXPECT_EQ(links.GetAt(1)->friendRef.Get(), Target(1));
}

// A main file whose tables are empty but for the six person link tables.
Bytes PersonLinksFile(int32_t id)
{
    using namespace main_file;
    // Each of the six tables holds the same record twice, with every reference set to id.
    const auto table = [](const Bytes& record) { return TableOf({record, record}); };
    return MainFile(kCurrentFileVersion, {
                                             {kMainLoans, table(LoanBytes(id, id))},
                                             {kMainStartingInjuries, table(StartingInjuryBytes(id, id))},
                                             {kMainConfidence, table(ConfidenceBytes(id))},
                                             {kMainFutureTransfers, table(FutureTransferBytes(id, id))},
                                             {kMainBans, table(BanBytes(id, 5))},
                                             {kMainRetirements, table(RetirementBytes(id))},
                                         });
}

class PersonLinksMainFile : public ::testing::Test
{
protected:
    // Writes the bytes as the main file of the temp folder, clears what an earlier load left and
    // points source and target at that folder, so a later save overwrites the very file just read;
    // returns whether the load succeeded.
    bool Load(const Bytes& bytes)
    {
        EXPECT_TRUE(folder.WriteFile(DataFileNames::kMainFile, bytes));
        db.Clear();
        db.HoldSource(wxFileName::DirName(folder.GetPath()));
        db.targetFolder = db.sourceFolder;
        return db.LoadMainFile();
    }

    TempFolder folder;
    Database db;
};

TEST_F(PersonLinksMainFile, LoadsAndSavesBackByteIdentical)
{
    const Bytes stored = PersonLinksFile(6);
    ASSERT_TRUE(Load(stored));
    for (const TableCase& c : kTables)
        EXPECT_EQ(c.table(db)->GetCount(), 2) << c.name;
    // Without resolution the raw ids pass straight through, so the save must reproduce the file
    // exactly.
    ASSERT_TRUE(db.SaveMainFile(false));
    EXPECT_EQ(folder.ReadFile(DataFileNames::kMainFile), stored);

    // Resolved against tables that hold nobody, the records stay and are
    // saved with -1 references.
    for (const TableCase& c : kTables)
        c.table(db)->ResolveTable(db, nullptr);
    db.ReleaseUniqueIdMaps();
    ASSERT_TRUE(db.SaveMainFile(false));
    EXPECT_EQ(folder.ReadFile(DataFileNames::kMainFile), PersonLinksFile(-1));
}

TEST_F(PersonLinksMainFile, EveryTruncationFailsTheLoad)
{
    const Bytes stored = PersonLinksFile(1);
    // The full file must load first, showing that each failure below comes from the cut alone.
    ASSERT_TRUE(Load(stored));
    for (size_t size = 0; size < stored.size(); ++size)
    {
        SCOPED_TRACE(size);
        // Load clears the database each time, so no record from an earlier prefix can hide a
        // failure.
        EXPECT_FALSE(Load(Prefix(stored, size)));
    }
}

// A database whose person table holds an ActualPerson (database id 0,
// unique id 500) and a RetiredPerson (1, 501), read as a load reads them.
struct PeopleDatabase
{
    PeopleDatabase()
    {
        people_tests::PersonValues v;
        v.databaseId = 0;
        v.uniqueId = 500;
        // Each person entry is a subtype byte followed by the record: kPersonPlayer precedes the
        // actual person, 5 precedes the retired one with ids 1 and 501.
        Input input(ByteBuilder()
                        .u32(2)
                        .u8(kPersonPlayer)
                        .raw(people_tests::ActualPersonBytes(kCurrentFileVersion, kPersonPlayer, v).bytes())
                        .u8(5)
                        .raw(people_tests::RetiredPersonBytes(1, 501).bytes())
                        .bytes());
        EXPECT_TRUE(db.personTable->Read(input.in));
        // GetActualPerson is only called when record 0 exists; a null result fails the check below
        // instead of crashing later.
        person = db.personTable->GetAt(0) ? db.personTable->GetAt(0)->GetActualPerson() : nullptr;
        EXPECT_NE(person, nullptr);
    }

    // Reads entries of a link table, each naming the person ids given.
    template <class F>
    void ReadLinks(BaseDatabaseTable& table, const std::vector<int32_t>& persons, F stored)
    {
        // A count, then for each id a subtype byte 0 and one record built by stored.
        ByteBuilder b;
        b.u32(static_cast<uint32_t>(persons.size()));
        for (int32_t id : persons)
            b.u8(0).raw(stored(id));
        Input input(b.bytes());
        EXPECT_TRUE(table.Read(input.in));
    }

    Database db;
    ActualPerson* person = nullptr;
};

TEST(PersonLinks, RecordsAttachToTheirActualPersonAndLeaveWithTheirDeletion)
{
    PeopleDatabase people;
    Database& db = people.db;
    ActualPerson* person = people.person;
    ASSERT_NE(person, nullptr);
    // Person 0 is the actual person, 1 the retired one, 9 nobody.
    people.ReadLinks(*db.loanTable, {1, 0, 9}, [](int32_t p) { return LoanBytes(p, -1); });
    // Only the middle loan of persons 1, 0 and 9 names the actual person; of the confidences, the
    // first names it.
    people.ReadLinks(*db.confidenceTable, {0, 1}, ConfidenceBytes);
    people.ReadLinks(*db.futureTransferTable, {0, 0}, [](int32_t p) { return FutureTransferBytes(p, -1); });
    // Retirements name unique ids, so 501 is the retired person and 500 the actual one.
    people.ReadLinks(*db.retirementTable, {501, 500}, RetirementBytes);
    people.ReadLinks(*db.banTable, {0, 1, 0}, [](int32_t p) { return BanBytes(p); });
    people.ReadLinks(*db.startingInjuryTable, {9, 0}, [](int32_t p) { return StartingInjuryBytes(p, -1); });
    // Three language links, each a person id, a second id of -1 and a proficiency byte: person 0
    // with 5, person 1 with 6, person 0 with 7.
    Input languages(ByteBuilder().u32(3).i32(0).i32(-1).u8(5).i32(1).i32(-1).u8(6).i32(0).i32(-1).u8(7).bytes());
    ASSERT_TRUE(db.personLanguageTable->Read(languages.in));
    // Resolving each link table turns its ids into pointers and attaches each record to the actual
    // person it names.
    for (BaseDatabaseTable* table :
         {static_cast<BaseDatabaseTable*>(db.loanTable), static_cast<BaseDatabaseTable*>(db.confidenceTable),
          static_cast<BaseDatabaseTable*>(db.futureTransferTable), static_cast<BaseDatabaseTable*>(db.retirementTable),
          static_cast<BaseDatabaseTable*>(db.banTable), static_cast<BaseDatabaseTable*>(db.startingInjuryTable)})
        table->ResolveTable(db, nullptr);
    db.personLanguageTable->ResolvePointers(db, nullptr);

    EXPECT_EQ(person->GetLoan(), db.loanTable->GetAt(1));
    EXPECT_EQ(person->GetConfidence(), db.confidenceTable->GetAt(0));
    // A later single record replaces an earlier one.
    EXPECT_EQ(person->GetFutureTransfer(), db.futureTransferTable->GetAt(1));
    EXPECT_EQ(person->GetRetirement(), db.retirementTable->GetAt(1));
    // Bans 0 and 2 name person 0 and appear in table order; GetBan past the count gives null.
    ASSERT_EQ(person->GetBanCount(), 2);
    EXPECT_EQ(person->GetBan(0), db.banTable->GetAt(0));
    EXPECT_EQ(person->GetBan(1), db.banTable->GetAt(2));
    EXPECT_EQ(person->GetBan(2), nullptr);
    ASSERT_EQ(person->GetStartingInjuryCount(), 1);
    EXPECT_EQ(person->GetStartingInjury(0), db.startingInjuryTable->GetAt(1));
    ASSERT_EQ(person->GetLanguageLinkCount(), 2);
    // The actual person's second language link is table entry 2, the one with proficiency 7.
    EXPECT_EQ(person->GetLanguageLink(1), db.personLanguageTable->GetAt(size_t(2)));
    // The retired person's records resolve to it and stay unattached.
    EXPECT_EQ(db.loanTable->GetAt(0)->person.Get(), db.personTable->GetAt(1));
    EXPECT_EQ(db.personLanguageTable->GetAt(size_t(1))->GetPerson(), db.personTable->GetAt(1));

    // Deleting records takes them out of the person's pointers and lists.
    Person* asPerson = person;
    // ForgetPerson deletes the records naming the person and detaches them from it: the loan table
    // drops from three to two and the ban table from three to one, leaving the records of the
    // retired person and of nobody.
    db.loanTable->ForgetPerson(asPerson);
    db.confidenceTable->ForgetPerson(asPerson);
    db.futureTransferTable->ForgetPerson(asPerson);
    db.retirementTable->ForgetPerson(asPerson);
    db.startingInjuryTable->ForgetPerson(asPerson);
    db.banTable->ForgetPerson(asPerson);
    EXPECT_EQ(person->GetLoan(), nullptr);
    EXPECT_EQ(person->GetConfidence(), nullptr);
    EXPECT_EQ(person->GetFutureTransfer(), nullptr);
    EXPECT_EQ(person->GetRetirement(), nullptr);
    EXPECT_EQ(person->GetStartingInjuryCount(), 0);
    EXPECT_EQ(person->GetBanCount(), 0);
    EXPECT_EQ(db.loanTable->GetCount(), 2);
    EXPECT_EQ(db.banTable->GetCount(), 1);
    // Deleting the first link, proficiency 5, leaves only the one with 7.
    ASSERT_TRUE(db.personLanguageTable->DeleteLink(person->GetLanguageLink(0)));
    ASSERT_EQ(person->GetLanguageLinkCount(), 1);
    EXPECT_EQ(person->GetLanguageLink(0)->GetProficiency(), 7);
}

TEST(PersonLinks, APersonListRefusesThe256thEntry)
{
    ActualPerson person(kPersonPlayer);
    std::vector<std::unique_ptr<Ban>> bans;
    std::vector<std::unique_ptr<PersonLanguageLink>> links;
    // Each list takes 255 entries, so the pass with i equal to 255 must be refused by all three.
    for (int i = 0; i < 256; ++i)
    {
        bans.emplace_back(new Ban());
        links.emplace_back(new PersonLanguageLink(&person));
        const bool fits = i < 255;
        EXPECT_EQ(person.AttachBan(bans.back().get()), fits) << i;
        EXPECT_EQ(person.AttachLanguageLink(links.back().get()), fits) << i;
        // The person keeps an entry only when it accepts it; a refused entry stays with the
        // unique_ptr and is freed at the end of the pass.
        std::unique_ptr<PlayingHistoryEntry> entry(new PlayingHistoryEntry());
        ASSERT_EQ(person.AddPlayingHistoryEntry(entry.get()), fits) << i;
        if (fits)
            entry.release();
    }
    EXPECT_EQ(person.GetBanCount(), 255);
    EXPECT_EQ(person.GetBan(254), bans[254].get());
    EXPECT_EQ(person.GetLanguageLinkCount(), 255);
    EXPECT_EQ(person.GetPlayingHistoryCount(), 255);
    // Detaching a ban the list does not hold changes nothing.
    person.DetachLink(bans[255].get());
    EXPECT_EQ(person.GetBanCount(), 255);
    // Removing one ban makes room, so the ban refused earlier is now accepted.
    person.DetachLink(bans[0].get());
    EXPECT_EQ(person.GetBanCount(), 254);
    EXPECT_TRUE(person.AttachBan(bans[255].get()));
}
}
