/*
 * Tests what the link records do beyond their byte layout. It covers InitNew turning a read record
 * into a new one, the client form of each record, and references resolved against a database that
 * holds no owners or only two teams. It also covers how each table's Forget methods clear or
 * delete records when a record they name is removed. Small templates add records to a table, set
 * their references to objects or to raw ids, and call a removal lambda first with null and then
 * with the removed record. They then check the count, order and fields of what is left.
 */
#include "database/records/clubs/Club.h"
#include "database/records/competitions/Award.h"
#include "database/records/competitions/Competition.h"
#include "database/records/links/AveragePoints.h"
#include "database/records/links/AwardHistory.h"
#include "database/records/links/ClubDebt.h"
#include "database/records/links/ClubHistory.h"
#include "database/records/links/CompetitionHistory.h"
#include "database/records/links/Currency.h"
#include "database/records/links/InternationalFriendly.h"
#include "database/records/links/ManagerHOFRecord.h"
#include "database/records/links/MonthlyInstallments.h"
#include "database/records/links/StadiumChange.h"
#include "database/records/nations/Nation.h"
#include "database/records/teams/Team.h"
#include "records/links/TeamLinkCases.h"
#include "support/StandIns.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

using namespace team_link_tests;
using record_tests::Input;

namespace
{
// Reads a record, then prepares it as a new one: what it writes then, and
// its unique id.
template <class T>
Bytes AfterInitNew(const Bytes& stored, int32_t& uniqueId)
{
    // The read uses Input's default version; InitNew then resets the record.
    std::unique_ptr<T> record(new T());
    Input input(stored);
    EXPECT_TRUE(record->Read(input.in));
    EXPECT_TRUE(record->InitNew());
    // A new record has no database id yet, so it must be -1.
    EXPECT_EQ(record->GetDatabaseId(), -1);
    // The unique id is passed back so the caller can build the expected trailing ids.
    uniqueId = record->GetUniqueId();
    return WrittenRecord(*record);
}

TEST(TeamLinkRecords, InitNewSetsTheNewRecordValues)
{
    // The unique id comes from InitNew and cannot be known in advance, so each case holds only the
    // body and the ids are added at the check.
    struct Case
    {
        const char* name;
        std::function<Bytes(int32_t&)> run;
        // The body expected after InitNew, without the two ids.
        Bytes body;
    };
    const Case cases[] = {
        {"ClubDebt: a bank debt of 0, no budgets",
         [](int32_t& u) { return AfterInitNew<ClubDebt>(ClubDebtBytes(3), u); },
         ByteBuilder().i32(-1).u32(0).u16(0).u32(0xFFFFFFFF).u8(1).u32(0xFFFFFFFF).bytes()},
        {"ClubHistory: everything 0", [](int32_t& u) { return AfterInitNew<ClubHistory>(ClubHistoryBytes(1, 2), u); },
         ByteBuilder().i32(-1).i32(-1).u16(0).fill(5).fill(6).bytes()},
        {"AveragePoints: the arrays stay",
         [](int32_t& u) {
             // InitNew clears the two references but keeps both arrays with their counts and
             // values.
             return AfterInitNew<AveragePoints>(AveragePointsBytes(5, 7, {1, 2}, {3}), u);
         },
         ByteBuilder().i32(-1).i32(-1).u8(2).i8(1).i8(2).u8(1).i16(3).bytes()},
        {"StadiumChange: the dates stay, byte 1, flag clear",
         [](int32_t& u) { return AfterInitNew<StadiumChange>(StadiumChangeBytes(1, 2, 3, 4, 1), u); },
         ByteBuilder().i32(-1).i32(-1).i32(-1).i16(120).u16(2006).i16(-1).u16(2008).u32(0).u8(1).i32(-1).u8(0).bytes()},
        {"CompetitionHistory: no competition, year 0",
         [](int32_t& u) { return AfterInitNew<CompetitionHistory>(CompetitionHistoryBytes(1, 2, 3, 4, 5, 6, 7), u); },
         ByteBuilder().i32(-1).u16(0).i32(-1).i32(-1).i32(-1).i32(-1).i32(-1).i32(-1).bytes()},
        {"AwardHistory: the texts stay",
         [](int32_t& u) { return AfterInitNew<AwardHistory>(AwardHistoryBytes(1, 2, 3, 4), u); },
         ByteBuilder()
             .i32(-1)
             .u16(0)
             .i32(-1)
             .i32(-1)
             .i32(-1)
             .fill(3)
             .text("Best goal")
             .text("")
             .text(u"\xD800x\u00E9")
             .bytes()},
        {"InternationalFriendly: the date stays",
         [](int32_t& u) { return AfterInitNew<InternationalFriendly>(InternationalFriendlyBytes(1, 2, 3), u); },
         ByteBuilder().i32(-1).i32(-1).i32(-1).i16(200).u16(2007).bytes()},
        {"MonthlyInstallments: everything 0",
         [](int32_t& u) { return AfterInitNew<MonthlyInstallments>(MonthlyInstallmentsBytes(1, 2, 3), u); },
         ByteBuilder().i32(-1).i32(-1).i32(-1).u32(0).u32(0).bytes()},
        {"ManagerHOFRecord: the texts and the date stay",
         [](int32_t& u) { return AfterInitNew<ManagerHOFRecord>(ManagerHOFBytes(1, 2, 3, 4, 5), u); },
         ByteBuilder()
             .u8(0)
             .i32(-1)
             .text("Alex")
             .text("Ferguson")
             .text("")
             .i16(150)
             .u16(1999)
             .i32(-1)
             .text("Treble")
             .i32(-1)
             .i32(-1)
             .i32(-1)
             .u8(0)
             .u8(0)
             .bytes()},
        {"Currency: the texts stay, the figures 0",
         [](int32_t& u) { return AfterInitNew<Currency>(CurrencyBytes(1, 0x7FC00000, 3), u); },
         ByteBuilder().text("Pound").text("GBP").text(u"\u00A3").text("").u32(0).u32(0).u32(0).bytes()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // -1 fails the check below if the run never sets the id.
        int32_t uniqueId = -1;
        const Bytes written = c.run(uniqueId);
        // The id must be non-negative and differ from the stored 1234, so InitNew assigns a fresh
        // id and does not keep the one it read.
        EXPECT_GE(uniqueId, 0);
        EXPECT_NE(uniqueId, kUniqueId);
        // Expected bytes: the body, then database id -1, then the new unique id.
        EXPECT_EQ(written, ByteBuilder().raw(c.body).i32(-1).i32(uniqueId).bytes());
    }
}

TEST(TeamLinkRecords, NewClubDebtIsABankDebtOfZero)
{
    // No Read first, so these are the values of a freshly made record.
    std::unique_ptr<ClubDebt> debt(new ClubDebt());
    ASSERT_TRUE(debt->InitNew());
    EXPECT_TRUE(debt->IsDebt());
    EXPECT_EQ(debt->source, ClubDebt::kBank);
    EXPECT_EQ(debt->amount, 0u);
    EXPECT_EQ(debt->transferBudget, ClubDebt::kNone);
    EXPECT_EQ(debt->wageBudget, ClubDebt::kNone);
    ExpectNone(debt->team);
}

template <class T>
Bytes WrittenForClient(const Bytes& stored)
{
    // Reads the stored body and writes it back in the client form.
    std::unique_ptr<T> record(new T());
    Input input(stored);
    EXPECT_TRUE(record->Read(input.in));
    return WrittenRecord(*record, true);
}

TEST(TeamLinkRecords, ClientFileHoldsOnlyTheIdsOfAStadiumChange)
{
    const Bytes ids = ByteBuilder().i32(kDatabaseId).i32(kUniqueId).bytes();
    struct Case
    {
        const char* name;
        Bytes written;
        Bytes expected;
    };
    const Case cases[] = {
        {"StadiumChange", WrittenForClient<StadiumChange>(StadiumChangeBytes(1, 2, 3, 4, 1)), ids},
        {"ClubDebt", WrittenForClient<ClubDebt>(ClubDebtBytes(1)), ClubDebtBytes(1)},
        {"ClubHistory", WrittenForClient<ClubHistory>(ClubHistoryBytes(1, 2)), ClubHistoryBytes(1, 2)},
        {"AveragePoints", WrittenForClient<AveragePoints>(AveragePointsBytes(1, 2, {3}, {4})),
         AveragePointsBytes(1, 2, {3}, {4})},
        {"CompetitionHistory", WrittenForClient<CompetitionHistory>(CompetitionHistoryBytes(1, 2, 3, 4, 5, 6, 7)),
         CompetitionHistoryBytes(1, 2, 3, 4, 5, 6, 7)},
        {"AwardHistory", WrittenForClient<AwardHistory>(AwardHistoryBytes(1, 2, 3, 4)), AwardHistoryBytes(1, 2, 3, 4)},
        {"InternationalFriendly", WrittenForClient<InternationalFriendly>(InternationalFriendlyBytes(1, 2, 3)),
         InternationalFriendlyBytes(1, 2, 3)},
        {"MonthlyInstallments", WrittenForClient<MonthlyInstallments>(MonthlyInstallmentsBytes(1, 2, 3)),
         MonthlyInstallmentsBytes(1, 2, 3)},
        {"ManagerHOFRecord", WrittenForClient<ManagerHOFRecord>(ManagerHOFBytes(1, 2, 3, 4, 5)),
         ManagerHOFBytes(1, 2, 3, 4, 5)},
        {"Currency", WrittenForClient<Currency>(CurrencyBytes(1, 2, 3)), CurrencyBytes(1, 2, 3)},
    };
    // The ids are two int32 values. Of the ten cases only StadiumChange shrinks to them; the other
    // nine write their stored bytes unchanged.
    EXPECT_EQ(ids.size(), 8u);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.written, c.expected);
    }
}

