/*
 * Converts kit colours between 8-bit channels and a packed 15-bit value, and maps kit design codes
 * to translated names. Colours, kits and kits of past years are each streamed by wrapping the
 * stream in a DataArchive and calling one Serialize, so reading and writing share one field order.
 * A past-year kit stores its competition as an id; after loading, ResolvePointers on the array
 * asks the database for each kit's competition.
 */
#include "database/records/teams/Colours.h"

#include <iterator>
#include <wx/intl.h>

#include "database/DataStream.h"
#include "database/Database.h"
#include "database/records/competitions/Competition.h"

GS_DEFINE_POOL(Colour, kColourPoolBlocks)
GS_DEFINE_POOL(ColourPair, kColourPairPoolBlocks)
GS_DEFINE_POOL(TeamKitForYear, kTeamKitForYearPoolBlocks)
GS_DEFINE_POOL(ColourArray, kColourArrayPoolBlocks)
GS_DEFINE_POOL(TeamKitForYearArray, kTeamKitForYearArrayPoolBlocks)

Colour Colour::FromRGB(uint8_t r, uint8_t g, uint8_t b)
{
    // Drops the low three bits of each channel: r=200, g=100, b=255 give 25, 12 and 31, packed as
    // 25<<10 | 12<<5 | 31 = 26015 (0x659F); bit 15 is always 0 here.
    return Colour(static_cast<uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3)));
}

void Colour::GetRGB(uint8_t& r, uint8_t& g, uint8_t& b) const
{
    // The mask of 31 drops bit 15; 0x659F unpacks to 200, 96, 248, so precision lost in FromRGB
    // does not come back.
    r = static_cast<uint8_t>(((m_value >> 10) & 31) << 3);
    g = static_cast<uint8_t>(((m_value >> 5) & 31) << 3);
    b = static_cast<uint8_t>((m_value & 31) << 3);
}

bool Colour::Read(BufferedDataInputStream& in)
{
    DataArchive archive(in);
    return Serialize(archive);
}

bool Colour::Write(BufferedDataOutputStream& out)
{
    DataArchive archive(out);
    return Serialize(archive);
}

bool Colour::Serialize(DataArchive& archive)
{
    return archive(m_value);
}

bool ColourPair::Read(BufferedDataInputStream& in)
{
    DataArchive archive(in);
    return Serialize(archive);
}

bool ColourPair::Write(BufferedDataOutputStream& out)
{
    DataArchive archive(out);
    return Serialize(archive);
}

bool ColourPair::Serialize(DataArchive& archive)
{
    // Foreground, background and trim colours, then the design byte: the order of the stored kit.
    return archive(m_foregroundColour) && archive(m_backgroundColour) && archive(m_trimColour) && archive(m_design);
}

bool TeamKitForYear::Read(BufferedDataInputStream& in)
{
    DataArchive archive(in);
    return Serialize(archive);
}

bool TeamKitForYear::Write(BufferedDataOutputStream& out)
{
    DataArchive archive(out);
    return Serialize(archive);
}

bool TeamKitForYear::Serialize(DataArchive& archive)
{
    if (!(archive(kit) && archive(byte1) && archive(flag) && archive(year)))
        return false;
    // Files from kKitCompetitionVersion on carry the last byte and the competition; older files
    // stop after the year.
    if (archive.Since(kKitCompetitionVersion))
        return archive(byte2) && TransferReference(archive, competition, true);
    // Older files lack the last two fields: no byte and no competition.
    byte2 = 0;
    competition.SetRawId(-1);
    return true;
}

void TeamKitForYear::ResolvePointers(Database& database)
{
    database.ResolveCompetitionByUniqueId(competition);
}

void TeamKitForYearArray::ResolvePointers(Database& database)
{
    // Null entries are skipped.
    for (TeamKitForYear* kit : *this)
        if (kit)
            kit->ResolvePointers(database);
}

namespace
{
// Indexed by design code: 0 is "Not Set" and 1 "Plain", the default design of a ColourPair.
// wxTRANSLATE only marks the texts for extraction; translation happens in GetKitDesignName.
const char* const kKitDesignNames[] = {
    wxTRANSLATE("Not Set"),
    wxTRANSLATE("Plain"),
    wxTRANSLATE("Plain Different Sleeves"),
    wxTRANSLATE("Stripes"),
    wxTRANSLATE("Hoops"),
    wxTRANSLATE("Halves Left/Right"),
    wxTRANSLATE("Quarters"),
    wxTRANSLATE("Checks"),
    wxTRANSLATE("Diagonal Stripe Right/Left"),
    wxTRANSLATE("Stripe Ajax"),
    wxTRANSLATE("Side Stripes"),
    wxTRANSLATE("Stripes Wide"),
    wxTRANSLATE("Stripes Pinstripe"),
    wxTRANSLATE("Hoops Wide"),
    wxTRANSLATE("Hoops Pinstripes"),
    wxTRANSLATE("Boca"),
    wxTRANSLATE("Stripe PSG"),
    wxTRANSLATE("Stripe Right"),
    wxTRANSLATE("Stripe Left"),
    wxTRANSLATE("Halves Up/Down"),
    wxTRANSLATE("Diagonal Stripe Left/Right"),
    wxTRANSLATE("Double Horizontal Stripe Middle"),
    wxTRANSLATE("Double Vertical Stripe Right"),
    wxTRANSLATE("Double Vertical Stripe Left"),
    wxTRANSLATE("Double Vertical Stripe Centre"),
    wxTRANSLATE("Large Horizontal Stripe Top"),
    wxTRANSLATE("Plain One Sleave Right"),
    wxTRANSLATE("Plain One Sleave Left"),
    wxTRANSLATE("Diagonal Halves"),
    wxTRANSLATE("V Stripe"),
    wxTRANSLATE("Double Horizontal Stripe Middle With Space"),
    wxTRANSLATE("Double Vertical Stripe Right With Space"),
    wxTRANSLATE("Double Vertical Stripe Left With Space"),
    wxTRANSLATE("Double Vertical Stripe Centre With Space"),
};
}

int GetKitDesignCount()
{
    return static_cast<int>(std::size(kKitDesignNames));
}

bool GetKitDesignName(int8_t code, wxString& text)
{
    // With 34 names the valid codes are 0 to 33; the signed code also rejects negative bytes.
    if (code < 0 || code >= GetKitDesignCount())
        return false;
    // Translated at call time, so the text follows the locale active when asked.
    text = wxGetTranslation(wxString(kKitDesignNames[code]));
    return true;
}
