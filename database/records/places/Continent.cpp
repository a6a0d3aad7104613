/*
 * Streams and initialises continents and their per-language texts, and matches a search text
 * against those texts. Matching looks only at the current language's entry: first its five fixed
 * texts, then each of its further names. The continent record itself carries only bytes and a
 * float, with no accessors, before the base record's part.
 */
#include "database/records/places/Continent.h"

#include <wx/intl.h>

GS_DEFINE_POOL(Continent, kContinentPoolBlocks)
GS_DEFINE_POOL(ContinentLang, kContinentLangPoolBlocks)
GS_DEFINE_POOL(ContinentLanguageArray, kContinentLanguageArrayPoolBlocks)

bool ContinentLang::Serialize(DataArchive& archive)
{
    // Stored order: each text, with the byte that belongs to some of them right after it, and the
    // list of further names last.
    return archive(name) && archive(nameByte) && archive(threeLetterName) && archive(continentalityName) &&
           archive(federationName) && archive(federationByte) && archive(shortFederationName) &&
           archive(shortFederationByte) && archive(otherNames);
}

bool Continent::InitNew()
{
    // The base is initialised first; on failure the continent's own fields are left untouched.
    if (!DatabaseRecord::InitNew())
        return false;
    m_bytes[0] = m_bytes[1] = m_bytes[2] = 0;
    m_float = 0;
    return true;
}

bool Continent::MatchesName(const wxString& text)
{
    // Name, three-letter name, continentality name, federation name and short federation name of
    // the current language.
    if (CurrentTextsMatch(text, &ContinentLang::name, &ContinentLang::threeLetterName,
                          &ContinentLang::continentalityName, &ContinentLang::federationName,
                          &ContinentLang::shortFederationName))
        return true;
    // Without a current language entry there are no further names to try.
    const ContinentLang* entry = GetCurrentLanguage();
    if (!entry)
        return false;
    // GetAt takes a u8 index, so the loop counter is narrowed for each call.
    for (size_t i = 0; i < entry->otherNames.GetCount(); ++i)
        if (TextMatches(entry->otherNames.GetAt(static_cast<uint8_t>(i)), text))
            return true;
    return false;
}

bool Continent::GetSections(DBSectionArray& sections)
{
    return AddSections(sections, {kSectionContinentDetails});
}

bool Continent::Serialize(DataArchive& archive)
{
    // Three bytes, the float's bits, a constant 0 byte, then the base record.
    return archive(m_bytes[0]) && archive(m_bytes[1]) && archive(m_bytes[2]) && archive(m_float) &&
           archive.Constant(uint8_t(0)) && DatabaseRecord::Serialize(archive);
}
