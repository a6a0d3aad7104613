/*
 * Checks the player data page against the sample's first players. It covers the preferred-move
 * boxes and the move mask behind them, the injury and ban rows with their defaults, deletion and
 * the 255-row limit, and how byte and short values appear as signed numbers. It also covers
 * scrolling of the rating tabs, players without playing data, retirement dates, a non-player shown
 * after a player, and a save and reload. The fixture takes the page from the cache and the first
 * player, both checked in SetUp. Its helpers find move boxes by position, click them directly,
 * read spin values and find the controls of an injury or ban row.
 */
#include <algorithm>
#include <vector>

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include "application/panels/people/PlayerDataPanel.h"
#include "database/RecordSections.h"
#include "database/records/people/Injury.h"
#include "database/records/people/Player.h"
#include "gui/panels/people/PersonPageTest.h"

namespace
{

// The value controls of the page: reputations and abilities, the 16
// position ratings and 53 attributes, height and weight.
const char* const kLongValues[] = {"PlayingCurrentReputation",
                                   "PlayingHomeReputation",
                                   "PlayingWorldReputation",
                                   "PlayingCurrentAbility",
                                   "PlayingPotentialAbility",
                                   "Height",
                                   "Weight"};
const char* const kRatings[] = {"Goalkeeper",
                                "Sweeper",
                                "FreeRole",
                                "DefenderLeftSide",
                                "DefenderCentral",
                                "DefenderRightSide",
                                "DefensiveMidfielderCentral",
                                "MidfielderLeftSide",
                                "MidfielderCentral",
                                "MidfielderRightSide",
                                "AttackingMidfielderLeftSide",
                                "AttackingMidfielderCentral",
                                "AttackingMidfielderRightSide",
                                "AttackerCentral",
                                "WingBackLeftSide",
                                "WingBackRightSide",
                                "Crossing",
                                "Dribbling",
                                "Finishing",
                                "Heading",
                                "LongShots",
                                "Marking",
                                "Movement",
                                "Passing",
                                "Penalties",
                                "Tackling",
                                "Vision",
                                "Handling",
                                "AerialAbility",
                                "CommandOfArea",
                                "Communication",
                                "Kicking",
                                "Throwing",
                                "Anticipation",
                                "Decisions",
                                "OneOnOnes",
                                "Positioning",
                                "Reflexes",
                                "FirstTouch",
                                "Technique",
                                "LeftFoot",
                                "RightFoot",
                                "Flair",
                                "Corners",
                                "Teamwork",
                                "WorkRate",
                                "LongThrows",
                                "Eccentricity",
                                "RushingOut",
                                "TendencyToPunchBall",
                                "Acceleration",
                                "FreeKicks",
                                "Strength",
                                "Stamina",
                                "Pace",
                                "Jumping",
                                "Leadership",
                                "Dirtiness",
                                "Balance",
                                "Bravery",
                                "Consistency",
                                "Aggression",
                                "Agility",
                                "ImportantMatches",
                                "InjuryProneness",
                                "Versatility",
                                "NaturalFitness",
                                "Composure",
                                "Concentration"};
// The count is checked at compile time, so an added or lost name breaks the build instead of
// quietly changing what the loops cover.
static_assert(sizeof kRatings / sizeof kRatings[0] == 69, "16 ratings and 53 attributes");

// Builds a ShortDate from a calendar date, so expectations read as day, month and year rather than
// day of year.
ShortDate Day(int day, wxDateTime::Month month, int year)
{
    return ShortDate::ShortDateFromDateTime(wxDateTime(wxDateTime::wxDateTime_t(day), month, year));
}

class PlayerDataPanelTest : public PersonPageTest
{
protected:
    // The tests rely on the first player having a player part with playing data, so that is
    // asserted before any test body runs.
    void SetUp() override
    {
        PersonPageTest::SetUp();
        page = dynamic_cast<PlayerDataPanel*>(Page(kSectionPlayerData));
        ASSERT_NE(page, nullptr);
        player = PersonOfType(kPersonPlayer, 0);
        ASSERT_NE(player, nullptr);
        ASSERT_NE(player->GetPlayer(), nullptr);
        ASSERT_NE(player->GetPlayer()->GetPlayingData(), nullptr);
    }

