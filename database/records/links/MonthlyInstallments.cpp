/*
 * Sets up, resolves, stores and deletes the monthly installments of a transfer between two clubs.
 * The person and both clubs are stored and resolved by unique id, and resolving attaches the
 * record to each club that is found. Deleting a person, or either club, deletes every installments
 * record naming it. The shared DeleteInstallmentsWhere detaches each record from both of its clubs
 * before it goes.
 */
#include "database/records/links/MonthlyInstallments.h"

#include "database/Database.h"
#include "database/records/clubs/Club.h"
#include "database/records/people/Person.h"

GS_DEFINE_POOL(MonthlyInstallments, kMonthlyInstallmentsPoolBlocks)
GS_DEFINE_POOL(InstallmentsArray, kInstallmentsArrayPoolBlocks)

bool MonthlyInstallments::InitNew()
{
    if (!DatabaseRecord::InitNew())
        return false;
    person.Clear();
    club1.Clear();
    club2.Clear();
    int1 = 0;
    int2 = 0;
    return true;
}

void MonthlyInstallments::ResolvePointers(Database& database)
{
    // Resolves by unique id to match Serialize, which transfers all three references with unique =
    // true.
    database.ResolvePersonByUniqueId(person);
    database.ResolveClubByUniqueId(club1);
    database.ResolveClubByUniqueId(club2);
    if (club1)
        OwnerLinks::AttachInstallments(club1, this);
    if (club2)
        OwnerLinks::AttachInstallments(club2, this);
}

bool MonthlyInstallments::Serialize(DataArchive& archive)
{
    return TransferReferences(archive, true, person, club1, club2) && archive(int1) && archive(int2) &&
           DatabaseRecord::Serialize(archive);
}

// Defined in this source file, so only the two Forget methods below instantiate it.
template <class Pred>
void MonthlyInstallmentsTable::DeleteInstallmentsWhere(Pred pred)
{
    // The detach step uses whatever clubs the record names when it is deleted. A record whose club
    // 1 and club 2 are the same club detaches from that club twice.
    DeleteRecordsWhere(pred, [](MonthlyInstallments& installments) {
        if (installments.club1)
            OwnerLinks::DetachFromClub(installments.club1, &installments);
        if (installments.club2)
            OwnerLinks::DetachFromClub(installments.club2, &installments);
    });
}

void MonthlyInstallmentsTable::ForgetPerson(Person* person)
{
    if (!person)
        return;
    DeleteInstallmentsWhere(
        [person](MonthlyInstallments& installments) { return installments.person.Get() == person; });
}

void MonthlyInstallmentsTable::ForgetClub(Club* club)
{
    if (!club)
        return;
    // Example: a record with club 1 = A and club 2 = B is deleted when either A or B is forgotten,
    // and in both cases it is detached from A and from B.
    DeleteInstallmentsWhere([club](MonthlyInstallments& installments) {
        return installments.club1.Get() == club || installments.club2.Get() == club;
    });
}
