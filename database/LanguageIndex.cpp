/*
 * Holds one entry of the language file's index: a language reference and a block offset, both read
 * and written in that order through one archive, the reference resolved afterwards.
 */
#include "database/LanguageIndex.h"

#include "database/Database.h"
#include "database/records/texts/Language.h"

bool LanguageIndex::Read(BufferedDataInputStream& in)
{
    DataArchive archive(in);
    return TransferReference(archive, m_language, true) && archive(m_offset);
}

bool LanguageIndex::Write(BufferedDataOutputStream& out)
{
    DataArchive archive(out);
    return TransferReference(archive, m_language, true) && archive(m_offset);
}

void LanguageIndex::ResolvePointers(Database& database)
{
    database.ResolveLanguageByUniqueId(m_language);
}
