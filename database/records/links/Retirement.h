// The date a person retires.
#pragma once

#include "database/Dates.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/links/PersonLink.h"

// Holds one person reference and one date. RetirementTable deletes the records of a deleted person
// through PersonLinkTable::ForgetPerson.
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
    // Transferred after the person reference, followed only by the base record's fields.
    ShortDate retirementDate;
};
GS_DECLARE_POOL(Retirement, kRetirementPoolBlocks)

class RetirementTable : public PersonLinkTable<Retirement>
{
public:
    // The kind defaults to 0 and is passed unchanged to the link table.
    explicit RetirementTable(int32_t kind = 0) : PersonLinkTable<Retirement>(kind) {}
};
