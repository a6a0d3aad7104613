/*
 * Defines the pools for stage names and their entries, and the stage name's serialization, which
 * handles the old main-file texts only for files older than kTextsInLanguageFileVersion.
 */
#include "database/records/texts/StageName.h"

#include <wx/intl.h>

GS_DEFINE_POOL(StageName, kStageNamePoolBlocks)
GS_DEFINE_POOL(StageNameLang, kStageNameLangPoolBlocks)
GS_DEFINE_POOL(StageNameLanguageArray, kStageNameLanguageArrayPoolBlocks)

bool StageNameLang::Serialize(DataArchive& archive)
{
    return archive(name) && archive(nameByte) && archive(shortName) && archive(shortNameByte) && archive(pluralName) &&
           archive(pluralNameByte);
}

bool StageName::InitNew()
{
    m_old.nameByte = m_old.shortNameByte = m_old.pluralNameByte = 0;
    return DatabaseRecord::InitNew();
}

bool StageName::GetSections(DBSectionArray& sections)
{
    return AddSections(sections, {kSectionStageNameDetails});
}

bool StageName::Serialize(DataArchive& archive)
{
    // The old texts come before the base data, and a failure there stops the base data from being
    // serialized.
    return (archive.Since(kTextsInLanguageFileVersion) || m_old.Serialize(archive)) &&
           DatabaseRecord::Serialize(archive);
}
