// Owner sides of link records whose owner classes are not stored yet. Each
// group moves into its owner's source file when that class lands.
#include "database/records/links/OwnerLinks.h"
#include "database/records/links/TeamLinks.h"
#include "database/records/teams/TransferInfo.h"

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

// A person's name texts
bool GetPersonNameTexts(const Person*, wxString& firstName, wxString& secondName)
{
    firstName.clear();
    secondName.clear();
    return false;
}
