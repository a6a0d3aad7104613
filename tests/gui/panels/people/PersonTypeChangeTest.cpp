/*
 * Runs the whole editor over a 40-person sample and checks the details page inside the main frame
 * when a person's type is changed through the PersonType list. The fixture writes and loads the
 * sample, starts the editor and takes its single top-level window as the main frame. Open sends
 * the activation event a record list sends, SectionTitles reads the top-level entries of the
 * section tree, and ChooseType selects a type as a user does and lets the frame process the
 * results. The test expects one open event per real type change, the same page object throughout,
 * and section titles that follow the type.
 */
#include <vector>

#include <wx/combobox.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include "application/EditorClientData.h"
#include "application/EditorEvents.h"
#include "application/MainFrame.h"
#include "application/controls/SectionControls.h"
#include "application/panels/RecordPanelCache.h"
#include "database/Database.h"
#include "database/RecordSections.h"
#include "database/RecordTables.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/texts/EditorRecord.h"
#include "gui/support/CatalogueFolders.h"
#include "gui/support/WindowTest.h"
#include "sample/SampleDatabase.h"
#include "support/SourcePaths.h"

namespace
{

// The details page inside the main frame, which shows a person again when
// its type changes.
class PersonTypeChangeTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The sample goes into a folder of its own under the work folder.
        const wxString sample = m_folders.Work() + "Sample/";
        ASSERT_TRUE(CatalogueFolders::MakeFolder(sample));
        SampleOptions options;
        options.persons = 40;
        ASSERT_TRUE(WriteSampleDatabase(wxFileName::DirName(sample), options));
        Database& db = *GetDatabase();
        db.loadAllLanguages = true;
        db.loadPlayingHistories = true;
        db.loadNonPlayingHistories = true;
        // The database is loaded before the editor starts, and the source folder becomes the
        // working folder for its resources.
        ASSERT_TRUE(db.Load(wxFileName::DirName(sample), nullptr));

        ChangeDirectory(SourceDir());
        ASSERT_TRUE(App().StartEditor());
        // Exactly one top-level window is expected, so the first one is the main frame.
        ASSERT_EQ(wxTopLevelWindows.GetCount(), 1u);
        frame = dynamic_cast<MainFrame*>(wxTopLevelWindows.GetFirst()->GetData());
        ASSERT_NE(frame, nullptr);
        Flush();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        GetRecordPanelCache().Clear();
        GetDatabase()->Clear();
    }

    SectionPanel* Pages() { return FindControl<SectionPanel>(frame, "SectionPanel"); }

    void Open(DatabaseRecord* record)
    {
        DBRecordClientData data(record);
        // The record is wrapped in client data and activated on the section panel, as when a row
        // of a record list is activated.
        SendEditorEvent(Pages(), DBRecordListCtrlActivatedEvent, &data);
        Flush();
    }

    std::vector<wxString> SectionTitles()
    {
        std::vector<wxString> titles;
        auto* tree = FindControl<SectionsTreeCtrl>(frame, "Sections");
        // Only the root's direct children are read, in tree order; with no tree or no root the
        // list is empty.
        const wxTreeItemId root = tree ? tree->GetRootItem() : wxTreeItemId();
        if (!root.IsOk())
            return titles;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(root, cookie); child.IsOk();
             child = tree->GetNextChild(root, cookie))
            titles.push_back(tree->GetItemText(child));
        return titles;
    }

    void ChooseType(wxWindow* page, const wxString& label)
    {
        auto* list = FindControl<wxComboBox>(page, "PersonType");
        ASSERT_NE(list, nullptr);
        const int row = list->FindString(label, true);
        ASSERT_NE(row, wxNOT_FOUND) << label;
        list->SetSelection(row);
        wxCommandEvent event(wxEVT_COMBOBOX);
        event.SetInt(row);
        SendToControl(page, "PersonType", event);
        // Flush lets the frame handle any open event the change sends before the test looks.
        Flush();
    }

    CatalogueFolders m_folders;
    MainFrame* frame = nullptr;
};

TEST_F(PersonTypeChangeTest, ANewTypeShowsThePersonAgainOnTheSamePage)
{
    ActualPerson* person = nullptr;
    for (DatabaseRecord* record : GetDatabase()->personTable->Records())
        if (auto* actual = dynamic_cast<ActualPerson*>(record); actual && actual->IsPlayer(false) && actual->GetClub())
        {
            person = actual;
            break;
        }
    ASSERT_NE(person, nullptr);
    Open(person);
    // A weak reference becomes null if the page is destroyed, so later checks can tell whether the
    // type change rebuilt the page.
    wxWeakRef<wxWindow> page(Pages()->GetPage());
    ASSERT_TRUE(page);
    ASSERT_EQ(GetRecordPanelCache().FindRecordPanel(kKindPerson, kSectionPersonDetails), page.get());
    const std::vector<wxString> playerSections = {
        "Details", "Contract", "Person Data", "Player Data", "Relationships", "Playing History", "Non Playing History"};
    EXPECT_EQ(SectionTitles(), playerSections);

    int opened = 0;
    Pages()->Bind(DBRecordPanelOpenEvent, [&opened](wxCommandEvent& event) {
        ++opened;
        // Skip lets the section panel's own handler still run after the count, so the person
        // really is shown again.
        event.Skip();
    });
    ChooseType(page, "Official");
    ASSERT_TRUE(page) << "the page went with the person's old type";
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Pages()->GetPage(), page.get());
    EXPECT_EQ(Pages()->GetRecord(), person);
    EXPECT_EQ(SectionTitles(), (std::vector<wxString>{"Details", "Official Data", "Relationships", "Playing History",
                                                      "Non Playing History"}));
    auto* list = FindControl<wxComboBox>(page, "PersonType");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetStringSelection(), "Official");
    EXPECT_TRUE(person->IsOfficial());
    EXPECT_EQ(person->GetPlayer(), nullptr);
    EXPECT_EQ(person->GetClub(), nullptr);
    // Ten rounds of refresh, update, event processing and a short sleep give the frame time to
    // finish drawing before the screenshot.
    for (int i = 0; i < 10; ++i)
    {
        frame->Refresh();
        frame->Update();
        Flush();
        wxMilliSleep(40);
    }
    EXPECT_FALSE(SaveScreenshot(frame, "PersonDetailsPanelOfficialInFrame").empty());

    // The type the person has already: nothing is sent.
    ChooseType(page, "Official");
    EXPECT_EQ(opened, 1);

    // Back to player: one more open event, the player's sections again, and the player part
    // restored while the official part goes.
    ChooseType(page, "Player");
    ASSERT_TRUE(page);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(SectionTitles(), playerSections);
    EXPECT_EQ(list->GetStringSelection(), "Player");
    EXPECT_NE(person->GetPlayer(), nullptr);
    EXPECT_EQ(person->GetOfficial(), nullptr);
}

} // namespace
