/*
 * Checks the person contract page: which controls each kind of sample person may use, how many
 * jobs each job list offers, how unset optional numbers look, the date and new-job rules, and that
 * edits through every kind of control survive a save and reload. EnabledControls collects the
 * watched controls that are enabled, and Entries reads a combo's labels. ShowTab switches the
 * contract notebook to a tab before a screenshot.
 */
#include <set>
#include <string>
#include <vector>

#include <wx/notebook.h>

#include "application/controls/SpinCtrlPanel.h"
#include "application/panels/people/PersonContractPanel.h"
#include "database/RecordSections.h"
#include "database/records/clubs/Club.h"
#include "database/records/people/NonPlayer.h"
#include "database/records/teams/Team.h"
#include "gui/panels/people/PersonPageTest.h"
#include "gui/support/RealInput.h"

namespace
{

// The controls whose enabled state the enable cases look at.
const char* const kWatched[] = {
    "ClubContracted",
    "ClubJob",
    "ClubDateJoined",
    "ClubContractStarted",
    "ClubWage",
    "CoownedBy",
    "CoownWage",
    "SquadNumber",
    "AppearanceBonus",
    "NationContracted",
    "NationJob",
    "NationDateJoined",
    "NationContractStarted",
    "NationWage",
    "LoanClub",
    "LoanStartDate",
    "FutureTransferClub",
    "FutureTransferDate",
    "FutureTransferNewJobEnable",
    "FutureTransferNewJob",
};

// The numbers that may be unset.
const char* const kOptionalNumbers[] = {
    "AppearanceBonus",    "GoalBonus",       "PromotionWageIncrease", "RelegationWageDecrease",
    "YearlyWageIncrease", "MinimumFee",      "RelegationReleaseFee",  "NonPromotionReleaseFee",
    "SquadNumber",        "LoanSquadNumber", "LoanFutureCash",        "FutureTransferFee",
    "FutureTransferWage"};

// The fixture holds the contract page, looked up once in SetUp for every test.
class PersonContractPanelTest : public PersonPageTest
{
protected:
    void SetUp() override
    {
        PersonPageTest::SetUp();
        page = Page(kSectionPersonContract);
        ASSERT_NE(page, nullptr);
    }

    // The watched controls a user can work now (their tabs enabled too).
    std::set<std::string> EnabledControls()
    {
        std::set<std::string> enabled;
        for (const char* name : kWatched)
            if (wxWindow* window = FindControl<wxWindow>(page, name); window && window->IsEnabled())
                enabled.insert(name);
        return enabled;
    }
    // Returns an empty list if the combo is missing, so a missing list compares as having 0
    // entries.
    std::vector<wxString> Entries(const char* name)
    {
        std::vector<wxString> entries;
        if (auto* list = FindControl<wxComboBox>(page, name))
            for (unsigned i = 0; i < list->GetCount(); ++i)
                entries.push_back(list->GetString(i));
        return entries;
    }
    // Quietly takes no screenshot if the notebook or tab is missing; TabShowing gives the notebook
    // page that holds the panel.
    void ShowTab(const char* tab, const wxString& screenshot)
    {
        auto* book = FindControl<wxNotebook>(page, "ContractNotebook");
        wxWindow* panel = FindControl<wxWindow>(page, tab);
        if (!book || !panel)
            return;
        book->SetSelection(TabShowing(*book, panel));
        Screenshot(screenshot);
    }
    // Fails the current test if the job has no label, and then returns an empty name.
    static wxString JobName(uint8_t job)
    {
        wxString name;
        EXPECT_TRUE(GetJobName(job, name)) << int(job);
        return name;
    }

