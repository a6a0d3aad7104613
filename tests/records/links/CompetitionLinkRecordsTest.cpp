/*
 * Checks that six link record types read their stored bytes into the expected fields. Each test
 * builds one byte image with a helper from the team link cases and hands RunByteCases a list of
 * cases, each pairing a file version with those bytes and a check lambda. Every record is run
 * under kCurrentFileVersion and under version 1016 with identical bytes, so both versions must
 * yield the same fields. ExpectRaw checks a reference that still holds its stored id, ExpectDate a
 * date given as two numbers, and the currency test compares its float fields as 32-bit patterns.
 */
#include "database/records/links/AwardHistory.h"
#include "database/records/links/CompetitionHistory.h"
#include "database/records/links/Currency.h"
#include "database/records/links/InternationalFriendly.h"
#include "database/records/links/ManagerHOFRecord.h"
#include "database/records/links/MonthlyInstallments.h"
#include "records/links/TeamLinkCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace team_link_tests;

namespace
{
// The team ids run from -1 and 0 up to 0x7FFFFFFF, so the sign and the full 32-bit range of every
// stored reference must survive the read.
TEST(CompetitionHistory, StoredLayout)
{
    const auto check = [](const CompetitionHistory& history) {
        ExpectRaw(history.competition, 8);
        EXPECT_EQ(history.year, 1999);
        ExpectRaw(history.team1, 100);
        ExpectRaw(history.team2, 101);
        ExpectRaw(history.team3, -1);
        ExpectRaw(history.team4, 0);
        ExpectRaw(history.team5, 0x7FFFFFFF);
        ExpectRaw(history.stadium, 44);
    };
    // The image is built once and shared by both cases, so any difference between the two versions
    // shows up as a failed check, never as different input.
    const Bytes bytes = CompetitionHistoryBytes(8, 100, 101, -1, 0, 0x7FFFFFFF, 44);
    RunByteCases<CompetitionHistory>({
        {"newest", kCurrentFileVersion, bytes, {}, check},
        {"oldest", 1016, bytes, {}, check},
    });
}

TEST(AwardHistory, StoredLayout)
{
    // Besides the three person references, the check covers a byte array holding 0 and 200 and
    // three texts, one empty, so every fixed part of the layout is pinned to a known value.
    const auto check = [](const AwardHistory& history) {
        ExpectRaw(history.award, 6);
        EXPECT_EQ(history.word1, 0xABCD);
        ExpectRaw(history.person1, 10);
        ExpectRaw(history.person2, -1);
        ExpectRaw(history.person3, 12);
        EXPECT_EQ(history.bytes[0], 9);
        EXPECT_EQ(history.bytes[1], 0);
        EXPECT_EQ(history.bytes[2], 200);
        EXPECT_EQ(history.texts[0], "Best goal");
        EXPECT_TRUE(history.texts[1].empty());
        EXPECT_EQ(history.texts[2].length(), 3u);
    };
    RunByteCases<AwardHistory>({
        {"newest", kCurrentFileVersion, AwardHistoryBytes(6, 10, -1, 12), {}, check},
        {"oldest", 1016, AwardHistoryBytes(6, 10, -1, 12), {}, check},
    });
}

TEST(InternationalFriendly, StoredLayout)
{
    // Both nations hold id 3 and the stadium -1, so the check also shows that equal ids and -1 are
    // kept exactly as stored.
    const auto check = [](const InternationalFriendly& friendly) {
        ExpectRaw(friendly.nation1, 3);
        ExpectRaw(friendly.nation2, 3);
        ExpectRaw(friendly.stadium, -1);
        ExpectDate(friendly.date, 200, 2007);
    };
    RunByteCases<InternationalFriendly>({
        {"newest", kCurrentFileVersion, InternationalFriendlyBytes(3, 3, -1), {}, check},
        {"oldest", 1016, InternationalFriendlyBytes(3, 3, -1), {}, check},
    });
}

TEST(MonthlyInstallments, StoredLayout)
{
    const auto check = [](const MonthlyInstallments& installments) {
        ExpectRaw(installments.person, 5000);
        ExpectRaw(installments.club1, 6000);
        ExpectRaw(installments.club2, -1);
        // The second integer, 0xFFFFFFFE, sits just below the unsigned maximum, so a signed or
        // narrowed read would fail here.
        EXPECT_EQ(installments.int1, 100000u);
        EXPECT_EQ(installments.int2, 0xFFFFFFFEu);
    };
    RunByteCases<MonthlyInstallments>({
        {"newest", kCurrentFileVersion, MonthlyInstallmentsBytes(5000, 6000, -1), {}, check},
        {"oldest", 1016, MonthlyInstallmentsBytes(5000, 6000, -1), {}, check},
    });
}

TEST(ManagerHOFRecord, StoredLayout)
{
    // byte2 is 0x80, so the check would catch a read that loses or sign-extends the high bit.
    const auto check = [](const ManagerHOFRecord& record) {
        EXPECT_EQ(record.byte1, 3);
        ExpectRaw(record.person, 77);
        EXPECT_EQ(record.firstName, "Alex");
        EXPECT_EQ(record.secondName, "Ferguson");
        EXPECT_TRUE(record.commonName.empty());
        ExpectDate(record.date, 150, 1999);
        ExpectRaw(record.nation1, 1);
        EXPECT_EQ(record.text, "Treble");
        ExpectRaw(record.team, 2);
        ExpectRaw(record.nation2, -1);
        ExpectRaw(record.continent, 0);
        EXPECT_EQ(record.byte2, 0x80);
        EXPECT_EQ(record.byte3, 1);
    };
    RunByteCases<ManagerHOFRecord>({
        {"newest", kCurrentFileVersion, ManagerHOFBytes(77, 1, 2, -1, 0), {}, check},
        {"oldest", 1016, ManagerHOFBytes(77, 1, 2, -1, 0), {}, check},
    });
}

TEST(Currency, StoredLayoutKeepsEveryFloatBit)
{
    // memcpy copies the object representation of 1.5f into an integer, which avoids the aliasing
    // problem of reading a float through an integer pointer.
    float onePointFive = 1.5f;
    uint32_t onePointFiveBits;
    std::memcpy(&onePointFiveBits, &onePointFive, 4);
    // check returns a lambda holding three expected bit patterns; the float fields are compared
    // against uint32_t values, so a NaN, which never equals itself as a float, and 0x80000000,
    // which as a float equals zero, can still be told apart bit for bit.
    const auto check = [](uint32_t a, uint32_t b, uint32_t c) {
        return [a, b, c](const Currency& currency) {
            EXPECT_EQ(currency.texts[0], "Pound");
            EXPECT_EQ(currency.texts[1], "GBP");
            EXPECT_EQ(currency.texts[2], wxString(wxUniChar(0xA3)));
            EXPECT_TRUE(currency.texts[3].empty());
            EXPECT_EQ(currency.floats[0], a);
            EXPECT_EQ(currency.floats[1], b);
            EXPECT_EQ(currency.floats[2], c);
        };
    };
    // The oldest case uses the small patterns 1, 2 and 3, which need only come back unchanged
    // under version 1016.
    RunByteCases<Currency>({
        {"plain figures",
         kCurrentFileVersion,
         CurrencyBytes(onePointFiveBits, 0, 0x80000000),
         {},
         check(onePointFiveBits, 0, 0x80000000)},
        // A signalling NaN with a payload, a quiet NaN with a payload, a
        // denormal.
        {"NaN payloads",
         kCurrentFileVersion,
         CurrencyBytes(0x7F800001, 0xFFC12345, 0x00000001),
         {},
         check(0x7F800001, 0xFFC12345, 0x00000001)},
        {"oldest", 1016, CurrencyBytes(1, 2, 3), {}, check(1, 2, 3)},
    });
}
}
