// The board's and the fans' confidence in a person.
#pragma once

#include "database/Dates.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/links/PersonLink.h"

// One record per confidence link, entered in a ConfidenceTable, which is a PersonLinkTable;
// InitNew sets both figures to zero.
class Confidence : public DatabaseRecord
{
public:
    GS_POOLED(Confidence)

    Confidence() = default;

    bool InitNew() override;
    void ResolvePointers(Database& database) override;
    bool Serialize(DataArchive& archive) override;

    RecordRef<Person> person;
    // The board and fan figures are kept as 16-bit values and stored in this order after the
    // person.
    uint16_t boardConfidence = 0;
    uint16_t fanConfidence = 0;
};
GS_DECLARE_POOL(Confidence, kConfidencePoolBlocks)

class ConfidenceTable : public PersonLinkTable<Confidence>
{
public:
    explicit ConfidenceTable(int32_t kind = 0) : PersonLinkTable<Confidence>(kind) {}
};