    DatabaseRecordPanel* page = nullptr;
};

// Each case picks the nth sample person of a type and checks the exact set of enabled watched
// controls and the size of each job list. An official gets only the club picker and club job, with
// an empty club job list and 17 new jobs. A chairman gets 14 club jobs, 16 national jobs and 9 new
// jobs.
TEST_F(PersonContractPanelTest, EachControlIsEnabledByTheRuleOfItsRow)
{
    struct Case
    {
        const char* name;
        uint8_t type;
        size_t nth;
        std::set<std::string> enabled;
        size_t clubJobs, nationJobs, newJobs;
    };
    // The sample's first persons of each kind (see the sample's positions).
    const Case cases[] = {
        {"official", kPersonOfficial, 0, {"ClubContracted", "ClubJob"}, 0, 0, 17},
        {"chairman with a club",
         kPersonNonPlayer,
         0,
         {"ClubContracted", "ClubJob", "ClubDateJoined", "NationContracted", "NationJob", "FutureTransferClub"},
         14,
         16,
         9},
        {"player with a club, a co-owner and a future transfer",
         kPersonPlayer,
         0,
         {"ClubContracted", "ClubJob", "ClubDateJoined", "ClubContractStarted", "ClubWage", "CoownedBy", "CoownWage",
          "SquadNumber", "AppearanceBonus", "LoanClub", "FutureTransferClub", "FutureTransferDate",
          "FutureTransferNewJobEnable", "FutureTransferNewJob"},
         1,
         0,
         1},
        {"player on loan",
         kPersonPlayer,
         1,
         {"ClubContracted", "ClubJob", "ClubDateJoined", "ClubContractStarted", "ClubWage", "CoownedBy", "SquadNumber",
          "AppearanceBonus", "LoanClub", "LoanStartDate", "FutureTransferClub"},
         1,
         0,
         1},
        {"player and non-player with a club and a national team",
         kPersonPlayerAndNonPlayer,
         0,
         {"ClubContracted", "ClubJob", "ClubDateJoined", "ClubContractStarted", "ClubWage", "SquadNumber",
          "AppearanceBonus", "NationContracted", "NationJob", "NationDateJoined", "NationContractStarted", "NationWage",
          "LoanClub", "FutureTransferClub"},
         7,
         16,
         17},
        {"non-player without a national team",
         kPersonNonPlayer,
         2,
         {"ClubContracted", "ClubJob", "ClubDateJoined", "ClubContractStarted", "ClubWage", "NationContracted",
          "NationJob", "FutureTransferClub"},
         14,
         16,
         9},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ActualPerson* person = PersonOfType(c.type, c.nth);
        ASSERT_NE(person, nullptr);
        page->SetRecord(person);
        EXPECT_EQ(EnabledControls(), c.enabled);
        EXPECT_EQ(Entries("ClubJob").size(), c.clubJobs);
        EXPECT_EQ(Entries("NationJob").size(), c.nationJobs);
        EXPECT_EQ(Entries("FutureTransferNewJob").size(), c.newJobs);
        // A disabled optional number does not look set.
        for (const char* name : kOptionalNumbers)
        {
            auto* panel = FindControl<SpinCtrlPanel>(page, name);
            ASSERT_NE(panel, nullptr) << name;
            // Only disabled panels are checked: their box must be clear and their spin text empty.
            if (panel->IsEnabled())
                continue;
            EXPECT_FALSE(FindControl<wxCheckBox>(panel, "Enable")->IsChecked()) << name;
            EXPECT_EQ(FindControl<EditorSpinCtrl>(panel, "Spin")->GetTextValue(), "") << name;
        }
        // The stored jobs are selected, the missing ones leave no selection.
        EXPECT_EQ(SelectedLabel(page, "ClubJob"), person->GetClubJob() ? JobName(person->GetClubJob()) : wxString());
    }
    // After the last case, a non-player without a national team, the club list holds exactly these
    // 14 job labels in this order, matching that case's count of 14.
    EXPECT_EQ(Entries("ClubJob"),
              (std::vector<wxString>{JobName(2), JobName(4), JobName(6), JobName(8), JobName(10), JobName(12),
                                     JobName(14), JobName(16), JobName(20), JobName(24), JobName(26), JobName(34),
                                     JobName(48), JobName(54)}));

    // One screenshot a test: later ones in the same process come out stale.
    page->SetRecord(PersonOfType(kPersonPlayer, 0));
    ShowTab("ClubContractTab", "PersonContractPanel");
}

// The player joined on day 200 of 2003 and started the contract on day 200 of 2004. Picking day
// 100 of 2003 as the expiry moves both dates to before it, on screen and in the record alike.
TEST_F(PersonContractPanelTest, AnExpiryBeforeTheDateJoinedMovesItOnScreen)
{
    ActualPerson* player = PersonOfType(kPersonPlayer);
    ASSERT_NE(player, nullptr);
    page->SetRecord(player);
    ASSERT_TRUE(ShownDate(page, "ClubDateJoined").Equals(ShortDate(200, 2003)));
    ASSERT_TRUE(ShownDate(page, "ClubContractStarted").Equals(ShortDate(200, 2004)));

    PickDate(page, "ClubContractExpires", ShortDate(100, 2003));
    EXPECT_TRUE(player->GetClubContractExpires().Equals(ShortDate(100, 2003)));
    const ShortDate joined = ShownDate(page, "ClubDateJoined");
    EXPECT_TRUE(joined.Equals(player->GetClubDateJoined()));
    EXPECT_TRUE(ShortDate(100, 2003).IsAfter(joined));
    EXPECT_TRUE(ShownDate(page, "ClubContractStarted").Equals(player->GetClubContractStarted()));
    EXPECT_TRUE(ShortDate(100, 2003).IsAfter(ShownDate(page, "ClubContractStarted")));
}

TEST_F(PersonContractPanelTest, NumbersWithoutTheirContractOrLoanShowUnset)
{
    ActualPerson* withContract = PersonOfType(kPersonPlayer, 0);
    ActualPerson* without = nullptr;
    // Searches from the third player for the first one with no club contract and no loan club; the
    // assert stops the search if the players run out.
    for (size_t n = 2; !without; ++n)
    {
        ActualPerson* player = PersonOfType(kPersonPlayer, n);
        ASSERT_NE(player, nullptr);
        if (!player->GetClubContracted() && !player->GetLoanClub())
            without = player;
    }
    page->SetRecord(withContract);
    EXPECT_EQ(ShownOptionalNumber(page, "SquadNumber"), 9);
    EXPECT_EQ(ShownOptionalNumber(page, "MinimumFee"), 4000000);
    EXPECT_EQ(ShownOptionalNumber(page, "RelegationWageDecrease"), 20);
    page->SetRecord(without);
    // The squad number is stored as 255, and each optional box shows unticked with -1 as its
    // value.
    EXPECT_EQ(without->GetSquadNumber(), 255);
    for (const char* name : {"SquadNumber", "LoanSquadNumber", "LoanFutureCash", "FutureTransferFee"})
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(IsTicked(FindControl<wxWindow>(page, name), "Enable"));
        EXPECT_EQ(ShownOptionalNumber(page, name), -1);
    }
    EXPECT_EQ(FindControl<DBRecordPanel>(page, "ClubContracted")->GetRecord(), nullptr);
}

