// Monthly installments of a transfer between two clubs.
#pragma once

#include <cstdint>

#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/links/LinkRecord.h"

class Club;
class Person;

class MonthlyInstallments : public DatabaseRecord
{
public:
    GS_POOLED(MonthlyInstallments)

    MonthlyInstallments() = default;

    bool InitNew() override;
    // Attaches to club 1, then to club 2.
    void ResolvePointers(Database& database) override;
    bool Serialize(DataArchive& archive) override;

    // All three stored as unique ids.
    RecordRef<Person> person;
    RecordRef<Club> club1;
    RecordRef<Club> club2;
    uint32_t int1 = 0;
    uint32_t int2 = 0;
};
GS_DECLARE_POOL(MonthlyInstallments, kMonthlyInstallmentsPoolBlocks)

class MonthlyInstallmentsTable : public LinkTable<MonthlyInstallments>
{
public:
    explicit MonthlyInstallmentsTable(int32_t kind = 0) : LinkTable<MonthlyInstallments>(kind) {}

    // Deletes the installments of a deleted person.
    void ForgetPerson(Person* person);
    // Deletes the installments naming a deleted club as club 1 or club 2.
    void ForgetClub(Club* club);

private:
    // Deletes the records picked, last first, after taking each out of both
    // clubs' lists.
    template <class Pred>
    void DeleteInstallmentsWhere(Pred pred);
};

// A club's installments, in table order. Never stored, so not
// held to a stored count width: a record past the 255th is listed too.
class InstallmentsArray : public DatabaseRecordArray<MonthlyInstallments, CountWidth::U32>
{
    GS_POOLED(InstallmentsArray)
};
GS_DECLARE_POOL(InstallmentsArray, kInstallmentsArrayPoolBlocks)
