/*
 * Holds a team's debt or budget entry. A new one is a bank debt with both budgets unset. After
 * loading it joins its team's list, and it is deleted along with its team.
 */
#include "database/records/links/ClubDebt.h"

#include "database/Database.h"
#include "database/records/teams/Team.h"

GS_DEFINE_POOL(ClubDebt, kClubDebtPoolBlocks)
GS_DEFINE_POOL(ClubDebtArray, kClubDebtArrayPoolBlocks)

bool ClubDebt::InitNew()
{
    if (!DatabaseRecord::InitNew())
        return false;
    team.Clear();
    amount = 0;
    monthsLeft = 0;
    // kNone, with all bits set, means the budget is not set.
    transferBudget = kNone;
    source = kBank;
    wageBudget = kNone;
    return true;
}

void ClubDebt::ResolvePointers(Database& database)
{
    database.ResolveTeam(team);
    if (team)
        OwnerLinks::AttachClubDebt(team, this);
}

bool ClubDebt::Serialize(DataArchive& archive)
{
    // The layout is team, amount, monthsLeft, transferBudget, source, wageBudget, then the base
    // record.
    return TransferReference(archive, team) && archive(amount) && archive(monthsLeft) && archive(transferBudget) &&
           archive(source) && archive(wageBudget) && DatabaseRecord::Serialize(archive);
}

void ClubDebtTable::ForgetTeam(Team* team)
{
    if (!team)
        return;
    // Each matching entry is unlisted from the team before it is deleted.
    DeleteRecordsWhere([team](ClubDebt& debt) { return debt.team.Get() == team; },
                       [team](ClubDebt& debt) { OwnerLinks::DetachFromTeam(team, &debt); });
}