// Unticking the new-job box stores 0, clears the selection and disables the list. Ticking it again
// stores the list's first job, which is 1 for this player and 2 for the coach.
TEST_F(PersonContractPanelTest, TheNewJobBoxStoresTheFirstJobOrNone)
{
    ActualPerson* player = PersonOfType(kPersonPlayer, 0);
    ActualPerson* coach = PersonOfType(kPersonNonPlayer, 1);
    ASSERT_TRUE(player && coach);
    page->SetRecord(player);
    EXPECT_TRUE(IsTicked(page, "FutureTransferNewJobEnable"));
    EXPECT_EQ(SelectedLabel(page, "FutureTransferNewJob"), JobName(1));

    Tick(page, "FutureTransferNewJobEnable", false);
    EXPECT_EQ(player->GetFutureTransferNewJob(), 0);
    EXPECT_EQ(Selected(page, "FutureTransferNewJob"), wxNOT_FOUND);
    EXPECT_FALSE(FindControl<wxWindow>(page, "FutureTransferNewJob")->IsEnabled());
    Tick(page, "FutureTransferNewJobEnable", true);
    EXPECT_EQ(player->GetFutureTransferNewJob(), 1);
    EXPECT_EQ(SelectedLabel(page, "FutureTransferNewJob"), JobName(1));
    EXPECT_TRUE(FindControl<wxWindow>(page, "FutureTransferNewJob")->IsEnabled());

    // A staff member's first job is the coach's; another job is chosen.
    page->SetRecord(coach);
    Tick(page, "FutureTransferNewJobEnable", false);
    EXPECT_EQ(coach->GetFutureTransferNewJob(), 0);
    Tick(page, "FutureTransferNewJobEnable", true);
    EXPECT_EQ(coach->GetFutureTransferNewJob(), 2);
    Choose(page, "FutureTransferNewJob", JobName(12));
    EXPECT_EQ(coach->GetFutureTransferNewJob(), 12);

    // With nothing in the list, ticking stores nothing and the box goes back.
    Tick(page, "FutureTransferNewJobEnable", false);
    FindControl<wxComboBox>(page, "FutureTransferNewJob")->Clear();
    Tick(page, "FutureTransferNewJobEnable", true);
    EXPECT_EQ(coach->GetFutureTransferNewJob(), 0);
    EXPECT_FALSE(IsTicked(page, "FutureTransferNewJobEnable"));
    EXPECT_FALSE(FindControl<wxWindow>(page, "FutureTransferNewJob")->IsEnabled());
}

