/*
 * These tests drive the club finance page on the sample database. Each test sets a club on the
 * shared page, reads or edits its controls and table cells through the fixture's helpers, and then
 * checks the club's records; some also check them after a save and reload. The four tables are
 * reached by their layout names, RowParts maps each row back to the part it shows, and FillCount
 * tells how often a table was rebuilt. Debts belong to the club's first team, so a club without a
 * team takes none, while the buy-back, next-sale and appearance-money clauses belong to the club
 * itself.
 */
#include <map>
#include <string>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/weakref.h>

#include "application/panels/clubs/ClubFinancePanel.h"
#include "database/RecordSections.h"
#include "database/records/links/ClubDebt.h"
#include "database/records/teams/Team.h"
#include "database/records/teams/TransferInfo.h"
#include "gui/panels/clubs/ClubPageTest.h"

namespace
{

// The layout names of the page's four tables, for checks that must hold for every table alike.
const char* const kTables[] = {"Debts", "BuyBackInfos", "NextSaleInfos", "AppearanceMoneyInfos"};

// The page is created by ClubSectionTest for the finance section before each test, and every test
// shares it.
class ClubFinancePanelTest : public ClubSectionTest<kSectionClubFinances>
{
protected:
    // The labels of a choice cell and its selected one.
    static std::vector<wxString> Labels(wxComboBox* choice)
    {
        std::vector<wxString> labels;
        // The null check in the loop condition makes a missing combo box give an empty list
        // instead of a crash.
        for (unsigned i = 0; choice && i < choice->GetCount(); ++i)
            labels.push_back(choice->GetString(i));
        return labels;
    }

    // The table must exist, because TableOf's result is used here without a check.
    int Rows(const char* table) { return TableOf(page, table)->GetRowCount(); }
};

TEST_F(ClubFinancePanelTest, TwoClubsInTurnShowTheirOwnValuesAndRows)
{
    Club* rich = ClubAt(0);
    Club* plain = ClubAt(1);
    ASSERT_TRUE(rich && plain);
    // Showing the club with no rows first proves that switching to the rich club fills the tables,
    // rather than relying on the page's first show.
    page->SetRecord(plain);
    EXPECT_EQ(Rows("Debts"), 0);
    page->SetRecord(rich);

    EXPECT_EQ(FindControl<EditorSpinCtrl>(page, "Balance")->GetValue(), rich->GetBalance());
    EXPECT_EQ(ShownOptionalNumber(page, "TransferBudget"), 1500000);
    EXPECT_EQ(ShownOptionalNumber(page, "WageBudget"), 60000);
    EXPECT_EQ(FindControl<EditorSpinCtrl>(page, "FutureIncome")->GetValue(), 250000);
    EXPECT_TRUE(ShownDate(page, "FutureIncomeEndDate").Equals(ShortDate(100, 2008)));
    EXPECT_EQ(FindControl<EditorSpinCtrl>(page, "StadiumRental")->GetValue(), 12000);
    EXPECT_EQ(IsTicked(page, "PLC"), rich->GetPLC());
    EXPECT_EQ(IsTicked(page, "SugarDaddy"), rich->GetSugarDaddy());

    // The budget entry is the first team's too, but never a row.
    const Team* team = rich->GetFirstTeam();
    // The team holds four debt entries but the table shows three rows, entries 0 to 2 in order,
    // because the budget entry is kept out of the rows.
    ASSERT_EQ(team->GetDebtCount(), 4u);
    EXPECT_EQ(RowParts<ClubDebt>(TableOf(page, "Debts")),
              (std::vector<ClubDebt*>{team->GetDebtAt(0), team->GetDebtAt(1), team->GetDebtAt(2)}));
    const std::vector<EditorSpinCtrl*> amounts = Cells<EditorSpinCtrl>(TableOf(page, "Debts"), "DebtAmount");
    ASSERT_EQ(amounts.size(), 3u);
    EXPECT_EQ(amounts[0]->GetValue(), 2500000);
    const std::vector<wxComboBox*> sources = Cells<wxComboBox>(TableOf(page, "Debts"), "DebtSource");
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(sources[1]->GetStringSelection(), "Chairman");
    EXPECT_EQ(Rows("BuyBackInfos"), 3);
    EXPECT_EQ(Rows("NextSaleInfos"), 2);
    EXPECT_EQ(Rows("AppearanceMoneyInfos"), 2);
    const std::vector<wxComboBox*> types =
        Cells<wxComboBox>(TableOf(page, "AppearanceMoneyInfos"), "AppearanceMoneyType");
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0]->GetStringSelection(), "After League Appearances");
    EXPECT_EQ(types[1]->GetStringSelection(), "After League Goals");
    // The two next-sale clauses point at the sample's second and third clubs, in row order.
    const std::vector<DBRecordPanel*> clubs = Cells<DBRecordPanel>(TableOf(page, "NextSaleInfos"), "NextSaleClub");
    ASSERT_EQ(clubs.size(), 2u);
    EXPECT_EQ(clubs[0]->GetRecord(), ClubAt(1));
    EXPECT_EQ(clubs[1]->GetRecord(), ClubAt(2));
    Screenshot("ClubFinancePanel");

    // The other club shows its own, empty, lists again.
    page->SetRecord(plain);
    // Switching back must empty every table, so no row of the rich club survives the change of
    // record.
    for (const char* table : kTables)
        EXPECT_EQ(Rows(table), 0) << table;
    // The expected value comes from the club's own getter, so the check holds whatever budget the
    // sample gives this club.
    EXPECT_EQ(ShownOptionalNumber(page, "TransferBudget"), plain->GetTransferBudget());
}

