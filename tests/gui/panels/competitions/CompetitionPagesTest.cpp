/*
 * Drives the competition details, teams and history pages against the sample database. The fixture
 * swaps in a record search dialog that never shows: each opening is counted, and the test's answer
 * callback fills the search and chooses between OK and Cancel. The previous opener is put back
 * after each test. Helpers read the teams list and the Swap button, select a team as a click
 * would, and collect the history table's cells by control id. Tests set a record on a page, act
 * through its controls, check the competition and team records, and often save and reload to check
 * that the edits persist.
 */
#include <algorithm>
#include <vector>

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "application/controls/PropertiedListCtrl.h"
#include "application/controls/TablePanel.h"
#include "database/records/clubs/Club.h"
#include "database/records/competitions/Competition.h"
#include "database/records/links/CompetitionHistory.h"
#include "database/records/teams/Team.h"
#include "database/search/SearchDataList.h"
#include "gui/panels/texts/TextPageTest.h"

namespace
{

class CompetitionPagesTest : public TextPageTest
{
protected:
    void SetUp() override
    {
        TextPageTest::SetUp();
        // The search dialog answers with what the test's answer does to
        // the search; false is Cancel.
        m_previous = SetRecordSearchDialogOpener([this](wxWindow*, SearchData& search) {
            ++searches;
            // With no answer set, the dialog acts as Cancel; searches counts every opening,
            // answered or not.
            return answer ? answer(search) : false;
        });
    }
    void TearDown() override
    {
        // Restored before the base teardown so that no later test calls a callback that captures
        // this fixture.
        SetRecordSearchDialogOpener(m_previous);
        TextPageTest::TearDown();
    }

    DatabaseRecordPanel* Page(int sectionId) { return PageOf(kKindCompetition, sectionId); }
    static Competition* Nth(int32_t n) { return GetDatabase()->competitionTable->GetAt(n); }
    // The club team whose division is the competition.
    static Team* TeamOf(const Competition* competition)
    {
        return Find(&Database::teamTable, [competition](Team& t) {
            // Only a club's team qualifies; national teams and teams without a club are skipped.
            return !t.IsNationalTeam() && t.GetClub() && t.GetDivision() == competition;
        });
    }
    static Team* NationalTeam()
    {
        return Find(&Database::teamTable, [](Team& t) { return t.IsNationalTeam(); });
    }
    // The teams the list shows, in its order.
    static std::vector<DatabaseRecord*> Listed(wxWindow* page)
    {
        std::vector<DatabaseRecord*> records;
        auto* list = FindControl<DBRecordListCtrl>(page, "Teams");
        // Reads the list's search results rather than its rows, and returns an empty vector when
        // the list or its search is missing.
        if (list && list->GetSearchData())
        {
            const DBRecordArray& results = list->GetSearchData()->GetResults();
            for (size_t i = 0; i < results.GetCount(); ++i)
                records.push_back(results.GetAt(i));
        }
        return records;
    }
    // Selects the team in the list as a click does.
    static void SelectTeam(wxWindow* page, Team* team)
    {
        auto* list = FindControl<DBRecordListCtrl>(page, "Teams");
        ASSERT_NE(list, nullptr);
        list->SelectRecord(team);
        // PostSelected sends the notice a click would send; the teams test relies on it to see
        // Swap enabled.
        list->PostSelected();
    }
    static bool SwapEnabled(wxWindow* page)
    {
        auto* button = FindControl<wxButton>(page, "SwapTeam");
        return button && button->IsEnabled();
    }
    // The cells of the history table with the name's id, row by row.
    template <class Cell>
    static std::vector<Cell*> Cells(wxWindow* page, const char* name)
    {
        std::vector<Cell*> cells;
        auto* table = FindControl<TablePanel>(page, "History");
        // Walks the table's window tree, taking windows from the back and putting children at the
        // front. This visits windows level by level with siblings in child order, so cells come
        // out in the order the table holds them.
        std::vector<wxWindow*> pending{table};
        while (!pending.empty())
        {
            wxWindow* window = pending.back();
            pending.pop_back();
            if (!window)
                continue;
            // A window counts only when it has the wanted type and the id that XRCID gives for the
            // name.
            if (auto* cell = dynamic_cast<Cell*>(window); cell && window->GetId() == XRCID(name))
                cells.push_back(cell);
            for (wxWindow* child : window->GetChildren())
                pending.insert(pending.begin(), child);
        }
        return cells;
    }
    static int Rows(wxWindow* page)
    {
        auto* table = FindControl<TablePanel>(page, "History");
        // Returns -1 when the page has no history table, so that case cannot be mistaken for an
        // empty table.
        return table ? table->GetRowCount() : -1;
    }

