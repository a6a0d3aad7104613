// An entry of an award's history.
#pragma once

#include <cstdint>
#include <wx/string.h>

#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/links/LinkRecord.h"

class Award;
class Person;

class AwardHistory : public DatabaseRecord
{
public:
    GS_POOLED(AwardHistory)

    AwardHistory() = default;

    bool InitNew() override;
    void ResolvePointers(Database& database) override;
    bool Serialize(DataArchive& archive) override;

    RecordRef<Award> award;
    uint16_t word1 = 0;
    RecordRef<Person> person1;
    RecordRef<Person> person2;
    RecordRef<Person> person3;
    uint8_t bytes[3] = {};
    wxString texts[3];
};
GS_DECLARE_POOL(AwardHistory, kAwardHistoryPoolBlocks)

class AwardHistoryTable : public LinkTable<AwardHistory>
{
public:
    explicit AwardHistoryTable(int32_t kind = 0) : LinkTable<AwardHistory>(kind) {}

    // Clears persons 1, 2 and 3 that are a deleted person.
    void ForgetPerson(Person* person);
    // Deletes the entries of a deleted award.
    void ForgetAward(Award* award);
};

// An award's history, in table order. Never stored, so not
// held to a stored count width: a record past the 255th is listed too.
class AwardHistoryArray : public DatabaseRecordArray<AwardHistory, CountWidth::U32>
{
    GS_POOLED(AwardHistoryArray)
};
GS_DECLARE_POOL(AwardHistoryArray, kAwardHistoryArrayPoolBlocks)
