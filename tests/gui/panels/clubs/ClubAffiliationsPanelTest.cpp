/*
 * Tests the club affiliations page, where a PropertiedListCtrl lists the club's club links and an
 * edit area edits the chosen one. The fixture is a ClubSectionTest for the affiliations section.
 * Select chooses a row by selecting the item and sending the list's selection event. The tests
 * check that the list follows the page's club, that the edit area is enabled only while a link is
 * chosen, and that adding, deleting, swapping and opening links work. They also check that edits
 * made through the controls survive a save and reload.
 */
#include <wx/button.h>

#include "application/controls/PropertiedListCtrl.h"
#include "application/panels/clubs/ClubAffiliationsPanel.h"
#include "database/RecordSections.h"
#include "database/records/clubs/ClubLink.h"
#include "gui/panels/clubs/ClubPageTest.h"

namespace
{

// Every control of the edit area; EditAreaEnabled requires all of them to be enabled together or
// disabled together.
const char* const kEditControls[] = {"AffiliatedClub", "IsMainClub",     "StartDate", "MoveFreely",   "GoOnLoan",
                                     "FirstOption",    "PlayFriendlies", "SameBoard", "FinancialHelp"};

class ClubAffiliationsPanelTest : public ClubSectionTest<kSectionClubAffiliations>
{
protected:
    void SetUp() override
    {
        ClubSectionTest::SetUp();
        panel = dynamic_cast<ClubAffiliationsPanel*>(page);
        list = FindControl<PropertiedListCtrl>(page, "Affiliations");
        ASSERT_TRUE(panel && list);
    }

    // The list's items in display order; an item that is not a ClubLink gives a null entry.
    std::vector<ClubLink*> Listed()
    {
        std::vector<ClubLink*> links;
        for (int32_t i = 0; i < list->GetItems().GetCount(); ++i)
            links.push_back(dynamic_cast<ClubLink*>(list->GetItems().GetAt(i)));
        return links;
    }
    // Chooses the link's row as a click does.
    void Select(ClubLink* link)
    {
        // The item is selected and then the selection event is sent, so the page updates its
        // chosen link and edit area.
        list->SelectItem(link);
        SendToControl(page, "Affiliations", PropertiedListCtrlSelectedEvent);
    }
    bool EditAreaEnabled()
    {
        // A mix of enabled and disabled controls fails the check. The result is true only when
        // every edit control and the Delete button are enabled.
        bool all = true, none = true;
        for (const char* name : kEditControls)
        {
            const bool enabled = FindControl<wxWindow>(page, name)->IsEnabled();
            all = all && enabled;
            none = none && !enabled;
        }
        EXPECT_TRUE(all || none) << "the edit area is partly enabled";
        return all && FindControl<wxWindow>(page, "DeleteAffiliation")->IsEnabled();
    }
    // The club's links in its own order, compared with Listed element by element.
    static std::vector<ClubLink*> LinksOf(const Club& club)
    {
        std::vector<ClubLink*> links;
        for (size_t i = 0; i < club.GetClubLinkCount(); ++i)
            links.push_back(club.GetClubLinkAt(i));
        return links;
    }

