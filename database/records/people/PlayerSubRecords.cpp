/*
 * Streams the player's optional sub-parts and links their stored unique ids to nation and club
 * records. Each Serialize is one ordered chain that stops at the first failed field.
 * ResolvePointers runs after loading, and ForgetClub clears only the MLS club references that name
 * a given club.
 */
#include "database/records/people/PlayerSubRecords.h"

#include "database/Database.h"
#include "database/records/clubs/Club.h"
#include "database/records/nations/Nation.h"

GS_DEFINE_RELEASABLE_POOL(PlayerCareerStats, kPlayerCareerStatsPoolBlocks)
GS_DEFINE_RELEASABLE_POOL(DaysInForeignNation, kDaysInForeignNationPoolBlocks)
GS_DEFINE_RELEASABLE_POOL(DaysInForeignNationArray, kDaysInForeignNationArrayPoolBlocks)
GS_DEFINE_RELEASABLE_POOL(ExtraPlayingData, kExtraPlayingDataPoolBlocks)
GS_DEFINE_RELEASABLE_POOL(MLSPlayerData, kMLSPlayerDataPoolBlocks)

GS_ARCHIVED_STREAMABLE(PlayerCareerStats)
GS_ARCHIVED_STREAMABLE(DaysInForeignNation)
GS_ARCHIVED_STREAMABLE(ExtraPlayingData)
GS_ARCHIVED_STREAMABLE(MLSPlayerData)

bool PlayerCareerStats::Serialize(DataArchive& archive)
{
    // All eight counters are transferred as u16 values in array order.
    for (uint16_t& counter : counters)
        if (!archive(counter))
            return false;
    return true;
}

bool DaysInForeignNation::Serialize(DataArchive& archive)
{
    return TransferReference(archive, nation, true) && archive(days);
}

void DaysInForeignNation::ResolvePointers(Database& database)
{
    database.ResolveNationByUniqueId(nation);
}

bool ExtraPlayingData::Serialize(DataArchive& archive)
{
    // Three bytes that must be zero; any other value fails the transfer.
    if (!archive.Constant(uint8_t(0)) || !archive.Constant(uint8_t(0)) || !archive.Constant(uint8_t(0)))
        return false;
    // Files older than 1066 carry no nation list, so the transfer succeeds and the list stays as
    // it was.
    return !archive.Since(kForeignNationDaysVersion) || archive(m_days);
}

void ExtraPlayingData::ResolvePointers(Database& database)
{
    // Null entries are skipped.
    for (DaysInForeignNation* entry : m_days)
        if (entry)
            entry->ResolvePointers(database);
}

bool MLSPlayerData::Serialize(DataArchive& archive)
{
    return archive(byte1) && TransferReference(archive, club1, true) && archive(date) && archive(byte2) &&
           TransferReference(archive, club2, true) && archive(word1) && archive(word2) && archive(byte3);
}

void MLSPlayerData::ResolvePointers(Database& database)
{
    database.ResolveClubByUniqueId(club1);
    database.ResolveClubByUniqueId(club2);
}

void MLSPlayerData::ForgetClub(const Club* club)
{
    // A null club returns at once, so a null reference is never cleared for matching null.
    if (!club)
        return;
    if (club1.IsResolved() && club1.Get() == club)
        club1.Clear();
    if (club2.IsResolved() && club2.Get() == club)
        club2.Clear();
}