    // The boxes come in child order, which the tests take as move order: box i stands for move i.
    std::vector<wxCheckBox*> MoveBoxes()
    {
        std::vector<wxCheckBox*> boxes;
        if (auto* scroll = FindControl<wxScrolledWindow>(page, "PreferredMovesScroll"))
            for (wxWindow* child : scroll->GetChildren())
                if (auto* box = dynamic_cast<wxCheckBox*>(child))
                    boxes.push_back(box);
        return boxes;
    }
    // The boxes are reached by position, not by name, so the event is built with the box's id and
    // object and handed to the box's own handler.
    static void ClickBox(wxCheckBox* box, bool on)
    {
        box->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetEventObject(box);
        event.SetInt(on);
        box->GetEventHandler()->ProcessEvent(event);
    }
    void Click(const char* button) { SendToControl(page, button, wxEVT_BUTTON); }
    int Shown(const char* name)
    {
        auto* spin = FindControl<EditorSpinCtrl>(page, name);
        return spin ? spin->GetValue() : -1;
    }
    // Finds the control of a column in the row whose window part is that injury, inside the
    // injuries' scrolled window.
    template <class T = wxWindow>
    T* InjuryCell(const StartingInjury* injury, const char* column)
    {
        return RowCell<T>(page, "InjuriesScrolledWindow", injury, column);
    }
    template <class T = wxWindow>
    T* BanCell(const Ban* ban, const char* column)
    {
        return RowCell<T>(page, "BansScrolledWindow", ban, column);
    }
    // TabShowing gives the notebook page holding the tab panel; nothing happens if the notebook or
    // the panel is missing.
    void ShowTab(const char* tab)
    {
        auto* book = FindControl<wxNotebook>(page, "PlayerDataNotebook");
        if (wxWindow* panel = FindControl(page, tab); book && panel)
            book->SetSelection(size_t(TabShowing(*book, panel)));
    }