    ClubAffiliationsPanel* panel = nullptr;
    PropertiedListCtrl* list = nullptr;
};

TEST_F(ClubAffiliationsPanelTest, TwoClubsInTurnListTheirOwnLinksWithNoneChosen)
{
    Club* first = ClubAt(0);
    Club* second = ClubAt(1);
    ASSERT_TRUE(first && second);
    page->SetRecord(first);
    ASSERT_EQ(Listed(), LinksOf(*first));
    // In the sample the first club has a single link, whose other club is the second, with main
    // club and loan ticked.
    ASSERT_EQ(Listed().size(), 1u);
    Select(Listed()[0]);
    EXPECT_EQ(panel->GetSelectedLink(), LinksOf(*first)[0]);
    EXPECT_TRUE(EditAreaEnabled());
    EXPECT_EQ(Picker("AffiliatedClub")->GetRecord(), second);
    EXPECT_TRUE(IsTicked(page, "IsMainClub"));
    EXPECT_TRUE(IsTicked(page, "GoOnLoan"));

    page->SetRecord(second);
    // Showing another club drops the chosen link and disables the edit area; the cleared tick and
    // picker show the controls were emptied too.
    EXPECT_EQ(panel->GetSelectedLink(), nullptr);
    EXPECT_FALSE(EditAreaEnabled());
    EXPECT_FALSE(IsTicked(page, "GoOnLoan"));
    EXPECT_EQ(Picker("AffiliatedClub")->GetRecord(), nullptr);
    EXPECT_EQ(Listed(), LinksOf(*second));
    ASSERT_EQ(Listed().size(), 2u);
    // Seen from the second club, the first link is affiliated to the first.
    Select(LinksOf(*second)[0]);
    EXPECT_EQ(Picker("AffiliatedClub")->GetRecord(), first);
    // The first club is the main club of that link, so seen from the second club the box is
    // unticked.
    EXPECT_FALSE(IsTicked(page, "IsMainClub"));
    Screenshot("ClubAffiliationsPanel");
}

TEST_F(ClubAffiliationsPanelTest, ANewAffiliationIsListedButNotChosen)
{
    Club* club = ClubAt(3);
    ASSERT_NE(club, nullptr);
    page->SetRecord(club);
    const size_t before = Listed().size();
    const size_t links = GetDatabase()->clubLinkTable->GetCount();
    // Add creates a link in the club link table, with the shown club as main club, and appends it
    // to the list.
    SendToControl(page, "AddAffiliation", wxEVT_BUTTON);
    ASSERT_EQ(Listed().size(), before + 1);
    EXPECT_EQ(GetDatabase()->clubLinkTable->GetCount(), links + 1);
    EXPECT_EQ(Listed().back()->GetMainClub(), club);
    EXPECT_EQ(panel->GetSelectedLink(), nullptr);
    EXPECT_FALSE(EditAreaEnabled());

    // With a link chosen, the choice stays through an add.
    ClubLink* chosen = Listed()[0];
    // Choosing an existing link and then adding keeps that link chosen and current.
    Select(chosen);
    SendToControl(page, "AddAffiliation", wxEVT_BUTTON);
    EXPECT_EQ(Listed().size(), before + 2);
    EXPECT_EQ(panel->GetSelectedLink(), chosen);
    EXPECT_EQ(list->GetCurrentItem(), chosen);

    // A link is never turned to the club itself.
    ClubLink* fresh = Listed().back();
    Select(fresh);
    // Picking the club itself is refused: the link's second club stays null and the picker is
    // reset to show nothing.
    PickRecord(page, "AffiliatedClub", club);
    EXPECT_EQ(fresh->GetSecondClub(), nullptr);
    EXPECT_EQ(Picker("AffiliatedClub")->GetRecord(), nullptr);
    PickRecord(page, "AffiliatedClub", ClubAt(0));
    // GetAffiliatedClub gives the far end of the link as seen from the club passed in.
    EXPECT_EQ(fresh->GetAffiliatedClub(club), ClubAt(0));
    // The link now also ends ClubAt(0)'s own list of links.
    EXPECT_EQ(LinksOf(*ClubAt(0)).back(), fresh);
}

TEST_F(ClubAffiliationsPanelTest, UntickingTheMainClubSwapsTheClubs)
{
    Club* main = ClubAt(0);
    Club* other = ClubAt(1);
    ASSERT_TRUE(main && other);
    page->SetRecord(main);
    ClubLink* link = Listed().at(0);
    Select(link);
    // Unticking makes the other club the main club and the shown club the second; the link stays
    // chosen.
    Tick(page, "IsMainClub", false);
    EXPECT_EQ(link->GetMainClub(), other);
    EXPECT_EQ(link->GetSecondClub(), main);
    EXPECT_FALSE(IsTicked(page, "IsMainClub"));
    EXPECT_EQ(panel->GetSelectedLink(), link);

    page->SetRecord(other);
    Select(link);
    // Seen from the other club, which is now the main club, the box is ticked and the picker shows
    // the original club.
    EXPECT_TRUE(IsTicked(page, "IsMainClub"));
    EXPECT_EQ(Picker("AffiliatedClub")->GetRecord(), main);
}

TEST_F(ClubAffiliationsPanelTest, ADeletedLinkLeavesBothClubsLists)
{
    Club* first = ClubAt(1);
    Club* second = ClubAt(2);
    ASSERT_TRUE(first && second);
    page->SetRecord(first);
    // The first club's second link, whose far end is the second club.
    ClubLink* link = LinksOf(*first).at(1);
    ASSERT_EQ(link->GetAffiliatedClub(first), second);
    const size_t links = GetDatabase()->clubLinkTable->GetCount();

    // Delete with nothing chosen does nothing.
    SendToControl(page, "DeleteAffiliation", wxEVT_BUTTON);
    SendToControl(page, "Affiliations", PropertiedListCtrlDeleteEvent);
    EXPECT_EQ(GetDatabase()->clubLinkTable->GetCount(), links);

    Select(link);
    SendToControl(page, "DeleteAffiliation", wxEVT_BUTTON);
    // Deleting removes the link from the table, from the first club's list and from the page, and
    // clears the choice.
    EXPECT_EQ(GetDatabase()->clubLinkTable->GetCount(), links - 1);
    EXPECT_EQ(Listed(), LinksOf(*first));
    EXPECT_EQ(Listed().size(), 1u);
    EXPECT_EQ(panel->GetSelectedLink(), nullptr);
    EXPECT_FALSE(EditAreaEnabled());
    page->SetRecord(second);
    // The second club's list has lost the link as well.
    EXPECT_EQ(Listed(), LinksOf(*second));
    EXPECT_EQ(Listed().size(), 1u);

    // The Delete key deletes the chosen link too.
    Select(Listed()[0]);
    SendToControl(page, "Affiliations", PropertiedListCtrlDeleteEvent);
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(GetDatabase()->clubLinkTable->GetCount(), links - 2);
}

TEST_F(ClubAffiliationsPanelTest, ActivatingALinkOpensTheOtherClub)
{
    Club* club = ClubAt(0);
    ASSERT_NE(club, nullptr);
    page->SetRecord(club);
    DatabaseRecord* opened = nullptr;
    int opens = 0;
    frame->Bind(DBRecordPanelOpenEvent, [&](wxCommandEvent& event) {
        ++opens;
        auto* data = dynamic_cast<DBRecordClientData*>(event.GetClientObject());
        opened = data ? data->GetRecord() : nullptr;
    });
    // Activation with no link chosen sends no open event.
    SendToControl(page, "Affiliations", PropertiedListCtrlActivatedEvent);
    EXPECT_EQ(opens, 0);
    Select(Listed().at(0));
    SendToControl(page, "Affiliations", PropertiedListCtrlActivatedEvent);
    EXPECT_EQ(opens, 1);
    // The open event carries the far club as DBRecordClientData.
    EXPECT_EQ(opened, ClubAt(1));

    // A link without a club at the other end opens nothing.
    SendToControl(page, "AddAffiliation", wxEVT_BUTTON);
    Select(Listed().back());
    SendToControl(page, "Affiliations", PropertiedListCtrlActivatedEvent);
    EXPECT_EQ(opens, 1);
}

TEST_F(ClubAffiliationsPanelTest, EditsThroughEachKindOfControlAreKeptThroughASave)
{
    Club* club = ClubAt(2);
    ASSERT_NE(club, nullptr);
    const int32_t id = club->GetUniqueId();
    page->SetRecord(club);
    ClubLink* link = LinksOf(*club).back();
    ASSERT_EQ(link->GetMainClub(), club);
    Select(link);
    PickRecord(page, "AffiliatedClub", ClubAt(0));
    PickDate(page, "StartDate", ShortDate(45, 2001));
    Tick(page, "FinancialHelp", true);
    Tick(page, "GoOnLoan", false);
    EXPECT_TRUE(link->GetFinancialHelp());
    EXPECT_EQ(panel->GetSelectedLink(), link);

    // SaveAndReloadClub gives the reloaded club for the id; the old link pointer is replaced by
    // the reloaded club's last link.
    club = SaveAndReloadClub(id);
    ASSERT_NE(club, nullptr);
    link = LinksOf(*club).back();
    EXPECT_EQ(link->GetMainClub(), club);
    EXPECT_EQ(link->GetSecondClub(), ClubAt(0));
    EXPECT_TRUE(link->GetStartDate().Equals(ShortDate(45, 2001)));
    EXPECT_TRUE(link->GetFinancialHelp());
    EXPECT_FALSE(link->GetGoOnLoan());
    page->SetRecord(club);
    Select(link);
    EXPECT_TRUE(IsTicked(page, "FinancialHelp"));
    EXPECT_TRUE(ShownDate(page, "StartDate").Equals(ShortDate(45, 2001)));
}

} // namespace
