// Staff job codes and the predicates over them. A combined job ("Player /
// ...") is its staff job's code with bit 0 set.
#pragma once

#include <cstdint>

constexpr uint8_t kJobNone = 0;
constexpr uint8_t kJobPlayer = 1;
constexpr uint8_t kJobCoach = 2;
constexpr uint8_t kJobPhysio = 12;
constexpr uint8_t kJobManager = 16;

constexpr bool IsManagerJob(uint8_t job)
{
    return (job & 0xFE) == kJobManager;
}

constexpr bool IsCoachingJob(uint8_t job)
{
    switch (job & 0xFE)
    {
    case 2: case 20: case 26: case 34: case 36: case 38: case 40: case 48: case 54:
        return true;
    default:
        return false;
    }
}

constexpr bool IsPhysioJob(uint8_t job)
{
    return job == kJobPhysio;
}

constexpr bool IsPlayerOnlyJob(uint8_t job)
{
    return job == kJobPlayer;
}

constexpr bool IsPlayerAndStaffJob(uint8_t job)
{
    switch (job)
    {
    case 3: case 17: case 21: case 27: case 35: case 37: case 39: case 49: case 55:
        return true;
    default:
        return false;
    }
}

constexpr bool IsNoJob(uint8_t job)
{
    return job == kJobNone;
}

constexpr bool IsStaffOnlyJob(uint8_t job)
{
    switch (job)
    {
    case 2: case 4: case 6: case 8: case 10: case 12: case 14: case 16: case 20:
    case 24: case 26: case 34: case 36: case 38: case 40: case 48: case 54:
        return true;
    default:
        return false;
    }
}

constexpr bool IsNotReserveOrYouthManagerJob(uint8_t job)
{
    return job < 36 || job > 40;
}

constexpr bool IsPossibleNationJob(uint8_t job)
{
    return job != 48 && job != 49 && job != 55;
}

constexpr bool IsChairmanJob(uint8_t job)
{
    return job == 4;
}

constexpr bool IsDirectorJob(uint8_t job)
{
    return job == 6 || job == 8 || job == 10 || job == 24;
}

constexpr bool IsNotChairmanOrDirectorJob(uint8_t job)
{
    return !IsChairmanJob(job) && !IsDirectorJob(job);
}

// The staff job of a code (bit 0 cleared) when that is staff-only, else 2.
constexpr uint8_t GetStaffHalfOfJob(uint8_t job)
{
    return IsStaffOnlyJob(job & 0xFE) ? uint8_t(job & 0xFE) : kJobCoach;
}
