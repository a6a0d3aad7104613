// A continent with its federation; everything shown lives in its texts.
#pragma once

#include <cstdint>
#include <wx/string.h>

#include "database/DatabaseTable.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/LanguageTexts.h"
#include "database/RecordArrays.h"

// A continent's texts in one language.
class ContinentLang : public LangDBRecord
{
public:
    GS_POOLED(ContinentLang)

    explicit ContinentLang(Language* language) : LangDBRecord(language) {}
    static ContinentLang* Create(Language* language) { return new ContinentLang(language); }
    bool Serialize(DataArchive& archive) override;
    const wxString& GetName() const { return name; }

    // Public because Continent::MatchesName passes member pointers such as &ContinentLang::name.
    wxString name;
    // Each of these bytes is streamed right after the text it follows.
    uint8_t nameByte = 0;
    wxString threeLetterName;
    wxString continentalityName;
    wxString federationName;
    uint8_t federationByte = 0;
    wxString shortFederationName;
    uint8_t shortFederationByte = 0;
    // Further names, each tried by MatchesName after the five fixed texts.
    StringArray otherNames;
};
GS_DECLARE_POOL(ContinentLang, kContinentLangPoolBlocks)
GS_LANGUAGE_ARRAY(ContinentLanguageArray, ContinentLang)

class Continent : public DatabaseRecord, public LanguageTexts<ContinentLanguageArray>
{
public:
    GS_POOLED(Continent)

    Continent() = default;

    bool GetName(wxString& name) override { return GetCurrentEntryName(name); }
    // Runs the base's InitNew first, then zeroes the three bytes and the float.
    bool InitNew() override;
    int32_t GetType() const override { return kKindContinent; }
    // The five texts, then each further name.
    bool MatchesName(const wxString& text) override;
    bool GetSections(DBSectionArray& sections) override;
    int32_t GetDefaultSectionId() const override { return kSectionContinentDetails; }
    int32_t GetImageIndex() const override { return 43; }
    bool Serialize(DataArchive& archive) override;

private:
    // Kept only so that Serialize writes back what it read; no accessor reads them.
    uint8_t m_bytes[3] = {};
    uint32_t m_float = 0; // f32 bits
};
GS_DECLARE_POOL(Continent, kContinentPoolBlocks)

class ContinentTable : public DatabaseTable<Continent>
{
public:
    // The kind defaults to kKindContinent.
    explicit ContinentTable(int32_t kind = kKindContinent) : DatabaseTable<Continent>(kind) {}
};
