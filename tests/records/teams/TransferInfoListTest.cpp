/*
 * Tests reading, writing and editing a transfer-info list. Helper functions build the expected
 * bytes for each element kind, a list is read from them through the shared Input and Written
 * stream helpers, and the tests compare typed accessors and the rewritten bytes with the input.
 * Each element starts with a one-byte type code, and a list starts with a u16 element count. A
 * fixture holds one clause of each kind tied to two persons and two clubs, so that forgetting a
 * person or club, or removing a person's entries, can be checked by which type codes stay and in
 * what order.
 */
#include "database/Database.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/RetiredPerson.h"
#include "database/records/teams/TransferInfo.h"
#include "records/RecordStreams.h"
#include "support/ByteBuilder.h"
#include "support/StandIns.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace record_tests;

namespace
{
// Type 5 holds a person id, a club id, a percentage and a check byte; the tests show that 78, 80
// and 0 make the read fail while the default reads.
Bytes NextSale(int32_t person, int32_t club, uint8_t percentage, uint8_t check = 79)
{
    return ByteBuilder().u8(5).i32(person).i32(club).u8(percentage).u8(check).bytes();
}
Bytes AppearanceMoney(int32_t person, int32_t club)
{
    // Type 6 with fixed amounts; the last byte, 2, is what the test reads back as paymentType.
    return ByteBuilder().u8(6).i32(person).i32(club).u32(250000).u8(30).u8(12).u8(2).bytes();
}
// Shared layout of types 7 and 12: person id, cash, then club id, unlike types 5 and 6, where the
// club follows the person directly.
Bytes Cash(uint8_t code, int32_t person, uint32_t cash, int32_t club)
{
    return ByteBuilder().u8(code).i32(person).u32(cash).i32(club).bytes();
}
Bytes RecordHolders(int32_t apps, int32_t goals)
{
    // Type 9 stores the appearance holder's id and count, then the goal holder's id and count,
    // then the first and second names of each holder in that order; with apps 14 the test reads
    // back 612 appearances, 245 goals and the goal holder's first name from the third text.
    return ByteBuilder()
        .u8(9)
        .i32(apps)
        .u16(612)
        .i32(goals)
        .u16(245)
        .text("Ryan")
        .text("Giggs")
        .text(u"\u00c9ric")
        .text("Cantona")
        .bytes();
}
Bytes CupPoints(const std::vector<std::pair<uint16_t, uint16_t>>& points)
{
    ByteBuilder b;
    // The count is a signed byte, which is why ClubCupPoints refuses a 128th entry.
    b.u8(16).i8(static_cast<int8_t>(points.size()));
    for (const auto& p : points)
        b.u16(p.first).u16(p.second);
    return b.bytes();
}
Bytes ListOf(const std::vector<Bytes>& elements)
{
    ByteBuilder b;
    // The elements follow the u16 count back to back, with no lengths, so a reader must know each
    // element's size from its type code.
    b.u16(static_cast<uint16_t>(elements.size()));
    for (const Bytes& element : elements)
        b.raw(element);
    return b.bytes();
}

// Writes through the list, which includes each element's type code;
// StartingPlayerRecordInfo::Write below writes no code.
Bytes WrittenList(TransferInfoList& list)
{
    return Written([&](BufferedDataOutputStream& out) { return list.Write(out); });
}

TEST(TransferInfoList, EveryTypeCodeReadsAndWritesBack)
{
    // Covers each known code once, a type 9 with -1 as the goal holder's id, and an empty
    // cup-points element last, so the final input byte is its zero count.
    const Bytes stored =
        ListOf({NextSale(11, 2, 25), AppearanceMoney(12, 3), Cash(7, 13, 750000, 4), RecordHolders(14, -1),
                Cash(12, 15, 1000, 5), CupPoints({{2004, 3}, {2005, 9}}), CupPoints({})});
    Input input(stored);
    TransferInfoList list;
    ASSERT_TRUE(list.Read(input.in));
    EXPECT_EQ(input.Left(), 0u);
    ASSERT_EQ(list.GetCount(), 7u);
    const uint8_t codes[] = {5, 6, 7, 9, 12, 16, 16};
    for (size_t i = 0; i < list.GetCount(); ++i)
        EXPECT_EQ(list.GetAt(i)->GetType(), codes[i]);
    EXPECT_EQ(list.GetNextSalePercentageInfo(0)->percentage, 25);
    EXPECT_EQ(list.GetAppearanceMoneyInfo(0)->paymentType, 2);
    EXPECT_EQ(list.GetPlayerBuyBackInfo(0)->cash, 750000u);
    EXPECT_EQ(static_cast<PromotionCashInfo*>(list.GetOfType(12, 0))->cash, 1000u);
    StartingPlayerRecordInfo* holders = list.GetStartingPlayerRecordInfo();
    ASSERT_NE(holders, nullptr);
    EXPECT_EQ(holders->appearances, 612);
    EXPECT_EQ(holders->goals, 245);
    EXPECT_EQ(holders->mostGoalsFirstName, wxString::FromUTF8("\xc3\x89ric"));
    EXPECT_EQ(holders->mostAppsPerson.GetRawId(), 14);
    // Index 5 is the first cup-points element, the one holding two year/points pairs.
    EXPECT_EQ(static_cast<ClubCupPoints*>(list.GetAt(size_t(5)))->points.GetCount(), 2u);
    EXPECT_EQ(WrittenList(list), stored);

    // Every strict prefix must fail, from the empty one to the one missing only the last
    // cup-points count byte.
    for (size_t size = 0; size < stored.size(); ++size)
    {
        Input cut(Prefix(stored, size));
        TransferInfoList shortList;
        EXPECT_FALSE(shortList.Read(cut.in)) << size;
    }
}

TEST(TransferInfoList, UnknownCodesAndBadCheckValuesFailCleanly)
{
    for (int code : {0, 1, 4, 8, 10, 11, 13, 14, 15, 17, 255})
    {
        SCOPED_TRACE(code);
        EXPECT_EQ(CreateTransferInfo(static_cast<uint8_t>(code)), nullptr);
        // The valid type 7 comes first and the unknown code is followed by 40 filler bytes, so the
        // failure comes from the code and not from running out of input.
        Input input(ListOf({Cash(7, 1, 2, 3), ByteBuilder().u8(static_cast<uint8_t>(code)).fill(40).bytes()}));
        TransferInfoList list;
        EXPECT_FALSE(list.Read(input.in));
        // What was read before stays.
        EXPECT_EQ(list.GetCount(), 1u);
    }
    // Check bytes on either side of the default, and zero, are all refused, and nothing is kept.
    for (uint8_t check : {78, 80, 0})
    {
        Input input(ListOf({NextSale(1, 2, 3, check)}));
        TransferInfoList list;
        EXPECT_FALSE(list.Read(input.in));
        EXPECT_EQ(list.GetCount(), 0u);
    }
    // A count that claims more than the bytes hold.
    Input input(ByteBuilder().u16(0xFFFF).raw(Cash(7, 1, 2, 3)).bytes());
    TransferInfoList list;
    EXPECT_FALSE(list.Read(input.in));
}

TEST(TransferInfoList, ElementsOfATypeAreCountedAndFoundInOrder)
{
    Input input(ListOf({AppearanceMoney(1, 1), Cash(7, 2, 1, 2), AppearanceMoney(3, 3)}));
    TransferInfoList list;
    ASSERT_TRUE(list.Read(input.in));
    // GetOfType(type, n) returns the n-th element of that type in list order: for type 6, n = 1 is
    // list position 2, past the type 7 at position 1, and an n beyond the last match gives null.
    EXPECT_EQ(list.GetOfType(6, 1), list.GetAt(size_t(2)));
    EXPECT_EQ(list.GetOfType(6, 0), list.GetAt(size_t(0)));
    EXPECT_EQ(list.GetOfType(6, 2), nullptr);
    EXPECT_EQ(list.GetAppearanceMoneyInfoCount(), 2);
    EXPECT_EQ(list.GetPlayerBuyBackInfoCount(), 1);
    EXPECT_EQ(list.GetNextSalePercentageInfoCount(), 0);
    EXPECT_EQ(list.GetNextSalePercentageInfo(0), nullptr);
    EXPECT_EQ(list.GetStartingPlayerRecordInfo(), nullptr);
    // Removing the only type 7 drops its count to zero and takes it out of the written bytes.
    EXPECT_TRUE(list.Remove(list.GetAt(size_t(1))));
    EXPECT_EQ(list.GetPlayerBuyBackInfoCount(), 0);
    EXPECT_EQ(WrittenList(list), ListOf({AppearanceMoney(1, 1), AppearanceMoney(3, 3)}));
}

// A list of each kind of clause, resolved onto stand-in persons and clubs.
struct ClauseFixture
{
    // Builds, in order: 5 gone/keptClub, 6 kept/goneClub, 7 gone/goneClub, 12 kept/keptClub, 9
    // with gone holding appearances and kept holding goals, 16 with no person or club, and 6
    // gone/keptClub. The expected codes in the tests below are traced from this order.
    ClauseFixture()
    {
        gone = &gonePerson;
        kept = &keptPerson;
        goneClub = StandIn<Club>(2);
        keptClub = StandIn<Club>(3);
        auto add = [&](PersonClubClause* clause, Person* person, Club* club) {
            clause->person = person;
            clause->club = club;
            EXPECT_TRUE(list.Add(clause));
        };
        add(new NextSalePercentageInfo(), gone, keptClub);
        add(new AppearanceMoneyInfo(), kept, goneClub);
        add(new PlayerBuyBackInfo(), gone, goneClub);
        add(new PromotionCashInfo(), kept, keptClub);
        holders = new StartingPlayerRecordInfo();
        holders->mostAppsPerson = gone;
        holders->mostAppsFirstName = "Kept";
        holders->mostGoalsPerson = kept;
        EXPECT_TRUE(list.Add(holders));
        EXPECT_TRUE(list.Add(new ClubCupPoints()));
        add(new AppearanceMoneyInfo(), gone, keptClub);
    }