TEST_F(ClubFinancePanelTest, AClubWithoutATeamShowsNoBudgetsAndTakesNoDebt)
{
    Club* club = ClubWithoutTeam();
    ASSERT_NE(club, nullptr);
    // Showing a club with a team first proves the page clears the budgets and disables their
    // controls when it moves to the teamless club.
    page->SetRecord(ClubAt(0));
    page->SetRecord(club);
    for (const char* name : {"TransferBudget", "WageBudget"})
    {
        SCOPED_TRACE(name);
        // -1 is what an absent budget shows, and the club's own getter below reports the same
        // value.
        EXPECT_EQ(ShownOptionalNumber(page, name), -1);
        EXPECT_FALSE(FindControl<wxWindow>(page, name)->IsEnabled());
    }
    EXPECT_EQ(club->GetTransferBudget(), -1);
    EXPECT_EQ(Rows("Debts"), 0);
    TablePanel* debts = TableOf(page, "Debts");
    EXPECT_FALSE(FindControl<wxButton>(debts, "Add")->IsEnabled());
    // Counting the database's debt records before the press catches a debt that is created but
    // never shown.
    const int debtRecords = GetDatabase()->clubDebtTable->GetCount();
    // The event is sent even though the button is disabled, so the panel itself must refuse to add
    // a debt.
    PressAdd(debts);
    EXPECT_EQ(Rows("Debts"), 0);
    EXPECT_EQ(GetDatabase()->clubDebtTable->GetCount(), debtRecords);
    // Clauses are the club's own.
    EXPECT_TRUE(FindControl<wxButton>(TableOf(page, "BuyBackInfos"), "Add")->IsEnabled());
    // Clauses hang on the club and not on a team, so Add works here and gives exactly one row.
    PressAdd(TableOf(page, "BuyBackInfos"));
    EXPECT_EQ(club->GetPlayerBuyBackInfoCount(), 1u);
    EXPECT_EQ(Rows("BuyBackInfos"), 1);
}

