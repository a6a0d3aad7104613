/*
 * Checks ten job-code predicates against a table of jobs, with one expected-truth string per job
 * code.
 */
#include <gtest/gtest.h>

#include "database/records/people/JobCodes.h"

TEST(JobCodes, Predicates)
{
    // none, player-only, player and staff, staff-only, not reserve/youth
    // manager, possible for a nation, not chairman/director, chairman,
    // director, manager
    const struct
    {
        int job;
        const char* flags;
    } cases[] = {
        {0, "1000111000"},  {1, "0100111000"},   {2, "0001111000"},  {3, "0010111000"},  {4, "0001110100"},
        {5, "0000111000"},  {6, "0001110010"},   {10, "0001110010"}, {16, "0001111001"}, {17, "0010111001"},
        {24, "0001110010"}, {35, "0010111000"},  {36, "0001011000"}, {37, "0010011000"}, {40, "0001011000"},
        {41, "0000111000"}, {48, "0001101000"},  {49, "0010101000"}, {54, "0001111000"}, {55, "0010101000"},
        {56, "0000111000"}, {255, "0000111000"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.job);
        // The table holds int codes and the predicates take uint8_t, and every listed code up to
        // 255 fits.
        const uint8_t job = static_cast<uint8_t>(c.job);
        const bool got[] = {IsNoJob(job),
                            IsPlayerOnlyJob(job),
                            IsPlayerAndStaffJob(job),
                            IsStaffOnlyJob(job),
                            IsNotReserveOrYouthManagerJob(job),
                            IsPossibleNationJob(job),
                            IsNotChairmanOrDirectorJob(job),
                            IsChairmanJob(job),
                            IsDirectorJob(job),
                            IsManagerJob(job)};
        // The trace message gives the predicate's index so that a failing column can be found.
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(got[i], c.flags[i] == '1') << "predicate " << i;
    }
}
