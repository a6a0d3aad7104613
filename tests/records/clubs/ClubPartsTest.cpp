/*
 * Tests the byte forms of three small club parts: the finance block, a regional division entry
 * with its byte-counted array, and the per-language name entry. Each test builds stored bytes with
 * ByteBuilder and reads them through an Input, which can carry a file version. It then checks the
 * values read and that no bytes are left, and writes the part back to compare bytes. Most tests
 * also feed every shorter prefix and expect the read to fail, so no field is optional. FinanceHead
 * and FinanceTail let the finance tests add the rows behind version gates 1038, 1047 and 1058 one
 * at a time.
 */
#include "database/records/clubs/ClubFinance.h"
#include "database/records/clubs/ClubLang.h"
#include "database/records/clubs/ClubRegionalDivision.h"
#include "records/RecordStreams.h"
#include "support/ByteBuilder.h"

#include <gtest/gtest.h>

#include <string>

using namespace record_tests;

namespace
{
// The five fields every finance block has: balance, benefactor, future
// income, its end date, stadium rental.
ByteBuilder FinanceHead(uint8_t benefactor = 1)
{
    // Seventeen bytes: an i32 balance, a u8 benefactor, an i32 income, the end date as an i16 day
    // and a u16 year, and an i32 rental. EachGateReadsOnlyItsRows checks the 17.
    return ByteBuilder().i32(-1500).u8(benefactor).i32(250000).i16(45).u16(2009).i32(1200);
}

// The rows after the five fields that a file of the version holds.
ByteBuilder& FinanceTail(ByteBuilder& b, uint16_t version)
{
    // The gates add up: at 1058 or later all three appends run, giving 17 + 4 + 4 + 6 = 31 bytes,
    // the newest layout.
    if (version >= 1038)
        b.u32(0);
    if (version >= 1047)
        b.u32(0);
    if (version >= 1058)
        b.u32(0x3F000000).u16(9);
    return b;
}

TEST(ClubFinance, NewestLayoutReadsAndWritesEveryRow)
{
    // No version is given, so the 31 bytes are used up only if Input's default version is 1058 or
    // later.
    const Bytes stored = FinanceHead().u32(0).u32(0).u32(0x7FC01234).u16(0xBEEF).bytes();
    Input input(stored);
    ClubFinance finance;
    ASSERT_TRUE(finance.Read(input.in));
    EXPECT_EQ(input.Left(), 0u);
    EXPECT_EQ(finance.GetBalance(), -1500);
    EXPECT_TRUE(finance.GetSugarDaddy());
    EXPECT_EQ(finance.GetFutureIncome(), 250000);
    EXPECT_EQ(finance.GetFutureIncomeEndDate().GetDay(), 45);
    EXPECT_EQ(finance.GetFutureIncomeEndDate().GetYear(), 2009);
    EXPECT_EQ(finance.GetStadiumRental(), 1200);
    // The carried four-byte value is compared as raw bits, not as a number, so any bit pattern has
    // to survive the round trip.
    EXPECT_EQ(finance.float1, 0x7FC01234u);
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return finance.Write(out); }), stored);

    // Every prefix from empty up to 30 bytes must fail, so the reader cannot accept a block cut
    // inside any row.
    for (size_t size = 0; size < stored.size(); ++size)
    {
        Input shortInput(Prefix(stored, size));
        ClubFinance partial;
        EXPECT_FALSE(partial.Read(shortInput.in)) << "size " << size;
    }
}

