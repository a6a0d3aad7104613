/*
 * Tests the language details page on a sample database written fresh for each test. The fixture
 * writes a ten-person sample into a temporary folder, loads it, and takes the language page from
 * the shared panel cache inside a shown frame. The test moves the page between two languages and
 * edits the second through its controls. It then clears that language's nation through the
 * picker's checkbox, saves, empties and reloads the database, and checks that the edits were kept.
 */
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include "application/controls/DBRecordPanel.h"
#include "application/panels/RecordPanelCache.h"
#include "application/panels/texts/LanguagePanel.h"
#include "database/Database.h"
#include "database/RecordTables.h"
#include "gui/support/WindowTest.h"
#include "sample/SampleDatabase.h"
#include "support/TempFolder.h"
#include "support/SourcePaths.h"

namespace
{

class LanguagePanelTest : public WindowTest
{
protected:
    void SetUp() override
    {
        // If an ASSERT in SetUp fails, gtest skips the test body, so the body may rely on page and
        // the loaded database.
        WindowTest::SetUp();
        ChangeDirectory(SourceDir());
        ASSERT_TRUE(App().LoadResources());
        ASSERT_TRUE(folder.IsOk());
        SampleOptions options;
        options.persons = 10;
        // The database is written to the temporary folder and loaded from it, so the later Save
        // and Load in the test use the same files.
        ASSERT_TRUE(WriteSampleDatabase(Folder(), options));
        ASSERT_TRUE(GetDatabase()->Load(Folder(), nullptr));
        frame = new wxFrame(nullptr, wxID_ANY, "Language", wxDefaultPosition, wxSize(480, 240));
        // The page comes from the shared cache with the frame as its parent; TearDown clears that
        // cache before the window teardown.
        page = GetRecordPanelCache().GetRecordPanel(kKindLanguage, kSectionLanguageDetails, frame);
        ASSERT_NE(page, nullptr);
        frame->Show();
    }
    void TearDown() override
    {
        GetRecordPanelCache().Clear();
        WindowTest::TearDown();
        // The database is emptied last, after the cache and the windows, so the next test's SetUp
        // loads into an empty database.
        GetDatabase()->Clear();
    }

    // DirName gives a directory form of the temporary path, which is what Save and Load receive
    // here.
    wxFileName Folder() const { return wxFileName::DirName(folder.GetPath()); }
    // Indexes the loaded language table; the test asserts the results are non-null before using
    // them.
    Language* LanguageAt(size_t i) const { return GetDatabase()->languageTable->GetAt(i); }

    TempFolder folder;
    wxFrame* frame = nullptr;
    DatabaseRecordPanel* page = nullptr;
};

TEST_F(LanguagePanelTest, ShowsEachLanguageAndKeepsAnEditThroughASave)
{
    Language* english = LanguageAt(0);
    Language* german = LanguageAt(1);
    ASSERT_TRUE(english && german);
    // FindControl looks controls up by name and may return null, so all four are checked together
    // before use.
    auto* name = FindControl<EditorTextCtrl>(page, "Name");
    auto* influence = FindControl<EditorSpinCtrl>(page, "LanguageInfluence");
    auto* difficulty = FindControl<EditorSpinCtrl>(page, "LanguageDifficulty");
    auto* nation = FindControl<DBRecordPanel>(page, "Nation");
    ASSERT_TRUE(name && influence && difficulty && nation);
    // The sample gives the second language a nation, the first none.
    ASSERT_EQ(german->GetNation(), GetDatabase()->nationTable->GetAt(1));

    // The first language has no nation, yet the picker is still bound to the nation table.
    page->SetRecord(english);
    EXPECT_EQ(name->GetValue(), english->GetLanguageName());
    EXPECT_EQ(nation->GetRecord(), nullptr);
    EXPECT_EQ(nation->GetTable(), GetDatabase()->nationTable);
    page->SetRecord(german);
    EXPECT_EQ(name->GetValue(), "Deutsch");
    EXPECT_EQ(influence->GetValue(), german->GetInfluence());
    EXPECT_EQ(difficulty->GetValue(), german->GetDifficulty());
    EXPECT_EQ(nation->GetRecord(), german->GetNation());
    SaveScreenshot(frame, "LanguagePanel");

    // ChangeValue sends no text event in wxWidgets; the record is only expected to change after
    // ReportValue.
    name->ChangeValue("Plattdeutsch");
    name->ReportValue();
    influence->SetValue(-128);
    influence->ReportValue();
    difficulty->SetValue(127);
    difficulty->ReportValue();
    EXPECT_EQ(german->GetLanguageName(), "Plattdeutsch");
    EXPECT_EQ(german->GetInfluence(), -128);
    EXPECT_EQ(german->GetDifficulty(), 127);
    // The first language keeps its name, so the edits reached only the record set last.
    EXPECT_EQ(english->GetLanguageName(), "English");

    // Clearing the picker stores no nation.
    auto* enabled = FindControl<wxCheckBox>(nation, "Enabled");
    ASSERT_NE(enabled, nullptr);
    // SetValue on a checkbox sends no event, so the test builds the wxEVT_CHECKBOX event and
    // processes it through the checkbox's handler.
    enabled->SetValue(false);
    wxCommandEvent cleared(wxEVT_CHECKBOX, enabled->GetId());
    cleared.SetEventObject(enabled);
    enabled->GetEventHandler()->ProcessEvent(cleared);
    EXPECT_EQ(german->GetNation(), nullptr);

    ASSERT_TRUE(GetDatabase()->Save(Folder(), nullptr));
    // The cache forgets the record before the database is cleared, and the language is fetched
    // again after the reload rather than reusing the old pointer.
    GetRecordPanelCache().ForgetRecord(german);
    GetDatabase()->Clear();
    ASSERT_TRUE(GetDatabase()->Load(Folder(), nullptr));
    german = LanguageAt(1);
    ASSERT_NE(german, nullptr);
    EXPECT_EQ(german->GetLanguageName(), "Plattdeutsch");
    EXPECT_EQ(german->GetInfluence(), -128);
    EXPECT_EQ(german->GetDifficulty(), 127);
    EXPECT_EQ(german->GetNation(), nullptr);
}

} // namespace