    // Set by each test before an action that opens a search; it may select a record, and returns
    // true for OK.
    std::function<bool(SearchData&)> answer;
    int searches = 0;

private:
    RecordSearchDialogOpener m_previous;
};

TEST_F(CompetitionPagesTest, DetailsShowEachCompetitionAndKeepEditsThroughASave)
{
    Database& db = *GetDatabase();
    DatabaseRecordPanel* page = Page(kSectionCompetitionDetails);
    Competition* first = Nth(0);
    Competition* second = Nth(1);
    ASSERT_TRUE(page && first && second);
    // Showing the first competition before the second checks that the page shows only the second
    // one's values.
    page->SetRecord(first);
    page->SetRecord(second);
    EXPECT_EQ(FindControl<wxTextCtrl>(page, "UniqueID")->GetValue(),
              wxString::Format("%d", int(second->GetUniqueId())));
    EXPECT_EQ(FindControl<wxTextCtrl>(page, "Name")->GetValue(), second->GetCurrentName());
    EXPECT_EQ(FindControl<wxTextCtrl>(page, "ShortName")->GetValue(), second->GetCurrentShortName());
    EXPECT_EQ(FindControl<wxTextCtrl>(page, "ThreeLetterName")->GetValue(), second->GetCurrentThreeLetterName());
    EXPECT_EQ(FindControl<EditorSpinCtrl>(page, "Reputation")->GetValue(), second->GetReputation());
    EXPECT_EQ(FindControl<EditorSpinCtrl>(page, "CompetitionLevel")->GetValue(), second->GetCompetitionLevel());
    EXPECT_EQ(IsTicked(page, "UsesSquadNumbers"), second->GetUsesSquadNumbers());
    // The two sample competitions differ in squad numbers, so a stale tick would show here.
    EXPECT_NE(IsTicked(page, "UsesSquadNumbers"), first->GetUsesSquadNumbers());
    EXPECT_EQ(FindControl<DBRecordPanel>(page, "Continent")->GetRecord(), second->GetContinent());
    EXPECT_EQ(FindControl<DBRecordPanel>(page, "Continent")->GetTable(), db.continentTable);
    EXPECT_EQ(FindControl<DBRecordPanel>(page, "Nation")->GetTable(), db.nationTable);
    Screenshot("CompetitionDetailsPanel");

    TypeNumber(page, "Reputation", 65535);
    // -3 is stored as 253, which is -3 modulo 256, and the spin control shows -3 again after the
    // reload.
    TypeNumber(page, "CompetitionLevel", -3);
    Tick(page, "UsesSquadNumbers", !second->GetUsesSquadNumbers());
    // Read after the tick, so it holds what the tick wrote.
    const bool squadNumbers = second->GetUsesSquadNumbers();
    // The answer selects the same nation that PickRecord is given, for the case where the pick
    // goes through the search dialog.
    answer = [&db](SearchData& search) {
        search.SetSelectedRecord(db.nationTable->GetAt(2));
        return true;
    };
    PickRecord(page, "Nation", db.nationTable->GetAt(2));
    PickRecord(page, "Continent", nullptr);
    Language* current = second->GetCurrentLanguage()->GetLanguage();
    // The language dialog is answered with XYZ for the current language, and offeredTitle records
    // the title it was opened with.
    AnswerLanguageDialog(current, "XYZ");
    SendToControl(page, "EditThreeLetterName", wxEVT_BUTTON);
    EXPECT_EQ(offeredTitle, "Edit Three Letter Name");
    EXPECT_EQ(FindControl<wxTextCtrl>(page, "ThreeLetterName")->GetValue(), "XYZ");
    EXPECT_EQ(second->GetCompetitionLevel(), 253);
    // Edits to the second competition must leave the first one's reputation alone.
    EXPECT_EQ(first->GetReputation() == 65535, false);
    const int32_t nation = db.nationTable->GetAt(2)->GetUniqueId();

    second = Reloaded(&Database::competitionTable, second->GetUniqueId());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetReputation(), 65535);
    EXPECT_EQ(second->GetCompetitionLevel(), 253);
    EXPECT_EQ(second->GetUsesSquadNumbers(), squadNumbers);
    ASSERT_NE(second->GetNation(), nullptr);
    EXPECT_EQ(second->GetNation()->GetUniqueId(), nation);
    EXPECT_EQ(second->GetContinent(), nullptr);
    EXPECT_EQ(second->GetCurrentThreeLetterName(), "XYZ");
    page = Page(kSectionCompetitionDetails);
    ASSERT_NE(page, nullptr);
    page->SetRecord(second);
    // The reloaded competition, shown on a fresh page, gives back -3 from the stored 253.
    EXPECT_EQ(FindControl<EditorSpinCtrl>(page, "CompetitionLevel")->GetValue(), -3);
}

