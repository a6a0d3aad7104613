/*
 * Tests the stored date types: ShortDate keeps a signed 16-bit day of the year and an unsigned
 * 16-bit year, and Date adds one extra byte in front. The tests cover what counts as empty,
 * ordering, adding months and years with clamping at the 16-bit limits, moving by years while
 * keeping the calendar day, converting to and from wxDateTime, the stored byte layout, and the
 * memory pools both types are allocated from. ReadObject, WrittenObject, Prefix and Input come
 * from the record_tests helpers and run a value through a read or write stream.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "database/DataStream.h"
#include "database/Dates.h"
#include "records/RecordStreams.h"

using namespace record_tests;

TEST(ShortDate, EmptyDate)
{
    ShortDate date;
    EXPECT_EQ(date.GetDay(), 0);
    EXPECT_EQ(date.GetYear(), 1900);
    EXPECT_TRUE(date.Equals(GetEmptyDate()));
    // GetEmptyDate returns the same object on every call.
    EXPECT_EQ(&GetEmptyDate(), &GetEmptyDate());

    struct Case
    {
        int16_t day;
        uint16_t year;
        bool empty;
    };
    // A date is empty when it falls on or before day 0 of 1900, comparing the year first and then
    // the day: day 364 of 1899 and year 0 count as empty, while day -5 of 2006 does not.
    const Case cases[] = {
        {0, 1900, true},  {-1, 1900, true}, {364, 1899, true}, {0, 0, true},
        {1, 1900, false}, {0, 1901, false}, {-5, 2006, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortDate(c.day, c.year).IsEmpty(), c.empty) << c.day << "/" << c.year;
}

TEST(ShortDate, Comparisons)
{
    struct Case
    {
        ShortDate a;
        ShortDate b;
        bool after;
        bool sameOrAfter;
    };
    // Dates are compared by year first and then by day.
    const Case cases[] = {
        {{364, 2006}, {0, 2006}, true, true},
        {{364, 2006}, {0, 2007}, false, false},
        {{0, 2007}, {364, 2006}, true, true},
        {{10, 2006}, {10, 2006}, false, true},
        // Days are signed, years unsigned.
        {{-1, 2006}, {0, 2006}, false, false},
        {{0, 2006}, {-1, 2006}, true, true},
        {{0, 40000}, {0, 1900}, true, true},
        {{0, 1900}, {0, 40000}, false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.a.IsAfter(c.b), c.after) << c.a.GetDay() << "/" << c.a.GetYear();
        EXPECT_EQ(c.a.IsSameOrAfter(c.b), c.sameOrAfter) << c.a.GetDay() << "/" << c.a.GetYear();
        // Equality must match the other two answers: same-or-after but not after.
        EXPECT_EQ(c.a.Equals(c.b), c.sameOrAfter && !c.after);
    }
}

TEST(ShortDate, SettersAndStartDate)
{
    ShortDate date;
    date.SetToStartDate();
    // The start date is day 181 of 2006, which the conversion test turns into 1 July.
    EXPECT_TRUE(date.Equals(ShortDate(181, 2006)));

    ShortDate other(12, 1999);
    ShortDate copy = date.Set(other);
    EXPECT_TRUE(date.Equals(other));
    EXPECT_TRUE(copy.Equals(other));

    date.SetDay(-3);
    // The full unsigned range is kept, up to 65535.
    date.SetYear(65535);
    EXPECT_EQ(date.GetDay(), -3);
    EXPECT_EQ(date.GetYear(), 65535);
}

TEST(ShortDate, AddYearsAndMonths)
{
    ShortDate years(5, 2006);
    years.AddYears(1);
    EXPECT_TRUE(years.Equals(ShortDate(5, 2007)));
    years.SetYear(65530);
    // AddYears stops at 65535 instead of wrapping, so 65530 plus 10 gives 65535.
    years.AddYears(10);
    EXPECT_EQ(years.GetYear(), 65535);

    struct Case
    {
        int16_t day;
        int16_t months;
        int16_t expected;
    };
    // Each month counts as 30.5 days: 181 plus 6 months adds 183 to give 364, and 0 plus 1 month
    // gives 30.5, cut to 30; results stop at the signed 16-bit limits, so 32000 plus 3050 gives
    // 32767.
    const Case cases[] = {
        {181, 6, 364},
        {300, 6, 483},
        {0, 1, 30},
        {0, 2, 61},
        // The half day of the sum is dropped toward zero.
        {100, -1, 69},
        {0, -1, -30},
        {10, -2, -51},
        {32000, 100, 32767},
        {-32000, -100, -32768},
        {0, 32767, 32767},
    };
    for (const Case& c : cases)
    {
        ShortDate date(c.day, 2006);
        date.AddMonths(c.months);
        EXPECT_EQ(date.GetDay(), c.expected) << c.day << " + " << c.months;
        // Only the day changes, even when it runs past the end of the year, as 483 does.
        EXPECT_EQ(date.GetYear(), 2006);
    }
}

TEST(ShortDate, MovingByYearsKeepsMonthAndDay)
{
    struct Case
    {
        const char* name;
        int16_t day;
        uint16_t year;
        int years;
        int16_t expectedDay;
        uint16_t expectedYear;
    };
    // The calendar month and day are kept: day 59 of leap year 2012 is 29 February and becomes 28
    // February (58) in a year without it, and day 181 of 2006 (1 July) becomes day 182 in leap
    // year 2008.
    const Case cases[] = {
        {"29 February to a year without it", 59, 2012, 2, 58, 2014},
        {"29 February back to a year without it", 59, 2012, -1, 58, 2011},
        {"29 February to a leap year", 59, 2012, 4, 59, 2016},
        {"29 February 2000 to 2100, a century without it", 59, 2000, 100, 58, 2100},
        {"28 February into a leap year", 58, 2011, 1, 58, 2012},
        {"1 March into a leap year", 59, 2011, 1, 60, 2012},
        {"1 March out of a leap year", 60, 2012, 1, 59, 2013},
        {"31 December of a leap year", 365, 2012, 2, 364, 2014},
        {"31 December into a leap year", 364, 2014, -2, 365, 2012},
        {"31 December 2000, a leap century", 365, 2000, -2, 364, 1998},
        {"1 January", 0, 2012, 3, 0, 2015},
        {"the start date plus 1 year", 181, 2006, 1, 181, 2007},
        {"the start date minus 2 years", 181, 2006, -2, 182, 2004},
        {"the start date plus 2 years", 181, 2006, 2, 182, 2008},
        // Days that are not a day of their year move with the year alone.
        {"day -3", -3, 2006, 2, -3, 2008},
        {"day 365 of a year without it", 365, 2013, -1, 365, 2012},
        {"day 400", 400, 2011, 1, 400, 2012},
        {"day 366 of a leap year", 366, 2012, 1, 366, 2013},
        // The 16-bit year stops at its limits.
        {"past the last year", 365, 65532, 10, 364, 65535},
        {"in the last year", 100, 65535, 1, 100, 65535},
        {"before year 0, a leap year", 364, 1, -5, 365, 0},
        {"29 February before year 0", 59, 4, -10, 59, 0},
        {"far past the last year", 10, 2006, 2000000000, 10, 65535},
        {"far before year 0", 10, 2006, -2000000000, 10, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShortDate date(c.day, c.year);
        date.MoveByYears(c.years);
        EXPECT_EQ(date.GetDay(), c.expectedDay);
        EXPECT_EQ(date.GetYear(), c.expectedYear);
        // AddYears takes an unsigned 16-bit count, so it is compared only for counts from 0 to
        // 65535.
        if (c.years < 0 || c.years > 0xFFFF)
            continue;
        ShortDate added(c.day, c.year);
        added.AddYears(static_cast<uint16_t>(c.years));
        // For those counts AddYears must move the date exactly as MoveByYears does.
        EXPECT_TRUE(added.Equals(date)) << added.GetDay() << "/" << added.GetYear();
    }
}

TEST(ShortDate, ToDateTime)
{
    struct Case
    {
        int16_t day;
        uint16_t year;
        int expectedYear;
        wxDateTime::Month month;
        int mday;
    };
    // Day 0 is 1 January; days past the year's end carry into later years, so day 483 of 2006 is
    // day 118 of 2007, which is 29 April.
    const Case cases[] = {
        {0, 2006, 2006, wxDateTime::Jan, 1},
        {181, 2006, 2006, wxDateTime::Jul, 1},
        {364, 2006, 2006, wxDateTime::Dec, 31},
        {59, 2007, 2007, wxDateTime::Mar, 1},
        {59, 2008, 2008, wxDateTime::Feb, 29},
        {365, 2008, 2008, wxDateTime::Dec, 31},
        // Past the end of the year: carried into the following years.
        {365, 2006, 2007, wxDateTime::Jan, 1},
        {483, 2006, 2007, wxDateTime::Apr, 29},
        {366, 2008, 2009, wxDateTime::Jan, 1},
        {1095, 2006, 2008, wxDateTime::Dec, 31},
        // Below 0: 1 January.
        {-1, 2006, 2006, wxDateTime::Jan, 1},
        {-300, 2006, 2006, wxDateTime::Jan, 1},
        {0, 1900, 1900, wxDateTime::Jan, 1},
    };
    for (const Case& c : cases)
    {
        const wxDateTime time = ShortDate(c.day, c.year).ToDateTime();
        ASSERT_TRUE(time.IsValid()) << c.day << "/" << c.year;
        EXPECT_EQ(time.GetYear(), c.expectedYear) << c.day << "/" << c.year;
        EXPECT_EQ(time.GetMonth(), c.month) << c.day << "/" << c.year;
        EXPECT_EQ(time.GetDay(), c.mday) << c.day << "/" << c.year;
        EXPECT_EQ(time.GetHour(), 0);
        EXPECT_EQ(time.GetMinute(), 0);
    }

    // The extreme day in the last year still converts to a valid time, past year 65535, so the
    // conversion does not clamp.
    const wxDateTime last = ShortDate(32767, 65535).ToDateTime();
    EXPECT_TRUE(last.IsValid());
    EXPECT_GT(last.GetYear(), 65535);
    EXPECT_TRUE(ShortDate(-32768, 0).ToDateTime().IsValid());
}

TEST(ShortDate, SetFromDateTime)
{
    struct Case
    {
        wxDateTime time;
        int16_t day;
        uint16_t year;
    };
    const Case cases[] = {
        {wxDateTime(1, wxDateTime::Jul, 2006), 181, 2006},
        {wxDateTime(1, wxDateTime::Jan, 2007, 23, 59), 0, 2007},
        {wxDateTime(31, wxDateTime::Dec, 2008), 365, 2008},
        {wxDateTime(29, wxDateTime::Feb, 2008), 59, 2008},
    };
    for (const Case& c : cases)
    {
        ShortDate date;
        EXPECT_TRUE(date.SetFromDateTime(c.time));
        EXPECT_TRUE(date.Equals(ShortDate(c.day, c.year))) << date.GetDay() << "/" << date.GetYear();
        // The static ShortDateFromDateTime must give the same date as SetFromDateTime.
        EXPECT_TRUE(ShortDate::ShortDateFromDateTime(c.time).Equals(ShortDate(c.day, c.year)));
    }

    // Every day of leap year 2008, 0 to 365, must come back unchanged after converting to a time
    // and back.
    for (int16_t day = 0; day < 366; ++day)
    {
        ShortDate back;
        ASSERT_TRUE(back.SetFromDateTime(ShortDate(day, 2008).ToDateTime()));
        EXPECT_TRUE(back.Equals(ShortDate(day, 2008))) << day;
    }

    // Times that do not make a stored date leave the date as it is.
    ShortDate date(10, 2005);
    // An invalid time, year 70000 and year -5 are all refused with false.
    EXPECT_FALSE(date.SetFromDateTime(wxDateTime()));
    EXPECT_FALSE(date.SetFromDateTime(wxDateTime(1, wxDateTime::Jan, 70000)));
    EXPECT_FALSE(date.SetFromDateTime(wxDateTime(1, wxDateTime::Jan, -5)));
    EXPECT_TRUE(date.Equals(ShortDate(10, 2005)));
    // The static variant gives the empty date for an invalid time.
    EXPECT_TRUE(ShortDate::ShortDateFromDateTime(wxDateTime()).IsEmpty());
}

TEST(ShortDate, CanHoldOnlyWhatTheFileKeepsAsADate)
{
    struct Case
    {
        const char* name;
        wxDateTime time;
        bool held;
    };
    // Only times after 1 January 1900 and up to the end of year 65535 can be held; 1 January 1900
    // itself is refused because it would read back as the empty date.
    const Case cases[] = {
        {"no time", wxDateTime(), false},
        {"a two-digit year read as year 5", wxDateTime(4, wxDateTime::Mar, 5), false},
        {"the day before the empty date", wxDateTime(31, wxDateTime::Dec, 1899), false},
        {"the empty date", wxDateTime(1, wxDateTime::Jan, 1900), false},
        {"the day after it", wxDateTime(2, wxDateTime::Jan, 1900), true},
        {"the start date", wxDateTime(1, wxDateTime::Jul, 2006), true},
        {"the last day of a 16-bit year", wxDateTime(31, wxDateTime::Dec, 65535), true},
        {"past a 16-bit year", wxDateTime(1, wxDateTime::Jan, 65536), false},
        {"before year 0", wxDateTime(1, wxDateTime::Jan, -1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortDate::CanHold(c.time), c.held) << c.name;
}

TEST(ShortDate, StoredLayout)
{
    struct Case
    {
        Bytes bytes;
        int16_t day;
        uint16_t year;
    };
    // Four bytes: the day, then the year, each low byte first, so 0x0A 0x00 is day 10 and 0xD5
    // 0x07 is 0x07D5, which is 2005.
    const Case cases[] = {
        {{0x0A, 0x00, 0xD5, 0x07}, 10, 2005},
        {{0x00, 0x00, 0x6C, 0x07}, 0, 1900},
        {{0xFF, 0xFF, 0xFF, 0xFF}, -1, 65535},
        {{0x00, 0x80, 0x00, 0x00}, -32768, 0},
    };
    for (const Case& c : cases)
    {
        ShortDate read;
        ASSERT_TRUE(ReadObject(read, c.bytes));
        EXPECT_TRUE(read.Equals(ShortDate(c.day, c.year))) << c.day << "/" << c.year;

        ShortDate written(c.day, c.year);
        EXPECT_EQ(WrittenObject(written), c.bytes);
    }

    const Bytes full = {0x0A, 0x00, 0xD5, 0x07};
    // Every shorter prefix of a valid date must fail to read.
    for (size_t length = 0; length < full.size(); ++length)
    {
        ShortDate date;
        EXPECT_FALSE(ReadObject(date, Prefix(full, length))) << length;
    }
}

TEST(ShortDate, SkipEmptyDate)
{
    struct Case
    {
        Bytes bytes;
        bool ok;
    };
    // SkipEmptyDate succeeds only when the next four bytes are exactly the empty date (day 0, year
    // 1900); bytes after them are left alone, and any other date or short input fails.
    const Case cases[] = {
        {{0x00, 0x00, 0x6C, 0x07}, true},
        {{0x00, 0x00, 0x6C, 0x07, 0x99}, true},
        {{0x01, 0x00, 0x6C, 0x07}, false},
        {{0x00, 0x00, 0x6D, 0x07}, false},
        {{0x0A, 0x00, 0xD5, 0x07}, false},
        {{0x00, 0x00, 0x6C}, false},
        {{0x00}, false},
        {{}, false},
    };
    for (const Case& c : cases)
    {
        Input input(c.bytes);
        EXPECT_EQ(SkipEmptyDate(input.in), c.ok) << c.bytes.size();
    }
}

TEST(Date, StoredWithExtraByteInFront)
{
    // The arguments are the extra byte, the day and the year; the extra byte is written first.
    Date date(7, 10, 2005);
    const Bytes expected = {0x07, 0x0A, 0x00, 0xD5, 0x07};
    EXPECT_EQ(WrittenObject(date), expected);

    Date read;
    // A default Date has extra byte 0 and is empty.
    EXPECT_EQ(read.GetExtra(), 0);
    EXPECT_TRUE(read.IsEmpty());
    ASSERT_TRUE(ReadObject(read, expected));
    EXPECT_EQ(read.GetExtra(), 7);
    EXPECT_EQ(read.GetDay(), 10);
    EXPECT_EQ(read.GetYear(), 2005);

    // Dates carry no virtual-table pointer: through the base only the day
    // and year are written, so a Date is always written as a Date.
    ShortDate& base = read;
    EXPECT_EQ(WrittenObject(base), Bytes(expected.begin() + 1, expected.end()));

    Date copy = read;
    EXPECT_EQ(copy.GetExtra(), 7);
    EXPECT_TRUE(copy.Equals(read));

    for (size_t length = 0; length < expected.size(); ++length)
    {
        Date part;
        EXPECT_FALSE(ReadObject(part, Prefix(expected, length))) << length;

        // A stream that takes fewer bytes makes the write fail.
        MemoryOutput limited(length);
        BufferedDataOutputStream out(limited);
        // The failure may show up in Write or only when flushing, so either one returning false is
        // enough.
        EXPECT_FALSE(date.Write(out) && out.FlushAll()) << length;
    }
}

TEST(Date, PooledObjects)
{
    ASSERT_NE(GetShortDatePool(), nullptr);
    ASSERT_NE(GetDatePool(), nullptr);
    // Both pools hand out blocks in chunks of 1024.
    EXPECT_EQ(GetShortDatePool()->GetBlocksPerChunk(), 1024);
    EXPECT_EQ(GetDatePool()->GetBlocksPerChunk(), 1024);

    std::unique_ptr<ShortDate> plain(new ShortDate(3, 2004));
    std::unique_ptr<Date> date(new Date(1, 4, 2005));
    EXPECT_EQ(plain->GetDay(), 3);
    EXPECT_EQ(date->GetExtra(), 1);
#ifndef GS_PLAIN_POOLS
    EXPECT_EQ(GetShortDatePool()->GetUsedCount(), 1);
    EXPECT_EQ(GetDatePool()->GetUsedCount(), 1);
#endif
    plain.reset();
    date.reset();
    EXPECT_EQ(GetShortDatePool()->GetUsedCount(), 0);
    EXPECT_EQ(GetDatePool()->GetUsedCount(), 0);
}
