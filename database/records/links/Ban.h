// A person's ban from matches.
#pragma once

#include "database/Dates.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/links/PersonLink.h"

class Ban : public DatabaseRecord
{
public:
    GS_POOLED(Ban)

    Ban() = default;

    bool InitNew() override;
    void ResolvePointers(Database& database) override;
    bool Serialize(DataArchive& archive) override;

    RecordRef<Person> person;
    ShortDate endDate;
    // 0 global, 1 league, 2 cup, 3 domestic, 4 continental, 5 international;
    // any other value is kept.
    uint8_t banType = 0;
    // 255 = not set.
    uint8_t numberOfMatches = 0;
};
GS_DECLARE_POOL(Ban, kBanPoolBlocks)

class BanTable : public PersonLinkTable<Ban>
{
public:
    explicit BanTable(int32_t kind = 0) : PersonLinkTable<Ban>(kind) {}
};
