#include <memory>

#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "application/controls/WindowDisabler.h"
#include "gui/support/WindowTest.h"

namespace
{

class WindowDisablerTest : public WindowTest
{
protected:
    // A shown frame whose text control has the keys.
    wxFrame* FrameWithFocus(wxTextCtrl*& text)
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Frame");
        text = new wxTextCtrl(frame, wxID_ANY);
        frame->Show();
        text->SetFocus();
        EXPECT_TRUE(WaitFor([&] { return HasFocus(frame, text); })) << "the frame never had its focus";
        return frame;
    }

    static bool HasFocus(wxWindow* top, wxWindow* control)
    {
        return gtk_window_get_focus(GTK_WINDOW(top->GetHandle())) == control->GetHandle();
    }
};

// Only the windows it disabled come back, each with its focus; a window
// that was hidden or disabled before stays as it was.
TEST_F(WindowDisablerTest, EnablesWhatItDisabledAndGivesTheFocusBack)
{
    wxTextCtrl* text = nullptr;
    wxFrame* frame = FrameWithFocus(text);
    auto* disabledBefore = new wxFrame(nullptr, wxID_ANY, "Disabled");
    disabledBefore->Show();
    disabledBefore->Disable();
    auto* hidden = new wxFrame(nullptr, wxID_ANY, "Hidden");
    auto* skipped = new wxDialog(frame, wxID_ANY, "Skipped");
    skipped->Show();
    Flush();
    {
        WindowDisabler disabler(skipped);
        EXPECT_FALSE(frame->IsEnabled());
        EXPECT_TRUE(skipped->IsEnabled());
        // The toolkit takes the focus from the window it disables.
        EXPECT_TRUE(WaitFor([&] { return !HasFocus(frame, text); }));
        hidden->Show();
    }
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_FALSE(disabledBefore->IsEnabled());
    EXPECT_TRUE(hidden->IsEnabled());
    EXPECT_TRUE(WaitFor([&] { return HasFocus(frame, text); })) << "the frame's focus is elsewhere or nowhere";
    for (wxWindow* top : {static_cast<wxWindow*>(skipped), static_cast<wxWindow*>(hidden),
                          static_cast<wxWindow*>(disabledBefore), static_cast<wxWindow*>(frame)})
        top->Destroy();
    Flush();
}

// A window or a focused control that goes while the others are disabled is
// left alone; the rest come back.
TEST_F(WindowDisablerTest, WindowsAndControlsThatGoMeanwhileAreLeftAlone)
{
    wxTextCtrl* first = nullptr;
    wxTextCtrl* second = nullptr;
    wxFrame* gone = FrameWithFocus(first);
    wxFrame* kept = FrameWithFocus(second);
    auto* other = new wxTextCtrl(kept, wxID_ANY);
    Flush();
    {
        WindowDisabler disabler(nullptr);
        EXPECT_FALSE(gone->IsEnabled());
        EXPECT_FALSE(kept->IsEnabled());
        gone->Destroy();
        second->Destroy();
        Flush();
    }
    EXPECT_TRUE(kept->IsEnabled());
    // The control that had the focus is gone: nothing gets it in its place.
    EXPECT_FALSE(HasFocus(kept, other));
    kept->Destroy();
    Flush();
}

} // namespace
