/*
 * Implements the language record: its name and search, its shown properties, the link to its
 * nation, and its stored layout.
 */
#include "database/records/texts/Language.h"
#include "database/records/nations/Nation.h"
#include "database/search/KindFilters.h"

#include <wx/intl.h>

#include "database/Database.h"
#include "database/FileHelpers.h"

GS_DEFINE_POOL(Language, kLanguagePoolBlocks)

bool Language::GetName(wxString& name)
{
    name = m_name;
    return true;
}

bool Language::InitNew()
{
    // The base part is set up first; a failure there returns before any field is reset.
    if (!DatabaseRecord::InitNew())
        return false;
    m_byte1 = 0;
    m_languageFileOffset = 0;
    m_influence = 0;
    m_difficulty = 0;
    m_short1 = m_short2 = m_short3 = 0;
    m_nation.Clear();
    return true;
}

void Language::ResolvePointers(Database& database)
{
    database.ResolveNation(m_nation);
}

bool Language::MatchesName(const wxString& text)
{
    return ContainsLowerCaseText(m_name, text);
}

bool Language::GetSections(DBSectionArray& sections)
{
    return AddSections(sections, {kSectionLanguageDetails});
}

bool Language::GetProperty(uint32_t tag, PropertyValue& value)
{
    switch (tag)
    {
    case PropertyTag("infl"):
        value.SetInt(m_influence);
        return true;
    case PropertyTag("diff"):
        value.SetInt(m_difficulty);
        return true;
    case PropertyTag("nati"):
        value.SetRecord(AsStringClient(m_nation.Get()));
        return true;
    default:
        // Tags not handled here fall through to the base record.
        return DatabaseRecord::GetProperty(tag, value);
    }
}

bool Language::Serialize(DataArchive& archive)
{
    // Name first, then the carried fields, the nation reference, and the base record data last;
    // reading depends on this exact order.
    return archive(m_name) && archive(m_byte1) && archive(m_languageFileOffset) && archive(m_influence) &&
           archive(m_difficulty) && archive(m_short1) && archive(m_short2) && archive(m_short3) &&
           TransferReference(archive, m_nation) && DatabaseRecord::Serialize(archive);
}

Filter LanguageTable::CreateFilter() const
{
    return LanguageFilter();
}
