/*
 * Binds a club's money fields and four part tables: the first team's debts and three kinds of
 * transfer clause. The budgets apply only while the club has a first team, and they are set
 * through the database. Debts uses DebtsOf, AddDebt and RemoveDebt, with HasFirstTeam as its room
 * check. ClauseTable assembles each clause table from functions that list, add, remove and check
 * room for clauses, and narrows its player picker to the club's players.
 */
#include "application/panels/clubs/ClubFinancePanel.h"

#include "application/panels/clubs/ClubRows.h"
#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/teams/TransferInfo.h"
#include "database/search/FilterRules.h"

namespace
{

// This is the upper bound of the cash spins, and it fits in a 32-bit int (2147483647).
constexpr int kMaxCash = 2000000000;

const CodeLabel kDebtSources[] = {
    {ClubDebt::kBank, "Bank"},
    {ClubDebt::kChairman, "Chairman"},
};

// Codes 0 to 3 are the values that paymentType takes.
const CodeLabel kAppearanceMoneyTypes[] = {
    {0, "After League Appearances"},
    {1, "After International Appearances"},
    {2, "Per League Appearance"},
    {3, "After League Goals"},
};

// The debts of the first team; its budget entry is no debt. Every entry is
// listed, however many the team holds.
void DebtsOf(Club& club, std::vector<ClubDebt*>& debts)
{
    // A club without a first team lists no debts, and entries for which IsDebt is false are
    // skipped.
    if (const Team* team = club.GetFirstTeam())
        for (size_t i = 0; i < team->GetDebtCount(); ++i)
            if (ClubDebt* debt = team->GetDebtAt(i); debt && debt->IsDebt())
                debts.push_back(debt);
}

bool AddDebt(Club& club)
{
    // The add succeeds when the club returns a new debt.
    return club.AddDebt(*GetDatabase()) != nullptr;
}

void RemoveDebt(Club& club, ClubDebt* debt)
{
    club.RemoveDebt(*GetDatabase(), debt);
}

// The clauses of one kind, as wide as the list's count.
template <class Clause, uint16_t (Club::*Count)() const, Clause* (Club::*At)(uint16_t) const>
void ClausesOf(Club& club, std::vector<Clause*>& clauses)
{
    // The count is read again on every pass through the loop.
    for (uint16_t i = 0; i < (club.*Count)(); ++i)
        clauses.push_back((club.*At)(i));
}

// A new clause of the kind; one the full list refuses is freed.
template <class Clause>
bool AddClause(Club& club)
{
    // A refused clause is deleted here; an accepted one is held by the club's list.
    auto* clause = new Clause();
    if (club.AddTransferInfo(clause))
        return true;
    delete clause;
    return false;
}

bool HasRoomForClause(Club& club)
{
    const TransferInfoList* list = club.GetTransferInfos();
    // A club with no list yet has room. Otherwise the count must stay below UINT16_MAX, so at
    // 65535 clauses no more are offered.
    return !list || list->GetCount() < UINT16_MAX;
}

template <class Clause>
void RemoveClause(Club& club, Clause* clause)
{
    club.RemoveTransferInfo(clause);
}

// What the player cells of the clause tables offer: the players of the club.
Filter PlayersOf(Club& club)
{
    Filter players;
    // The picker offers only persons who pass both rules: the player type and this club.
    players.AddRule(new PersonTypeRule(kPersonPlayer, true));
    players.AddRule(new PersonClubRule(&club, true));
    return players;
}

// A clause table's parts and its player and club cells.
template <class Clause, uint16_t (Club::*Count)() const, Clause* (Club::*At)(uint16_t) const>
PartTable<Club, Clause>& ClauseTable(PartTable<Club, Clause>& table, const char* player, const char* club)
{
    // Parts takes its functions in the order list, add, remove and room check.
    return table.Parts(ClausesOf<Clause, Count, At>, AddClause<Clause>, RemoveClause<Clause>, HasRoomForClause)
        .Picker(player, &Database::personTable, &Clause::person)
        .Narrowed(PlayersOf)
        .Picker(club, &Database::clubTable, &Clause::club);
}

bool SetTransferBudget(Club& club, int budget)
{
    // Returns whether the club accepted the budget.
    return club.SetTransferBudget(*GetDatabase(), budget);
}

bool SetWageBudget(Club& club, int budget)
{
    return club.SetWageBudget(*GetDatabase(), budget);
}

} // namespace

ClubFinancePanel::ClubFinancePanel(wxWindow* parent)
{
    LoadLayout(this, parent, "ClubFinancePanel");
    Rows()
        .Spin("Balance", &Club::GetBalance, &Club::SetBalance)
        .Check("SugarDaddy", &Club::GetSugarDaddy, &Club::SetSugarDaddy)
        .Spin("FutureIncome", &Club::GetFutureIncome, &Club::SetFutureIncome)
        .Date("FutureIncomeEndDate", &Club::GetFutureIncomeEndDate, &Club::SetFutureIncomeEndDate)
        .Spin("StadiumRental", &Club::GetStadiumRental, &Club::SetStadiumRental)
        .Check("PLC", &Club::GetPLC, &Club::SetPLC);
    Rows()
        .When(HasFirstTeam)
        .OptionalSpin("TransferBudget", &Club::GetTransferBudget, SetTransferBudget)
        .OptionalSpin("WageBudget", &Club::GetWageBudget, SetWageBudget);

    Table<ClubDebt>("Debts")
        .Parts(DebtsOf, AddDebt, RemoveDebt, HasFirstTeam)
        .Spin("DebtAmount", &ClubDebt::amount, 0, kMaxCash, -1, true)
        .Spin("DebtMonthsLeft", &ClubDebt::monthsLeft, 0, 32000, 80)
        .Codes("DebtSource", kDebtSources, &ClubDebt::source);

    using B = PlayerBuyBackInfo;
    // The count and getter passed as template arguments pick the kind of clause that the table
    // lists.
    ClauseTable<B, &Club::GetPlayerBuyBackInfoCount, &Club::GetPlayerBuyBackInfo>(Table<B>("BuyBackInfos"),
                                                                                  "BuyBackPlayer", "BuyBackClub")
        .Spin("BuyBackCash", &B::cash, 0, kMaxCash, 100);

    using N = NextSalePercentageInfo;
    ClauseTable<N, &Club::GetNextSalePercentageInfoCount, &Club::GetNextSalePercentageInfo>(
        Table<N>("NextSaleInfos"), "NextSalePlayer", "NextSaleClub")
        .Spin("NextSalePercentage", &N::percentage, 0, 100, 50);

    using M = AppearanceMoneyInfo;
    ClauseTable<M, &Club::GetAppearanceMoneyInfoCount, &Club::GetAppearanceMoneyInfo>(
        Table<M>("AppearanceMoneyInfos"), "AppearanceMoneyPlayer", "AppearanceMoneyClub")
        .Spin("AppearanceMoneyCash", &M::cash, 0, kMaxCash, 100)
        .Spin("AppearanceMoneyAppearances", &M::appearances, 0, 100, 50)
        .Spin("AppearanceMoneyAppearancesSoFar", &M::appearancesSoFar, 0, 100, 50)
        .Codes("AppearanceMoneyType", kAppearanceMoneyTypes, &M::paymentType);
}