TEST(ClubFinance, EachGateReadsOnlyItsRows)
{
    struct Case
    {
        const char* name;
        uint16_t version;
        Bytes stored;
    };
    // 1057 sits one below the last gate, so it reads the two checks but not the carried values.
    const Case cases[] = {
        {"1037: five fields", 1037, FinanceHead().bytes()},
        {"1038: first check", 1038, FinanceHead().u32(0).bytes()},
        {"1047: both checks", 1047, FinanceHead().u32(0).u32(0).bytes()},
        {"1057: no carried values", 1057, FinanceHead().u32(0).u32(0).bytes()},
    };
    // Whatever version was read, Write gives the newest 31-byte form; rows absent from the file
    // are written as a new ClubFinance holds them, here zeros.
    const Bytes newest = FinanceHead().u32(0).u32(0).u32(0).u16(0).bytes();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Input input(c.stored, c.version);
        ClubFinance finance;
        ASSERT_TRUE(finance.Read(input.in));
        EXPECT_EQ(input.Left(), 0u);
        // Written back with all nine rows, the carried values as constructed.
        EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return finance.Write(out); }), newest);
    }
    // The sizes back the gate arithmetic: 17 bytes for the five fields and 31 for the newest
    // layout.
    EXPECT_EQ(FinanceHead().bytes().size(), 17u);
    EXPECT_EQ(newest.size(), 31u);
}

TEST(ClubFinance, BenefactorIsAFlagWrittenAsOneOrZero)
{
    struct Case
    {
        uint8_t stored;
        bool value;
        uint8_t written;
    };
    // Any nonzero stored byte reads as true and is written back as 1, so a stored 2 or 255 does
    // not survive the round trip unchanged.
    const Case cases[] = {{0, false, 0}, {1, true, 1}, {2, true, 1}, {127, true, 1}, {128, true, 1}, {255, true, 1}};
    // Versions on both sides of each gate, plus the current one.
    const uint16_t versions[] = {1037, 1038, 1046, 1047, 1057, 1058, kCurrentFileVersion};
    for (uint16_t version : versions)
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::to_string(version) + " stored " + std::to_string(c.stored));
            ByteBuilder stored = FinanceHead(c.stored);
            // FinanceTail appends to stored in place, so the rows of that version follow the five
            // fields.
            Input input(FinanceTail(stored, version).bytes(), version);
            ClubFinance finance;
            ASSERT_TRUE(finance.Read(input.in));
            EXPECT_EQ(input.Left(), 0u);
            EXPECT_EQ(finance.GetSugarDaddy(), c.value);
            ByteBuilder expected = FinanceHead(c.written);
            // Older files lack the carried values: written as constructed.
            if (version >= 1058)
                FinanceTail(expected, version);
            else
                expected.u32(0).u32(0).u32(0).u16(0);
            EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return finance.Write(out); }), expected.bytes());
        }
    // A flag set through the club's page is written as 1.
    ClubFinance fresh;
    fresh.SetSugarDaddy(true);
    const Bytes written = Written([&](BufferedDataOutputStream& out) { return fresh.Write(out); });
    ASSERT_GT(written.size(), 4u);
    // Offset 4 is the benefactor byte, just after the four-byte balance.
    EXPECT_EQ(written[4], 1);
}

