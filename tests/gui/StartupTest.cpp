/*
 * Tests the editor's start-up. Started from the source folder, it uses that folder's "editor data"
 * and shows a single visible frame titled for the About page. Closing that frame leaves no window
 * and no dialog. Started from an empty folder, StartEditor fails after showing one error box and
 * opens no window.
 */
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>

#include "gui/support/WindowTest.h"
#include "support/TempFolder.h"
#include "support/SourcePaths.h"

namespace
{

class StartupTest : public WindowTest
{};

TEST_F(StartupTest, StartsFromTheSourceFolderAndShowsTheProgramWindow)
{
    // The data path is looked for under the working directory, so the directory must be set before
    // StartEditor runs.
    ChangeDirectory(SourceDir());
    ASSERT_TRUE(App().StartEditor());
    EXPECT_EQ(App().GetDataPath(), wxString(SourceDir()) + "/editor data/");

    ASSERT_EQ(wxTopLevelWindows.GetCount(), 1u);
    auto* frame = dynamic_cast<wxFrame*>(wxTopLevelWindows.GetFirst()->GetData());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), "GS 2007 Data Editor - GS 2007 Data Editor - About");
    EXPECT_TRUE(frame->IsShown());
    EXPECT_FALSE(SaveScreenshot(frame, "Startup").empty());

    EXPECT_TRUE(frame->Close());
    Flush();
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 0u);
    EXPECT_TRUE(Dialogs().GetShown().empty());
}

TEST_F(StartupTest, WithoutTheDataFolderShowsTheMessageAndFails)
{
    TempFolder temp;
    ChangeDirectory(temp.GetPath());
    // The answer is queued before the start, so the error box closes with OK instead of waiting
    // for a user.
    Dialogs().Add(wxID_OK);

    EXPECT_FALSE(App().StartEditor());

    ASSERT_EQ(Dialogs().GetShown().size(), 1u);
    const DialogAnswers::Shown& box = Dialogs().GetShown()[0];
    EXPECT_EQ(box.message, "Unable to load resources!\nCouldn't find the data folder!");
    EXPECT_EQ(box.title, "GS 2007 Data Editor");
    // Only the button and icon bits are compared, so other style flags do not affect the result.
    EXPECT_EQ(box.style & (wxOK | wxICON_MASK), wxOK | wxICON_ERROR);
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 0u);
}

} // namespace