// The coach gets club job 2 and national wage 31000. The player gets a loan club, which enables
// the loan wage control.
TEST_F(PersonContractPanelTest, EditsThroughEachKindOfControlAreKeptThroughASave)
{
    Database& db = *GetDatabase();
    ActualPerson* player = PersonOfType(kPersonPlayer, 0);
    ActualPerson* coach = PersonOfType(kPersonNonPlayer, 1);
    ASSERT_TRUE(player && coach);
    const int32_t playerId = player->GetUniqueId();
    const int32_t coachId = coach->GetUniqueId();

    page->SetRecord(coach);
    Choose(page, "ClubJob", JobName(2));
    EXPECT_EQ(coach->GetClubJob(), 2);
    EXPECT_EQ(SelectedLabel(page, "ClubJob"), JobName(2));
    TypeNumber(page, "NationWage", 31000);

    page->SetRecord(player);
    PickRecord(page, "LoanClub", db.GetClub(3));
    ASSERT_EQ(player->GetLoanClub(), db.GetClub(3));
    EXPECT_TRUE(FindControl<wxWindow>(page, "LoanWagesPercentage")->IsEnabled());
    // The percentage is stored as a byte, so -5 is kept as 251 and shown again as -5 after the
    // reload.
    TypeNumber(page, "LoanWagesPercentage", -5);
    PickDate(page, "ClubContractStarted", ShortDate(50, 2005));
    Tick(page, "ClubFullTime", false);
    TypeNumber(page, "ClubWage", 12345);
    TypeOptionalNumber(page, "SquadNumber", 23);
    // A percentage is a byte up to 127: a typed 200 never becomes -56.
    TypeOptionalNumber(page, "PromotionWageIncrease", 200);
    // Clearing the minimum fee's box stores -1.
    TypeOptionalNumber(page, "MinimumFee", 0, true);
    Tick(page, "FutureTransferNewJobEnable", false);
    EXPECT_EQ(player->GetLoanWagesPercentage(), 251);
    EXPECT_TRUE(player->GetClubContractStarted().Equals(ShortDate(50, 2005)));
    EXPECT_FALSE(player->GetClubFullTime());
    EXPECT_EQ(player->GetClubWage(), 12345u);
    EXPECT_EQ(player->GetSquadNumber(), 23);
    EXPECT_EQ(player->GetPromotionWageIncrease(), 127);
    EXPECT_EQ(player->GetMinimumFee(), -1);
    EXPECT_EQ(player->GetFutureTransferNewJob(), 0);

    player = SaveAndReload(playerId);
    ASSERT_NE(player, nullptr);
    Database& loaded = *GetDatabase();
    EXPECT_EQ(player->GetLoanClub(), loaded.GetClub(3));
    EXPECT_EQ(player->GetLoanWagesPercentage(), 251);
    EXPECT_TRUE(player->GetClubContractStarted().Equals(ShortDate(50, 2005)));
    EXPECT_FALSE(player->GetClubFullTime());
    EXPECT_EQ(player->GetClubWage(), 12345u);
    EXPECT_EQ(player->GetSquadNumber(), 23);
    EXPECT_EQ(player->GetPromotionWageIncrease(), 127);
    EXPECT_EQ(player->GetMinimumFee(), -1);
    EXPECT_EQ(player->GetFutureTransferNewJob(), 0);
    // The coach is found again by unique id among the reloaded persons.
    for (DatabaseRecord* record : loaded.personTable->Records())
        if (record->GetUniqueId() == coachId)
            coach = dynamic_cast<ActualPerson*>(record);
    ASSERT_NE(coach, nullptr);
    EXPECT_EQ(coach->GetClubJob(), 2);
    EXPECT_EQ(coach->GetNationWage(), 31000u);

    page->SetRecord(player);
    EXPECT_EQ(ShownOptionalNumber(page, "SquadNumber"), 23);
    EXPECT_EQ(FindControl<EditorSpinCtrl>(page, "LoanWagesPercentage")->GetValue(), -5);
}

