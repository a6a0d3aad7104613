/*
 * Drives the playing-history and non-playing-history pages of the person editor through their own
 * controls, then checks both the person records and the row grid the page builds from them. The
 * fixture starts from a sample player with five seasons (2001 to 2005 in stored order) and a staff
 * member with no seasons. Its helpers find a row's cell by the entry it edits, read the years in
 * stored order, and read or set the tick box at the start of each row. Each test sets a record on
 * the page first, and clicks go through SendToControl so the page's own button handlers run. After
 * changing the person directly, a test calls SetRecord again, because the grid is rebuilt only
 * there or by a button.
 */
#include <memory>
#include <set>
#include <vector>

#include <wx/button.h>
#include <wx/weakref.h>

#include "application/panels/people/NonPlayingHistoryPanel.h"
#include "application/panels/people/PlayingHistoryPanel.h"
#include "database/RecordSections.h"
#include "database/records/clubs/Club.h"
#include "database/records/people/JobCodes.h"
#include "database/records/people/NonPlayer.h"
#include "database/records/teams/Team.h"
#include "gui/panels/people/PersonPageTest.h"

namespace
{

// The shared fixture: the playing-history page plus one player and one staff member taken from the
// sample by person type.
class HistoryPanelsTest : public PersonPageTest
{
protected:
    // Asserts the preconditions every test relies on, so a changed sample stops the test here
    // instead of failing later in confusing ways.
    void SetUp() override
    {
        PersonPageTest::SetUp();
        // dynamic_cast gives nullptr if the section's page is some other panel type, which the
        // next assert turns into a setup failure.
        playing = dynamic_cast<PlayingHistoryPanel*>(Page(kSectionPlayingHistory));
        ASSERT_NE(playing, nullptr);
        player = PersonOfType(kPersonPlayer);
        staff = PersonOfType(kPersonNonPlayer);
        ASSERT_TRUE(player && staff);
        // The Years expectations below all start from these five entries, 2001 to 2005 in order.
        ASSERT_EQ(player->GetPlayingHistoryCount(), 5);
    }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void; each caller asserts on the returned pointer instead.
    NonPlayingHistoryPanel* ShowNonPlaying()
    {
        auto* page = dynamic_cast<NonPlayingHistoryPanel*>(Page(kSectionNonPlayingHistory));
        EXPECT_NE(page, nullptr);
        return page;
    }

    // The entry is looked up by index when this is called, so after a move or delete the index
    // names whatever entry now sits at that position, not the one that was there before.
    template <class T = wxWindow>
    T* Season(uint8_t index, const char* column)
    {
        return RowCell<T>(playing, "PlayingHistoryScroll", player->GetPlayingHistoryEntry(index), column);
    }

    // The stored order as a list of years, used as a compact fingerprint after moves, deletes and
    // reloads; it reads through player, which a reload test reassigns.
    std::vector<int> Years() const
    {
        std::vector<int> years;
        for (uint8_t i = 0; i < player->GetPlayingHistoryCount(); ++i)
            years.push_back(player->GetPlayingHistoryEntry(i)->GetYear());
        return years;
    }
    // Reads the ticks back from the grid by row number and skips rows that have no tick box.
    std::set<int> TickedRows() const
    {
        std::set<int> ticked;
        const RowGrid& grid = playing->GetSeasons().Grid();
        for (int row = 0; row < grid.GetRowCount(); ++row)
            if (wxCheckBox* box = grid.FindRowBox(row); box && box->IsChecked())
                ticked.insert(row);
        return ticked;
    }
    // Each tick box is named by its row index, so row 3's box is "PlayingHistorySelected3".
    void TickRows(const std::set<int>& rows)
    {
        for (int row : rows)
            Tick(playing, wxString::Format("PlayingHistorySelected%d", row).c_str(), true);
    }
    void Click(wxWindow* page, const char* button) { SendToControl(page, button, wxEVT_BUTTON); }

