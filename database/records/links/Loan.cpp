/*
 * Sets up, resolves and stores a loan. Resolving attaches the loan to its person only when that
 * person is found, and the loan team is resolved without attaching anything.
 */
#include "database/records/links/Loan.h"

#include "database/Database.h"
#include "database/records/people/Person.h"
#include "database/records/teams/Team.h"

GS_DEFINE_POOL(Loan, kLoanPoolBlocks)

bool Loan::InitNew()
{
    if (!DatabaseRecord::InitNew())
        return false;
    person.Clear();
    loanTeam.Clear();
    flags = 0;
    // A new loan starts with no squad number (255) and no future cash (all bits set), with half
    // the wages paid. It runs from the start date for one year.
    squadNumber = 255;
    futureCash = 0xFFFFFFFFu;
    wagesPercentage = 50;
    startDate.SetToStartDate();
    endDate.SetToStartDate();
    endDate.AddYears(1);
    return true;
}

void Loan::ResolvePointers(Database& database)
{
    database.ResolvePerson(person);
    database.ResolveTeam(loanTeam);
    if (person)
        OwnerLinks::AttachLoan(person, this);
}

bool Loan::Serialize(DataArchive& archive)
{
    return TransferReferences(archive, false, person, loanTeam) && archive(startDate) && archive(endDate) &&
           archive(flags) && archive(squadNumber) && archive(futureCash) && archive(wagesPercentage) &&
           DatabaseRecord::Serialize(archive);
}
