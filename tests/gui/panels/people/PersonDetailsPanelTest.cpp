/*
 * Checks the person details page, taken from the page cache over the sample database. It covers
 * what the page shows for a player, an official and a non-player, and how it treats person types
 * that have no list entry. It checks that edits made through its text, box, spin, date, picker and
 * list controls reach the person and survive a save and reload, and that a birth date before 1900
 * is kept. The fixture adds two readers: one for the second nations the page lists and one for
 * those the person holds, so each test can compare page and record. A last test checks that the
 * cache and CreatePersonPanel build pages of matching types for the person sections.
 */
#include <wx/textctrl.h>

#include "application/controls/EditorDateCtrl.h"
#include "application/controls/RecordListPanel.h"
#include "application/panels/people/PersonContractPanel.h"
#include "application/panels/people/PersonDetailsPanel.h"
#include "application/panels/people/PersonPanels.h"
#include "database/RecordSections.h"
#include "database/records/nations/Nation.h"
#include "database/records/places/City.h"
#include "gui/panels/people/PersonPageTest.h"
#include "gui/support/ListedRecords.h"

namespace
{

class PersonDetailsPanelTest : public PersonPageTest
{
protected:
    // Gives the records the SecondNations list control shows, in its order. With no such control
    // it gives an empty vector, so a missing control fails a comparison instead of dereferencing
    // null.
    static std::vector<DatabaseRecord*> Listed(wxWindow* page)
    {
        auto* list = FindControl<RecordListPanel>(page, "SecondNations");
        return list ? ListedRecords(*list) : std::vector<DatabaseRecord*>();
    }
    // Copies the person's second nations through the out-parameter getter, in the person's order,
    // so they can be compared directly with an expected vector.
    static std::vector<Nation*> SecondNations(const ActualPerson& person)
    {
        std::vector<Nation*> nations;
        person.GetSecondNations(nations);
        return nations;
    }
};

TEST_F(PersonDetailsPanelTest, ShowsEachPersonWithItsOwnValues)
{
    Database& db = *GetDatabase();
    ActualPerson* player = PersonOfType(kPersonPlayer);
    ActualPerson* official = PersonOfType(kPersonOfficial);
    // The n argument counts from zero, so this is the sample's third non-player, the one the last
    // block of the test expects to be female.
    ActualPerson* physio = PersonOfType(kPersonNonPlayer, 2);
    ASSERT_TRUE(player && official && physio);
    DatabaseRecordPanel* page = Page(kSectionPersonDetails);
    ASSERT_NE(page, nullptr);

    // The same page object shows the three persons in turn, so each later block also checks that
    // nothing of the previous person stays on screen.
    page->SetRecord(player);
    EXPECT_EQ(Text(page, "UniqueID"), wxString::Format("%d", int(player->GetUniqueId())));
    EXPECT_EQ(Text(page, "FirstName"), "First 0 0");
    EXPECT_EQ(Text(page, "SecondName"), "Second 0 1");
    EXPECT_EQ(Text(page, "CommonName"), "");
    EXPECT_EQ(Text(page, "FullName"), "First Middle Second");
    EXPECT_EQ(Picked(page, "Nation"), db.GetNation(0));
    EXPECT_TRUE(IsTicked(page, "DeclaredForNation"));
    // For a player the declared box is live; for the official below the same box is unticked and
    // disabled.
    EXPECT_TRUE(IsEnabled(page, "DeclaredForNation"));
    EXPECT_FALSE(IsTicked(page, "InternationalRetirement"));
    EXPECT_TRUE(IsEnabled(page, "InternationalRetirement"));
    // Order matters: the list must show nation 1 before nation 2, as the person holds them.
    EXPECT_EQ(Listed(page), (std::vector<DatabaseRecord*>{db.GetNation(1), db.GetNation(2)}));
    EXPECT_EQ(SelectedLabel(page, "PersonType"), "Player");
    EXPECT_FALSE(IsTicked(page, "Female"));
    // The female box is disabled for a player and enabled for the non-player further down.
    EXPECT_FALSE(IsEnabled(page, "Female"));
    // The day counts from zero within the year: day 40 is 10 February, as the 1880 test below also
    // shows.
    EXPECT_TRUE(ShownDate(page, "DateOfBirth").Equals(ShortDate(40, 1980)));
    EXPECT_EQ(Picked(page, "CityOfBirth"), db.cityTable->GetAt(0));
    EXPECT_EQ(Number(page, "InternationalApps"), 31);
    EXPECT_EQ(Number(page, "InternationalGoals"), 7);
    EXPECT_EQ(Number(page, "U21InternationalApps"), 12);
    EXPECT_EQ(Number(page, "U21InternationalGoals"), 4);
    Screenshot("PersonDetailsPanel");

    // An official: no playing role, no birth, no second nations.
    page->SetRecord(official);
    EXPECT_EQ(Text(page, "UniqueID"), wxString::Format("%d", int(official->GetUniqueId())));
    EXPECT_EQ(Text(page, "FirstName"), "First 3 2");
    // The player's values must be cleared, not kept: empty full name, empty nations list, no date,
    // no city and zero caps.
    EXPECT_EQ(Text(page, "FullName"), "");
    EXPECT_EQ(Picked(page, "Nation"), db.GetNation(3));
    EXPECT_FALSE(IsTicked(page, "DeclaredForNation"));
    EXPECT_FALSE(IsEnabled(page, "DeclaredForNation"));
    EXPECT_FALSE(IsEnabled(page, "InternationalRetirement"));
    EXPECT_TRUE(Listed(page).empty());
    EXPECT_EQ(SelectedLabel(page, "PersonType"), "Official");
    EXPECT_TRUE(ShownDate(page, "DateOfBirth").IsEmpty());
    EXPECT_EQ(Picked(page, "CityOfBirth"), nullptr);
    EXPECT_EQ(Number(page, "InternationalApps"), 0);

    // A physio may be female.
    page->SetRecord(physio);
    EXPECT_EQ(SelectedLabel(page, "PersonType"), "Non Player");
    EXPECT_TRUE(IsTicked(page, "Female"));
    EXPECT_TRUE(IsEnabled(page, "Female"));
    // Tick sends the box's event, so the page writes the new value straight into the person with
    // no separate report step.
    Tick(page, "Female", false);
    EXPECT_FALSE(physio->IsFemale());
}

TEST_F(PersonDetailsPanelTest, ATypeWithoutItsEntryOrItsRoleSelectsNothing)
{
    ActualPerson* player = PersonOfType(kPersonPlayer);
    ASSERT_NE(player, nullptr);
    DatabaseRecordPanel* page = Page(kSectionPersonDetails);
    ASSERT_NE(page, nullptr);
    // Stored types no entry has, and a player without its playing part.
    for (uint8_t type : {0, 5, 255, 2})
    {
        SCOPED_TRACE(int(type));
        // Showing the player first leaves "Player" selected, so the check below proves the stray
        // clears the selection rather than never having set one.
        page->SetRecord(player);
        ASSERT_EQ(SelectedLabel(page, "PersonType"), "Player");
        // The stray lives on the stack for one pass; ForgetRecord at the end of the pass makes the
        // page drop it before it is destroyed.
        ActualPerson stray(type);
        page->SetRecord(&stray);
        EXPECT_EQ(Selected(page, "PersonType"), wxNOT_FOUND);
        EXPECT_FALSE(IsEnabled(page, "DeclaredForNation"));
        page->ForgetRecord();
    }

    // A selection of nothing, or of the type the person has, sends nothing.
    int opened = 0;
    // Counts DBRecordPanelOpenEvent reaching the frame; a real type change sends one, so here the
    // count must stay at zero.
    frame->Bind(DBRecordPanelOpenEvent, [&opened](wxCommandEvent&) { ++opened; });
    page->SetRecord(player);
    wxCommandEvent none(wxEVT_COMBOBOX);
    none.SetInt(wxNOT_FOUND);
    // A combobox event carrying wxNOT_FOUND, as for no selection; together with choosing the type
    // the player already has, it must leave everything as it was.
    SendToControl(page, "PersonType", none);
    Choose(page, "PersonType", "Player");
    EXPECT_EQ(opened, 0);
    // Both the type and the player part are unchanged after the two events.
    EXPECT_EQ(player->GetPersonType(), kPersonPlayer);
    EXPECT_NE(player->GetPlayer(), nullptr);
}

TEST_F(PersonDetailsPanelTest, EditsThroughEachKindOfControlAreKeptThroughASave)
{
    Database& db = *GetDatabase();
    ActualPerson* player = PersonOfType(kPersonPlayer);
    ASSERT_NE(player, nullptr);
    const int32_t id = player->GetUniqueId();
    DatabaseRecordPanel* page = Page(kSectionPersonDetails);
    ASSERT_NE(page, nullptr);
    page->SetRecord(player);

    TypeText(page, "CommonName", "Nickname");
    Tick(page, "InternationalRetirement", true);
    // Caps hold a byte: a typed 300 is the top of the range, never 44.
    TypeNumber(page, "InternationalApps", 300);
    // 200 fits in a byte, so unlike the 300 above it is stored as typed.
    TypeNumber(page, "U21InternationalGoals", 200);
    PickDate(page, "DateOfBirth", ShortDate(100, 1985));
    PickRecord(page, "CityOfBirth", db.cityTable->GetAt(5));
    auto* seconds = FindControl<RecordListPanel>(page, "SecondNations");
    ASSERT_NE(seconds, nullptr);
    // Nation 1 is selected and removed through the list's own button, which leaves nation 2; the
    // add then appends nation 3, giving 2 then 3.
    seconds->GetList()->SelectRecord(db.GetNation(1));
    SendToControl(seconds, "RemoveButton", wxEVT_BUTTON);
    AddRecord(page, "SecondNations", db.GetNation(3));

    // First the person in memory is checked, then the same values after a save and reload.
    EXPECT_EQ(player->GetCommonName(), "Nickname");
    EXPECT_TRUE(player->GetInternationalRetirement());
    EXPECT_EQ(player->GetInternationalApps(), 255);
    EXPECT_EQ(player->GetU21Goals(), 200);
    EXPECT_TRUE(player->GetDateOfBirth().Equals(ShortDate(100, 1985)));
    EXPECT_EQ(player->GetCityOfBirth(), db.cityTable->GetAt(5));
    EXPECT_EQ(SecondNations(*player), (std::vector<Nation*>{db.GetNation(2), db.GetNation(3)}));

    // The reload replaces every record object, so player is reassigned and the expected records
    // are taken from the reloaded tables.
    player = SaveAndReload(id);
    ASSERT_NE(player, nullptr);
    Database& loaded = *GetDatabase();
    EXPECT_EQ(player->GetCommonName(), "Nickname");
    EXPECT_TRUE(player->GetInternationalRetirement());
    EXPECT_EQ(player->GetInternationalApps(), 255);
    EXPECT_EQ(player->GetU21Goals(), 200);
    EXPECT_TRUE(player->GetDateOfBirth().Equals(ShortDate(100, 1985)));
    EXPECT_EQ(player->GetCityOfBirth(), loaded.cityTable->GetAt(5));
    EXPECT_EQ(SecondNations(*player), (std::vector<Nation*>{loaded.GetNation(2), loaded.GetNation(3)}));

    // Showing the reloaded person proves the page reads the stored values back, not copies it
    // kept.
    page->SetRecord(player);
    EXPECT_EQ(Listed(page), (std::vector<DatabaseRecord*>{loaded.GetNation(2), loaded.GetNation(3)}));
    EXPECT_EQ(Text(page, "CommonName"), "Nickname");
}

// A date before 1900 counts as no date, but the page keeps it: the greyed
// control shows the stored date, and neither showing it nor ticking the box
// and leaving the control again changes it.
TEST_F(PersonDetailsPanelTest, ADateBefore1900IsKeptThroughASaveUntilTheBoxIsTicked)
{
    ActualPerson* player = PersonOfType(kPersonPlayer);
    ActualPerson* other = PersonOfType(kPersonPlayer, 1);
    ASSERT_TRUE(player && other);
    const int32_t id = player->GetUniqueId();
    const ShortDate old(40, 1880);
    player->SetDateOfBirth(old);
    DatabaseRecordPanel* page = Page(kSectionPersonDetails);
    ASSERT_NE(page, nullptr);
    // Showing another person first makes the player's display a real switch, as when a user moves
    // between records.
    page->SetRecord(other);
    page->SetRecord(player);

    auto* panel = FindControl<DatePanel>(page, "DateOfBirth");
    ASSERT_NE(panel, nullptr);
    auto* date = FindControl<EditorDateCtrl>(panel, "Date");
    ASSERT_NE(date, nullptr);
    EXPECT_FALSE(IsTicked(panel, "EnableDate"));
    EXPECT_FALSE(date->IsEnabled());
    // The disabled control still holds ShortDate(40, 1880), shown as 10 February 1880.
    EXPECT_EQ(date->GetValue(), wxDateTime(10, wxDateTime::Feb, 1880));
    // Pending events are processed, so any write-back they could cause has happened before the
    // check.
    Flush();
    EXPECT_TRUE(player->GetDateOfBirth().Equals(old));

    // Only shown, it is kept through a save.
    page->SetRecord(other);
    player = SaveAndReload(id);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->GetDateOfBirth().Equals(old));
    page->SetRecord(player);
    // The controls are looked up again on the page now showing the reloaded person, instead of
    // reusing the earlier pointers.
    panel = FindControl<DatePanel>(page, "DateOfBirth");
    date = panel ? FindControl<EditorDateCtrl>(panel, "Date") : nullptr;
    ASSERT_TRUE(panel && date);
    EXPECT_EQ(date->GetValue(), wxDateTime(10, wxDateTime::Feb, 1880));

