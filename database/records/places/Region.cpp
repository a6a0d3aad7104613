#include "database/records/places/Region.h"

#include <iterator>
#include <wx/intl.h>

GS_DEFINE_POOL(RegionLang, kRegionLangPoolBlocks)
GS_DEFINE_POOL(RegionLanguageArray, kRegionLanguageArrayPoolBlocks)
GS_DEFINE_POOL(Region, kRegionPoolBlocks)

namespace
{
// By unique id, from 1.
const char* const kRegionNames[] = {
    "Africa",          "Asia",         "Caribbean",      "Central America", "Central Europe",  "Eastern Europe",
    "Middle East",     "North Africa", "North America",  "Oceania",         "Scandinavia",     "South America",
    "Southern Europe", "UK and Ireland", "Central Asia", "East Asia",       "South Asia",      "South East Asia",
    "Western Africa",  "Central Africa", "Eastern Africa", "Southern Africa",
};
}

wxString Region::GetRegionName(int32_t uniqueId)
{
    if (uniqueId < 1 || uniqueId > static_cast<int32_t>(std::size(kRegionNames)))
        return wxString();
    return wxGetTranslation(kRegionNames[uniqueId - 1]);
}

bool Region::GetName(wxString& name)
{
    name = m_name;
    return true;
}

bool Region::MatchesName(const wxString& text)
{
    return TextMatches(m_name, text);
}

bool Region::Serialize(DataArchive& archive)
{
    if (!archive.IsClient() && archive.Since(kRegionReservedByteVersion) && !archive.Constant(uint8_t(0)))
        return false;
    if (!DatabaseRecord::Serialize(archive))
        return false;
    if (archive.IsReading())
        m_name = GetRegionName(GetUniqueId());
    return true;
}
