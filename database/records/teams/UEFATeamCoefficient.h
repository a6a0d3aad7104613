// The coefficient block a club may hold: carried values only.
#pragma once

#include <cstdint>
#include <memory>

#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/RecordArrays.h"
#include "database/Streamable.h"

class DataArchive;

class UEFATeamYearCoefficient : public Streamable
{
    GS_POOLED(UEFATeamYearCoefficient)

public:
    UEFATeamYearCoefficient() = default;

    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    bool Serialize(DataArchive& archive);

    uint32_t value = 0;
};
GS_DECLARE_POOL(UEFATeamYearCoefficient, kUEFATeamYearCoefficientPoolBlocks)

class UEFATeamYearCoefficients : public DatabaseObjectArray<UEFATeamYearCoefficient, CountWidth::U8>
{
    GS_POOLED(UEFATeamYearCoefficients)
};
GS_DECLARE_POOL(UEFATeamYearCoefficients, kUEFATeamYearCoefficientsPoolBlocks)

// Stored as: u8 first byte, u8 second byte, f32 value, the embedded year
// value, then the list of year values.
class UEFATeamCoefficient : public Streamable
{
    GS_POOLED(UEFATeamCoefficient)

public:
    UEFATeamCoefficient();
    UEFATeamCoefficient(const UEFATeamCoefficient&) = delete;
    UEFATeamCoefficient& operator=(const UEFATeamCoefficient&) = delete;

    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    bool Serialize(DataArchive& archive);

    // The f32 value, kept as its bits.
    uint32_t float1 = 0;
    UEFATeamYearCoefficients& GetYears() { return *m_years; }
    const UEFATeamYearCoefficients& GetYears() const { return *m_years; }
    UEFATeamYearCoefficient year;
    uint8_t byte1 = 0;
    uint8_t byte2 = 0;

private:
    std::unique_ptr<UEFATeamYearCoefficients> m_years;
};
GS_DECLARE_POOL(UEFATeamCoefficient, kUEFATeamCoefficientPoolBlocks)