TEST_F(CompetitionPagesTest, TeamsListTheCompetitionsTeamsAndSwapOneWithAnotherCompetitions)
{
    DatabaseRecordPanel* page = Page(kSectionCompetitionTeams);
    Competition* home = Nth(0);
    Competition* away = Nth(1);
    ASSERT_TRUE(page && home && away);
    // These are teams of the first and second competitions whose clubs have different nations, so
    // the test can see the swap move the nations too.
    Team* ours = TeamOf(home);
    Team* theirs = TeamOf(away);
    ASSERT_TRUE(ours && theirs);
    Nation* ourNation = ours->GetClub()->GetNation();
    Nation* theirNation = theirs->GetClub()->GetNation();
    ASSERT_NE(ourNation, theirNation);

    page->SetRecord(away);
    // Showing the away competition first makes sure the list is rebuilt for the home one.
    page->SetRecord(home);
    std::vector<DatabaseRecord*> listed = Listed(page);
    ASSERT_FALSE(listed.empty());
    for (DatabaseRecord* record : listed)
        EXPECT_EQ(static_cast<Team*>(record)->GetDivision(), home);
    EXPECT_FALSE(SwapEnabled(page));
    SelectTeam(page, ours);
    EXPECT_TRUE(SwapEnabled(page));
    Screenshot("CompetitionTeamsPanel");

    // Cancel changes nothing.
    answer = [&](SearchData& search) {
        search.SetSelectedRecord(theirs);
        return false;
    };
    SendToControl(page, "SwapTeam", wxEVT_BUTTON);
    // Cancel still opened the dialog once, and neither division moved even though the answer had
    // chosen a team.
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(ours->GetDivision(), home);
    EXPECT_EQ(theirs->GetDivision(), away);

    // A team swapped with itself stays; the list is shown again, with Swap
    // disabled until a row is chosen.
    answer = [&](SearchData& search) {
        search.SetSelectedRecord(ours);
        return true;
    };
    SendToControl(page, "SwapTeam", wxEVT_BUTTON);
    EXPECT_EQ(ours->GetDivision(), home);
    EXPECT_EQ(ours->GetClub()->GetNation(), ourNation);
    // The list must hold the same teams in the same order.
    EXPECT_EQ(Listed(page), listed);
    EXPECT_FALSE(SwapEnabled(page));
    SelectTeam(page, ours);

    // The swap search offers club teams only, and remembers itself.
    Team* national = NationalTeam();
    ASSERT_NE(national, nullptr);
    answer = [&](SearchData& search) {
        EXPECT_EQ(search.GetTable(), GetDatabase()->teamTable);
        EXPECT_FALSE(search.GetFixedFilter().Matches(national));
        EXPECT_TRUE(search.GetFixedFilter().Matches(theirs));
        search.SetNameText("remembered");
        search.SetSelectedRecord(theirs);
        return true;
    };
    SendToControl(page, "SwapTeam", wxEVT_BUTTON);
    // A swap exchanges both the divisions and the clubs' nations. Afterwards the list shows their
    // team in place of ours, and Swap is disabled again.
    EXPECT_EQ(ours->GetDivision(), away);
    EXPECT_EQ(theirs->GetDivision(), home);
    EXPECT_EQ(ours->GetClub()->GetNation(), theirNation);
    EXPECT_EQ(theirs->GetClub()->GetNation(), ourNation);
    listed = Listed(page);
    EXPECT_NE(std::find(listed.begin(), listed.end(), theirs), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), ours), listed.end());
    EXPECT_FALSE(SwapEnabled(page));

    // A national team chosen anyway is refused; the dialog starts from the
    // last search.
    SelectTeam(page, theirs);
    answer = [&](SearchData& search) {
        EXPECT_EQ(search.GetNameText(), "remembered");
        search.SetSelectedRecord(national);
        return true;
    };
    listed = Listed(page);
    SendToControl(page, "SwapTeam", wxEVT_BUTTON);
    // The refused swap leaves the division and the list as they were, with Swap disabled.
    EXPECT_EQ(theirs->GetDivision(), home);
    EXPECT_EQ(Listed(page), listed);
    EXPECT_FALSE(SwapEnabled(page));

    // Ours is found by id in the reloaded table and theirs through Reloaded. The expected division
    // names are those of the first and second competitions, swapped.
    const int32_t oursId = ours->GetUniqueId();
    theirs = Reloaded(&Database::teamTable, theirs->GetUniqueId());
    ours = Find(&Database::teamTable, [oursId](Team& t) { return t.GetUniqueId() == oursId; });
    ASSERT_TRUE(theirs && ours && theirs->GetDivision() && ours->GetDivision());
    EXPECT_EQ(theirs->GetDivision()->GetCurrentName(), "League 0 0");
    EXPECT_EQ(ours->GetDivision()->GetCurrentName(), "League 1 0");
}

