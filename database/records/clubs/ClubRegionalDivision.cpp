/*
 * Pools, streams and resolves entries of a club's regional division list: a carried byte, then a
 * competition resolved afterwards.
 */
#include "database/records/clubs/ClubRegionalDivision.h"

#include "database/Database.h"
#include "database/records/competitions/Competition.h"

GS_DEFINE_POOL(ClubRegionalDivision, kClubRegionalDivisionPoolBlocks)
GS_DEFINE_POOL(RegionalDivisionArray, kRegionalDivisionArrayPoolBlocks)

GS_ARCHIVED_STREAMABLE(ClubRegionalDivision)

bool ClubRegionalDivision::Serialize(DataArchive& archive)
{
    return archive(byte1) && TransferReference(archive, division, true);
}

void ClubRegionalDivision::ResolvePointers(Database& database)
{
    // Looks the competition up by unique id, the form Serialize stores.
    database.ResolveCompetitionByUniqueId(division);
}