    PlayingHistoryPanel* playing = nullptr;
    ActualPerson* player = nullptr;
    ActualPerson* staff = nullptr;
};

// An empty list still builds the header row, and Add creates one entry with the defaults: year
// 2005, no team, not on loan, and 255, 255 and -1 for apps, goals and value, which the optional
// cells show unticked.
TEST_F(HistoryPanelsTest, APersonWithoutAListShowsTheHeaderAndAddMakesTheDefaults)
{
    ASSERT_EQ(staff->GetPlayingHistoryCount(), 0);
    playing->SetRecord(staff);
    EXPECT_EQ(playing->GetSeasons().Grid().GetRowCount(), 0);
    // The empty cell over the tick boxes, then a header per field (the
    // lines between them are no windows).
    EXPECT_EQ(playing->GetSeasons().GetWindow()->GetChildren().size(), 7u);

    // Add on a person with no seasons must both create the entry and build the grid's first row.
    Click(playing, "PlayingHistoryAdd");
    ASSERT_EQ(staff->GetPlayingHistoryCount(), 1);
    const PlayingHistoryEntry* entry = staff->GetPlayingHistoryEntry(0);
    EXPECT_EQ(entry->GetYear(), 2005);
    EXPECT_EQ(entry->GetTeam(), nullptr);
    EXPECT_FALSE(entry->IsOnLoan());
    EXPECT_EQ(entry->GetApps(), 255);
    EXPECT_EQ(entry->GetGoals(), 255);
    EXPECT_EQ(entry->GetValue(), -1);
    EXPECT_EQ(playing->GetSeasons().Grid().GetRowCount(), 1);
    const char* scroll = "PlayingHistoryScroll";
    EXPECT_EQ(RowCell<EditorSpinCtrl>(playing, scroll, entry, "PlayingHistoryYear")->GetValue(), 2005);
    EXPECT_EQ(RowCell<DBRecordPanel>(playing, scroll, entry, "PlayingHistoryTeam")->GetRecord(), nullptr);
    EXPECT_FALSE(RowCell<wxCheckBox>(playing, scroll, entry, "PlayingHistoryOnLoan")->IsChecked());
    // Apps, goals and cash hold their unset values, so each optional cell's Enable box must be
    // clear.
    for (const char* column : {"PlayingHistoryApps", "PlayingHistoryGoals", "PlayingHistoryCash"})
        EXPECT_FALSE(IsTicked(RowCell(playing, scroll, entry, column), "Enable")) << column;
    Screenshot("PlayingHistoryPanel-new-row");

    NonPlayingHistoryPanel* jobs = ShowNonPlaying();
    ASSERT_NE(jobs, nullptr);
    ASSERT_EQ(player->GetNonPlayingHistoryCount(), 0);
    // The jobs page is given the player, who has no jobs, so Add is checked against an empty list
    // here too.
    jobs->SetRecord(player);
    EXPECT_EQ(jobs->GetJobs().Grid().GetRowCount(), 0);
    Click(jobs, "NonPlayingHistoryAdd");
    ASSERT_EQ(player->GetNonPlayingHistoryCount(), 1);
    const NonPlayingHistoryEntry* job = player->GetNonPlayingHistoryEntry(0);
    EXPECT_EQ(job->GetTeam(), nullptr);
    EXPECT_TRUE(job->GetDateJoined().IsEmpty());
    EXPECT_TRUE(job->GetDateLeft().IsEmpty());
    EXPECT_EQ(job->GetJob(), 0);
    const char* jobScroll = "NonPlayingHistoryScroll";
    // A new job holds code 0, which the job list shows as no selection.
    EXPECT_EQ(RowCell<wxComboBox>(jobs, jobScroll, job, "NonPlayingHistoryJob")->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(IsTicked(RowCell(jobs, jobScroll, job, "NonPlayingHistoryDateJoined"), "EnableDate"));
}

// Add appends one row at the end without rebuilding the rows above it, and clears every tick.
TEST_F(HistoryPanelsTest, AddAppendsTheNewRowAndClearsEveryTick)
{
    playing->SetRecord(player);
    const char* scroll = "PlayingHistoryScroll";
    // The weak reference becomes null if the control is destroyed, so it still being set after Add
    // shows that row 0 was kept rather than rebuilt.
    const wxWeakRef<EditorSpinCtrl> firstYear = Season<EditorSpinCtrl>(0, "PlayingHistoryYear");
    ASSERT_TRUE(firstYear);
    // Rows 1 and 4 are ticked so that Add can be seen clearing the ticks.
    TickRows({1, 4});

    Click(playing, "PlayingHistoryAdd");
    ASSERT_EQ(player->GetPlayingHistoryCount(), 6);
    EXPECT_TRUE(firstYear) << "the rows before the new one were built again";
    EXPECT_TRUE(TickedRows().empty());
    EXPECT_EQ(playing->GetSeasons().Grid().GetRowCount(), 6);
    PlayingHistoryEntry* added = player->GetPlayingHistoryEntry(5);
    EXPECT_EQ(RowCell<EditorSpinCtrl>(playing, scroll, added, "PlayingHistoryYear")->GetValue(), added->GetYear());

    // The new row is named by its index and edits its own entry.
    auto* year = RowCell<EditorSpinCtrl>(playing, scroll, added, "PlayingHistoryYear");
    ASSERT_NE(year, nullptr);
    // SetValue alone does not reach the entry; ReportValue pushes the value into the entry bound
    // to this row.
    year->SetValue(1990);
    year->ReportValue();
    EXPECT_EQ(added->GetYear(), 1990);
    // 1990 stays at the end: nothing sorts the seasons by year.
    EXPECT_EQ(Years(), (std::vector<int>{2001, 2002, 2003, 2004, 2005, 1990}));
    // The added row is row 5, so ticking it and deleting leaves the original five entries.
    TickRows({5});
    Click(playing, "PlayingHistoryDelete");
    EXPECT_EQ(Years(), (std::vector<int>{2001, 2002, 2003, 2004, 2005}));
}

// Delete with no ticks changes nothing; with rows 1 and 3 (2002 and 2004) ticked it removes
// exactly those, leaving 2001, 2003 and 2005, and clears the ticks.
TEST_F(HistoryPanelsTest, DeleteRemovesExactlyTheTickedRows)
{
    playing->SetRecord(player);
    Click(playing, "PlayingHistoryDelete");
    EXPECT_EQ(Years(), (std::vector<int>{2001, 2002, 2003, 2004, 2005}));
    EXPECT_EQ(playing->GetSeasons().Grid().GetRowCount(), 5);

    TickRows({1, 3});
    Click(playing, "PlayingHistoryDelete");
    EXPECT_EQ(Years(), (std::vector<int>{2001, 2003, 2005}));
    EXPECT_EQ(playing->GetSeasons().Grid().GetRowCount(), 3);
    EXPECT_TRUE(TickedRows().empty());
}

// Each case restores the order 2001 to 2005, ticks some rows, clicks Up or Down, and checks the
// new order and where the ticks went. For "two up", rows 2 and 3 (2003, 2004) pass 2002, giving
// 2001, 2003, 2004, 2002, 2005, and the ticks follow to rows 1 and 2. A single row at the edge
// stays put. In "first two up", row 0 stays but row 1 still moves above it, giving 2002, 2001.
TEST_F(HistoryPanelsTest, UpAndDownMoveTheTickedRowsAsAGroupAndKeepTheirTicks)
{
    struct Case
    {
        const char* name;
        std::set<int> ticked;
        const char* button;
        std::vector<int> years;
        std::set<int> tickedAfter;
    };
    const Case cases[] = {
        {"first up", {0}, "PlayingHistoryUp", {2001, 2002, 2003, 2004, 2005}, {0}},
        {"last down", {4}, "PlayingHistoryDown", {2001, 2002, 2003, 2004, 2005}, {4}},
        {"two up", {2, 3}, "PlayingHistoryUp", {2001, 2003, 2004, 2002, 2005}, {1, 2}},
        {"two down", {1, 2}, "PlayingHistoryDown", {2001, 2004, 2002, 2003, 2005}, {2, 3}},
        {"first two up", {0, 1}, "PlayingHistoryUp", {2002, 2001, 2003, 2004, 2005}, {0, 1}},
        {"last two down", {3, 4}, "PlayingHistoryDown", {2001, 2002, 2003, 2005, 2004}, {3, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Back to 2001..2005 in order.
        std::vector<PlayingHistoryEntry*> entries;
        // Each year occurs once, so its entry is moved up until its index is year - 2001. Earlier
        // years are already in place above it, so these moves never displace them.
        for (uint8_t i = 0; i < 5; ++i)
            entries.push_back(player->GetPlayingHistoryEntry(i));
        for (int year = 2001; year <= 2005; ++year)
            for (PlayingHistoryEntry* entry : entries)
                if (entry->GetYear() == year)
                    while (player->GetPlayingHistoryEntry(uint8_t(year - 2001)) != entry)
                        player->MovePlayingHistoryEntryUp(entry);
        ASSERT_EQ(Years(), (std::vector<int>{2001, 2002, 2003, 2004, 2005}));
        // Rebuild the grid from the restored order before ticking by row number.
        playing->SetRecord(player);
        TickRows(c.ticked);
        Click(playing, c.button);
        EXPECT_EQ(Years(), c.years);
        EXPECT_EQ(TickedRows(), c.tickedAfter);
        // Ticks are carried by one rebuild only.
        playing->SetRecord(player);
        EXPECT_TRUE(TickedRows().empty());
    }
}

// AddPlayingHistoryEntry accepts at most 255 seasons: the 256th is refused with nullptr. With the
// list full, the page disables Add but keeps Delete enabled.
TEST_F(HistoryPanelsTest, AFullListRefusesAddWithoutALeak)
{
    // The model's refusal: the entry taken for it is freed (a leak would
    // show under the sanitizer).
    while (player->GetPlayingHistoryCount() < 255)
        ASSERT_NE(AppendNew(&ActualPerson::AddPlayingHistoryEntry)(*player), nullptr);
    EXPECT_EQ(AppendNew(&ActualPerson::AddPlayingHistoryEntry)(*player), nullptr);
    EXPECT_EQ(player->GetPlayingHistoryCount(), 255);

    playing->SetRecord(player);
    EXPECT_EQ(playing->GetSeasons().Grid().GetRowCount(), 255);
    auto* add = FindControl<wxButton>(playing, "PlayingHistoryAdd");
    ASSERT_NE(add, nullptr);
    EXPECT_FALSE(add->IsEnabled());
    EXPECT_TRUE(FindControl<wxButton>(playing, "PlayingHistoryDelete")->IsEnabled());
    // A click that reaches the handler anyway changes nothing, on screen
    // either.
    wxCheckBox* firstBox = playing->GetSeasons().Grid().FindRowBox(0);
    Click(playing, "PlayingHistoryAdd");
    EXPECT_EQ(player->GetPlayingHistoryCount(), 255);
    EXPECT_EQ(playing->GetSeasons().Grid().GetRowCount(), 255);
    EXPECT_EQ(playing->GetSeasons().Grid().FindRowBox(0), firstBox);
    EXPECT_FALSE(add->IsEnabled());
}

// Row 2 (2003) is edited through each of its controls, while row 3 (2004, apps 13, value 300000)
// must keep its values.
TEST_F(HistoryPanelsTest, EachControlWritesOnlyItsOwnRow)
{
    playing->SetRecord(player);
    PlayingHistoryEntry* edited = player->GetPlayingHistoryEntry(2);
    PlayingHistoryEntry* other = player->GetPlayingHistoryEntry(3);
    Team* team = GetDatabase()->clubTable->GetAt(3)->GetFirstTeam();
    ASSERT_NE(team, nullptr);

    TypeNumber(Season(2, "PlayingHistoryYear"), "wxSpinCtrl", 2004);
    PickRecord(Season(2, "PlayingHistoryTeam"), "panel", team);
    Tick(Season(2, "PlayingHistoryOnLoan"), "check", true);
    TypeOptionalNumber(Season(2, "PlayingHistoryApps"), "panel", 33);
    TypeOptionalNumber(Season(2, "PlayingHistoryCash"), "panel", 750000);
    EXPECT_EQ(edited->GetYear(), 2004);
    EXPECT_EQ(edited->GetTeam(), team);
    EXPECT_TRUE(edited->IsOnLoan());
    EXPECT_EQ(edited->GetApps(), 33);
    EXPECT_EQ(edited->GetValue(), 750000);
    // The same year in two rows: both stay, in their order.
    EXPECT_EQ(Years(), (std::vector<int>{2001, 2002, 2004, 2004, 2005}));
    EXPECT_EQ(other->GetApps(), 13);
    EXPECT_EQ(other->GetValue(), 300000);

    // Clearing the boxes stores the unset values.
    TypeOptionalNumber(Season(2, "PlayingHistoryApps"), "panel", 0, true);
    TypeOptionalNumber(Season(2, "PlayingHistoryGoals"), "panel", 0, true);
    TypeOptionalNumber(Season(2, "PlayingHistoryCash"), "panel", 0, true);
    EXPECT_EQ(edited->GetApps(), 255);
    EXPECT_EQ(edited->GetGoals(), 255);
    EXPECT_EQ(edited->GetValue(), -1);
    EXPECT_EQ(other->GetGoals(), 3);

    // A national team is no club team.
    Team* national = nullptr;
    // Keeps the last team whose subtype differs from Team::kSubtype; the row's team picker has a
    // fixed filter that must reject it and accept the club's first team.
    for (DatabaseRecord* record : GetDatabase()->teamTable->Records())
        if (auto* t = dynamic_cast<Team*>(record); t && t->GetSubtype() != Team::kSubtype)
            national = t;
    ASSERT_NE(national, nullptr);
    auto* picker = Season<DBRecordPanel>(2, "PlayingHistoryTeam");
    ASSERT_NE(picker, nullptr);
    Filter filter = picker->GetSearchData().GetFixedFilter();
    EXPECT_FALSE(filter.Matches(national));
    EXPECT_TRUE(filter.Matches(team));
    Screenshot("PlayingHistoryPanel");
}

// The staff member's first job is kJobPlayerManager. Its combo must hold 22 labels in strictly
// ascending order, with no reserve, youth-team-manager or U21 jobs among them.
TEST_F(HistoryPanelsTest, TheJobListIsSortedAndSelectedByCode)
{
    NonPlayingHistoryPanel* page = ShowNonPlaying();
    ASSERT_NE(page, nullptr);
    page->SetRecord(staff);
    NonPlayingHistoryEntry* entry = staff->GetNonPlayingHistoryEntry(0);
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->GetJob(), kJobPlayerManager);
    auto* jobs = RowCell<wxComboBox>(page, "NonPlayingHistoryScroll", entry, "NonPlayingHistoryJob");
    ASSERT_NE(jobs, nullptr);
    ASSERT_EQ(jobs->GetCount(), 22u);
    for (unsigned i = 1; i < jobs->GetCount(); ++i)
        EXPECT_LT(jobs->GetString(i - 1), jobs->GetString(i));
    EXPECT_EQ(jobs->GetStringSelection(), "Player / Manager");
    for (unsigned i = 0; i < jobs->GetCount(); ++i)
        EXPECT_FALSE(jobs->GetString(i).Contains("Reserve") || jobs->GetString(i).Contains("Youth Team Manager") ||
                     jobs->GetString(i).Contains("U21"))
            << jobs->GetString(i);

    Choose(jobs, "comboBox", "Scout");
    EXPECT_EQ(entry->GetJob(), kJobScout);
    // No selection stores nothing.
    wxCommandEvent none(wxEVT_COMBOBOX);
    none.SetInt(wxNOT_FOUND);
    SendToControl(jobs, "comboBox", none);
    EXPECT_EQ(entry->GetJob(), kJobScout);

    // The club stores its first team; the dates their own.
    Club* club = GetDatabase()->clubTable->GetAt(2);
    PickRecord(RowCell(page, "NonPlayingHistoryScroll", entry, "NonPlayingHistoryTeam"), "panel", club);
    EXPECT_EQ(entry->GetTeam(), club->GetFirstTeam());
    EXPECT_EQ(entry->GetClub(), club);
    PickDate(RowCell(page, "NonPlayingHistoryScroll", entry, "NonPlayingHistoryDateLeft"), "panel",
             ShortDate(100, 2004));
    EXPECT_EQ(entry->GetDateLeft().GetYear(), 2004);
    // A default ShortDate is empty, so picking it clears the joined date.
    PickDate(RowCell(page, "NonPlayingHistoryScroll", entry, "NonPlayingHistoryDateJoined"), "panel", ShortDate());
    EXPECT_TRUE(entry->GetDateJoined().IsEmpty());
    Screenshot("NonPlayingHistoryPanel");

    // The count and club id are taken before SaveAndReload, so the reloaded person can be compared
    // by value rather than by pointer.
    const uint8_t count = staff->GetNonPlayingHistoryCount();
    const int32_t clubId = club->GetUniqueId();
    ActualPerson* reloaded = SaveAndReload(staff->GetUniqueId());
    ASSERT_NE(reloaded, nullptr);
    ASSERT_EQ(reloaded->GetNonPlayingHistoryCount(), count);
    const NonPlayingHistoryEntry* again = reloaded->GetNonPlayingHistoryEntry(0);
    EXPECT_EQ(again->GetJob(), kJobScout);
    ASSERT_NE(again->GetClub(), nullptr);
    EXPECT_EQ(again->GetClub()->GetUniqueId(), clubId);
    EXPECT_TRUE(again->GetDateLeft().Equals(ShortDate(100, 2004)));
    EXPECT_TRUE(again->GetDateJoined().IsEmpty());
    page->SetRecord(reloaded);
    EXPECT_EQ(SelectedLabel(RowCell(page, "NonPlayingHistoryScroll", again, "NonPlayingHistoryJob"), "comboBox"),
              "Scout");
}

// ForgetRecord clears the record and every row but keeps the seven header windows. Add is
// disabled, and a click that still reaches the handler adds nothing to the person last shown.
TEST_F(HistoryPanelsTest, ForgettingThePersonDropsEveryRow)
{
    playing->SetRecord(player);
    ASSERT_EQ(playing->GetSeasons().Grid().GetRowCount(), 5);
    playing->ForgetRecord();
    EXPECT_EQ(playing->GetRecord(), nullptr);
    EXPECT_EQ(playing->GetSeasons().Grid().GetRowCount(), 0);
    EXPECT_EQ(playing->GetSeasons().GetWindow()->GetChildren().size(), 7u);
    EXPECT_FALSE(FindControl<wxButton>(playing, "PlayingHistoryAdd")->IsEnabled());
    // The buttons do nothing without a person.
    Click(playing, "PlayingHistoryAdd");
    EXPECT_EQ(player->GetPlayingHistoryCount(), 5);
}

// A year typed into a focused control but not yet reported must be written before Delete runs. Row
// 1 (2002) is always deleted. If row 2 holds the focus, its 1999 is kept, giving 2001, 1999, 2004,
// 2005. If row 1 holds the focus, the edit goes with the row, giving 2001, 2003, 2004, 2005.
TEST_F(HistoryPanelsTest, AFocusedRowControlIsWrittenBeforeDelete)
{
    struct Case
    {
        const char* name;
        uint8_t focused;
        std::vector<int> years;
    };
    // The focused row stays, or goes with its edit (under the sanitizer no
    // late report may reach it).
    const Case cases[] = {
        {"another row's", 2, {2001, 1999, 2004, 2005}},
        {"the deleted row's", 1, {2001, 2003, 2004, 2005}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        playing->SetRecord(player);
        auto* year = Season<EditorSpinCtrl>(c.focused, "PlayingHistoryYear");
        ASSERT_NE(year, nullptr);
        frame->Raise();
        year->SetFocus();
        FlushEvents();
        wxWindow* focus = wxWindow::FindFocus();
        // Without a display that gives focus, the case cannot run and is skipped rather than
        // failed.
        if (!focus || (focus != year && !year->IsDescendant(focus)))
            GTEST_SKIP() << "the display gives no focus";
        year->SetValue("1999");
        TickRows({1});
        Click(playing, "PlayingHistoryDelete");
        FlushEvents();
        EXPECT_EQ(Years(), c.years);
        // The deleted season back, for the next case.
        auto entry = std::make_unique<PlayingHistoryEntry>();
        entry->SetYear(2002);
        ASSERT_TRUE(player->AddPlayingHistoryEntry(entry.get()));
        entry.release();
        // The re-added 2002 sits at index 4, and three moves up bring it back to index 1.
        PlayingHistoryEntry* added = player->GetPlayingHistoryEntry(4);
        for (int i = 0; i < 3; ++i)
            player->MovePlayingHistoryEntryUp(added);
        // Undoes the first case's 1999 on the 2003 entry.
        player->GetPlayingHistoryEntry(2)->SetYear(2003);
    }
}

// Ticking row 3 (2004) and clicking Up gives 2001, 2002, 2004, 2003, 2005. Row 2 is then the 2004
// entry, whose apps of 13 must survive the reload along with row 0's new goals of 17.
TEST_F(HistoryPanelsTest, OrderAndValuesSurviveASaveAndReload)
{
    playing->SetRecord(player);
    TickRows({3});
    Click(playing, "PlayingHistoryUp");
    TypeOptionalNumber(Season(0, "PlayingHistoryGoals"), "panel", 17);
    const int32_t id = player->GetUniqueId();
    ActualPerson* reloaded = SaveAndReload(id);
    ASSERT_NE(reloaded, nullptr);
    // Years() reads through player, so it must point at the reloaded person.
    player = reloaded;
    EXPECT_EQ(Years(), (std::vector<int>{2001, 2002, 2004, 2003, 2005}));
    EXPECT_EQ(player->GetPlayingHistoryEntry(0)->GetGoals(), 17);
    EXPECT_EQ(player->GetPlayingHistoryEntry(2)->GetApps(), 13);
    playing->SetRecord(player);
    EXPECT_EQ(Season<EditorSpinCtrl>(2, "PlayingHistoryYear")->GetValue(), 2004);
    EXPECT_EQ(ShownOptionalNumber(Season(0, "PlayingHistoryGoals"), "panel"), 17);
}

} // namespace