// Reads a record into its table of a real database and resolves the table:
// the owners' tables are empty, so every reference comes out null,
// the record stays in its table, and it writes -1 for each reference.
template <class T, class Table>
void ExpectResolvedToNone(Database& db, Table& table, const Bytes& stored, const Bytes& expected)
{
    // The table takes the record from the unique_ptr, and the raw pointer is kept to check that
    // the same object remains.
    std::unique_ptr<T> record(new T());
    Input input(stored);
    ASSERT_TRUE(record->Read(input.in));
    T* added = record.get();
    ASSERT_TRUE(table.AddRecord(record.release()));
    table.ResolveTable(db, nullptr);
    ASSERT_EQ(table.GetCount(), 1);
    // Resolving neither removes nor replaces the record.
    EXPECT_EQ(table.GetAt(0), added);
    EXPECT_EQ(WrittenRecord(*added), expected);
    // Resolving twice changes nothing.
    added->ResolvePointers(db);
    EXPECT_EQ(WrittenRecord(*added), expected);
}

TEST(TeamLinkRecords, DanglingReferencesResolveToNone)
{
    // One database serves every combination; Clear empties it before each one.
    Database db;
    // Database ids: none, first position, past the end, negative; unique
    // ids: none and one nobody has.
    for (int32_t id : {-1, 0, 1, 9999, -5})
    {
        // uid goes where a record stores a unique id: the competition of AveragePoints and the
        // person and first club of MonthlyInstallments.
        for (int32_t uid : {-1, 0, 0x12345})
        {
            SCOPED_TRACE(testing::Message() << "id " << id << ", unique id " << uid);
            // With every owner table empty, ids 0 and 1 dangle as much as 9999 does; some fields
            // are given 0 to cover the first position too.
            db.Clear();
            ExpectResolvedToNone<ClubDebt>(db, *db.clubDebtTable, ClubDebtBytes(id), ClubDebtBytes(-1));
            ExpectResolvedToNone<ClubHistory>(db, *db.clubHistoryTable, ClubHistoryBytes(id, id),
                                              ClubHistoryBytes(-1, -1));
            ExpectResolvedToNone<AveragePoints>(db, *db.averagePointsTable, AveragePointsBytes(id, uid, {1}, {2}),
                                                AveragePointsBytes(-1, -1, {1}, {2}));
            ExpectResolvedToNone<StadiumChange>(db, *db.stadiumChangeTable, StadiumChangeBytes(id, id, 0, id, 1),
                                                StadiumChangeBytes(-1, -1, -1, -1, 1));
            ExpectResolvedToNone<CompetitionHistory>(db, *db.competitionHistoryTable,
                                                     CompetitionHistoryBytes(id, id, 0, id, 1, id, id),
                                                     CompetitionHistoryBytes(-1, -1, -1, -1, -1, -1, -1));
            ExpectResolvedToNone<AwardHistory>(db, *db.awardHistoryTable, AwardHistoryBytes(id, id, 0, id),
                                               AwardHistoryBytes(-1, -1, -1, -1));
            ExpectResolvedToNone<InternationalFriendly>(db, *db.internationalFriendlyTable,
                                                        InternationalFriendlyBytes(id, id, id),
                                                        InternationalFriendlyBytes(-1, -1, -1));
            ExpectResolvedToNone<MonthlyInstallments>(db, *db.monthlyInstallmentsTable,
                                                      MonthlyInstallmentsBytes(uid, uid, 7),
                                                      MonthlyInstallmentsBytes(-1, -1, -1));
            ExpectResolvedToNone<ManagerHOFRecord>(db, *db.managerHOFTable, ManagerHOFBytes(id, id, id, 0, id),
                                                   ManagerHOFBytes(-1, -1, -1, -1, -1));
            // Refers to nothing: resolving keeps it as it is.
            ExpectResolvedToNone<Currency>(db, *db.currencyTable, CurrencyBytes(1, 2, 3), CurrencyBytes(1, 2, 3));
        }
    }
}

