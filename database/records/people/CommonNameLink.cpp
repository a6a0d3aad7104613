/*
 * Streams and resolves links that pair a first or second name with a common name. The table can
 * drop every link that refers to a given name.
 */
#include "database/records/people/CommonNameLink.h"

#include "database/Database.h"
#include "database/records/people/PersonName.h"

GS_DEFINE_POOL(CommonNameLink, kCommonNameLinkPoolBlocks)
GS_ARCHIVED_STREAMABLE(CommonNameLink)

bool CommonNameLink::Serialize(DataArchive& archive)
{
    return TransferReference(archive, m_name) && archive(m_isFirstName) && TransferReference(archive, m_commonName);
}

void CommonNameLink::ResolvePointers(Database& database)
{
    // The flag transferred in Serialize decides which name table resolves the stored id, so the
    // flag must be read before pointers are resolved.
    if (m_isFirstName)
        database.ResolveFirstName(m_name);
    else
        database.ResolveSecondName(m_name);
    database.ResolveCommonName(m_commonName);
}

void CommonNameLinkTable::RemoveLinksTo(const PersonName* name)
{
    if (!name)
        return;
    DeleteWhere([name](const CommonNameLink* link) {
        return link && (link->GetName() == name || link->GetCommonName() == name);
    });
}
