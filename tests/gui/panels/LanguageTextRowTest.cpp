/*
 * Tests a page row that shows one per-language text of a record in a read-only field and, through
 * its Edit button, opens a dialog that edits that text in every language the record carries. SetUp
 * registers the inline layout, writes a sample database into a temporary folder and opens a frame.
 * Each test then loads that database with or without all languages, builds a page on the frame and
 * sets a record. Dialogs are driven by answers queued with AnswerDialog before Click sends the
 * button event. TearDown clears the database.
 */
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "application/panels/DatabaseRecordPanel.h"
#include "database/Database.h"
#include "database/RecordTables.h"
#include "gui/support/DialogButtons.h"
#include "gui/support/WindowTest.h"
#include "sample/SampleDatabase.h"
#include "support/TempFolder.h"
#include "support/SourcePaths.h"

namespace
{

// Two read-only text fields, each with its Edit button, and a spin row bound to a record-level
// value. The layout is registered under "TextsPanel" in SetUp, before any page loads it.
const char* kLanguageTextLayout = R"(<?xml version="1.0"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxPanel" name="TextsPanel">
    <object class="wxBoxSizer">
      <orient>wxVERTICAL</orient>
      <object class="sizeritem"><object class="wxTextCtrl" name="Name"><style>wxTE_READONLY</style></object></object>
      <object class="sizeritem"><object class="wxButton" name="EditName"><label>Edit</label></object></object>
      <object class="sizeritem"><object class="wxTextCtrl" name="Other"><style>wxTE_READONLY</style></object></object>
      <object class="sizeritem"><object class="wxButton" name="EditOther"><label>Edit</label></object></object>
      <object class="sizeritem"><object class="wxSpinCtrl" name="Number" subclass="EditorSpinCtrl">
        <min>0</min><max>255</max></object></object>
    </object>
  </object>
</resource>)";

// Texts through getters and setters.
class CityTexts : public RecordPage<City, kKindCity>
{
public:
    explicit CityTexts(wxWindow* parent)
    {
        LoadLayout(this, parent, "TextsPanel");
        // Each text row takes its field, its button, and the title its dialog must carry, which
        // AnswerDialog checks. The spin row shows whether record-level values survive a record
        // that lacks language entries.
        Rows()
            .LanguageText("Name", "EditName", "Edit Name", &CityLang::GetName, &CityLang::SetName)
            .LanguageText("Other", "EditOther", "Edit Citizen Description", &CityLang::GetCitizenDescription,
                          &CityLang::SetCitizenDescription)
            .Spin("Number", &City::GetAttraction, &City::SetAttraction);
    }
};

// Texts as data members of the entry.
class ContinentTexts : public RecordPage<Continent, kKindContinent>
{
public:
    explicit ContinentTexts(wxWindow* parent)
    {
        LoadLayout(this, parent, "TextsPanel");
        // The same rows built from pointers to members of ContinentLang rather than from getter
        // and setter pairs.
        Rows()
            .LanguageText("Name", "EditName", "Edit Name", &ContinentLang::name)
            .LanguageText("Other", "EditOther", "Edit Three Letter Name", &ContinentLang::threeLetterName);
    }
};

class LanguageTextRowTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Resources and the inline layout must be loaded before any page calls LoadLayout. The
        // folder must exist before the sample database is written into it. Loading is left to each
        // test so that it can pick the language mode.
        ChangeDirectory(SourceDir());
        ASSERT_TRUE(App().LoadResources());
        ASSERT_TRUE(LoadLayoutText(kLanguageTextLayout, "TextsPanel"));
        ASSERT_TRUE(folder.IsOk());
        SampleOptions options;
        options.persons = 10;
        ASSERT_TRUE(WriteSampleDatabase(Folder(), options));
        frame = new wxFrame(nullptr, wxID_ANY, "Texts", wxDefaultPosition, wxSize(400, 300));
        frame->Show();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        GetDatabase()->Clear();
    }

    void Load(bool allLanguages)
    {
        GetDatabase()->loadAllLanguages = allLanguages;
        // loadAllLanguages is set before Load so that the load uses it. The last test shows that
        // the Edit buttons depend on it.
        ASSERT_TRUE(GetDatabase()->Load(Folder(), nullptr));
    }
    wxFileName Folder() const { return wxFileName::DirName(folder.GetPath()); }
    // In the sample, each text ends with its language's index: for city 3, language 1 holds "City
    // 3 1".
    static Language* LanguageAt(int i) { return GetDatabase()->languageTable->GetAt(i); }

    template <class T>
    T* Control(const char* name)
    {
        return FindControl<T>(frame, name);
    }
    // The event goes straight to the button's handler, so it arrives even when the button is
    // disabled. The last test relies on this.
    void Click(const char* name)
    {
        auto* button = Control<wxButton>(name);
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }
    // Answers the next language dialog: types text into every row, then
    // ends it with the button.
    void AnswerDialog(const wxString& title, const wxString& text, int button)
    {
        // Each text control's value gets the text as a prefix: "Neue" and "Stadt" give "Neue
        // Stadt". The title check fails the test if a different row's dialog opens.
        Dialogs().Add([=](wxDialog& dialog) {
            EXPECT_EQ(dialog.GetTitle(), title);
            for (wxWindow* child : dialog.GetChildren())
                if (auto* edit = dynamic_cast<wxTextCtrl*>(child))
                    edit->ChangeValue(text + " " + edit->GetValue());
            // With wxID_CANCEL the record must keep its texts, as the second test checks.
            return PressButton(dialog, button);
        });
    }

    TempFolder folder;
    wxFrame* frame = nullptr;
};

// The record has no entry for language 0, the one the fields show. Only the text rows go empty and
// disabled, while the spin value and the Edit button still work.
TEST_F(LanguageTextRowTest, ARecordWithoutTheCurrentLanguageClearsOnlyItsTexts)
{
    Load(true);
    auto* page = new CityTexts(frame);
    City* city = GetDatabase()->cityTable->GetAt(0);
    page->SetRecord(city);
    EXPECT_EQ(Control<wxTextCtrl>("Name")->GetValue(), "City 0 0");
    EXPECT_EQ(Control<wxTextCtrl>("Other")->GetValue(), "Citizen 0 0");
    EXPECT_TRUE(Control<wxTextCtrl>("Name")->IsEnabled());
    EXPECT_TRUE(Control<wxButton>("EditName")->IsEnabled());

    // Entries for the other languages only.
    City lacking;
    lacking.SetAttraction(17);
    lacking.AddLanguage(LanguageAt(1))->SetName("Stadt");
    lacking.AddLanguage(LanguageAt(2))->SetName("Ciudad");
    // This record has entries for languages 1 and 2 only.
    page->SetRecord(&lacking);
    EXPECT_EQ(Control<wxTextCtrl>("Name")->GetValue(), "");
    EXPECT_EQ(Control<wxTextCtrl>("Other")->GetValue(), "");
    EXPECT_FALSE(Control<wxTextCtrl>("Name")->IsEnabled());
    EXPECT_FALSE(Control<wxTextCtrl>("Other")->IsEnabled());
    EXPECT_EQ(Control<EditorSpinCtrl>("Number")->GetValue(), 17);
    // Its other languages can still be edited.
    EXPECT_TRUE(Control<wxButton>("EditName")->IsEnabled());
    AnswerDialog("Edit Name", "Neue", wxID_OK);
    Click("EditName");
    EXPECT_EQ(lacking.GetLanguage(LanguageAt(1))->GetName(), "Neue Stadt");
    EXPECT_EQ(lacking.GetLanguage(LanguageAt(2))->GetName(), "Neue Ciudad");
    // The record shown earlier keeps its text, so the dialog wrote only to the record on the page.
    EXPECT_EQ(city->GetCurrentLanguage()->GetName(), "City 0 0");

    // A record without any entry has nothing to edit.
    City bare;
    // With no language entry at all, the Edit button disables. The click below has no queued
    // answer.
    page->SetRecord(&bare);
    EXPECT_FALSE(Control<wxButton>("EditName")->IsEnabled());
    Click("EditName");

    // Going back to a full record enables the field again.
    page->SetRecord(city);
    EXPECT_EQ(Control<wxTextCtrl>("Name")->GetValue(), "City 0 0");
    EXPECT_TRUE(Control<wxTextCtrl>("Name")->IsEnabled());
    page->ForgetRecord();
}