// Ticking an unset bonus with the mouse sets it: leaving its number writes
// the number it shows, and a save and a reload keep it.
TEST_F(PersonContractPanelTest, ABonusTickedWithTheMouseIsSetThroughASave)
{
    const KeepPointer pointer;
    ActualPerson* player = PersonOfType(kPersonPlayer, 0);
    ASSERT_NE(player, nullptr);
    const int32_t playerId = player->GetUniqueId();
    page->SetRecord(player);
    TypeOptionalNumber(page, "AppearanceBonus", 0, true);
    ASSERT_EQ(player->GetAppearanceBonus(), 0xFFFFFFFFu);
    // Shows the record afresh so the bonus box starts from the stored unset value (0xFFFFFFFF).
    page->SetRecord(player);
    ShowTab("ClubTermsTab", "PersonContractClubTerms");
    frame->Raise();
    auto* bonus = FindControl<SpinCtrlPanel>(page, "AppearanceBonus");
    auto* goals = FindControl<SpinCtrlPanel>(page, "GoalBonus");
    ASSERT_TRUE(bonus && goals);
    auto* box = FindControl<wxCheckBox>(bonus, "Enable");
    auto* spin = FindControl<EditorSpinCtrl>(bonus, "Spin");
    auto* elsewhere = FindControl<EditorSpinCtrl>(goals, "Spin");
    ASSERT_TRUE(box && spin && elsewhere);
    ASSERT_FALSE(box->IsChecked());

    // A real mouse click on the box: once it is ticked, the spin shows 0 but nothing is stored
    // until focus leaves.
    ASSERT_TRUE(ClickAt(MiddleOnScreen(*box)));
    ASSERT_TRUE(WaitFor([box] { return box->IsChecked(); }));
    EXPECT_EQ(spin->GetTextValue(), "0");
    // Into another number's text, which edits nothing.
    const wxRect text = TextAreaOnScreen(*elsewhere);
    // Clicking into the goal bonus text moves focus away, which writes the shown 0 without editing
    // the goal bonus.
    ASSERT_TRUE(ClickAt(text.GetPosition() + wxPoint(text.width / 2, text.height / 2)));
    ASSERT_TRUE(WaitFor([spin] { return wxWindow::FindFocus() != spin; }));
    EXPECT_EQ(player->GetAppearanceBonus(), 0u);

    player = SaveAndReload(playerId);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetAppearanceBonus(), 0u);
    page->SetRecord(player);
    EXPECT_EQ(ShownOptionalNumber(page, "AppearanceBonus"), 0);
    EXPECT_TRUE(IsTicked(bonus, "Enable"));
}

} // namespace