    // Ticked on, the box shows and stores the game's start date at once.
    Tick(panel, "EnableDate", true);
    EXPECT_TRUE(date->IsEnabled());
    // ShortDate(181, 2006) is 1 July 2006: January to June 2006 hold 31+28+31+30+31+30 = 181 days,
    // and days count from zero.
    EXPECT_EQ(date->GetValue(), wxDateTime(1, wxDateTime::Jul, 2006));
    EXPECT_TRUE(player->GetDateOfBirth().Equals(ShortDate(181, 2006)));
    // A second report, as when focus leaves, keeps the same date rather than writing another.
    date->ReportValue();
    EXPECT_TRUE(player->GetDateOfBirth().Equals(ShortDate(181, 2006)));
}

TEST_F(PersonDetailsPanelTest, EachPersonSectionHasItsOwnPage)
{
    DatabaseRecordPanel* details = Page(kSectionPersonDetails);
    DatabaseRecordPanel* contract = Page(kSectionPersonContract);
    EXPECT_NE(dynamic_cast<PersonDetailsPanel*>(details), nullptr);
    EXPECT_NE(dynamic_cast<PersonContractPanel*>(contract), nullptr);
    // A second request returns the cached page, so the cache holds exactly the two pages asked
    // for.
    EXPECT_EQ(Page(kSectionPersonDetails), details);
    EXPECT_EQ(GetRecordPanelCache().GetCount(), 2u);
    for (int section : {int(kSectionPersonDetails), int(kSectionPersonContract)})
    {
        // The factory builds a fresh page for each section; it is compared by dynamic type with
        // the cached page and then destroyed.
        DatabaseRecordPanel* page = CreatePersonPanel(section, frame);
        ASSERT_NE(page, nullptr) << section;
        EXPECT_EQ(typeid(*page), typeid(*Page(section)));
        page->Destroy();
    }
    // A section outside the person kind and a negative section both give no page.
    EXPECT_EQ(CreatePersonPanel(kSectionClubDetails, frame), nullptr);
    EXPECT_EQ(CreatePersonPanel(-1, frame), nullptr);
}

} // namespace
