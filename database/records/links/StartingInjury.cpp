/*
 * Sets up, resolves and stores injuries that a person has at the start of the game or will have
 * later. A record attaches itself to its person once resolved. StartingInjuryTable deletes the
 * record when its person or its kind of injury is deleted.
 */
#include "database/records/links/StartingInjury.h"

#include "database/Database.h"
#include "database/records/people/Injury.h"
#include "database/records/people/Person.h"

GS_DEFINE_POOL(StartingInjury, kStartingInjuryPoolBlocks)

bool StartingInjury::InitNew()
{
    if (!DatabaseRecord::InitNew())
        return false;
    person.Clear();
    injury.Clear();
    future = false;
    permanent = false;
    severity = 0;
    // A new record starts on the start date and ends one month later. It is neither future nor
    // permanent, and its severity is 0.
    startDate.SetToStartDate();
    endDate.SetToStartDate();
    endDate.AddMonths(1);
    return true;
}

void StartingInjury::ResolvePointers(Database& database)
{
    database.ResolvePerson(person);
    database.ResolveInjury(injury);
    if (person)
        OwnerLinks::AttachStartingInjury(person, this);
}

bool StartingInjury::Serialize(DataArchive& archive)
{
    return TransferReferences(archive, false, person, injury) && archive(startDate) && archive(endDate) &&
           archive(future) && archive(permanent) && archive(severity) && DatabaseRecord::Serialize(archive);
}
