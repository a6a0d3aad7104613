// Owner sides of link records whose owner classes are not stored yet. Each
// group moves into its owner's source file when that class lands.
#include "database/records/OwnerLinks.h"

namespace OwnerLinks
{
// Person
void AttachLoan(Person*, Loan*) {}
void AttachConfidence(Person*, Confidence*) {}
void AttachFutureTransfer(Person*, FutureTransfer*) {}
void AttachRetirement(Person*, Retirement*) {}
void AttachBan(Person*, Ban*) {}
void AttachStartingInjury(Person*, StartingInjury*) {}
void DetachFromPerson(Person*, DatabaseRecord*) {}

// Team
void AttachClubDebt(Team*, ClubDebt*) {}
void AttachClubHistory(Team*, ClubHistory*) {}
void AttachAveragePoints(Team*, AveragePoints*) {}
void AttachStadiumChange(Team*, StadiumChange*) {}
void DetachFromTeam(Team*, DatabaseRecord*) {}

// Competition
void AttachCompetitionHistory(Competition*, CompetitionHistory*) {}
void DetachFromCompetition(Competition*, DatabaseRecord*) {}

// Award
void AttachAwardHistory(Award*, AwardHistory*) {}
void DetachFromAward(Award*, DatabaseRecord*) {}

// Nation
void AttachInternationalFriendly(Nation*, InternationalFriendly*) {}
void DetachFromNation(Nation*, DatabaseRecord*) {}

// Club
void AttachInstallments(Club*, MonthlyInstallments*) {}
void DetachFromClub(Club*, DatabaseRecord*) {}
}