TEST_F(CompetitionPagesTest, HistoryRowsEditAddAndDeleteSeasons)
{
    Database& db = *GetDatabase();
    DatabaseRecordPanel* page = Page(kSectionCompetitionHistory);
    Competition* competition = Nth(0);
    Competition* other = Nth(1);
    ASSERT_TRUE(page && competition && other);

    page->SetRecord(other);
    page->SetRecord(competition);
    // Competition 0 has two seasons, and its year cells accept 1800 to 2006.
    ASSERT_EQ(Rows(page), 2);
    std::vector<EditorSpinCtrl*> years = Cells<EditorSpinCtrl>(page, "HistoryYear");
    ASSERT_EQ(years.size(), 2u);
    EXPECT_EQ(years[0]->GetValue(), competition->GetHistoryAt(0)->year);
    EXPECT_EQ(years[1]->GetValue(), competition->GetHistoryAt(1)->year);
    EXPECT_EQ(years[0]->GetMin(), 1800);
    EXPECT_EQ(years[0]->GetMax(), 2006);
    Screenshot("CompetitionHistoryPanel");

    // A year and a team through the cells of the second row.
    years[1]->SetValue(1999);
    // ReportValue passes the spin control's value on as a user edit would; only the second season
    // changes.
    years[1]->ReportValue();
    EXPECT_EQ(competition->GetHistoryAt(1)->year, 1999);
    EXPECT_EQ(competition->GetHistoryAt(0)->year, 2004);
    std::vector<DBRecordPanel*> seconds = Cells<DBRecordPanel>(page, "HistorySecondTeam");
    ASSERT_EQ(seconds.size(), 2u);
    EXPECT_EQ(seconds[1]->GetTable(), db.teamTable);
    Team* team = db.teamTable->GetAt(3);
    // The second row's team picker goes through the search, which this answer fills with team 3.
    answer = [team](SearchData& search) {
        search.SetSelectedRecord(team);
        return true;
    };
    SendToControl(seconds[1], "SelectRecordButton", wxEVT_BUTTON);
    EXPECT_EQ(competition->GetHistoryAt(1)->team2.Get(), team);
    EXPECT_EQ(competition->GetHistoryAt(0)->team2.Get(), nullptr);

    // Add makes a season; Delete removes the ticked one.
    auto* table = FindControl<TablePanel>(page, "History");
    ASSERT_NE(table, nullptr);
    // A weak reference becomes null when its control is destroyed, so it shows whether Add rebuilt
    // the existing rows.
    const wxWeakRef<EditorSpinCtrl> firstYear = years[0];
    SendToControl(table, "Add", wxEVT_BUTTON);
    EXPECT_EQ(competition->GetHistoryCount(), 3u);
    EXPECT_EQ(Rows(page), 3);
    EXPECT_TRUE(firstYear) << "the rows before the new one were built again";
    // The new season holds the year its row shows: the one after the latest.
    years = Cells<EditorSpinCtrl>(page, "HistoryYear");
    ASSERT_EQ(years.size(), 3u);
    // The latest season before Add is 2004, since the other was set to 1999, so the new season
    // gets 2005.
    EXPECT_EQ(competition->GetHistoryAt(2)->year, 2005);
    EXPECT_EQ(years[2]->GetValue(), competition->GetHistoryAt(2)->year);
    // Ticks row 0, the 2004 season, so that after Delete 1999 comes first, followed by the added
    // 2005.
    Tick(table, TablePanel::RowBoxName(0).c_str(), true);
    SendToControl(table, "Delete", wxEVT_BUTTON);
    ASSERT_EQ(competition->GetHistoryCount(), 2u);
    EXPECT_EQ(Rows(page), 2);
    EXPECT_EQ(competition->GetHistoryAt(0)->year, 1999);

    const int32_t teamId = team->GetUniqueId();
    // After the reload, the 1999 season must still name the chosen team, matched by id at any
    // position.
    competition = Reloaded(&Database::competitionTable, competition->GetUniqueId());
    ASSERT_NE(competition, nullptr);
    ASSERT_EQ(competition->GetHistoryCount(), 2u);
    bool kept = false;
    for (size_t i = 0; i < competition->GetHistoryCount(); ++i)
    {
        const CompetitionHistory* history = competition->GetHistoryAt(i);
        kept = kept || (history->year == 1999 && history->team2.Get() && history->team2->GetUniqueId() == teamId);
    }
    EXPECT_TRUE(kept);
}

