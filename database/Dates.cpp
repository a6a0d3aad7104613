/*
 * Converts stored dates, a 0-based day of the year and a 16-bit year, to and from wxDateTime,
 * compares them, moves them by years or months and streams them. The default value, day 0 of 1900,
 * is the empty date, and every date at or before it counts as empty. Date puts one extra byte in
 * front of the day and year when serialized, and SkipEmptyDate and TransferEmptyDate handle a
 * field that must always hold the empty date.
 */
#include "database/Dates.h"

#include <algorithm>
#include <limits>

#include "database/DataStream.h"

GS_DEFINE_POOL(ShortDate, kShortDatePoolBlocks)
GS_DEFINE_POOL(Date, kDatePoolBlocks)

ShortDate ShortDate::ShortDateFromDateTime(const wxDateTime& time)
{
    // A time SetFromDateTime refuses leaves the date at its default, so the result is the empty
    // date.
    ShortDate date;
    date.SetFromDateTime(time);
    return date;
}

bool ShortDate::CanHold(const wxDateTime& time)
{
    // A date at or before day 0 of 1900 is refused as well, since it would read back as empty.
    ShortDate date;
    return date.SetFromDateTime(time) && !date.IsEmpty();
}

GS_ARCHIVED_STREAMABLE(ShortDate)
GS_ARCHIVED_STREAMABLE(Date)

bool ShortDate::Serialize(DataArchive& archive)
{
    return archive(m_day) && archive(m_year);
}

ShortDate ShortDate::Set(const ShortDate& other)
{
    m_day = other.m_day;
    m_year = other.m_year;
    // The copy is built from the members just set, so it equals other.
    return ShortDate(m_day, m_year);
}

bool ShortDate::Equals(const ShortDate& other) const
{
    return m_day == other.m_day && m_year == other.m_year;
}

bool ShortDate::IsAfter(const ShortDate& other) const
{
    if (m_year != other.m_year)
        return m_year > other.m_year;
    return m_day > other.m_day;
}

bool ShortDate::IsSameOrAfter(const ShortDate& other) const
{
    return Equals(other) || IsAfter(other);
}

bool ShortDate::IsEmpty() const
{
    // Anything not after day 0 of 1900, such as a negative day of 1900 or any earlier year, counts
    // as empty.
    return !IsAfter(GetEmptyDate());
}

void ShortDate::SetToStartDate()
{
    m_day = 181;
    m_year = 2006;
}

void ShortDate::MoveByYears(int years)
{
    // The sum is taken in 64 bits so that a large count of years cannot overflow before the clamp.
    const int64_t sum = int64_t(m_year) + years;
    const int year = static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<uint16_t>::max()));
    // From 29 February (day 59 of a leap year) on, a leap year counts one
    // day more.
    if (m_day >= 59 && m_day < wxDateTime::GetNumberOfDays(m_year))
    {
        // Both leap tests must run before m_year takes the new year. Example: day 59 of 2024 (29
        // February) moved by 1 becomes day 58 of 2025 (28 February), and day 60 (1 March) becomes
        // day 59.
        const bool wasLeap = wxDateTime::IsLeapYear(m_year);
        const bool isLeap = wxDateTime::IsLeapYear(year);
        if (wasLeap && !isLeap)
            --m_day;
        else if (!wasLeap && isLeap)
            ++m_day;
    }
    m_year = static_cast<uint16_t>(year);
}

void ShortDate::AddYears(uint16_t years)
{
    MoveByYears(years);
}

void ShortDate::AddMonths(int16_t months)
{
    // Twice the sum keeps the half days exact; the division truncates toward zero.
    const int sum = (2 * int(m_day) + 61 * int(months)) / 2;
    const int low = std::numeric_limits<int16_t>::min();
    const int high = std::numeric_limits<int16_t>::max();
    m_day = static_cast<int16_t>(std::clamp(sum, low, high));
}

wxDateTime ShortDate::ToDateTime() const
{
    int year = m_year;
    int day = std::max(0, int(m_day));
    // Example: day 370 of 2023 leaves 5 after its 365 days, so the result is 6 January 2024.
    while (day >= wxDateTime::GetNumberOfDays(year))
    {
        day -= wxDateTime::GetNumberOfDays(year);
        ++year;
    }
    wxDateTime time(1, wxDateTime::Jan, year);
    time.SetToYearDay(static_cast<wxDateTime::wxDateTime_t>(day + 1));
    return time;
}

bool ShortDate::SetFromDateTime(const wxDateTime& time)
{
    if (!time.IsValid())
        return false;
    const int year = time.GetYear();
    if (year < 0 || year > std::numeric_limits<uint16_t>::max())
        return false;
    m_day = static_cast<int16_t>(time.GetDayOfYear() - 1);
    m_year = static_cast<uint16_t>(year);
    return true;
}

const ShortDate& GetEmptyDate()
{
    static const ShortDate s_empty;
    return s_empty;
}

bool SkipEmptyDate(BufferedDataInputStream& in)
{
    // The day is read first and then the year, the same order and values as the ShortDate default.
    return in.ExpectUInt16(0, true) && in.ExpectUInt16(1900, true);
}

bool TransferEmptyDate(DataArchive& archive)
{
    if (archive.IsReading())
        return SkipEmptyDate(*archive.GetInput());
    // The default ShortDate is the empty date, so a write produces the same bytes SkipEmptyDate
    // expects.
    ShortDate empty;
    return empty.Write(*archive.GetOutput());
}

bool Date::Serialize(DataArchive& archive)
{
    // The extra byte goes before the day and year in both directions.
    return archive(m_extra) && ShortDate::Serialize(archive);
}
