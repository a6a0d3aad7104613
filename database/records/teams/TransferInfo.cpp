#include "database/records/teams/TransferInfo.h"

#include "database/DataStream.h"
#include "database/Database.h"

GS_DEFINE_POOL(NextSalePercentageInfo, kNextSalePercentageInfoPoolBlocks)
GS_DEFINE_POOL(AppearanceMoneyInfo, kAppearanceMoneyInfoPoolBlocks)
GS_DEFINE_POOL(PlayerBuyBackInfo, kPlayerBuyBackInfoPoolBlocks)

namespace
{
// Check value stored after a next-sale percentage.
constexpr uint8_t kNextSaleCheck = 79;
}

bool TransferInfo::Read(BufferedDataInputStream& in)
{
    DataArchive archive(in);
    return Serialize(archive);
}

bool TransferInfo::Write(BufferedDataOutputStream& out)
{
    DataArchive archive(out);
    return Serialize(archive);
}

bool TransferInfo::Serialize(DataArchive&)
{
    return true;
}

void TransferInfo::ResolvePointers(Database&)
{
}

bool TransferInfo::ForgetPerson(const Person*)
{
    return false;
}

bool TransferInfo::ForgetClub(const Club*)
{
    return false;
}

void PersonClubClause::ResolvePointers(Database& database)
{
    database.ResolvePersonByUniqueId(person);
    database.ResolveClub(club);
}

bool PersonClubClause::ForgetPerson(const Person* deleted)
{
    return deleted && person.Get() == deleted;
}

bool PersonClubClause::ForgetClub(const Club* deleted)
{
    return deleted && club.Get() == deleted;
}

bool NextSalePercentageInfo::Serialize(DataArchive& archive)
{
    return TransferReference(archive, person, true) && TransferReference(archive, club) && archive(percentage) &&
           archive.Constant(kNextSaleCheck);
}

bool AppearanceMoneyInfo::Serialize(DataArchive& archive)
{
    return TransferReference(archive, person, true) && TransferReference(archive, club) && archive(cash) &&
           archive(appearances) && archive(appearancesSoFar) && archive(paymentType);
}

bool PlayerBuyBackInfo::Serialize(DataArchive& archive)
{
    return TransferReference(archive, person, true) && archive(cash) && TransferReference(archive, club);
}
