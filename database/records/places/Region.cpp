/*
 * Names regions from a built-in table indexed by unique id and streams the region record. The name
 * is never stored: Serialize rebuilds it from the unique id each time a region is read, so GetName
 * and MatchesName work only on that built-in name. A reserved byte precedes the base record in
 * newer, non-client archives.
 */
#include "database/records/places/Region.h"

#include <wx/intl.h>

#include "database/records/texts/CodeTexts.h"

GS_DEFINE_POOL(RegionLang, kRegionLangPoolBlocks)
GS_DEFINE_POOL(RegionLanguageArray, kRegionLanguageArrayPoolBlocks)
GS_DEFINE_POOL(Region, kRegionPoolBlocks)

namespace
{
// By unique id, from 1.
const char* const kRegionNames[] = {
    wxTRANSLATE("Africa"),          wxTRANSLATE("Asia"),           wxTRANSLATE("Caribbean"),
    wxTRANSLATE("Central America"), wxTRANSLATE("Central Europe"), wxTRANSLATE("Eastern Europe"),
    wxTRANSLATE("Middle East"),     wxTRANSLATE("North Africa"),   wxTRANSLATE("North America"),
    wxTRANSLATE("Oceania"),         wxTRANSLATE("Scandinavia"),    wxTRANSLATE("South America"),
    wxTRANSLATE("Southern Europe"), wxTRANSLATE("UK and Ireland"), wxTRANSLATE("Central Asia"),
    wxTRANSLATE("East Asia"),       wxTRANSLATE("South Asia"),     wxTRANSLATE("South East Asia"),
    wxTRANSLATE("Western Africa"),  wxTRANSLATE("Central Africa"), wxTRANSLATE("Eastern Africa"),
    wxTRANSLATE("Southern Africa"),
};
}

wxString Region::GetRegionName(int32_t uniqueId)
{
    wxString name;
    // The table starts at id 1, so id 1 gives "Africa" and id 3 gives "Caribbean".
    GetCodeText(kRegionNames, 1, uniqueId, name);
    return name;
}

bool Region::GetName(wxString& name)
{
    // Reports success even when the name is empty.
    name = m_name;
    return true;
}

bool Region::MatchesName(const wxString& text)
{
    return TextMatches(m_name, text);
}

bool Region::Serialize(DataArchive& archive)
{
    // The reserved byte is present only in non-client archives from version 1069 on; client and
    // older archives have none.
    if (!archive.IsClient() && archive.Since(kRegionReservedByteVersion) && !archive.Constant(uint8_t(0)))
        return false;
    if (!DatabaseRecord::Serialize(archive))
        return false;
    // The unique id is known only after the base part has been read, so the name is rebuilt after
    // it; writing leaves m_name as it is.
    if (archive.IsReading())
        m_name = GetRegionName(GetUniqueId());
    return true;
}
