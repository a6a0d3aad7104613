// Kit colours, kits, the kits of past years and the kit design names.
#pragma once

#include <cstdint>
#include <wx/string.h>

#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/RecordArrays.h"
#include "database/RecordRef.h"
#include "database/Streamable.h"

class Competition;
class DataArchive;
class Database;

// A colour in 15 bits: red in bits 10-14, green in 5-9, blue in 0-4. Bit 15
// is carried but ignored when shown.
class Colour : public Streamable
{
    GS_POOLED(Colour)

public:
    static constexpr uint16_t kWhite = 0x7FFF;
    static constexpr uint16_t kBlack = 0x0000;

    Colour() = default;
    explicit Colour(uint16_t value) : m_value(value) {}

    // Keeps the top five bits of each 8-bit channel.
    static Colour FromRGB(uint8_t r, uint8_t g, uint8_t b);
    // Each channel's five bits shifted up by three (low bits 0).
    void GetRGB(uint8_t& r, uint8_t& g, uint8_t& b) const;

    uint16_t GetValue() const { return m_value; }
    void SetValue(uint16_t value) { m_value = value; }

    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    virtual bool Serialize(DataArchive& archive);

private:
    uint16_t m_value = kBlack;
};

GS_DECLARE_POOL(Colour, kColourPoolBlocks)

// One kit: three colours and a design code; stored in 7 bytes.
class ColourPair : public Streamable
{
    GS_POOLED(ColourPair)

public:
    // White, black, white, "Plain".
    ColourPair() = default;

    const Colour& GetForegroundColour() const { return m_foregroundColour; }
    const Colour& GetBackgroundColour() const { return m_backgroundColour; }
    const Colour& GetTrimColour() const { return m_trimColour; }
    uint8_t GetDesign() const { return m_design; }
    void SetForegroundColour(const Colour& colour) { m_foregroundColour.SetValue(colour.GetValue()); }
    void SetBackgroundColour(const Colour& colour) { m_backgroundColour.SetValue(colour.GetValue()); }
    void SetTrimColour(const Colour& colour) { m_trimColour.SetValue(colour.GetValue()); }
    void SetDesign(uint8_t design) { m_design = design; }

    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    virtual bool Serialize(DataArchive& archive);

private:
    Colour m_foregroundColour{Colour::kWhite};
    Colour m_backgroundColour{Colour::kBlack};
    Colour m_trimColour{Colour::kWhite};
    uint8_t m_design = 1;
};

GS_DECLARE_POOL(ColourPair, kColourPairPoolBlocks)

// First version whose kits of past years store the last byte and the
// competition.
constexpr uint16_t kKitCompetitionVersion = 1049;

// A kit worn in a past year. The editor only carries these fields.
class TeamKitForYear : public Streamable
{
    GS_POOLED(TeamKitForYear)

public:
    TeamKitForYear() = default;

    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    virtual bool Serialize(DataArchive& archive);
    // The competition from its stored unique id (null when none matches).
    void ResolvePointers(Database& database);

    ColourPair kit;
    uint8_t byte1 = 0;
    bool flag = true;
    uint16_t year = 1900;
    uint8_t byte2 = 0;
    // Stored as a unique id.
    RecordRef<Competition> competition;
};

GS_DECLARE_POOL(TeamKitForYear, kTeamKitForYearPoolBlocks)

// Up to three current kits of a team container.
class ColourArray : public DatabaseObjectArray<ColourPair, CountWidth::U8>
{
    GS_POOLED(ColourArray)
};

GS_DECLARE_POOL(ColourArray, kColourArrayPoolBlocks)

class TeamKitForYearArray : public DatabaseObjectArray<TeamKitForYear, CountWidth::U8>
{
    GS_POOLED(TeamKitForYearArray)

public:
    void ResolvePointers(Database& database);
};

GS_DECLARE_POOL(TeamKitForYearArray, kTeamKitForYearArrayPoolBlocks)

// Number of kit design codes (0 to GetKitDesignCount() - 1).
int GetKitDesignCount();
// The translated name of a kit design code; false, text unchanged, for any
// other code.
bool GetKitDesignName(int8_t code, wxString& text);
