// A person's agreed move to the team of another club.
#pragma once

#include "database/Dates.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/links/PersonLink.h"

class FutureTransfer : public DatabaseRecord
{
public:
    GS_POOLED(FutureTransfer)

    FutureTransfer() = default;

    bool InitNew() override;
    void ResolvePointers(Database& database) override;
    bool Serialize(DataArchive& archive) override;

    RecordRef<Person> person;
    RecordRef<Team> newTeam;
    ShortDate transferDate;
    // All bits set = not set.
    uint32_t fee = 0;
    uint32_t wage = 0;
    // Only kept.
    uint8_t spareByte = 0;
    ShortDate contractEndDate;
    // Club job code after the move; 0 = none.
    uint8_t newJob = 0;
};
GS_DECLARE_POOL(FutureTransfer, kFutureTransferPoolBlocks)

class FutureTransferTable : public PersonLinkTable<FutureTransfer>
{
public:
    explicit FutureTransferTable(int32_t kind = 0) : PersonLinkTable<FutureTransfer>(kind) {}

    // Transfers to the deleted team keep their records, with no team.
    void ForgetTeam(Team* team) { ClearReferencesTo(team, &FutureTransfer::newTeam); }
};
