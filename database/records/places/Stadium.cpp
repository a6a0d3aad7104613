/*
 * Resolves, reports and streams stadiums. Serialize has two forms: the full one with capacities,
 * pitch, owner, state and national team use, and a client form that keeps only the flags, the last
 * byte, the city, the nearby stadium and the base part. The flags byte moves within the full form
 * depending on the archive version. ResolvePointers must run after reading to turn the stored ids
 * into records.
 */
#include "database/records/places/Stadium.h"
#include "database/Database.h"
#include "database/records/clubs/Club.h"
#include "database/records/nations/Nation.h"
#include "database/records/places/City.h"
#include "database/search/KindFilters.h"

#include <wx/intl.h>

GS_DEFINE_POOL(StadiumLang, kStadiumLangPoolBlocks)
GS_DEFINE_POOL(StadiumLanguageArray, kStadiumLanguageArrayPoolBlocks)
GS_DEFINE_POOL(Stadium, kStadiumPoolBlocks)

void Stadium::ResolvePointers(Database& database)
{
    // The owner club, the city and the nearby stadium are each resolved through the database.
    database.ResolveClub(m_owner);
    database.ResolveCity(m_city);
    database.ResolveStadium(m_nearByStadium);
}

bool Stadium::GetSections(DBSectionArray& sections)
{
    return AddSections(sections, {kSectionStadiumDetails});
}

bool Stadium::GetProperty(uint32_t tag, PropertyValue& value)
{
    switch (tag)
    {
    case PropertyTag("capa"):
        // Capacities are reported as unsigned values; decay and pitch sizes are reported as signed
        // ones.
        value.SetUnsigned(m_capacity);
        return true;
    case PropertyTag("seac"):
        value.SetUnsigned(m_seatingCapacity);
        return true;
    case PropertyTag("expc"):
        value.SetUnsigned(m_expansionCapacity);
        return true;
    case PropertyTag("usec"):
        value.SetUnsigned(m_usedCapacity);
        return true;
    case PropertyTag("dcay"):
        value.SetInt(m_decay);
        return true;
    case PropertyTag("piln"):
        value.SetInt(m_pitchLength);
        return true;
    case PropertyTag("piwi"):
        value.SetInt(m_pitchWidth);
        return true;
    case PropertyTag("iscv"):
        // The flags byte is reported as two booleans, one per named bit.
        value.SetBool(IsCovered());
        return true;
    case PropertyTag("hush"):
        value.SetBool(HasUndersoilHeating());
        return true;
    case PropertyTag("ownr"):
        value.SetRecord(AsStringClient(m_owner.Get()));
        return true;
    case PropertyTag("city"):
        value.SetRecord(AsStringClient(m_city.Get()));
        return true;
    case PropertyTag("nbst"):
        // The nearby stadium is passed directly, unlike the other record tags, which go through
        // AsStringClient.
        value.SetRecord(m_nearByStadium.Get());
        return true;
    case PropertyTag("nati"):
        // The nation is taken from the city; without a city the value is the integer 0.
        if (const City* city = m_city.Get())
            value.SetRecord(AsStringClient(city->GetNation()));
        else
            value.SetInt(0);
        return true;
    default:
        return DatabaseRecord::GetProperty(tag, value);
    }
}

bool Stadium::Serialize(DataArchive& archive)
{
    // Files before 1061 hold the flags behind the expansion capacity.
    const bool flagsEarly = !archive.Since(kStadiumFlagsMovedVersion);
    // Everything in this block belongs to the full form only.
    if (!archive.IsClient())
    {
        if (!(archive(m_capacity) && archive(m_seatingCapacity) && archive(m_expansionCapacity)))
            return false;
        // Early placement: in full-form archives before 1061, the flags come right after the
        // expansion capacity.
        if (flagsEarly && !archive(m_flags))
            return false;
        if (!(TransferReference(archive, m_owner) && archive(m_decay) && archive(m_usedCapacity) &&
              archive(m_pitchLength) && archive(m_pitchWidth) && archive(m_pitchType) && archive(m_state) &&
              archive(m_extinct)))
            return false;
        // The build date is stored only from version 1035 on.
        if (archive.Since(kStadiumBuildDateVersion) && !archive(m_buildDate))
            return false;
        if (!(archive(m_usedByNationalTeam) && archive(m_usedByNationalU21Team)))
            return false;
    }
    // Later placement, in both forms; a client archive from before 1061 transfers no flags at all,
    // since the early placement runs only outside the client form.
    if (!flagsEarly && !archive(m_flags))
        return false;
    // Shared tail of both forms, with the base record last.
    return archive(m_lastByte) && TransferReference(archive, m_city) && TransferReference(archive, m_nearByStadium) &&
           DatabaseRecord::Serialize(archive);
}

Filter StadiumTable::CreateFilter() const
{
    return StadiumFilter();
}
