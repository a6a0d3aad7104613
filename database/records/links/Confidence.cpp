/*
 * Holds the board's and fans' confidence in a person. A new record starts both at zero, and after
 * loading it joins its person's list.
 */
#include "database/records/links/Confidence.h"

#include "database/Database.h"
#include "database/records/people/Person.h"

GS_DEFINE_POOL(Confidence, kConfidencePoolBlocks)

bool Confidence::InitNew()
{
    if (!DatabaseRecord::InitNew())
        return false;
    person.Clear();
    boardConfidence = 0;
    fanConfidence = 0;
    return true;
}

void Confidence::ResolvePointers(Database& database)
{
    database.ResolvePerson(person);
    // A record whose person does not resolve joins no list.
    if (person)
        OwnerLinks::AttachConfidence(person, this);
}

bool Confidence::Serialize(DataArchive& archive)
{
    // The layout is person, board confidence, fan confidence, then the base record.
    return TransferReference(archive, person) && archive(boardConfidence) && archive(fanConfidence) &&
           DatabaseRecord::Serialize(archive);
}
