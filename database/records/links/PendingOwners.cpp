// Owner sides of link records whose owner classes are not stored yet. Each
// group moves into its owner's source file when that class lands.
#include "database/records/links/OwnerLinks.h"
#include "database/records/links/TeamLinks.h"

namespace OwnerLinks
{
// Club
void AttachInstallments(Club*, MonthlyInstallments*) {}
void DetachFromClub(Club*, DatabaseRecord*) {}
}

// A team's owner and members
namespace TeamLinks
{
Team* GetFirstTeam(Club*) { return nullptr; }
}