// Teams at database ids 0, 1, ... of the database's team table.
std::vector<Team*> AddTeams(Database& db, int count)
{
    // Each team's database id is set to its table index, so team i answers to id i in stored
    // bytes.
    std::vector<Team*> teams;
    for (int i = 0; i < count; ++i)
    {
        Team* team = new Team();
        EXPECT_TRUE(db.teamTable->AddRecord(team));
        team->SetDatabaseId(db.teamTable->IndexOf(team));
        teams.push_back(team);
    }
    return teams;
}

template <class T>
T* AddTo(LinkTable<T>& table)
{
    // The table keeps the record; the pointer is returned so the test can set fields on it.
    T* record = new T();
    EXPECT_TRUE(table.AddRecord(record));
    return record;
}

// Clears the given fields of every record that names the removed record,
// field by field; other and unresolved references stay.
template <class T, class R, class Remove>
void ExpectClears(LinkTable<T>& table, std::vector<RecordRef<R> T::*> fields, R* gone, R* other, Remove remove)
{
    // Four records: all has every field on gone, mixed alternates gone and other starting with
    // gone, unresolved holds raw ids 0, 1, 2 and so on, and none is left as made. With three
    // fields, mixed is gone, other, gone.
    T* all = AddTo(table);
    T* mixed = AddTo(table);
    T* unresolved = AddTo(table);
    T* none = AddTo(table);
    for (size_t i = 0; i < fields.size(); ++i)
    {
        all->*fields[i] = gone;
        mixed->*fields[i] = i % 2 == 0 ? gone : other;
        (unresolved->*fields[i]).SetRawId(static_cast<int32_t>(i));
    }
    // A null removal must change nothing; the first field of all still names gone.
    remove(static_cast<R*>(nullptr));
    EXPECT_EQ((all->*fields[0]).Get(), gone);

    remove(gone);
    // Clearing never deletes: all four records stay.
    ASSERT_EQ(table.GetCount(), 4);
    for (size_t i = 0; i < fields.size(); ++i)
    {
        SCOPED_TRACE(i);
        ExpectNone(all->*fields[i]);
        if (i % 2 == 0)
            ExpectNone(mixed->*fields[i]);
        else
            EXPECT_EQ((mixed->*fields[i]).Get(), other);
        // An unresolved reference is kept as its raw id even when that id equals a position.
        ExpectRaw(unresolved->*fields[i], static_cast<int32_t>(i));
        ExpectNone(none->*fields[i]);
    }
}

