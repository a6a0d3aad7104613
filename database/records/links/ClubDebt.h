// A debt of a club, or the budget entry of one of its teams.
#pragma once

#include <cstdint>

#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/links/LinkRecord.h"

class Team;

class ClubDebt : public DatabaseRecord
{
public:
    GS_POOLED(ClubDebt)

    // A budget that is not set.
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    // Source of an entry that holds the team's budgets rather than a debt.
    static constexpr uint8_t kBudgetEntry = 0;
    static constexpr uint8_t kBank = 1;
    static constexpr uint8_t kChairman = 2;

    ClubDebt() = default;

    bool InitNew() override;
    void ResolvePointers(Database& database) override;
    bool Serialize(DataArchive& archive) override;

    bool IsDebt() const { return source != kBudgetEntry; }

    RecordRef<Team> team;
    uint32_t amount = 0;
    uint16_t monthsLeft = 0;
    uint32_t transferBudget = kNone;
    uint8_t source = kBank;
    uint32_t wageBudget = kNone;
};
GS_DECLARE_POOL(ClubDebt, kClubDebtPoolBlocks)

class ClubDebtTable : public LinkTable<ClubDebt>
{
public:
    explicit ClubDebtTable(int32_t kind = 0) : LinkTable<ClubDebt>(kind) {}

    // Deletes the entries of a deleted team.
    void ForgetTeam(Team* team);
};

// A team's debts and budget entries, in table order. Never stored, so not
// held to a stored count width: a record past the 255th is listed too.
class ClubDebtArray : public DatabaseRecordArray<ClubDebt, CountWidth::U32>
{
    GS_POOLED(ClubDebtArray)
};
GS_DECLARE_POOL(ClubDebtArray, kClubDebtArrayPoolBlocks)
