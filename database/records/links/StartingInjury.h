// An injury a person has at the start of the game, or will have.
#pragma once

#include "database/Dates.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/links/PersonLink.h"

class Injury;

class StartingInjury : public DatabaseRecord
{
public:
    GS_POOLED(StartingInjury)

    StartingInjury() = default;

    bool InitNew() override;
    void ResolvePointers(Database& database) override;
    bool Serialize(DataArchive& archive) override;

    RecordRef<Person> person;
    RecordRef<Injury> injury;
    ShortDate startDate;
    ShortDate endDate;
    bool future = false;
    bool permanent = false;
    uint8_t severity = 0;
};
GS_DECLARE_POOL(StartingInjury, kStartingInjuryPoolBlocks)

class StartingInjuryTable : public PersonLinkTable<StartingInjury>
{
public:
    explicit StartingInjuryTable(int32_t kind = 0) : PersonLinkTable<StartingInjury>(kind) {}

    // Deletes every starting injury of the deleted kind of injury.
    void ForgetInjury(Injury* injury) { DeleteRecordsNaming(injury, &StartingInjury::injury, DetachFromItsPerson); }
};
