// Every dialog as the editor opens it, at its opening size: each shown
// control lies whole inside its parent and is no smaller than it needs to
// be, on every tab of its notebooks, and showing it prints no toolkit
// critical (which the test program turns into a failure).
#include <functional>
#include <memory>
#include <vector>

#include <wx/bookctrl.h>
#include <wx/frame.h>

#include "application/controls/ColourEditPanel.h"
#include "application/controls/KitEditPanel.h"
#include "application/dialogs/OptionsDialog.h"
#include "application/search/FilterDialog.h"
#include "database/Database.h"
#include "database/DatabaseTable.h"
#include "database/RecordTables.h"
#include "database/search/SearchData.h"
#include "gui/support/WholeWindows.h"
#include "gui/support/WindowTest.h"
#include "sample/SampleDatabase.h"
#include "support/SourcePaths.h"

namespace
{

class DialogLayoutTest : public SampleWindowTest
{
protected:

    // The dialog whole, once for every tab of its notebooks.
    static void ExpectEveryTabWhole(wxDialog& dialog)
    {
        ForEveryTab(dialog, [&dialog](const wxString&) { ExpectWhole(&dialog, &dialog); });
    }

    // Runs open, which shows one modal dialog; while the dialog is shown at
    // its opening size it is checked, then cancelled.
    void ExpectOpensWhole(const std::function<void()>& open)
    {
        auto checked = std::make_shared<bool>(false);
        Dialogs().Add([checked](wxDialog& dialog) {
            dialog.CallAfter([checked, &dialog] {
                FlushEvents();
                EXPECT_TRUE(dialog.IsShownOnScreen());
                // The toolkit's own dialogs (the colour chooser) hold no
                // windows of ours.
                if (!dialog.GetChildren().empty())
                    ExpectEveryTabWhole(dialog);
                *checked = true;
                dialog.EndModal(wxID_CANCEL);
            });
            // Shown for real.
            return int(wxID_NONE);
        });
        open();
        FlushEvents();
        EXPECT_TRUE(*checked) << "no dialog was shown";
    }

    // The table's own filter with the name rule of a search.
    static Filter SearchFilter(BaseDatabaseTable* table)
    {
        SearchData search;
        search.SetTable(table);
        search.SetFilter(table->CreateFilter());
        search.GetNameRule();
        return search.GetFilter();
    }
};

TEST_F(DialogLayoutTest, EveryFilterDialogShowsEveryControlWhole)
{
    Database& db = *GetDatabase();
    BaseDatabaseTable* const tables[] = {
        db.personTable,    db.clubTable,    db.nationTable,      db.cityTable,     db.competitionTable,
        db.stadiumTable,   db.injuryTable,  db.mediaSourceTable, db.languageTable, db.awardTable,
        db.continentTable, db.weatherTable, db.stageNameTable,
    };
    for (BaseDatabaseTable* table : tables)
    {
        FilterDialog* dialog = GetFilterDialogCache().GetFilterDialog(SearchFilter(table));
        ASSERT_NE(dialog, nullptr);
        SCOPED_TRACE(dialog->GetName().utf8_string());
        ExpectOpensWhole([dialog] { dialog->ShowModal(); });
    }
}

TEST_F(DialogLayoutTest, OptionsDialogShowsEveryControlWhole)
{
    ExpectOpensWhole([] {
        OptionsDialog dialog(nullptr);
        dialog.ShowModal();
    });
}

TEST_F(DialogLayoutTest, KitAndColourDialogsShowEveryControlWhole)
{
    // Both as a kit editor's buttons open them.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Kits", wxDefaultPosition, wxSize(500, 200));
    auto* editor = new KitEditPanel;
    ASSERT_TRUE(editor->Create(frame, wxID_ANY));
    frame->Show();
    FlushEvents();
    ExpectOpensWhole([editor] { SendToControl(editor, "ChangeKit", wxEVT_BUTTON); });
    auto* colour = FindControl<ColourEditPanel>(editor, "ForegroundColour");
    ASSERT_NE(colour, nullptr);
    ExpectOpensWhole([colour] { SendToControl(colour, "ChangeColour", wxEVT_BUTTON); });
}

} // namespace
