/*
 * Holds a person's agreed move to a new team. A new one has no fee or wage and a date one year
 * after the start date. After loading it joins the person's list.
 */
#include "database/records/links/FutureTransfer.h"

#include "database/Database.h"
#include "database/records/people/Person.h"
#include "database/records/teams/Team.h"

GS_DEFINE_POOL(FutureTransfer, kFutureTransferPoolBlocks)

bool FutureTransfer::InitNew()
{
    if (!DatabaseRecord::InitNew())
        return false;
    person.Clear();
    newTeam.Clear();
    // All bits set marks fee and wage as not set.
    fee = 0xFFFFFFFFu;
    wage = 0xFFFFFFFFu;
    spareByte = 0;
    newJob = 0;
    transferDate.SetToStartDate();
    transferDate.AddYears(1);
    return true;
}

void FutureTransfer::ResolvePointers(Database& database)
{
    database.ResolvePerson(person);
    database.ResolveTeam(newTeam);
    // The move joins a list only when its person resolves, whether or not its team does.
    if (person)
        OwnerLinks::AttachFutureTransfer(person, this);
}

bool FutureTransfer::Serialize(DataArchive& archive)
{
    // The layout is person, newTeam, transferDate, fee, wage, spareByte, contractEndDate, newJob,
    // then the base record.
    return TransferReferences(archive, false, person, newTeam) && archive(transferDate) && archive(fee) &&
           archive(wage) && archive(spareByte) && archive(contractEndDate) && archive(newJob) &&
           DatabaseRecord::Serialize(archive);
}