TEST(ClubFinance, NonZeroCheckFailsTheRead)
{
    struct Case
    {
        const char* name;
        uint16_t version;
        Bytes stored;
    };
    // At 1040 only the first check is read. At 1047 the second check holds 0x100, whose lowest
    // byte is zero, and it still fails, so the whole value is tested.
    const Case cases[] = {
        {"first check", 1040, FinanceHead().u32(1).bytes()},
        {"second check", 1047, FinanceHead().u32(0).u32(0x100).bytes()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Input input(c.stored, c.version);
        ClubFinance finance;
        EXPECT_FALSE(finance.Read(input.in));
    }
}

TEST(ClubFinance, ZeroBlockIsEighteenZeros)
{
    // A zero block is 18 zero bytes, both for the writer and for the reader.
    const Bytes zeros = ByteBuilder().fill(18).bytes();
    EXPECT_EQ(Written([](BufferedDataOutputStream& out) { return WriteZeroBlock(out); }), zeros);
    {
        Input input(zeros);
        EXPECT_TRUE(ReadZeroBlock(input.in));
        EXPECT_EQ(input.Left(), 0u);
    }
    // Setting each of the 18 bytes to 1 in turn fails the read, so every byte is checked, not just
    // the first.
    for (size_t at = 0; at < zeros.size(); ++at)
    {
        Bytes damaged = zeros;
        damaged[at] = 1;
        Input input(damaged);
        EXPECT_FALSE(ReadZeroBlock(input.in)) << "byte " << at;
    }
    // One byte short also fails.
    Input shortInput(Prefix(zeros, 17));
    EXPECT_FALSE(ReadZeroBlock(shortInput.in));
}

TEST(ClubRegionalDivision, CarriedByteAndUniqueId)
{
    // A division is a carried u8 and an i32 unique id: five bytes.
    const Bytes stored = ByteBuilder().u8(4).i32(77).bytes();
    Input input(stored);
    ClubRegionalDivision division;
    ASSERT_TRUE(division.Read(input.in));
    EXPECT_EQ(input.Left(), 0u);
    EXPECT_EQ(division.byte1, 4);
    // Unresolved, the stored id is written back.
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return division.Write(out); }), stored);

    // A default-constructed division writes byte 0 and id -1.
    ClubRegionalDivision none;
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return none.Write(out); }),
              ByteBuilder().u8(0).i32(-1).bytes());

    for (size_t size = 0; size < stored.size(); ++size)
    {
        Input shortInput(Prefix(stored, size));
        ClubRegionalDivision partial;
        EXPECT_FALSE(partial.Read(shortInput.in)) << "size " << size;
    }
}

TEST(ClubRegionalDivision, ArrayHasAByteCount)
{
    // A u8 count of 2, then two five-byte entries: (1, id 10) and (2, id -1). The -1 id reads and
    // writes back unchanged.
    const Bytes stored = ByteBuilder().u8(2).u8(1).i32(10).u8(2).i32(-1).bytes();
    Input input(stored);
    RegionalDivisionArray divisions;
    ASSERT_TRUE(divisions.Read(input.in));
    ASSERT_EQ(divisions.GetCount(), 2u);
    EXPECT_EQ(divisions.GetAt(size_t(1))->byte1, 2);
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return divisions.Write(out); }), stored);
}

TEST(ClubLang, FiveNamesAndFourCarriedBytes)
{
    // Five texts with a single carried byte between each pair: four bytes in all.
    const Bytes stored = ByteBuilder()
                             .text("Athletic Club")
                             .u8(1)
                             .text("Athletic")
                             .u8(2)
                             .text("ATHLET")
                             .u8(3)
                             .text("Lions")
                             .u8(4)
                             .text("Zurigorriak")
                             .bytes();
    Input input(stored);
    ClubLang lang(nullptr);
    ASSERT_TRUE(lang.Read(input.in));
    EXPECT_EQ(input.Left(), 0u);
    EXPECT_EQ(lang.GetName(), "Athletic Club");
    EXPECT_EQ(lang.GetShortName(), "Athletic");
    EXPECT_EQ(lang.GetSixLetterName(), "ATHLET");
    EXPECT_EQ(lang.GetNickname(), "Lions");
    EXPECT_EQ(lang.GetNickname2(), "Zurigorriak");
    // The fourth carried byte, the one before the second nickname, is kept in nicknameByte.
    EXPECT_EQ(lang.nicknameByte, 4);
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return lang.Write(out); }), stored);

    for (size_t size = 0; size < stored.size(); ++size)
    {
        Input shortInput(Prefix(stored, size));
        ClubLang partial(nullptr);
        EXPECT_FALSE(partial.Read(shortInput.in)) << "size " << size;
    }

    // A fresh entry writes each unset name as empty text and each carried byte as 0; only the
    // short name set here differs.
    ClubLang fresh(nullptr);
    fresh.SetShortName("Bilbao");
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return fresh.Write(out); }),
              ByteBuilder().text("").u8(0).text("Bilbao").u8(0).text("").u8(0).text("").u8(0).text("").bytes());
}
}
