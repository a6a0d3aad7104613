// A friendly match between two nations.
#pragma once

#include "database/Dates.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/links/LinkRecord.h"

class Nation;
class Stadium;

class InternationalFriendly : public DatabaseRecord
{
public:
    GS_POOLED(InternationalFriendly)

    InternationalFriendly() = default;

    bool InitNew() override;
    // Attaches to nation 1, then to nation 2 (twice to a nation playing
    // itself).
    void ResolvePointers(Database& database) override;
    bool Serialize(DataArchive& archive) override;

    RecordRef<Nation> nation1;
    RecordRef<Nation> nation2;
    RecordRef<Stadium> stadium;
    ShortDate date;
};
GS_DECLARE_POOL(InternationalFriendly, kInternationalFriendlyPoolBlocks)

class InternationalFriendlyTable : public LinkTable<InternationalFriendly>
{
public:
    explicit InternationalFriendlyTable(int32_t kind = 0) : LinkTable<InternationalFriendly>(kind) {}

    // Clears the stadium where it is a deleted stadium.
    void ForgetStadium(Stadium* stadium);
    // Deletes the friendlies of a deleted nation, taking them out of both
    // nations' lists.
    void ForgetNation(Nation* nation);
};

// A nation's friendlies, in table order. Never stored, so not
// held to a stored count width: a record past the 255th is listed too.
class InternationalFriendlyArray : public DatabaseRecordArray<InternationalFriendly, CountWidth::U32>
{
    GS_POOLED(InternationalFriendlyArray)
};
GS_DECLARE_POOL(InternationalFriendlyArray, kInternationalFriendlyArrayPoolBlocks)
