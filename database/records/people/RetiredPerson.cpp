/*
 * Initialises and streams a retired person, with its own two texts and byte stored ahead of the
 * shared person fields.
 */
#include "database/records/people/RetiredPerson.h"

GS_DEFINE_POOL(RetiredPerson, kRetiredPersonPoolBlocks)

bool RetiredPerson::InitNew()
{
    m_byte = 0;
    return Person::InitNew();
}

bool RetiredPerson::Serialize(DataArchive& archive)
{
    return archive(m_first) && archive(m_second) && archive(m_byte) && Person::Serialize(archive);
}