TEST(TeamLinkRecords, RemovalClearsReferencesToADeletedRecord)
{
    Database db;
    // Captured by reference and refilled for each case, since Clear removes the teams.
    std::vector<Team*> teams;
    struct Case
    {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"award history persons",
         [&] {
             ExpectClears<AwardHistory, Person>(
                 *db.awardHistoryTable, {&AwardHistory::person1, &AwardHistory::person2, &AwardHistory::person3},
                 StandIn<Person>(0), StandIn<Person>(1), [&](Person* p) { db.awardHistoryTable->ForgetPerson(p); });
         }},
        {"competition history teams",
         [&] {
             ExpectClears<CompetitionHistory, Team>(
                 *db.competitionHistoryTable,
                 {&CompetitionHistory::team1, &CompetitionHistory::team2, &CompetitionHistory::team3,
                  &CompetitionHistory::team4, &CompetitionHistory::team5},
                 teams[0], teams[1], [&](Team* t) { db.competitionHistoryTable->ForgetTeam(t); });
         }},
        {"competition history stadium",
         [&] {
             ExpectClears<CompetitionHistory, Stadium>(
                 *db.competitionHistoryTable, {&CompetitionHistory::stadium}, StandIn<Stadium>(0), StandIn<Stadium>(1),
                 [&](Stadium* s) { db.competitionHistoryTable->ForgetStadium(s); });
         }},
        {"friendly stadium",
         [&] {
             ExpectClears<InternationalFriendly, Stadium>(
                 *db.internationalFriendlyTable, {&InternationalFriendly::stadium}, StandIn<Stadium>(0),
                 StandIn<Stadium>(1), [&](Stadium* s) { db.internationalFriendlyTable->ForgetStadium(s); });
         }},
        {"stadium change stadiums",
         [&] {
             ExpectClears<StadiumChange, Stadium>(
                 *db.stadiumChangeTable, {&StadiumChange::stadium1, &StadiumChange::stadium2, &StadiumChange::stadium3},
                 StandIn<Stadium>(0), StandIn<Stadium>(1),
                 [&](Stadium* s) { db.stadiumChangeTable->ForgetStadium(s); });
         }},
        {"club history competition",
         [&] {
             ExpectClears<ClubHistory, Competition>(*db.clubHistoryTable, {&ClubHistory::competition},
                                                    StandIn<Competition>(0), StandIn<Competition>(1),
                                                    [&](Competition* c) { db.clubHistoryTable->ForgetCompetition(c); });
         }},
        {"average points competition",
         [&] {
             ExpectClears<AveragePoints, Competition>(
                 *db.averagePointsTable, {&AveragePoints::competition}, StandIn<Competition>(0),
                 StandIn<Competition>(1), [&](Competition* c) { db.averagePointsTable->ForgetCompetition(c); });
         }},
        {"hall of fame team",
         [&] {
             ExpectClears<ManagerHOFRecord, Team>(*db.managerHOFTable, {&ManagerHOFRecord::team}, teams[0], teams[1],
                                                  [&](Team* t) { db.managerHOFTable->ForgetTeam(t); });
         }},
        {"hall of fame nations",
         [&] {
             ExpectClears<ManagerHOFRecord, Nation>(
                 *db.managerHOFTable, {&ManagerHOFRecord::nation1, &ManagerHOFRecord::nation2}, StandIn<Nation>(0),
                 StandIn<Nation>(1), [&](Nation* n) { db.managerHOFTable->ForgetNation(n); });
         }},
        {"hall of fame continent",
         [&] {
             ExpectClears<ManagerHOFRecord, Continent>(*db.managerHOFTable, {&ManagerHOFRecord::continent},
                                                       StandIn<Continent>(0), StandIn<Continent>(1),
                                                       [&](Continent* c) { db.managerHOFTable->ForgetContinent(c); });
         }},
        {"hall of fame person",
         [&] {
             // The null names argument leaves the texts as they are, as the hall of fame test
             // below shows.
             ExpectClears<ManagerHOFRecord, Person>(*db.managerHOFTable, {&ManagerHOFRecord::person},
                                                    StandIn<Person>(0), StandIn<Person>(1),
                                                    [&](Person* p) { db.managerHOFTable->ForgetPerson(p, nullptr); });
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty database with two fresh teams.
        db.Clear();
        teams = AddTeams(db, 2);
        c.run();
    }
}

TEST(TeamLinkRecords, HallOfFameKeepsTheNamesOfADeletedManager)
{
    Database db;
    // ForgetPerson with names copies them into each record that named the person; records naming
    // someone else, or holding a raw id, keep their texts.
    ManagerHOFTable& table = *db.managerHOFTable;
    Person* gone = StandIn<Person>(0);
    ManagerHOFRecord* named = AddTo(table);
    named->person = gone;
    named->firstName = "old";
    ManagerHOFRecord* other = AddTo(table);
    other->person = StandIn<Person>(1);
    other->firstName = "kept";
    ManagerHOFRecord* unresolved = AddTo(table);
    unresolved->person.SetRawId(0);

    const ManagerHOFRecord::Names names{"Matt", "Busby", "Sir Matt"};
    // The names object is passed by address; only named, which pointed at gone, takes the three
    // names.
    table.ForgetPerson(gone, &names);
    ExpectNone(named->person);
    EXPECT_EQ(named->firstName, "Matt");
    EXPECT_EQ(named->secondName, "Busby");
    EXPECT_EQ(named->commonName, "Sir Matt");
    EXPECT_EQ(other->person.Get(), StandIn<Person>(1));
    EXPECT_EQ(other->firstName, "kept");
    // The other record's second name was never set and stays empty.
    EXPECT_TRUE(other->secondName.empty());
    ExpectRaw(unresolved->person, 0);
    EXPECT_TRUE(unresolved->firstName.empty());

    // A person that is not an ActualPerson gives no names: the texts stay.
    other->person = gone;
    table.ForgetPerson(gone, nullptr);
    ExpectNone(other->person);
    EXPECT_EQ(other->firstName, "kept");
    // Forgetting a person clears references and deletes nothing.
    EXPECT_EQ(table.GetCount(), 3);
}

// Deletes every record whose field names the removed record, keeping the
// order of the others; unresolved references name nothing.
template <class T, class R, class Remove>
void ExpectDeletes(LinkTable<T>& table, RecordRef<R> T::*field, Remove remove, R* gone = StandIn<R>(0),
                   R* other = StandIn<R>(1))
{
    // Five records in the order gone, unresolved, kept, gone, none; after the removal only
    // unresolved, kept and none remain, in that order.
    AddTo(table)->*field = gone;
    T* unresolved = AddTo(table);
    (unresolved->*field).SetRawId(0);
    T* kept = AddTo(table);
    kept->*field = other;
    AddTo(table)->*field = gone;
    T* none = AddTo(table);

    // A null removal deletes nothing, not even the record with no reference.
    remove(static_cast<R*>(nullptr));
    EXPECT_EQ(table.GetCount(), 5);
    remove(gone);
    ASSERT_EQ(table.GetCount(), 3);
    EXPECT_EQ(table.GetAt(0), unresolved);
    EXPECT_EQ(table.GetAt(1), kept);
    EXPECT_EQ(table.GetAt(2), none);
    // The unresolved record is kept with its raw id unchanged.
    ExpectRaw(unresolved->*field, 0);
}

// Reads records naming teams 0, 1, 0, a team past the end and none into
// their table and resolves it.
template <class T>
std::vector<T*> ReadAndResolve(Database& db, LinkTable<T>& table, const std::function<Bytes(int32_t)>& bytes)
{
    std::vector<T*> records;
    // With two teams in the table, id 2 is past the end and -1 names nothing.
    for (int32_t team : {0, 1, 0, 2, -1})
    {
        std::unique_ptr<T> record(new T());
        Input input(bytes(team));
        EXPECT_TRUE(record->Read(input.in));
        // The pointer is kept before the table takes the record, so the tests can find it later.
        records.push_back(record.get());
        EXPECT_TRUE(table.AddRecord(record.release()));
    }
    table.ResolveTable(db, nullptr);
    return records;
}

// Each team lists its records in table order; a dangling team leaves the
// record in its table only. Deleting team 0 then deletes its records, which
// leave its list, and keeps the others in order.
template <class T>
void ExpectTeamRecords(Database& db, LinkTable<T>& table, const std::function<Bytes(int32_t)>& bytes,
                       size_t (Team::*count)() const, T* (Team::*at)(size_t) const,
                       const std::function<void(Team*)>& removeTeam)
{
    // Team 0 lists records 0 and 2 and team 1 lists record 1; records 3 and 4 belong to no team.
    db.Clear();
    const std::vector<Team*> teams = AddTeams(db, 2);
    const std::vector<T*> records = ReadAndResolve<T>(db, table, bytes);
    ASSERT_EQ((teams[0]->*count)(), 2u);
    EXPECT_EQ((teams[0]->*at)(0), records[0]);
    EXPECT_EQ((teams[0]->*at)(1), records[2]);
    ASSERT_EQ((teams[1]->*count)(), 1u);
    EXPECT_EQ((teams[1]->*at)(0), records[1]);
    EXPECT_EQ(table.GetCount(), 5);
    // Team 1 has database id 1, so record 1 writes its stored bytes again; record 3 names team 2,
    // which does not resolve, so it writes -1.
    EXPECT_EQ(WrittenRecord(*records[1]), bytes(1));
    EXPECT_EQ(WrittenRecord(*records[3]), bytes(-1));

    // Named but not listed: deleted all the same.
    T* unlisted = AddTo(table);
    // Set directly, so the record is in no team's list.
    unlisted->team = teams[0];

    // A null team deletes nothing: the five read records and the unlisted one stay.
    removeTeam(nullptr);
    EXPECT_EQ(table.GetCount(), 6);
    // Records 0 and 2 and the unlisted one go, 6 becomes 3, and the survivors keep their table
    // order.
    removeTeam(teams[0]);
    EXPECT_EQ((teams[0]->*count)(), 0u);
    EXPECT_EQ((teams[1]->*count)(), 1u);
    ASSERT_EQ(table.GetCount(), 3);
    EXPECT_EQ(table.GetAt(0), records[1]);
    EXPECT_EQ(table.GetAt(1), records[3]);
    EXPECT_EQ(table.GetAt(2), records[4]);
}

TEST(TeamLinkRecords, TeamRecordsAttachToTheirTeamAndGoWithIt)
{
    Database db;
    {
        SCOPED_TRACE("ClubDebt");
        // ClubDebtBytes already takes a single team id, so it serves as the byte builder as it is.
        ExpectTeamRecords<ClubDebt>(db, *db.clubDebtTable, ClubDebtBytes, &Team::GetDebtCount, &Team::GetDebtAt,
                                    [&](Team* t) { db.clubDebtTable->ForgetTeam(t); });
    }
    {
        SCOPED_TRACE("ClubHistory");
        // The competition is -1 so that only the team reference counts.
        ExpectTeamRecords<ClubHistory>(
            db, *db.clubHistoryTable, [](int32_t team) { return ClubHistoryBytes(-1, team); },
            &Team::GetClubHistoryCount, &Team::GetClubHistoryAt, [&](Team* t) { db.clubHistoryTable->ForgetTeam(t); });
    }
    {
        SCOPED_TRACE("AveragePoints");
        ExpectTeamRecords<AveragePoints>(
            db, *db.averagePointsTable, [](int32_t team) { return AveragePointsBytes(team, -1, {1}, {}); },
            &Team::GetAveragePointsCount, &Team::GetAveragePointsAt,
            [&](Team* t) { db.averagePointsTable->ForgetTeam(t); });
    }
    {
        SCOPED_TRACE("StadiumChange");
        ExpectTeamRecords<StadiumChange>(
            db, *db.stadiumChangeTable, [](int32_t team) { return StadiumChangeBytes(team, -1, -1, -1, 0); },
            &Team::GetStadiumChangeCount, &Team::GetStadiumChangeAt,
            [&](Team* t) { db.stadiumChangeTable->ForgetTeam(t); });
    }
}

TEST(TeamLinkRecords, DeletingACompetitionOrAwardDeletesItsHistory)
{
    Database db;
    // Local objects serve as the referenced records and outlive each call.
    Competition competitions[2];
    ExpectDeletes(
        *db.competitionHistoryTable, &CompetitionHistory::competition,
        [&](Competition* c) { db.competitionHistoryTable->ForgetCompetition(c); }, &competitions[0], &competitions[1]);
    Award awards[2];
    ExpectDeletes(
        *db.awardHistoryTable, &AwardHistory::award, [&](Award* a) { db.awardHistoryTable->ForgetAward(a); },
        &awards[0], &awards[1]);
}

TEST(TeamLinkRecords, DeletingAPersonDeletesTheirInstallments)
{
    // Records without clubs: no hook is called.
    Database db;
    // The removed and kept persons come from the default arguments.
    ExpectDeletes(*db.monthlyInstallmentsTable, &MonthlyInstallments::person,
                  [&](Person* p) { db.monthlyInstallmentsTable->ForgetPerson(p); });
}

// Records naming the removed record in either of two fields are deleted;
// the rest keep their order.
template <class T, class R, class Remove>
void ExpectDeletesEitherSide(LinkTable<T>& table, RecordRef<R> T::*first, RecordRef<R> T::*second, Remove remove,
                             R* gone = StandIn<R>(0), R* other = StandIn<R>(1))
{
    // Makes a record in the table with the two fields set to a and b.
    const auto add = [&](R* a, R* b) {
        T* record = AddTo(table);
        record->*first = a;
        record->*second = b;
        return record;
    };
    // Seven records: (gone, other), (other, gone), (gone, gone) and (gone, null) name gone and go;
    // (other, other), (null, other) and the raw-id record stay.
    add(gone, other);
    T* keptBoth = add(other, other);
    add(other, gone);
    add(gone, gone);
    T* keptOne = add(nullptr, other);
    T* unresolved = AddTo(table);
    (unresolved->*first).SetRawId(0);
    (unresolved->*second).SetRawId(1);
    add(gone, nullptr);

    remove(gone);
    ASSERT_EQ(table.GetCount(), 3);
    EXPECT_EQ(table.GetAt(0), keptBoth);
    EXPECT_EQ(table.GetAt(1), keptOne);
    EXPECT_EQ(table.GetAt(2), unresolved);
    // A null removal afterwards must not delete keptOne, whose first field is null.
    remove(static_cast<R*>(nullptr));
    EXPECT_EQ(table.GetCount(), 3);
}

TEST(TeamLinkRecords, DeletingAClubOrNationDeletesTheRecordsNamingIt)
{
    Database db;
    // Local clubs serve as the referenced records of the installments.
    Club goneClub, otherClub;
    ExpectDeletesEitherSide(
        *db.monthlyInstallmentsTable, &MonthlyInstallments::club1, &MonthlyInstallments::club2,
        [&](Club* c) { db.monthlyInstallmentsTable->ForgetClub(c); }, &goneClub, &otherClub);
    // Friendlies of real nations also leave the nations' lists.
    Nation gone, other;
    ExpectDeletesEitherSide(
        *db.internationalFriendlyTable, &InternationalFriendly::nation1, &InternationalFriendly::nation2,
        [&](Nation* n) { db.internationalFriendlyTable->ForgetNation(n); }, &gone, &other);
}
}

namespace
{
template <class Array, class T>
void ExpectListsPast255()
{
    // The same record is added 300 times; Add must accept every duplicate, and the count must pass
    // the range of one byte.
    T record;
    Array list;
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(list.Add(&record));
    EXPECT_EQ(list.GetCount(), 300u);
}

TEST(TeamLinkRecords, OwnerListsAreNotCappedAt255)
{
    ExpectListsPast255<ClubDebtArray, ClubDebt>();
    ExpectListsPast255<ClubHistoryArray, ClubHistory>();
    ExpectListsPast255<AveragePointsArray, AveragePoints>();
    ExpectListsPast255<StadiumChangeArray, StadiumChange>();
    ExpectListsPast255<CompetitionHistoryArray, CompetitionHistory>();
    ExpectListsPast255<AwardHistoryArray, AwardHistory>();
    ExpectListsPast255<InternationalFriendlyArray, InternationalFriendly>();
    ExpectListsPast255<InstallmentsArray, MonthlyInstallments>();
}
}
