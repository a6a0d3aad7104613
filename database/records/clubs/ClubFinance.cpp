/*
 * Streams a club's money block through one archive in either direction, and reads or writes the
 * club's 18-byte all-zero check blocks.
 */
#include "database/records/clubs/ClubFinance.h"

#include "database/DataStream.h"

GS_DEFINE_POOL(ClubFinance, kClubFinancePoolBlocks)

GS_ARCHIVED_STREAMABLE(ClubFinance)

bool ClubFinance::Serialize(DataArchive& archive)
{
    // Each later field exists only from its version on: a version 1047 file carries both zero
    // checks but not float1 and word1.
    return archive(balance) && archive(sugarDaddy) && archive(futureIncome) && archive(futureIncomeEndDate) &&
           archive(stadiumRental) && (!archive.Since(kClubFinanceFirstCheckVersion) || archive.Constant(0u)) &&
           (!archive.Since(kClubFinanceSecondCheckVersion) || archive.Constant(0u)) &&
           (!archive.Since(kClubFinanceCarriedVersion) || (archive(float1) && archive(word1)));
}

namespace
{
constexpr int kZeroBlockSize = 18;
}

bool ReadZeroBlock(BufferedDataInputStream& in)
{
    DataArchive archive(in);
    return archive.ZeroBytes(kZeroBlockSize);
}

bool WriteZeroBlock(BufferedDataOutputStream& out)
{
    DataArchive archive(out);
    return archive.ZeroBytes(kZeroBlockSize);
}
