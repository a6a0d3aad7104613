/*
 * Reads and writes a club's coefficient block through a single Serialize per type, so Read and
 * Write share one field order. The coefficient owns its year list, created in the constructor, and
 * clears it before a read so loaded years replace the old ones instead of adding to them.
 */
#include "database/records/teams/UEFATeamCoefficient.h"

#include "database/DataStream.h"

GS_DEFINE_POOL(UEFATeamYearCoefficient, kUEFATeamYearCoefficientPoolBlocks)
GS_DEFINE_POOL(UEFATeamYearCoefficients, kUEFATeamYearCoefficientsPoolBlocks)
GS_DEFINE_POOL(UEFATeamCoefficient, kUEFATeamCoefficientPoolBlocks)

bool UEFATeamYearCoefficient::Read(BufferedDataInputStream& in)
{
    DataArchive archive(in);
    return Serialize(archive);
}

bool UEFATeamYearCoefficient::Write(BufferedDataOutputStream& out)
{
    DataArchive archive(out);
    return Serialize(archive);
}

bool UEFATeamYearCoefficient::Serialize(DataArchive& archive)
{
    return archive(value);
}

UEFATeamCoefficient::UEFATeamCoefficient() : m_years(new UEFATeamYearCoefficients()) {}

bool UEFATeamCoefficient::Read(BufferedDataInputStream& in)
{
    DataArchive archive(in);
    return Serialize(archive);
}

bool UEFATeamCoefficient::Write(BufferedDataOutputStream& out)
{
    DataArchive archive(out);
    return Serialize(archive);
}

bool UEFATeamCoefficient::Serialize(DataArchive& archive)
{
    if (archive.IsReading())
        m_years->Clear();
    return archive(byte1) && archive(byte2) && archive(float1) && archive(year) && archive(*m_years);
}