TEST_F(ClubFinancePanelTest, ADebtOfAnUnknownSourceOffersBothChoicesAndSelectsNone)
{
    Club* club = ClubAt(0);
    ASSERT_NE(club, nullptr);
    page->SetRecord(club);
    const std::vector<wxComboBox*> sources = Cells<wxComboBox>(TableOf(page, "Debts"), "DebtSource");
    ASSERT_EQ(sources.size(), 3u);
    ClubDebt* unknown = RowParts<ClubDebt>(TableOf(page, "Debts"))[2];
    // The third row's debt has a source the choice has no label for, so its combo box lists only
    // the two labels and selects neither.
    ASSERT_EQ(unknown->source, 7);
    EXPECT_EQ(Labels(sources[2]), (std::vector<wxString>{"Bank", "Chairman"}));
    EXPECT_EQ(sources[2]->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(sources[0]->GetStringSelection(), "Bank");

    // Choosing writes the row's own debt only.
    ChooseCell(sources[2], "Chairman");
    EXPECT_EQ(unknown->source, ClubDebt::kChairman);
    EXPECT_EQ(RowParts<ClubDebt>(TableOf(page, "Debts"))[0]->source, ClubDebt::kBank);
}

TEST_F(ClubFinancePanelTest, AddAppendsARowToTheKeptRowsAndClearsEveryTick)
{
    Club* club = ClubAt(0);
    ASSERT_NE(club, nullptr);
    page->SetRecord(club);
    TablePanel* debts = TableOf(page, "Debts");
    const std::vector<ClubDebt*> before = RowParts<ClubDebt>(debts);
    ASSERT_EQ(before.size(), 3u);
    // The weak reference becomes null if the cell is destroyed, which reveals whether Add rebuilt
    // the rows that were already there.
    const wxWeakRef<EditorSpinCtrl> firstAmount = Cells<EditorSpinCtrl>(debts, "DebtAmount").at(0);
    // Rows 0 and 2 are ticked so that the test can show Add clears every tick, including ticks on
    // rows it did not touch.
    for (int row : {0, 2})
        debts->FindRowBox(row)->SetValue(true);
    // Add must append its row without refilling the table, so the fill count must stay the same.
    const int fills = FillCount(page, "Debts");

    PressAdd(debts);
    const std::vector<ClubDebt*> after = RowParts<ClubDebt>(debts);
    ASSERT_EQ(after.size(), 4u);
    // The first three rows still show the same parts, in the same order.
    EXPECT_EQ(std::vector<ClubDebt*>(after.begin(), after.begin() + 3), before);
    EXPECT_EQ(FillCount(page, "Debts"), fills);
    EXPECT_TRUE(firstAmount) << "the rows before the new one were built again";
    for (int row = 0; row < debts->GetRowCount(); ++row)
        EXPECT_FALSE(debts->FindRowBox(row)->IsChecked()) << row;
}

TEST_F(ClubFinancePanelTest, DeletingTickedRowsTakesExactlyThemAndRebuildsOnce)
{
    Club* club = ClubAt(0);
    ASSERT_NE(club, nullptr);
    page->SetRecord(club);
    TablePanel* debts = TableOf(page, "Debts");
    // Two presses make five rows: the three sample debts, then two new ones at rows 3 and 4, which
    // start as Bank with an amount of 0.
    PressAdd(debts);
    PressAdd(debts);
    const std::vector<ClubDebt*> before = RowParts<ClubDebt>(debts);
    ASSERT_EQ(before.size(), 5u);
    EXPECT_EQ(before[3]->source, ClubDebt::kBank);
    EXPECT_EQ(before[3]->amount, 0u);

    // The fill counts of all four tables are recorded so the test can show that the delete
    // rebuilds only the debt table, and only once.
    std::map<std::string, int> fills;
    for (const char* table : kTables)
        fills[table] = FillCount(page, table);
    const std::vector<AppearanceMoneyInfo*> money =
        RowParts<AppearanceMoneyInfo>(TableOf(page, "AppearanceMoneyInfos"));
    // Ticking rows 0, 2 and 4 of the five leaves rows 1 and 3. The team then holds those two debts
    // plus the budget entry, three in all.
    DeleteRows(debts, {0, 2, 4});

    EXPECT_EQ(RowParts<ClubDebt>(debts), (std::vector<ClubDebt*>{before[1], before[3]}));
    EXPECT_EQ(club->GetFirstTeam()->GetDebtCount(), 3u); // with the budget entry
    // The transfer budget is unchanged at 1500000, which shows the delete left the budget entry
    // alone.
    EXPECT_EQ(club->GetTransferBudget(), 1500000);
    EXPECT_EQ(FillCount(page, "Debts"), fills["Debts"] + 1);
    for (const char* table : {"BuyBackInfos", "NextSaleInfos", "AppearanceMoneyInfos"})
        EXPECT_EQ(FillCount(page, table), fills[table]) << table;
    // The appearance-money rows still point at the same parts, so that table was neither rebuilt
    // nor changed.
    EXPECT_EQ(RowParts<AppearanceMoneyInfo>(TableOf(page, "AppearanceMoneyInfos")), money);

    // Every table's rows are named alike, and each finds only its own.
    TablePanel* buyBacks = TableOf(page, "BuyBackInfos");
    // Row boxes carry the same names in every table, so deleting buy-back row 1 must take only
    // that clause: buy-backs go from 3 to 2, while the debt rows and next-sale clauses stay at two
    // each.
    DeleteRows(buyBacks, {1});
    EXPECT_EQ(club->GetPlayerBuyBackInfoCount(), 2u);
    EXPECT_EQ(RowParts<ClubDebt>(debts).size(), 2u);
    EXPECT_EQ(club->GetNextSalePercentageInfoCount(), 2u);

    // Delete with nothing ticked changes nothing.
    DeleteRows(buyBacks, {});
    EXPECT_EQ(club->GetPlayerBuyBackInfoCount(), 2u);
}

TEST_F(ClubFinancePanelTest, PlayerCellsOfTheClausesOfferOnlyThisClubsPlayers)
{
    Club* club = ClubAt(0);
    ASSERT_NE(club, nullptr);
    page->SetRecord(club);
    // Each case names a table, its player column and its club column.
    const struct
    {
        const char* table;
        const char* cell;
        const char* clubCell;
    } cases[] = {{"BuyBackInfos", "BuyBackPlayer", "BuyBackClub"},
                 {"NextSaleInfos", "NextSalePlayer", "NextSaleClub"},
                 {"AppearanceMoneyInfos", "AppearanceMoneyPlayer", "AppearanceMoneyClub"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cell);
        const std::vector<DBRecordPanel*> pickers = Cells<DBRecordPanel>(TableOf(page, c.table), c.cell);
        ASSERT_FALSE(pickers.empty());
        // The first row's search data is copied and run here, so the results are exactly the
        // records that this picker would offer.
        SearchData search = pickers[0]->GetSearchData();
        search.RunSearch(nullptr);
        ASSERT_GT(search.GetResults().GetCount(), 0u);
        for (size_t i = 0; i < search.GetResults().GetCount(); ++i)
        {
            auto* person = dynamic_cast<ActualPerson*>(search.GetResults().GetAt(i));
            ASSERT_NE(person, nullptr);
            // Every offered record must be a player of the page's own club.
            EXPECT_TRUE(person->IsPlayer(false));
            EXPECT_EQ(person->GetClub(), club);
        }
        // The club cells search every club.
        const std::vector<DBRecordPanel*> clubs = Cells<DBRecordPanel>(TableOf(page, c.table), c.clubCell);
        ASSERT_FALSE(clubs.empty());
        // A club column has no fixed filter rules, so its search is not narrowed.
        EXPECT_EQ(clubs[0]->GetSearchData().GetFixedFilter().GetRuleCount(), 0u);
    }
}

TEST_F(ClubFinancePanelTest, EditsThroughEachKindOfControlAreKeptThroughASave)
{
    Club* club = ClubAt(0);
    ASSERT_NE(club, nullptr);
    // The id is kept because the reload gives a new Club object, and club is reassigned to that
    // object after the save.
    const int32_t id = club->GetUniqueId();
    page->SetRecord(club);

    TypeNumber(page, "Balance", -750000);
    TypeOptionalNumber(page, "TransferBudget", 2000000);
    // The wage budget is expected to read back as -1 afterwards, the same value an absent budget
    // shows for the teamless club.
    TypeOptionalNumber(page, "WageBudget", 0, true);
    // PLC is flipped from whatever the sample holds, and the new value is read back so the check
    // after the reload holds either way.
    Tick(page, "PLC", !club->GetPLC());
    const bool plc = club->GetPLC();
    PickDate(page, "FutureIncomeEndDate", ShortDate(20, 2010));
    // Cells: a spin, a choice and a picker.
    TypeCell(Cells<EditorSpinCtrl>(TableOf(page, "Debts"), "DebtMonthsLeft").at(0), 99);
    // Choosing "Per League Appearance" is stored as paymentType 2 on the first appearance-money
    // clause.
    ChooseCell(Cells<wxComboBox>(TableOf(page, "AppearanceMoneyInfos"), "AppearanceMoneyType").at(0),
               "Per League Appearance");
    PickCell(Cells<DBRecordPanel>(TableOf(page, "BuyBackInfos"), "BuyBackClub").at(0), ClubAt(3));

    // The edits reach the club at once, before any save, and are checked again on the reloaded
    // club.
    EXPECT_EQ(club->GetBalance(), -750000);
    EXPECT_EQ(club->GetTransferBudget(), 2000000);
    EXPECT_EQ(club->GetWageBudget(), -1);
    EXPECT_TRUE(club->GetFutureIncomeEndDate().Equals(ShortDate(20, 2010)));
    EXPECT_EQ(club->GetDebt(0)->monthsLeft, 99);
    EXPECT_EQ(club->GetAppearanceMoneyInfo(0)->paymentType, 2);
    EXPECT_EQ(club->GetPlayerBuyBackInfo(0)->club.Get(), ClubAt(3));

    club = SaveAndReloadClub(id);
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(club->GetBalance(), -750000);
    EXPECT_EQ(club->GetTransferBudget(), 2000000);
    EXPECT_EQ(club->GetWageBudget(), -1);
    EXPECT_EQ(club->GetPLC(), plc);
    EXPECT_TRUE(club->GetFutureIncomeEndDate().Equals(ShortDate(20, 2010)));
    EXPECT_EQ(club->GetDebt(0)->monthsLeft, 99);
    EXPECT_EQ(club->GetAppearanceMoneyInfo(0)->paymentType, 2);
    EXPECT_EQ(club->GetPlayerBuyBackInfo(0)->club.Get(), ClubAt(3));

    // Showing the reloaded club checks that the page reads the saved values back into its controls
    // and cells.
    page->SetRecord(club);
    EXPECT_EQ(ShownOptionalNumber(page, "TransferBudget"), 2000000);
    EXPECT_EQ(Cells<EditorSpinCtrl>(TableOf(page, "Debts"), "DebtMonthsLeft")[0]->GetValue(), 99);
}

// Under AddressSanitizer: a deleted club's rows go before it does.
TEST_F(ClubFinancePanelTest, AForgottenClubTakesItsRowsAlong)
{
    Database& db = *GetDatabase();
    Club* club = ClubAt(0);
    ASSERT_NE(club, nullptr);
    page->SetRecord(club);
    // A weak reference to the second row's amount cell becomes null once the page destroys its
    // rows.
    wxWeakRef<EditorSpinCtrl> cell = Cells<EditorSpinCtrl>(TableOf(page, "Debts"), "DebtAmount").at(1);
    const int debts = db.clubDebtTable->GetCount();

    // Forgetting the club in the record panel cache must clear the page's record and destroy its
    // rows before the database deletes the club, so no cell is left pointing into freed parts.
    GetRecordPanelCache().ForgetRecord(club);
    EXPECT_EQ(page->GetRecord(), nullptr);
    EXPECT_FALSE(cell);
    for (const char* table : kTables)
    {
        EXPECT_EQ(Rows(table), 0) << table;
        // With no record on the page, every table's Add button is disabled.
        EXPECT_FALSE(FindControl<wxButton>(TableOf(page, table), "Add")->IsEnabled()) << table;
    }
    db.DeleteRecord(club);
    // Deleting the club removes four debt records, as many as the club's first team held,
    // including the budget entry.
    EXPECT_EQ(db.clubDebtTable->GetCount(), debts - 4);
    // Pending events are processed before the page is used again.
    FlushEvents();

    // With the first club gone, index 0 gives the club that now comes first, and it shows no debt
    // or next-sale rows.
    page->SetRecord(ClubAt(0));
    EXPECT_EQ(Rows("Debts"), 0);
    EXPECT_EQ(Rows("NextSaleInfos"), 0);
}

} // namespace
