// Staff job codes and the predicates over them. A combined job ("Player /
// ...") is its staff job's code with bit 0 set.
#pragma once

#include <cstdint>

// Staff codes are even; a code with bit 0 set is the player-and-staff form of the even code below
// it.
constexpr uint8_t kJobNone = 0;
constexpr uint8_t kJobPlayer = 1;
constexpr uint8_t kJobCoach = 2;
// kJobCoach with bit 0 set.
constexpr uint8_t kJobPlayerCoach = 3;
constexpr uint8_t kJobChairman = 4;
constexpr uint8_t kJobDirector = 6;
constexpr uint8_t kJobManagingDirector = 8;
constexpr uint8_t kJobDirectorOfFootball = 10;
constexpr uint8_t kJobPhysio = 12;
constexpr uint8_t kJobScout = 14;
constexpr uint8_t kJobManager = 16;
constexpr uint8_t kJobPlayerManager = 17;
constexpr uint8_t kJobAssistantManager = 20;
constexpr uint8_t kJobPlayerAssistantManager = 21;
constexpr uint8_t kJobGeneralManager = 24;
constexpr uint8_t kJobFitnessCoach = 26;
constexpr uint8_t kJobPlayerFitnessCoach = 27;
constexpr uint8_t kJobGoalkeepingCoach = 34;
constexpr uint8_t kJobPlayerGoalkeepingCoach = 35;
constexpr uint8_t kJobReserveTeamManager = 36;
constexpr uint8_t kJobPlayerReserveTeamManager = 37;
constexpr uint8_t kJobYouthTeamManager = 38;
constexpr uint8_t kJobPlayerYouthTeamManager = 39;
constexpr uint8_t kJobU21TeamManager = 40;
constexpr uint8_t kJobYouthTeamCoach = 48;
constexpr uint8_t kJobPlayerYouthTeamCoach = 49;
constexpr uint8_t kJobFirstTeamCoach = 54;
constexpr uint8_t kJobPlayerFirstTeamCoach = 55;
// The highest code with a name.
constexpr uint8_t kJobLast = kJobPlayerFirstTeamCoach;

constexpr bool IsManagerJob(uint8_t job)
{
    // Bit 0 is masked off, so both 16 (manager) and 17 (player / manager) count, and nothing else
    // does.
    return (job & 0xFE) == kJobManager;
}

constexpr bool IsCoachingJob(uint8_t job)
{
    // Masking bit 0 makes each combined code count like its staff code: 21 gives 20, a coaching
    // job, while 17 gives 16, which is not. 41 gives 40 and counts too, though 41 has no name.
    switch (job & 0xFE)
    {
    case kJobCoach:
    case kJobAssistantManager:
    case kJobFitnessCoach:
    case kJobGoalkeepingCoach:
    case kJobReserveTeamManager:
    case kJobYouthTeamManager:
    case kJobU21TeamManager:
    case kJobYouthTeamCoach:
    case kJobFirstTeamCoach:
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
    // Combined codes such as 3 are not player-only.
    return job == kJobPlayer;
}

constexpr bool IsPlayerAndStaffJob(uint8_t job)
{
    // Exact codes, no masking: only the nine named combined codes return true.
    switch (job)
    {
    case kJobPlayerCoach:
    case kJobPlayerManager:
    case kJobPlayerAssistantManager:
    case kJobPlayerFitnessCoach:
    case kJobPlayerGoalkeepingCoach:
    case kJobPlayerReserveTeamManager:
    case kJobPlayerYouthTeamManager:
    case kJobPlayerYouthTeamCoach:
    case kJobPlayerFirstTeamCoach:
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
    // Exact codes, so every odd code, including the combined ones, returns false.
    switch (job)
    {
    case kJobCoach:
    case kJobChairman:
    case kJobDirector:
    case kJobManagingDirector:
    case kJobDirectorOfFootball:
    case kJobPhysio:
    case kJobScout:
    case kJobManager:
    case kJobAssistantManager:
    case kJobGeneralManager:
    case kJobFitnessCoach:
    case kJobGoalkeepingCoach:
    case kJobReserveTeamManager:
    case kJobYouthTeamManager:
    case kJobU21TeamManager:
    case kJobYouthTeamCoach:
    case kJobFirstTeamCoach:
        return true;
    default:
        return false;
    }
}

constexpr bool IsNotReserveOrYouthManagerJob(uint8_t job)
{
    // Excludes 36 to 40 inclusive: the reserve, youth and U21 managers and the combined codes 37
    // and 39. 35 and 41 pass.
    return job < kJobReserveTeamManager || job > kJobU21TeamManager;
}

constexpr bool IsPossibleNationJob(uint8_t job)
{
    // Only 48, 49 and 55 are excluded; 54, first team coach, is allowed.
    return job != kJobYouthTeamCoach && job != kJobPlayerYouthTeamCoach && job != kJobPlayerFirstTeamCoach;
}

constexpr bool IsChairmanJob(uint8_t job)
{
    return job == kJobChairman;
}

constexpr bool IsDirectorJob(uint8_t job)
{
    // The general manager counts as a director here.
    return job == kJobDirector || job == kJobManagingDirector || job == kJobDirectorOfFootball ||
           job == kJobGeneralManager;
}

constexpr bool IsNotChairmanOrDirectorJob(uint8_t job)
{
    return !IsChairmanJob(job) && !IsDirectorJob(job);
}

// The staff job of a code (bit 0 cleared) when that is staff-only, else the
// coach's.
constexpr uint8_t GetStaffHalfOfJob(uint8_t job)
{
    // 17 gives 16, a staff-only job; 55 gives 54; 1 gives 0, not staff-only, so the result is
    // kJobCoach, as it is for 0.
    return IsStaffOnlyJob(job & 0xFE) ? uint8_t(job & 0xFE) : kJobCoach;
}
