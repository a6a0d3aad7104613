/*
 * Holds a person's ban. A new ban has no match count and ends six months after the start date, and
 * after loading it joins its person's list.
 */
#include "database/records/links/Ban.h"

#include "database/Database.h"
#include "database/records/people/Person.h"

GS_DEFINE_POOL(Ban, kBanPoolBlocks)

bool Ban::InitNew()
{
    if (!DatabaseRecord::InitNew())
        return false;
    person.Clear();
    banType = 0;
    // 255 marks the match count as not set.
    numberOfMatches = 255;
    endDate.SetToStartDate();
    // For example, the start date plus six months.
    endDate.AddMonths(6);
    return true;
}

void Ban::ResolvePointers(Database& database)
{
    database.ResolvePerson(person);
    if (person)
        OwnerLinks::AttachBan(person, this);
}

bool Ban::Serialize(DataArchive& archive)
{
    return TransferReference(archive, person) && archive(endDate) && archive(banType) && archive(numberOfMatches) &&
           DatabaseRecord::Serialize(archive);
}