// OK writes the prefixed text into every language but touches only the row's own text. Cancel
// writes nothing, and the field still shows language 0.
TEST_F(LanguageTextRowTest, TheDialogEditsOneTextInEveryLanguageOnOkOnly)
{
    Load(true);
    auto* page = new CityTexts(frame);
    City* city = GetDatabase()->cityTable->GetAt(3);
    page->SetRecord(city);

    AnswerDialog("Edit Citizen Description", "New", wxID_OK);
    Click("EditOther");
    for (size_t i = 0; i < city->GetLanguageCount(); ++i)
    {
        // For language 2 this expects "New Citizen 3 2".
        EXPECT_EQ(city->GetLanguageAt(i)->GetCitizenDescription(), wxString::Format("New Citizen 3 %d", int(i)));
        EXPECT_EQ(city->GetLanguageAt(i)->GetName(), wxString::Format("City 3 %d", int(i)));
    }
    // The page shows the new text at once.
    EXPECT_EQ(Control<wxTextCtrl>("Other")->GetValue(), "New Citizen 3 0");

    AnswerDialog("Edit Name", "Lost", wxID_CANCEL);
    Click("EditName");
    EXPECT_EQ(city->GetLanguageAt(1)->GetName(), "City 3 1");
    EXPECT_EQ(Control<wxTextCtrl>("Name")->GetValue(), "City 3 0");
}

TEST_F(LanguageTextRowTest, DataMembersServeAsGetterAndSetter)
{
    Load(true);
    auto* page = new ContinentTexts(frame);
    Continent* continent = GetDatabase()->continentTable->GetAt(2);
    page->SetRecord(continent);
    EXPECT_EQ(Control<wxTextCtrl>("Name")->GetValue(), "Continent 2 0");
    EXPECT_EQ(Control<wxTextCtrl>("Other")->GetValue(), "C2 0");
    AnswerDialog("Edit Three Letter Name", "X", wxID_OK);
    Click("EditOther");
    // The dialog wrote into language 2 as well, while the field shows language 0's "X C2 0".
    EXPECT_EQ(continent->GetLanguageAt(2)->threeLetterName, "X C2 2");
    EXPECT_EQ(Control<wxTextCtrl>("Other")->GetValue(), "X C2 0");
}

TEST_F(LanguageTextRowTest, WithoutAllLanguagesTheButtonsAreDisabledAndTheTextsShown)
{
    // The database is loaded without all languages. The current language's texts still show, but
    // both Edit buttons are disabled.
    Load(false);
    auto* page = new CityTexts(frame);
    City* city = GetDatabase()->cityTable->GetAt(1);
    page->SetRecord(city);
    EXPECT_EQ(Control<wxTextCtrl>("Name")->GetValue(), "City 1 0");
    EXPECT_TRUE(Control<wxTextCtrl>("Name")->IsEnabled());
    EXPECT_FALSE(Control<wxButton>("EditName")->IsEnabled());
    EXPECT_FALSE(Control<wxButton>("EditOther")->IsEnabled());
    // A click that reaches the button anyway opens no dialog.
    Click("EditName");
    EXPECT_TRUE(Dialogs().GetShown().empty());
    // The screenshot is taken after the forced click, to show that no dialog was left open.
    SaveScreenshot(frame, "LanguageTextRow");
}

} // namespace