// A competition whose seasons were all deleted shows no rows after another
// one's, and its first new season is the last year the grid takes.
TEST_F(CompetitionPagesTest, ACompetitionWithoutSeasonsShowsNoRowsAndGetsTheLastYear)
{
    DatabaseRecordPanel* page = Page(kSectionCompetitionHistory);
    Competition* emptied = Nth(1);
    Competition* other = Nth(0);
    ASSERT_TRUE(page && emptied && other);
    auto* table = FindControl<TablePanel>(page, "History");
    ASSERT_NE(table, nullptr);

    page->SetRecord(emptied);
    ASSERT_EQ(Rows(page), 2);
    // Ticking both rows and pressing Delete empties the competition's history.
    Tick(table, TablePanel::RowBoxName(0).c_str(), true);
    Tick(table, TablePanel::RowBoxName(1).c_str(), true);
    SendToControl(table, "Delete", wxEVT_BUTTON);
    ASSERT_EQ(emptied->GetHistoryCount(), 0u);

    // Switching away and back checks that the page builds zero rows instead of keeping another
    // competition's rows.
    page->SetRecord(other);
    ASSERT_EQ(Rows(page), 2);
    page->SetRecord(emptied);
    EXPECT_EQ(Rows(page), 0);
    EXPECT_TRUE(Cells<EditorSpinCtrl>(page, "HistoryYear").empty());
    Screenshot("CompetitionHistoryPanelWithoutSeasons");

    SendToControl(table, "Add", wxEVT_BUTTON);
    ASSERT_EQ(emptied->GetHistoryCount(), 1u);
    // With no season to follow, the first new season gets 2006, the maximum the year cells accept.
    EXPECT_EQ(emptied->GetHistoryAt(0)->year, 2006);
    std::vector<EditorSpinCtrl*> years = Cells<EditorSpinCtrl>(page, "HistoryYear");
    ASSERT_EQ(years.size(), 1u);
    EXPECT_EQ(years[0]->GetValue(), 2006);
}

