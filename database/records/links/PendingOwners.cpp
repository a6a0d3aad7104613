// Owner sides of link records whose owner classes are not stored yet. Each
// group moves into its owner's source file when that class lands.
#include "database/records/links/OwnerLinks.h"
#include "database/records/links/TeamLinks.h"

namespace OwnerLinks
{
// Nation
void AttachInternationalFriendly(Nation*, InternationalFriendly*) {}
void DetachFromNation(Nation*, DatabaseRecord*) {}

// Club
void AttachInstallments(Club*, MonthlyInstallments*) {}
void DetachFromClub(Club*, DatabaseRecord*) {}
}

// A team's owner and members
namespace TeamLinks
{
void OwnerAddPerson(DatabaseRecord*, Person*, uint8_t) {}
void OwnerRemovePerson(DatabaseRecord*, Person*) {}
Team* GetFirstTeam(Club*) { return nullptr; }
}
