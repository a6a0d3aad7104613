/*
 * Creates, resolves, stores and deletes friendly matches between two nations. Resolving turns the
 * stored ids of both nations and the stadium into pointers and adds the friendly to the list of
 * each nation that was found. ForgetNation deletes every friendly that names a deleted nation, and
 * takes it out of both nations' lists first so that neither nation keeps a pointer to a freed
 * record. ForgetStadium keeps the match and only clears its stadium.
 */
#include "database/records/links/InternationalFriendly.h"

#include "database/Database.h"
#include "database/records/nations/Nation.h"
#include "database/records/places/Stadium.h"

GS_DEFINE_POOL(InternationalFriendly, kInternationalFriendlyPoolBlocks)
GS_DEFINE_POOL(InternationalFriendlyArray, kInternationalFriendlyArrayPoolBlocks)

bool InternationalFriendly::InitNew()
{
    if (!DatabaseRecord::InitNew())
        return false;
    nation1.Clear();
    nation2.Clear();
    stadium.Clear();
    return true;
}

void InternationalFriendly::ResolvePointers(Database& database)
{
    database.ResolveNation(nation1);
    database.ResolveNation(nation2);
    database.ResolveStadium(stadium);
    if (nation1)
        OwnerLinks::AttachInternationalFriendly(nation1, this);
    if (nation2)
        OwnerLinks::AttachInternationalFriendly(nation2, this);
}

// References go as plain ids (unique = false) in the order nation 1, nation 2, stadium, followed
// by the date. The && chain stops at the first failed transfer, so the base record's fields are
// transferred only when all of these succeed.
bool InternationalFriendly::Serialize(DataArchive& archive)
{
    return TransferReferences(archive, false, nation1, nation2, stadium) && archive(date) &&
           DatabaseRecord::Serialize(archive);
}

void InternationalFriendlyTable::ForgetStadium(Stadium* stadium)
{
    ClearReferencesTo(stadium, &InternationalFriendly::stadium);
}

void InternationalFriendlyTable::ForgetNation(Nation* nation)
{
    if (!nation)
        return;
    // Detaching runs in the before step, while both references still point at live nations.
    // DeleteRecordsWhere then removes the records from last to first.
    DeleteRecordsWhere(
        [nation](InternationalFriendly& friendly) {
            return friendly.nation1.Get() == nation || friendly.nation2.Get() == nation;
        },
        [](InternationalFriendly& friendly) {
            if (friendly.nation1)
                OwnerLinks::DetachFromNation(friendly.nation1, &friendly);
            if (friendly.nation2)
                OwnerLinks::DetachFromNation(friendly.nation2, &friendly);
        });
}