    PlayerDataPanel* page = nullptr;
    ActualPerson* player = nullptr;
};

TEST_F(PlayerDataPanelTest, PreferredMovesAreBuiltOnceAndTickedFromTheMask)
{
    page->SetRecord(player);
    const std::vector<wxCheckBox*> boxes = MoveBoxes();
    // One box per move, each labelled with the name GetPreferredMoveName gives for its index.
    ASSERT_EQ(boxes.size(), 48u);
    for (int move = 0; move < 48; ++move)
    {
        wxString name;
        ASSERT_TRUE(GetPreferredMoveName(move, name));
        EXPECT_EQ(boxes[size_t(move)]->GetLabel(), name);
        // The sample's first player has moves 0, 5 and 47 ticked.
        EXPECT_EQ(boxes[size_t(move)]->IsChecked(), move == 0 || move == 5 || move == 47) << move;
    }

    ActualPerson* second = PersonOfType(kPersonPlayer, 1);
    ASSERT_NE(second, nullptr);
    // The second player gets move 3 as well, so its ticks differ from the first player's.
    second->GetPlayer()->SetPreferredMove(3, true);
    page->SetRecord(second);
    // Showing another player reuses the same box objects and only ticks them anew.
    EXPECT_EQ(MoveBoxes(), boxes);
    for (int move = 0; move < 48; ++move)
        EXPECT_EQ(boxes[size_t(move)]->IsChecked(), second->GetPlayer()->HasPreferredMove(unsigned(move))) << move;

    page->SetRecord(player);
    Player& p = *player->GetPlayer();
    const uint64_t before = p.GetPreferredMoves();
    // Bit 50 lies beyond the 48 boxes; the clicks below must leave it set.
    ASSERT_TRUE(before & (uint64_t(1) << 50));
    ClickBox(boxes[10], true);
    // Ticking box 10 only ORs in bit 10, and unticking box 0 below only clears bit 0; every other
    // bit, bit 50 included, stays as it was.
    EXPECT_EQ(p.GetPreferredMoves(), before | (uint64_t(1) << 10));
    ClickBox(boxes[0], false);
    EXPECT_EQ(p.GetPreferredMoves(), (before | (uint64_t(1) << 10)) & ~uint64_t(1));
    ShowTab("PlayerMovesTab");
    Screenshot("PlayerDataPanel-moves");
}

// The moves lie side by side in as many columns as the room holds, more as
// the window grows, each whole inside the tab's width.
TEST_F(PlayerDataPanelTest, PreferredMovesSpreadIntoColumnsAsTheWindowGrows)
{
    page->SetRecord(player);
    ShowTab("PlayerMovesTab");
    auto* moves = FindControl<wxScrolledWindow>(page, "PreferredMovesScroll");
    const std::vector<wxCheckBox*> boxes = MoveBoxes();
    ASSERT_TRUE(moves && boxes.size() > 4);
    // The boxes on the first row.
    const auto firstRow = [&boxes] {
        size_t count = 0;
        while (count < boxes.size() && boxes[count]->GetPosition().y == boxes[0]->GetPosition().y)
            ++count;
        return count;
    };
    // Each box must end left of the scrolled window's client width.
    const auto whole = [&boxes, moves] {
        return std::all_of(boxes.begin(), boxes.end(),
                           [moves](wxCheckBox* box) { return box->GetRect().GetRight() < moves->GetClientSize().x; });
    };
    // Layout can come after events are processed, so the conditions are polled with WaitFor.
    EXPECT_TRUE(WaitFor(whole));
    const size_t narrow = firstRow();
    // Tripling the frame's width must put more boxes on the first row while every box stays whole.
    frame->SetSize(wxSize(frame->GetSize().x * 3, frame->GetSize().y));
    EXPECT_TRUE(WaitFor([&] { return firstRow() > narrow && whole(); }))
        << firstRow() << " on the first row, " << narrow << " before";
}

TEST_F(PlayerDataPanelTest, NewRowsGetTheDefaultsAndStoreWhatIsChosen)
{
    page->SetRecord(player);
    const uint8_t injuries = player->GetStartingInjuryCount();
    const uint8_t bans = player->GetBanCount();
    Click("AddInjury");
    Click("AddBan");
    // Each Add button appends one row to the person, and the page's grids grow with them.
    ASSERT_EQ(player->GetStartingInjuryCount(), injuries + 1);
    ASSERT_EQ(player->GetBanCount(), bans + 1);
    StartingInjury* injury = player->GetStartingInjury(injuries);
    Ban* ban = player->GetBan(bans);
    EXPECT_EQ(page->GetInjuries().Grid().GetRowCount(), injuries + 1);
    EXPECT_EQ(page->GetBans().Grid().GetRowCount(), bans + 1);

    EXPECT_EQ(InjuryCell<DBRecordPanel>(injury, "Injury")->GetRecord(), nullptr);
    // A new injury starts on 1 July 2006 and ends on 31 July 2006; a new ban ends on 31 December
    // 2006 with no match count ticked.
    EXPECT_TRUE(ShownDate(InjuryCell(injury, "InjuryStartDate"), "panel").Equals(Day(1, wxDateTime::Jul, 2006)));
    EXPECT_TRUE(ShownDate(InjuryCell(injury, "InjuryEndDate"), "panel").Equals(Day(31, wxDateTime::Jul, 2006)));
    EXPECT_FALSE(InjuryCell<wxCheckBox>(injury, "InjuryFuture")->IsChecked());
    EXPECT_FALSE(InjuryCell<wxCheckBox>(injury, "InjuryPermanent")->IsChecked());
    EXPECT_EQ(InjuryCell<EditorSpinCtrl>(injury, "InjurySeverity")->GetValue(), 0);
    EXPECT_EQ(SelectedLabel(BanCell(ban, "BanType"), "comboBox"), "Global Ban");
    EXPECT_TRUE(ShownDate(BanCell(ban, "BanEndDate"), "panel").Equals(Day(31, wxDateTime::Dec, 2006)));
    EXPECT_FALSE(IsTicked(BanCell(ban, "BanNumberMatches"), "Enable"));

    Choose(BanCell(ban, "BanType"), "comboBox", "Cup Ban");
    // The list's labels map to stored numbers: "Cup Ban" gives 2 and "International Ban" gives 5.
    EXPECT_EQ(ban->banType, 2);
    Choose(BanCell(ban, "BanType"), "comboBox", "International Ban");
    EXPECT_EQ(ban->banType, 5);
    TypeOptionalNumber(BanCell(ban, "BanNumberMatches"), "panel", 3);
    EXPECT_EQ(ban->numberOfMatches, 3);
    TypeOptionalNumber(BanCell(ban, "BanNumberMatches"), "panel", 0, true);
    // Unticking the match count stores 255.
    EXPECT_EQ(ban->numberOfMatches, 255);
    TypeNumber(InjuryCell(injury, "InjurySeverity"), "wxSpinCtrl", -5);
    // Severity is a byte: -5 wraps to 256 - 5 = 251.
    EXPECT_EQ(injury->severity, 251);
    Tick(InjuryCell(injury, "InjuryPermanent"), "check", true);
    // Ticking permanent leaves future unticked.
    EXPECT_TRUE(injury->permanent);
    EXPECT_FALSE(injury->future);
    Injury* kind = GetDatabase()->injuryTable->GetAt(2);
    PickRecord(InjuryCell(injury, "Injury"), "panel", kind);
    EXPECT_EQ(injury->injury.Get(), kind);

    // Shown again as stored.
    page->SetRecord(player);
    // The stored 251 reads back as the signed byte -5.
    EXPECT_EQ(InjuryCell<EditorSpinCtrl>(injury, "InjurySeverity")->GetValue(), -5);
    EXPECT_FALSE(IsTicked(BanCell(ban, "BanNumberMatches"), "Enable"));
    EXPECT_EQ(SelectedLabel(BanCell(ban, "BanType"), "comboBox"), "International Ban");

    // A type beyond the list selects nothing, and no selection stores nothing.
    ban->banType = 9;
    page->SetRecord(player);
    EXPECT_EQ(Selected(BanCell(ban, "BanType"), "comboBox"), wxNOT_FOUND);
    wxCommandEvent none(wxEVT_COMBOBOX);
    none.SetInt(wxNOT_FOUND);
    SendToControl(BanCell(ban, "BanType"), "comboBox", none);
    EXPECT_EQ(ban->banType, 9);
    ShowTab("PlayerInjuriesTab");
    Screenshot("PlayerDataPanel-injuries");
}

TEST_F(PlayerDataPanelTest, DeleteRemovesTheTickedInjuriesFromThePersonAndTheDatabase)
{
    page->SetRecord(player);
    while (player->GetStartingInjuryCount() < 4)
        Click("AddInjury");
    std::vector<StartingInjury*> injuries;
    for (uint8_t i = 0; i < 4; ++i)
        injuries.push_back(player->GetStartingInjury(i));
    const int32_t inTable = GetDatabase()->startingInjuryTable->GetCount();
    // Rows 1 and 3 are ticked; after deletion rows 0 and 2 remain in their order, and both deleted
    // records leave the starting injury table.
    Tick(page, "InjurySelected1", true);
    Tick(page, "InjurySelected3", true);
    Click("DeleteInjury");
    ASSERT_EQ(player->GetStartingInjuryCount(), 2);
    EXPECT_EQ(player->GetStartingInjury(0), injuries[0]);
    EXPECT_EQ(player->GetStartingInjury(1), injuries[2]);
    EXPECT_EQ(GetDatabase()->startingInjuryTable->GetCount(), inTable - 2);
    // The row now at index 1 holds the former row 2 and shows unticked.
    EXPECT_FALSE(IsTicked(page, "InjurySelected1"));
}

TEST_F(PlayerDataPanelTest, AFullListRefusesAnotherInjury)
{
    page->SetRecord(player);
    // The rows are added straight to the person, not through the button, up to 255; showing the
    // person again lets the page see the full count.
    while (player->GetStartingInjuryCount() < 255)
        ASSERT_NE(player->AddStartingInjury(), nullptr);
    const int32_t inTable = GetDatabase()->startingInjuryTable->GetCount();
    page->SetRecord(player);
    auto* add = FindControl<wxButton>(page, "AddInjury");
    ASSERT_NE(add, nullptr);
    // With 255 rows the Add button is disabled, and a click sent to it adds nothing to the person
    // or the table.
    EXPECT_FALSE(add->IsEnabled());
    Click("AddInjury");
    EXPECT_EQ(player->GetStartingInjuryCount(), 255);
    EXPECT_EQ(GetDatabase()->startingInjuryTable->GetCount(), inTable);
    EXPECT_EQ(page->GetInjuries().Grid().GetRowCount(), 255);
}

TEST_F(PlayerDataPanelTest, ValuesAreShownSignedAtTheirWidth)
{
    Player& p = *player->GetPlayer();
    p.SetCrossing(200);
    p.SetHeight(static_cast<int16_t>(-3));
    page->SetRecord(player);
    // Crossing 200 shows as 200 - 256 = -56, and a height of -3 shows as -3.
    EXPECT_EQ(Shown("Crossing"), -56);
    EXPECT_EQ(Shown("Height"), -3);
    TypeNumber(page, "Finishing", -1);
    // Typing -1 stores 255, the same byte read unsigned.
    EXPECT_EQ(p.GetFinishing(), 255);
    TypeNumber(page, "PlayingCurrentAbility", 180);
    // 180 is stored as typed.
    EXPECT_EQ(p.GetCurrentAbility(), 180);
    ShowTab("PlayerGeneralTab");
    Screenshot("PlayerDataPanel");
    ShowTab("PlayerAttributesTab");
    Screenshot("PlayerDataPanel-attributes");
}

TEST_F(PlayerDataPanelTest, TheRatingTabsScrollInsteadOfCuttingOffColumns)
{
    page->SetRecord(player);
    for (const char* tab : {"PlayerGeneralTab", "PlayerAttributesTab"})
    {
        ShowTab(tab);
        // Events are processed so the notebook lays out the tab before its sizes are measured.
        Flush();
        wxWindow* panel = FindControl(page, tab);
        ASSERT_TRUE(panel && panel->GetSizer()) << tab;
        auto* scrolled = dynamic_cast<wxScrolledWindow*>(panel->GetParent());
        ASSERT_NE(scrolled, nullptr) << tab << " lies in no scrolled view";
        // The tab stays inside the page; what does not fit below is scrolled
        // to, and every column fits the tab's width.
        const wxRect shown = scrolled->GetScreenRect();
        EXPECT_LE(shown.GetBottom(), page->GetScreenRect().GetBottom()) << tab;
        EXPECT_LE(shown.GetRight(), page->GetScreenRect().GetRight()) << tab;
        const wxSize needed = panel->GetSizer()->GetMinSize();
        // The scrolled area is at least as tall as the sizer needs, so what does not fit below is
        // reached by scrolling. The needed width fits without horizontal scrolling.
        EXPECT_GE(scrolled->GetVirtualSize().y, needed.y) << tab;
        EXPECT_LE(needed.x, scrolled->GetClientSize().x) << tab;
    }
}

TEST_F(PlayerDataPanelTest, APlayerWithoutRatingsShowsZeroAndTakesNoRatingEdit)
{
    ActualPerson* bare = nullptr;
    // Players are tried in table order until one has no playing data; if none is left,
    // PersonOfType returns null and the assertion ends the test.
    for (size_t n = 0; !bare; ++n)
    {
        ActualPerson* candidate = PersonOfType(kPersonPlayer, n);
        ASSERT_NE(candidate, nullptr);
        if (!candidate->GetPlayer()->GetPlayingData())
            bare = candidate;
    }
    // A player with ratings first, so that every control holds a value.
    page->SetRecord(player);
    // Every rating control gets 7 first, so a leftover value would show if the page failed to
    // reset them.
    for (const char* name : kRatings)
        FindControl<EditorSpinCtrl>(page, name)->SetValue(7);
    page->SetRecord(bare);
    for (const char* name : kRatings)
        EXPECT_EQ(Shown(name), 0) << name;
    const int32_t ratingsRecords = GetDatabase()->playingDataTable->GetCount();
    // A rating edit on a player without playing data neither stores a value nor creates a playing
    // data record.
    TypeNumber(page, "Crossing", 15);
    EXPECT_EQ(bare->GetPlayer()->GetCrossing(), 0);
    EXPECT_EQ(bare->GetPlayer()->GetPlayingData(), nullptr);
    EXPECT_EQ(GetDatabase()->playingDataTable->GetCount(), ratingsRecords);
    // The player's own values still take edits.
    TypeNumber(page, "Weight", 71);
    EXPECT_EQ(bare->GetPlayer()->GetWeight(), 71);
}

TEST_F(PlayerDataPanelTest, UntickingTheRetirementDateDeletesTheRetirement)
{
    page->SetRecord(player);
    const int32_t before = GetDatabase()->retirementTable->GetCount();
    const bool had = player->GetRetirement() != nullptr;
    // Picking a date creates a retirement if none existed.
    PickDate(page, "RetirementDate", Day(30, wxDateTime::Jun, 2009));
    ASSERT_NE(player->GetRetirement(), nullptr);
    EXPECT_TRUE(player->GetRetirementDate().Equals(Day(30, wxDateTime::Jun, 2009)));
    // An empty date unticks the box, which deletes the retirement. The table ends one below its
    // first count if the player had a retirement, and at that count otherwise.
    PickDate(page, "RetirementDate", ShortDate());
    EXPECT_EQ(player->GetRetirement(), nullptr);
    EXPECT_EQ(GetDatabase()->retirementTable->GetCount(), before - (had ? 1 : 0));
    // Shown again, the box stays unticked.
    page->SetRecord(player);
    EXPECT_FALSE(IsTicked(FindControl(page, "RetirementDate"), "EnableDate"));
}

TEST_F(PlayerDataPanelTest, ANonPlayerAfterAPlayerKeepsNothingOfThePlayer)
{
    page->SetRecord(player);
    Click("AddInjury");
    Click("AddBan");
    for (const char* name : kLongValues)
        FindControl<EditorSpinCtrl>(page, name)->SetValue(9);
    StartingInjury* injury = player->GetStartingInjury(uint8_t(player->GetStartingInjuryCount() - 1));
    // A weak reference to a control in the player's new row becomes null once that row is
    // destroyed.
    wxWeakRef<wxWindow> severity = InjuryCell(injury, "InjurySeverity");
    ASSERT_TRUE(severity);
    const uint8_t injuries = player->GetStartingInjuryCount();

    ActualPerson* staff = PersonOfType(kPersonNonPlayer, 0);
    ASSERT_NE(staff, nullptr);
    page->SetRecord(staff);
    EXPECT_EQ(page->GetRecord(), staff);
    for (const char* name : kLongValues)
    {
        // Each value control shows 0 and is disabled.
        EXPECT_EQ(Shown(name), 0) << name;
        EXPECT_FALSE(FindControl(page, name)->IsEnabled()) << name;
    }
    for (const char* name : kRatings)
        EXPECT_EQ(Shown(name), 0) << name;
    EXPECT_FALSE(FindControl(page, "RetirementDate")->IsEnabled());
    // The rows went with the player; the lists are empty and shut.
    EXPECT_FALSE(severity);
    EXPECT_EQ(page->GetInjuries().Grid().GetRowCount(), 0);
    EXPECT_EQ(page->GetBans().Grid().GetRowCount(), 0);
    for (const char* button : {"AddInjury", "DeleteInjury", "AddBan", "DeleteBan"})
        EXPECT_FALSE(FindControl(page, button)->IsEnabled()) << button;
    for (wxCheckBox* box : MoveBoxes())
        EXPECT_FALSE(box->IsChecked());
    // Add does nothing for the non-player and leaves the player's rows alone.
    Click("AddInjury");
    EXPECT_EQ(staff->GetStartingInjuryCount(), 0);
    EXPECT_EQ(player->GetStartingInjuryCount(), injuries);
    // A height edit reaches neither person: the previous player keeps its height.
    TypeNumber(page, "Height", 150);
    EXPECT_NE(player->GetPlayer()->GetHeight(), 150);
}

TEST_F(PlayerDataPanelTest, OneEditOfEachKindSurvivesASaveAndReload)
{
    page->SetRecord(player);
    Click("AddInjury");
    Click("AddBan");
    StartingInjury* injury = player->GetStartingInjury(uint8_t(player->GetStartingInjuryCount() - 1));
    Ban* ban = player->GetBan(uint8_t(player->GetBanCount() - 1));
    // The injury kind is later compared by unique id, since the reload replaces every record
    // object.
    Injury* kind = GetDatabase()->injuryTable->GetAt(1);
    TypeNumber(page, "Crossing", 17);
    TypeNumber(page, "PlayingWorldReputation", 4321);
    PickDate(page, "RetirementDate", Day(1, wxDateTime::Jan, 2010));
    // Box 20 stands for move 20, checked after the reload.
    ClickBox(MoveBoxes()[20], true);
    PickRecord(InjuryCell(injury, "Injury"), "panel", kind);
    Tick(InjuryCell(injury, "InjuryFuture"), "check", true);
    TypeNumber(InjuryCell(injury, "InjurySeverity"), "wxSpinCtrl", -5);
    Choose(BanCell(ban, "BanType"), "comboBox", "Cup Ban");
    TypeOptionalNumber(BanCell(ban, "BanNumberMatches"), "panel", 4);
    const int32_t kindId = kind->GetUniqueId();

    ActualPerson* reloaded = SaveAndReload(player->GetUniqueId());
    ASSERT_NE(reloaded, nullptr);
    Player& p = *reloaded->GetPlayer();
    EXPECT_EQ(p.GetCrossing(), 17);
    EXPECT_EQ(p.GetWorldReputation(), 4321);
    EXPECT_TRUE(reloaded->GetRetirementDate().Equals(Day(1, wxDateTime::Jan, 2010)));
    EXPECT_TRUE(p.HasPreferredMove(20));
    ASSERT_GT(reloaded->GetStartingInjuryCount(), 0);
    const StartingInjury* injuryAgain = reloaded->GetStartingInjury(uint8_t(reloaded->GetStartingInjuryCount() - 1));
    ASSERT_NE(injuryAgain->injury.Get(), nullptr);
    EXPECT_EQ(injuryAgain->injury.Get()->GetUniqueId(), kindId);
    EXPECT_TRUE(injuryAgain->future);
    // The severity typed as -5 comes back as 251, and the page shows it as -5 again.
    EXPECT_EQ(injuryAgain->severity, 251);
    const Ban* banAgain = reloaded->GetBan(uint8_t(reloaded->GetBanCount() - 1));
    EXPECT_EQ(banAgain->banType, 2);
    EXPECT_EQ(banAgain->numberOfMatches, 4);

    page->SetRecord(reloaded);
    EXPECT_EQ(Shown("Crossing"), 17);
    EXPECT_EQ(InjuryCell<EditorSpinCtrl>(injuryAgain, "InjurySeverity")->GetValue(), -5);
}

} // namespace
