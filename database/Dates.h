// Stored dates: a day of the year counted from 0 and a year.
#pragma once

#include <cstdint>
#include <wx/datetime.h>

#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"

class BufferedDataInputStream;
class BufferedDataOutputStream;
class DataArchive;

// Held by many records: no virtual-table pointer, four bytes.
class ShortDate
{
    GS_POOLED(ShortDate)

public:
    // The empty date: day 0 of 1900.
    ShortDate() = default;
    ShortDate(int16_t day, uint16_t year) : m_day(day), m_year(year) {}

    // The empty date when the time is invalid or its year is out of range.
    static ShortDate ShortDateFromDateTime(const wxDateTime& time);
    // Whether the file keeps the time as a date: a day after the empty date
    // in a year that fits its 16 bits.
    static bool CanHold(const wxDateTime& time);

    bool Read(BufferedDataInputStream& in);
    bool Write(BufferedDataOutputStream& out);
    bool Serialize(DataArchive& archive);

    int16_t GetDay() const { return m_day; }
    uint16_t GetYear() const { return m_year; }
    void SetDay(int16_t day) { m_day = day; }
    void SetYear(uint16_t year) { m_year = year; }

    // Copies day and year and returns a copy of the result.
    ShortDate Set(const ShortDate& other);

    bool Equals(const ShortDate& other) const;
    bool IsAfter(const ShortDate& other) const;
    bool IsSameOrAfter(const ShortDate& other) const;
    bool IsEmpty() const;

    // 1 July 2006.
    void SetToStartDate();
    // Moves the date by whole years, keeping its month and day; 29 February
    // becomes 28 February in a year without it. A day that is not a day of
    // its year moves with the year alone. The year stops at 0 and 65535.
    void MoveByYears(int years);
    // MoveByYears forward.
    void AddYears(uint16_t years);
    // Adds months of 30.5 days, truncating toward zero; the year stays, so
    // the day may pass the end of it. The day stops at the i16 limits.
    void AddMonths(int16_t months);

    // Midnight of the day; days past the end of the year run into the next
    // years, days below 0 give 1 January.
    wxDateTime ToDateTime() const;
    // False, leaving the date as it is, when the time is invalid or its year
    // does not fit.
    bool SetFromDateTime(const wxDateTime& time);

private:
    int16_t m_day = 0;
    uint16_t m_year = 1900;
};

GS_DECLARE_POOL(ShortDate, kShortDatePoolBlocks)
static_assert(sizeof(ShortDate) == 4, "a date is its day and year");

// The process-wide empty date.
const ShortDate& GetEmptyDate();

// Reads an obsolete date field that must hold the empty date.
bool SkipEmptyDate(BufferedDataInputStream& in);
// The same field in both directions: written as the empty date.
bool TransferEmptyDate(DataArchive& archive);

// A short date with an extra byte stored in front of it.
class Date : public ShortDate
{
    GS_POOLED(Date)

public:
    Date() = default;
    Date(uint8_t extra, int16_t day, uint16_t year) : ShortDate(day, year), m_extra(extra) {}

    // Read and Write go through this: the extra byte, then day and year.
    bool Read(BufferedDataInputStream& in);
    bool Write(BufferedDataOutputStream& out);
    bool Serialize(DataArchive& archive);

    uint8_t GetExtra() const { return m_extra; }
    void SetExtra(uint8_t extra) { m_extra = extra; }

private:
    uint8_t m_extra = 0;
};

GS_DECLARE_POOL(Date, kDatePoolBlocks)
