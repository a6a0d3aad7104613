// A person's loan to the team of another club.
#pragma once

#include "database/Dates.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/links/PersonLink.h"

class Loan : public DatabaseRecord
{
public:
    GS_POOLED(Loan)

    // Bit of the flags: the loan can be recalled. Other bits are only kept.
    static constexpr uint8_t kRecallable = 4;

    Loan() = default;

    bool InitNew() override;
    void ResolvePointers(Database& database) override;
    bool Serialize(DataArchive& archive) override;

    RecordRef<Person> person;
    RecordRef<Team> loanTeam;
    ShortDate startDate;
    ShortDate endDate;
    uint8_t flags = 0;
    // 255 = none.
    uint8_t squadNumber = 0;
    // All bits set = none.
    uint32_t futureCash = 0;
    uint8_t wagesPercentage = 0;
};
GS_DECLARE_POOL(Loan, kLoanPoolBlocks)

class LoanTable : public PersonLinkTable<Loan>
{
public:
    explicit LoanTable(int32_t kind = 0) : PersonLinkTable<Loan>(kind) {}

    // Loans to the deleted team keep their records, with no team.
    void ForgetTeam(Team* team) { ClearReferencesTo(team, &Loan::loanTeam); }
};
