/*
 * Tests the club details page: name text fields, a nation picker, number fields, a status choice,
 * record-holder fields and Edit buttons that open a dialog with one text row per loaded language.
 * AnswerLanguageDialog queues a handler for the next dialog; it writes into one language's row and
 * presses a button. The tests show clubs in turn, cover a club without a team and a status with no
 * entry, and check that picking a record holder locks his name fields. They also check that dialog
 * texts are kept only on OK, that the Edit buttons are disabled with one language loaded, and that
 * edits survive a save and reload.
 */
#include <wx/button.h>
#include <wx/textctrl.h>

#include "application/panels/clubs/ClubDetailsPanel.h"
#include "database/RecordSections.h"
#include "database/records/clubs/ClubLang.h"
#include "database/records/nations/Nation.h"
#include "gui/panels/clubs/ClubPageTest.h"
#include "gui/support/DialogButtons.h"

namespace
{

// The Edit buttons, each opening the language dialog for one name field.
const char* const kEditButtons[] = {"EditName", "EditShortName", "EditSixLetterName", "EditNickname", "EditNickname2"};

class ClubDetailsPanelTest : public ClubSectionTest<kSectionClubDetails>
{
protected:
    // Answers the language dialog: the row of the language gets the text,
    // then the button ends the dialog.
    void AnswerLanguageDialog(const Language* language, const wxString& text, int button)
    {
        // The handler runs when the next dialog opens. It counts the text controls carrying
        // Language client data, one per loaded language, fills the one for the given language, and
        // ends the dialog with the given button.
        Dialogs().Add([=](wxDialog& dialog) {
            int rows = 0;
            for (wxWindow* child : dialog.GetChildren())
            {
                auto* edit = dynamic_cast<wxTextCtrl*>(child);
                auto* data = edit ? dynamic_cast<TemplateClientData<Language*>*>(edit->GetClientObject()) : nullptr;
                if (!data)
                    continue;
                ++rows;
                if (data->GetData() == language)
                    edit->SetValue(text);
            }
            // The sample loads three languages, so the dialog must have three rows.
            EXPECT_EQ(rows, 3);
            return PressButton(dialog, button);
        });
    }
};

TEST_F(ClubDetailsPanelTest, TwoClubsInTurnShowTheirOwnValues)
{
    Club* first = ClubAt(0);
    Club* second = ClubAt(1);
    ASSERT_TRUE(first && second);
    second->SetProfessionalStatus(kClubSemiProfessional);
    // Morale is held in a uint8_t, so -4 is stored as 252; the page shows it as -4.
    second->SetMorale(static_cast<uint8_t>(-4));
    second->SetMostAppsFirstName("Old");
    for (Club* club : {first, second})
    {
        SCOPED_TRACE(club->GetUniqueId());
        page->SetRecord(club);
        // The unique id is shown as a plain decimal number.
        EXPECT_EQ(Text("UniqueID"), wxString::Format("%d", int(club->GetUniqueId())));
        EXPECT_EQ(Text("Name"), club->GetCurrentName());
        EXPECT_EQ(Text("ShortName"), club->GetCurrentShortName());
        EXPECT_EQ(Text("SixLetterName"), club->GetCurrentSixLetterName());
        EXPECT_EQ(Text("Nickname"), club->GetCurrentNickname());
        EXPECT_EQ(FindControl<DBRecordPanel>(page, "Nation")->GetRecord(), club->GetNation());
        EXPECT_EQ(ShownOptionalNumber(page, "YearFounded", 0), club->GetYearFounded());
        EXPECT_EQ(Number("Reputation"), club->GetReputation());
        EXPECT_EQ(Number("MostGoals"), club->GetMostGoals());
        EXPECT_EQ(Text("MostAppsFirstName"), club->GetMostAppsFirstName());
        for (const char* button : kEditButtons)
            EXPECT_TRUE(Enabled(button)) << button;
    }
    // The loop ends on the second club, whose sample name this is.
    EXPECT_EQ(Text("Name"), "Club 1 0");
    EXPECT_EQ(SelectedLabel(page, "ProfessionalStatus"), "Semi Professional");
    EXPECT_EQ(Number("Morale"), -4);
    EXPECT_EQ(Text("MostAppsFirstName"), "Old");
    Screenshot("ClubDetailsPanel");
}

TEST_F(ClubDetailsPanelTest, AClubWithoutATeamShowsNoReputationAndAStatusOfNoEntryShowsNone)
{
    Club* club = ClubWithoutTeam();
    Club* other = ClubAt(2);
    ASSERT_TRUE(club && other);
    other->SetProfessionalStatus(kClubAmateur);
    // Status 9 has no entry in the choice, so the choice shows no selection.
    club->SetProfessionalStatus(9);
    page->SetRecord(other);
    EXPECT_EQ(SelectedLabel(page, "ProfessionalStatus"), "Amateur");
    EXPECT_NE(Number("Reputation"), 0);
    page->SetRecord(club);
    // wxNOT_FOUND is the choice's value for no selection.
    EXPECT_EQ(Selected(page, "ProfessionalStatus"), wxNOT_FOUND);
    EXPECT_EQ(Number("Reputation"), 0);
    // Without a team the reputation shows 0 and is disabled; the typed 5000 below does not reach
    // the club.
    EXPECT_FALSE(Enabled("Reputation"));
    EXPECT_EQ(Text("Name"), club->GetCurrentName());
    EXPECT_EQ(ShownOptionalNumber(page, "YearFounded", 0), 2006);
    TypeNumber(page, "Reputation", 5000);
    EXPECT_EQ(club->GetReputation(), 0);

    // The status choice still writes for a club without a team.
    Choose(page, "ProfessionalStatus", "Professional");
    EXPECT_EQ(club->GetProfessionalStatus(), kClubProfessional);
}

TEST_F(ClubDetailsPanelTest, ARecordHolderTakesTheNameFieldsAndLeavesHisNamesBehind)
{
    Club* club = ClubAt(1);
    ASSERT_NE(club, nullptr);
    ActualPerson* holder = PersonOfType(kPersonPlayer, 0);
    ASSERT_NE(holder, nullptr);
    page->SetRecord(club);
    // With no holder picked, the name fields are free text and take typing.
    ASSERT_EQ(club->GetMostGoalsPerson(), nullptr);
    TypeText(page, "MostGoalsFirstName", "Typed");
    EXPECT_EQ(club->GetMostGoalsFirstName(), "Typed");
    EXPECT_TRUE(Enabled("MostGoalsFirstName"));

    // Picking a holder fills the most-goals name fields from the person and disables them; the
    // most-apps fields stay enabled.
    PickRecord(page, "MostGoalsPerson", holder);
    EXPECT_EQ(club->GetMostGoalsPerson(), holder);
    EXPECT_FALSE(Enabled("MostGoalsFirstName"));
    EXPECT_FALSE(Enabled("MostGoalsSecondName"));
    EXPECT_TRUE(Enabled("MostAppsFirstName"));
    EXPECT_EQ(Text("MostGoalsFirstName"), holder->GetFirstName());
    EXPECT_EQ(Text("MostGoalsSecondName"), holder->GetSecondName());
    EXPECT_FALSE(holder->GetSecondName().empty());

    // Clearing the holder enables the fields again and leaves his names in the club and on the
    // page.
    PickRecord(page, "MostGoalsPerson", nullptr);
    EXPECT_EQ(club->GetMostGoalsPerson(), nullptr);
    EXPECT_TRUE(Enabled("MostGoalsFirstName"));
    EXPECT_TRUE(Enabled("MostGoalsSecondName"));
    EXPECT_EQ(club->GetMostGoalsSecondName(), holder->GetSecondName());
    EXPECT_EQ(Text("MostGoalsFirstName"), holder->GetFirstName());
    EXPECT_EQ(Text("MostGoalsSecondName"), holder->GetSecondName());
}

TEST_F(ClubDetailsPanelTest, EditNameStoresTheDialogsTextsOnOkOnly)
{
    Club* club = ClubAt(0);
    ASSERT_NE(club, nullptr);
    Database& db = *GetDatabase();
    page->SetRecord(club);
    // The sample club has one language entry per loaded language.
    ASSERT_EQ(club->GetLanguageCount(), 3u);
    ClubLang* second = club->GetLanguageAt(1);
    const wxString before = second->GetName();

    // A cancelled dialog leaves the second language's name as it was.
    AnswerLanguageDialog(second->GetLanguage(), "Cancelled", wxID_CANCEL);
    SendToControl(page, "EditName", wxEVT_BUTTON);
    EXPECT_EQ(second->GetName(), before);

    AnswerLanguageDialog(second->GetLanguage(), "Zweiter Name", wxID_OK);
    SendToControl(page, "EditName", wxEVT_BUTTON);
    EXPECT_EQ(second->GetName(), "Zweiter Name");
    // Only the second language's name changed; the first kept its sample name.
    EXPECT_EQ(club->GetLanguageAt(0)->GetName(), "Club 0 0");
    // Both dialogs were recorded, and the second had the Name field's title.
    ASSERT_EQ(Dialogs().GetShown().size(), 2u);
    EXPECT_EQ(Dialogs().GetShown()[1].title, "Edit Name");

    // The current language's text is shown at once.
    AnswerLanguageDialog(db.languageTable->GetAt(0), "First Nickname", wxID_OK);
    SendToControl(page, "EditNickname", wxEVT_BUTTON);
    EXPECT_EQ(club->GetCurrentNickname(), "First Nickname");
    EXPECT_EQ(Text("Nickname"), "First Nickname");
    EXPECT_EQ(Dialogs().GetShown()[2].title, "Edit Nickname");
}

TEST_F(ClubDetailsPanelTest, WithOneLanguageLoadedTheEditButtonsAreDisabled)
{
    Database& db = *GetDatabase();
    // The database is saved, cleared and loaded again with loadAllLanguages off, so only one
    // language is loaded and the Edit buttons are disabled.
    ASSERT_TRUE(db.Save(Folder(), nullptr));
    db.Clear();
    db.loadAllLanguages = false;
    ASSERT_TRUE(db.Load(Folder(), nullptr));
    Club* club = ClubAt(0);
    ASSERT_NE(club, nullptr);
    page->SetRecord(club);
    EXPECT_EQ(Text("Name"), "Club 0 0");
    for (const char* button : kEditButtons)
        EXPECT_FALSE(Enabled(button)) << button;
}

TEST_F(ClubDetailsPanelTest, EditsThroughEachKindOfControlAreKeptThroughASave)
{
    Club* club = ClubAt(2);
    ASSERT_NE(club, nullptr);
    const int32_t id = club->GetUniqueId();
    Nation* nation = GetDatabase()->nationTable->GetAt(3);
    page->SetRecord(club);
    PickRecord(page, "Nation", nation);
    TypeOptionalNumber(page, "YearFounded", 1888);
    Choose(page, "ProfessionalStatus", "Amateur");
    TypeNumber(page, "Morale", -12);
    TypeText(page, "MostAppsSecondName", "Holder");
    TypeNumber(page, "MostApps", 612);
    // The third language's short name is set through EditShortName.
    AnswerLanguageDialog(club->GetLanguageAt(2)->GetLanguage(), "Tercer Nombre", wxID_OK);
    SendToControl(page, "EditShortName", wxEVT_BUTTON);

    club = SaveAndReloadClub(id);
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(club->GetNation(), GetDatabase()->nationTable->GetAt(3));
    EXPECT_EQ(club->GetYearFounded(), 1888);
    EXPECT_EQ(club->GetProfessionalStatus(), kClubAmateur);
    // -12 typed into the byte field is saved as 244 (256 - 12), and the page shows it as -12 again
    // below.
    EXPECT_EQ(club->GetMorale(), 244);
    EXPECT_EQ(club->GetMostAppsSecondName(), "Holder");
    EXPECT_EQ(club->GetMostApps(), 612);
    EXPECT_EQ(club->GetLanguageAt(2)->GetShortName(), "Tercer Nombre");

    page->SetRecord(club);
    EXPECT_EQ(Number("Morale"), -12);
    EXPECT_EQ(SelectedLabel(page, "ProfessionalStatus"), "Amateur");
}

} // namespace
