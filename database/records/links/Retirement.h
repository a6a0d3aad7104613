// The date a person retires.
#pragma once

// Declared ahead of the Database, which holds the table by pointer, so that
// this header may be included first.
class Retirement;
class RetirementTable;

#include "database/Database.h"
#include "database/Dates.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/links/PersonLink.h"

class Retirement : public DatabaseRecord
{
public:
    GS_POOLED(Retirement)

    Retirement() = default;

    bool InitNew() override;
    void ResolvePointers(Database& database) override;
    bool Serialize(DataArchive& archive) override;

    // Stored by unique id.
    RecordRef<Person> person;
    ShortDate retirementDate;
};
GS_DECLARE_POOL(Retirement, kRetirementPoolBlocks)

class RetirementTable : public PersonLinkTable<Retirement>
{
public:
    explicit RetirementTable(int32_t kind = 0) : PersonLinkTable<Retirement>(kind) {}
};