// Competitions are never deleted, but a page that forgets its competition
// (as before a deletion) is left empty and deaf, and the next one shows.
TEST_F(CompetitionPagesTest, AForgottenCompetitionLeavesItsPagesEmptyAndDeaf)
{
    Database& db = *GetDatabase();
    Competition* forgotten = Nth(0);
    Competition* next = Nth(1);
    ASSERT_TRUE(forgotten && next);
    DatabaseRecordPanel* teams = Page(kSectionCompetitionTeams);
    ASSERT_NE(teams, nullptr);
    teams->SetRecord(forgotten);
    SelectTeam(teams, TeamOf(forgotten));
    DatabaseRecordPanel* history = Page(kSectionCompetitionHistory);
    ASSERT_NE(history, nullptr);
    history->SetRecord(forgotten);
    ASSERT_EQ(Rows(history), 2);
    // The season count lets the test check below that Add makes no season while no competition is
    // shown.
    const int32_t seasons = db.competitionHistoryTable->GetCount();

    GetSearchDataList()->ForgetRecord(forgotten);
    GetRecordPanelCache().ForgetRecord(forgotten);
    EXPECT_EQ(teams->GetRecord(), nullptr);
    EXPECT_EQ(history->GetRecord(), nullptr);
    EXPECT_EQ(Rows(history), 0);
    EXPECT_TRUE(Listed(teams).empty());
    EXPECT_FALSE(SwapEnabled(teams));
    SendToControl(FindControl<TablePanel>(history, "History"), "Add", wxEVT_BUTTON);
    EXPECT_EQ(db.competitionHistoryTable->GetCount(), seasons);
    // Swap must not open the search now; the answer fails the test if it is called.
    answer = [](SearchData&) {
        ADD_FAILURE() << "no swap without a competition";
        return false;
    };
    SendToControl(teams, "SwapTeam", wxEVT_BUTTON);

    // The pages show a competition again as soon as another one is set.
    teams->SetRecord(next);
    EXPECT_FALSE(Listed(teams).empty());
    history->SetRecord(next);
    EXPECT_EQ(Rows(history), 2);
}

// Every season past the 255th is listed too.
TEST_F(CompetitionPagesTest, HistoryOfThreeHundredSeasonsFills)
{
    DatabaseRecordPanel* page = Page(kSectionCompetitionHistory);
    // The sample holds a competition with exactly 300 seasons. Each season must get a row and a
    // year cell, and the last cell must match season 299.
    Competition* longer = Find(&Database::competitionTable, [](Competition& c) { return c.GetHistoryCount() == 300; });
    ASSERT_TRUE(page && longer);
    page->SetRecord(longer);
    EXPECT_EQ(Rows(page), 300);
    const std::vector<EditorSpinCtrl*> years = Cells<EditorSpinCtrl>(page, "HistoryYear");
    ASSERT_EQ(years.size(), 300u);
    EXPECT_EQ(years[299]->GetValue(), longer->GetHistoryAt(299)->year);
}

} // namespace
