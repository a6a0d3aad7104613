#include "database/records/clubs/ClubRegionalDivision.h"

#include "database/Database.h"

GS_DEFINE_POOL(ClubRegionalDivision, kClubRegionalDivisionPoolBlocks)
GS_DEFINE_POOL(RegionalDivisionArray, kRegionalDivisionArrayPoolBlocks)

GS_ARCHIVED_STREAMABLE(ClubRegionalDivision)

bool ClubRegionalDivision::Serialize(DataArchive& archive)
{
    return archive(carried) && TransferReference(archive, division, true);
}

void ClubRegionalDivision::ResolvePointers(Database& database)
{
    database.ResolveCompetitionByUniqueId(division);
}
