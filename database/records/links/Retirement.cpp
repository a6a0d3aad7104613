/*
 * Sets up, resolves and stores a person's retirement date, and attaches the record to its person
 * once the person is resolved.
 */
#include "database/records/links/Retirement.h"

#include "database/Database.h"
#include "database/records/people/Person.h"

GS_DEFINE_POOL(Retirement, kRetirementPoolBlocks)

bool Retirement::InitNew()
{
    if (!DatabaseRecord::InitNew())
        return false;
    person.Clear();
    return true;
}

void Retirement::ResolvePointers(Database& database)
{
    // Resolves by unique id, as Serialize stores the person with unique = true. If the person is
    // not found, the record stays unattached.
    database.ResolvePersonByUniqueId(person);
    if (person)
        OwnerLinks::AttachRetirement(person, this);
}

bool Retirement::Serialize(DataArchive& archive)
{
    return TransferReference(archive, person, true) && archive(retirementDate) && DatabaseRecord::Serialize(archive);
}
