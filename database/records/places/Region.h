// A world region: named from its unique id, with per-language texts.
#pragma once

#include <cstdint>
#include <wx/string.h>

#include "database/DatabaseTable.h"
#include "database/LanguageTexts.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/RecordArrays.h"

// First version that stores the reserved byte of a region.
constexpr uint16_t kRegionReservedByteVersion = 1069;

class RegionLang : public LangDBRecord
{
public:
    GS_POOLED(RegionLang)

    explicit RegionLang(Language* language) : LangDBRecord(language) {}
    static RegionLang* Create(Language* language) { return new RegionLang(language); }

    // string, then the text list.
    bool Serialize(DataArchive& archive) override { return archive(name) && archive(texts); }

    wxString name;
    StringArray texts;
};
GS_DECLARE_POOL(RegionLang, kRegionLangPoolBlocks)

GS_LANGUAGE_ARRAY(RegionLanguageArray, RegionLang)

class Region : public DatabaseRecord, public LanguageTexts<RegionLanguageArray>
{
public:
    GS_POOLED(Region)

    Region() = default;

    // The built-in name of a unique id; empty for an unknown id.
    static wxString GetRegionName(int32_t uniqueId);

    // The built-in name, also when empty.
    bool GetName(wxString& name) override;
    int32_t GetType() const override { return kKindRegion; }
    bool MatchesName(const wxString& text) override;
    // Names itself from the unique id read.
    bool Serialize(DataArchive& archive) override;

private:
    wxString m_name;
};
GS_DECLARE_POOL(Region, kRegionPoolBlocks)

class RegionTable : public DatabaseTable<Region>
{
public:
    explicit RegionTable(int32_t kind = kKindRegion) : DatabaseTable<Region>(kind) {}
};
