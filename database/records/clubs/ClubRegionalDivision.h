// An entry of a club's list of regional divisions.
#pragma once

#include <cstdint>

#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/RecordArrays.h"
#include "database/RecordRef.h"
#include "database/Streamable.h"

class Competition;
class DataArchive;
class Database;

// Stored as: u8 carried value, competition unique id (-1 for none).
class ClubRegionalDivision : public Streamable
{
    GS_POOLED(ClubRegionalDivision)

public:
    ClubRegionalDivision() = default;

    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    bool Serialize(DataArchive& archive);
    void ResolvePointers(Database& database);

    Competition* GetDivision() const { return division.Get(); }

    uint8_t byte1 = 0;
    RecordRef<Competition> division;
};
GS_DECLARE_POOL(ClubRegionalDivision, kClubRegionalDivisionPoolBlocks)

GS_OBJECT_ARRAY(RegionalDivisionArray, ClubRegionalDivision, U8)