    // Declared before list, so the list is destroyed first while both persons it points at still
    // exist; the two are told apart by address, not by their equal constructor argument.
    ActualPerson gonePerson{2};
    ActualPerson keptPerson{2};
    TransferInfoList list;
    // Kept after Add so the tests can inspect the record holders element directly.
    StartingPlayerRecordInfo* holders = nullptr;
    Person* gone;
    Person* kept;
    Club* goneClub;
    Club* keptClub;
};

TEST(TransferInfoList, ADeletedPersonLeavesEveryClauseAndTheRecordHoldersKeepTheirNames)
{
    ClauseFixture f;
    // Drops 5, 7 and the last 6, which name gone as person, and keeps the record holders with that
    // holder cleared.
    f.list.ForgetPerson(f.gone);
    ASSERT_EQ(f.list.GetCount(), 4u);
    const uint8_t codes[] = {6, 12, 9, 16};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(f.list.GetAt(i)->GetType(), codes[i]);
    for (TransferInfo* element : f.list)
        EXPECT_NE(element->GetPerson(), f.gone);
    EXPECT_EQ(f.holders->GetMostAppsPerson(), nullptr);
    // An actual person's names replace the stored ones (he has none here).
    EXPECT_EQ(f.holders->mostAppsFirstName, "");
    EXPECT_EQ(f.holders->GetMostGoalsPerson(), f.kept);
    // Forgetting null removes nothing, not even the cup-points element, which has no person.
    f.list.ForgetPerson(nullptr);
    EXPECT_EQ(f.list.GetCount(), 4u);
}

TEST(TransferInfoList, ADeletedClubLeavesOnlyThePersonAndClubClauses)
{
    ClauseFixture f;
    // Drops the 6 and 7 that name goneClub; the record holders and cup points have no club and
    // stay.
    f.list.ForgetClub(f.goneClub);
    ASSERT_EQ(f.list.GetCount(), 5u);
    const uint8_t codes[] = {5, 12, 9, 16, 6};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(f.list.GetAt(i)->GetType(), codes[i]);
}

TEST(TransferInfoList, APersonLeavingTakesHisEntriesButNotTheRecordHolders)
{
    ClauseFixture f;
    // Drops the 6 and 12 of kept, so 7 elements become 5, while the record holders still name
    // kept.
    f.list.RemovePersonEntries(f.kept);
    ASSERT_EQ(f.list.GetCount(), 5u);
    EXPECT_EQ(f.holders->GetMostGoalsPerson(), f.kept);
    f.list.RemovePersonEntries(nullptr);
    EXPECT_EQ(f.list.GetCount(), 5u);
}

TEST(StartingPlayerRecordInfo, OnlyActualPersonsGiveTheirNames)
{
    StartingPlayerRecordInfo info;
    RetiredPerson retired;
    info.mostAppsFirstName = "Old";
    info.mostAppsPerson = &retired;
    // For a retired person the pointer is cleared but the stored first name stays, unlike the
    // actual person in the fixture test, whose names replaced the stored ones.
    info.ForgetPerson(&retired);
    EXPECT_EQ(info.GetMostAppsPerson(), nullptr);
    EXPECT_EQ(info.mostAppsFirstName, "Old");
    // Setting a retired holder copies no names in.
    info.SetMostGoalsPerson(&retired);
    EXPECT_EQ(info.GetMostGoalsPerson(), &retired);
    EXPECT_EQ(info.mostGoalsFirstName, "");
}

TEST(StartingPlayerRecordInfo, IsEmptyOnlyWithoutHoldersNamesAndCounts)
{
    StartingPlayerRecordInfo info;
    EXPECT_TRUE(info.IsEmpty());
    info.goals = 1;
    EXPECT_FALSE(info.IsEmpty());
    info.goals = 0;
    info.mostGoalsSecondName = "X";
    EXPECT_FALSE(info.IsEmpty());
    // Setting the goal holder, even to null, cleared the second name set above, so the record is
    // empty again.
    info.SetMostGoalsPerson(nullptr);
    EXPECT_TRUE(info.IsEmpty());
    // No type code here, since the list writes it: each absent holder is written as -1 with a zero
    // count, and each of the four names as a zero u32.
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return info.Write(out); }),
              ByteBuilder().i32(-1).u16(0).i32(-1).u16(0).u32(0).u32(0).u32(0).u32(0).bytes());
}

TEST(ClubCupPoints, EmptyIsOneByteAndTheListRefusesA128thEntry)
{
    ClubCupPoints points;
    // An empty element is just its zero count byte.
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return points.Write(out); }), Bytes{0});
    for (int i = 0; i < 127; ++i)
        ASSERT_TRUE(points.points.Add(new CupYearPoints()));
    // Held by unique_ptr because Add refuses it, so the test frees it itself.
    std::unique_ptr<CupYearPoints> extra(new CupYearPoints());
    EXPECT_FALSE(points.points.Add(extra.get()));
    // A negative stored count is empty.
    Input input(ByteBuilder().i8(-3).bytes());
    ClubCupPoints read;
    ASSERT_TRUE(read.Read(input.in));
    EXPECT_EQ(read.points.GetCount(), 0u);
}
}
