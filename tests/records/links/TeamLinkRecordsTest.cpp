/*
 * Checks the stored byte layouts of club debts, club history, average points and stadium changes
 * by reading bytes built by the case helpers at chosen file versions, then checking the fields
 * read and the bytes written back. Each RunByteCases case gives a name, the file version, the
 * stored bytes, the bytes expected on writing where they differ from the stored ones, and a check
 * of the fields. Further tests cover the debt test on the source byte, the 255-entry limit of the
 * average-points arrays and the flag byte that stadium changes carry from version 1034.
 */
#include "database/records/links/AveragePoints.h"
#include "database/records/links/ClubDebt.h"
#include "database/records/links/ClubHistory.h"
#include "database/records/links/StadiumChange.h"
#include "records/links/TeamLinkCases.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace team_link_tests;

namespace
{
TEST(ClubDebt, StoredLayout)
{
    // One check serves the newest and the 1016 case, which read identical bytes, so the debt
    // layout is the same at both versions.
    const auto check = [](const ClubDebt& debt) {
        ExpectRaw(debt.team, 7);
        EXPECT_EQ(debt.amount, 1500000u);
        EXPECT_EQ(debt.monthsLeft, 36);
        EXPECT_EQ(debt.transferBudget, ClubDebt::kNone);
        EXPECT_EQ(debt.source, ClubDebt::kChairman);
        EXPECT_EQ(debt.wageBudget, 250000u);
        EXPECT_TRUE(debt.IsDebt());
    };
    // The "no team" case checks only that a team id of -1 comes back as is.
    RunByteCases<ClubDebt>({
        {"newest", kCurrentFileVersion, ClubDebtBytes(7), {}, check},
        {"oldest", 1016, ClubDebtBytes(7), {}, check},
        {"no team", kCurrentFileVersion, ClubDebtBytes(-1), {}, [](const ClubDebt& d) { ExpectRaw(d.team, -1); }},
    });
}

TEST(ClubDebt, SourceZeroIsTheBudgetEntry)
{
    ClubDebt debt;
    // 0 is the only source that is not a debt; 1, 2 and the top value 255 all count as one.
    for (uint8_t source : {0, 1, 2, 255})
    {
        debt.source = source;
        EXPECT_EQ(debt.IsDebt(), source != 0);
    }
}

TEST(ClubHistory, StoredLayout)
{
    // 0xFF, 0x8000 and 0xFFFF sit at the top of the byte and word ranges or on the word's sign
    // bit, so a read that sign-extended the words would give a negative number and fail these
    // checks.
    const auto check = [](const ClubHistory& history) {
        ExpectRaw(history.competition, 12);
        ExpectRaw(history.team, 300);
        EXPECT_EQ(history.seasonYear, 2005);
        const uint8_t bytes[5] = {1, 2, 3, 4, 0xFF};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(history.bytes[i], bytes[i]);
        EXPECT_EQ(history.words[0], 10);
        EXPECT_EQ(history.words[1], 0x8000);
        EXPECT_EQ(history.words[2], 0xFFFF);
    };
    RunByteCases<ClubHistory>({
        {"newest", kCurrentFileVersion, ClubHistoryBytes(12, 300), {}, check},
        {"oldest", 1016, ClubHistoryBytes(12, 300), {}, check},
    });
}

TEST(AveragePoints, StoredLayout)
{
    // Holds 0 to 254 cast to int8_t, so values from 128 up come out negative; 255 entries fill the
    // largest array a one-byte count can describe.
    std::vector<int8_t> full(255);
    for (size_t i = 0; i < full.size(); ++i)
        full[i] = static_cast<int8_t>(i);
    RunByteCases<AveragePoints>({
        {"figures",
         kCurrentFileVersion,
         AveragePointsBytes(5, 0x10203, {1, -1, 127}, {-2, 0x7FFF}),
         {},
         [](const AveragePoints& points) {
             ExpectRaw(points.team, 5);
             // 0x10203 has a different value in each of its low three bytes, so reading the
             // competition id with its bytes out of order would give another number.
             ExpectRaw(points.competition, 0x10203);
             EXPECT_EQ(points.bytes.Values(), std::vector<int8_t>({1, -1, 127}));
             EXPECT_EQ(points.words.Values(), std::vector<int16_t>({-2, 0x7FFF}));
         }},
        {"oldest",
         1016,
         AveragePointsBytes(5, -1, {3}, {}),
         {},
         [](const AveragePoints& points) {
             // At 1016 the same builder output loads, with one figure and no words.
             ExpectRaw(points.competition, -1);
             EXPECT_EQ(points.bytes.GetCount(), 1u);
             EXPECT_EQ(points.words.GetCount(), 0u);
         }},
        {"empty arrays",
         kCurrentFileVersion,
         AveragePointsBytes(-1, -1, {}, {}),
         {},
         [](const AveragePoints& points) {
             EXPECT_EQ(points.bytes.GetCount(), 0u);
             EXPECT_EQ(points.words.GetCount(), 0u);
         }},
        {"255 figures",
         kCurrentFileVersion,
         AveragePointsBytes(1, 2, full, std::vector<int16_t>(255, -300)),
         {},
         [](const AveragePoints& points) {
             // GetAt(254) reads the last of the 255 words, each stored as -300.
             EXPECT_EQ(points.bytes.GetCount(), 255u);
             EXPECT_EQ(points.words.GetAt(254), -300);
         }},
    });
}

TEST(AveragePoints, EmptyArraysStoreTwoZeroCounts)
{
    AveragePoints points;
    // A default record has ids of -1 and empty arrays, so it is written as two -1 ids, a zero
    // count for each array and eight 0xFF bytes at the end.
    const Bytes expected = ByteBuilder().i32(-1).i32(-1).u8(0).u8(0).i32(-1).i32(-1).bytes();
    EXPECT_EQ(WrittenRecord(points), expected);
}

TEST(AveragePoints, ArraysRefuseA256thFigure)
{
    AveragePoints points;
    for (int i = 0; i < 255; ++i)
    {
        // ASSERT stops at the first refused add, so all 255 adds must succeed before the 256th is
        // tried.
        ASSERT_TRUE(points.bytes.Add(static_cast<int8_t>(i)));
        ASSERT_TRUE(points.words.Add(static_cast<int16_t>(-i)));
    }
    // The 256th figure is refused and the count stays at 255, the most a one-byte count holds.
    EXPECT_FALSE(points.bytes.Add(1));
    EXPECT_FALSE(points.words.Add(1));
    EXPECT_EQ(points.bytes.GetCount(), 255u);
    EXPECT_EQ(points.words.GetCount(), 255u);

    std::vector<int8_t> bytes(255);
    std::vector<int16_t> words(255);
    for (int i = 0; i < 255; ++i)
    {
        bytes[i] = static_cast<int8_t>(i);
        words[i] = static_cast<int16_t>(-i);
    }
    const Bytes written = WrittenRecord(points);
    Bytes expected = AveragePointsBytes(-1, -1, bytes, words);
    // Not read from a file: both ids are -1.
    std::fill(expected.end() - 8, expected.end(), 0xFF);
    EXPECT_EQ(written, expected);
}

TEST(StadiumChange, StoredLayoutAndFlagGate)
{
    // Every stadium-change case checks the same fields; only the flag differs, so withFlag wraps
    // this check with the flag value expected.
    const auto fields = [](const StadiumChange& change) {
        ExpectRaw(change.team, 2);
        ExpectRaw(change.stadium1, 3);
        ExpectRaw(change.stadium2, -1);
        ExpectRaw(change.stadium3, 9);
        ExpectDate(change.startDate, 120, 2006);
        ExpectDate(change.endDate, -1, 2008);
        EXPECT_EQ(change.int1, 0xCAFEF00Du);
        EXPECT_EQ(change.byte1, 0x7E);
    };
    const auto withFlag = [fields](bool flag) {
        return [fields, flag](const StadiumChange& change) {
            fields(change);
            EXPECT_EQ(change.flag1, flag);
        };
    };
    // The 0x80 case is written back with a flag byte of 1. For 1033 and 1016 the builder is given
    // -1 to leave the flag byte out; the record reads with the flag false and is written back in
    // the newest form with a 0 byte.
    RunByteCases<StadiumChange>({
        {"newest, flag set", kCurrentFileVersion, StadiumChangeBytes(2, 3, -1, 9, 1), {}, withFlag(true)},
        {"newest, flag clear", kCurrentFileVersion, StadiumChangeBytes(2, 3, -1, 9, 0), {}, withFlag(false)},
        {"any non-zero flag byte is set", kCurrentFileVersion, StadiumChangeBytes(2, 3, -1, 9, 0x80),
         StadiumChangeBytes(2, 3, -1, 9, 1), withFlag(true)},
        {"1034 stores the flag", 1034, StadiumChangeBytes(2, 3, -1, 9, 1), {}, withFlag(true)},
        {"1033 has no flag and gains one", 1033, StadiumChangeBytes(2, 3, -1, 9, -1),
         StadiumChangeBytes(2, 3, -1, 9, 0), withFlag(false)},
        {"1016 has no flag", 1016, StadiumChangeBytes(2, 3, -1, 9, -1), StadiumChangeBytes(2, 3, -1, 9, 0),
         withFlag(false)},
    });
}

TEST(StadiumChange, A1033RecordLeavesTheNextByteUnread)
{
    // The builder, given -1, leaves out the flag byte; the byte 1 appended sits where a newer file
    // keeps the flag.
    Bytes bytes = StadiumChangeBytes(2, 3, -1, 9, -1);
    bytes.push_back(1);
    record_tests::Input input(bytes, 1033);
    StadiumChange change;
    ASSERT_TRUE(change.Read(input.in));
    // One byte left unread shows that a 1033 read stops before the flag position, and flag1 stays
    // false although the next byte is 1.
    EXPECT_EQ(input.Left(), 1u);
    EXPECT_FALSE(change.flag1);
}
}
