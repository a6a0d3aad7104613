#include <functional>

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "application/controls/InputGrab.h"
#include "gui/support/RealInput.h"
#include "gui/support/WindowTest.h"

namespace
{

class InputGrabTest : public WindowTest
{
protected:
    // A shown frame whose text control has the keys.
    wxFrame* FrameWithFocus(wxTextCtrl*& text, const wxPoint& at = wxDefaultPosition)
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Frame", at, wxSize(200, 120));
        text = new wxTextCtrl(frame, wxID_ANY);
        frame->Show();
        text->SetFocus();
        EXPECT_TRUE(WaitFor([&] { return HasFocus(frame, text); })) << "the frame never had its focus";
        return frame;
    }

    // A shown dialog of the frame with a button that counts its presses,
    // made modal as the toolkit makes a dialog shown modally, with its grab.
    static wxDialog* ModalDialog(wxWindow* parent, const wxPoint& at, int& presses)
    {
        auto* dialog = new wxDialog(parent, wxID_ANY, "Modal", wxDefaultPosition, wxSize(200, 120));
        auto* button = new wxButton(dialog, wxID_ANY, "Press");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(button, 1, wxEXPAND | wxALL, 10);
        dialog->SetSizer(sizer);
        button->Bind(wxEVT_BUTTON, [&presses](wxCommandEvent&) { ++presses; });
        dialog->Show();
        PlaceAt(*dialog, at);
        gtk_window_set_modal(GTK_WINDOW(dialog->GetHandle()), TRUE);
        return dialog;
    }

    // The shown top-level window moved to the place on the screen. The
    // window library takes the place asked for as the place it has,
    // whatever the toolkit did with it: the toolkit is asked itself, and
    // moves the window in its own time.
    static void PlaceAt(wxWindow& top, const wxPoint& at)
    {
        gtk_window_move(GTK_WINDOW(top.GetHandle()), at.x, at.y);
        wxPoint origin;
        EXPECT_TRUE(WaitFor([&top, at, &origin] {
            gdk_window_get_origin(gtk_widget_get_window(top.GetHandle()), &origin.x, &origin.y);
            return origin == at;
        })) << top.GetLabel()
            << " stays at " << origin.x << ", " << origin.y;
    }

    static bool HasFocus(wxWindow* top, wxWindow* control)
    {
        return gtk_window_get_focus(GTK_WINDOW(top->GetHandle())) == control->GetHandle();
    }
    static bool IsActive(wxWindow* top) { return gtk_window_is_active(GTK_WINDOW(top->GetHandle())); }
    // The widget whose grab the windows obey now, or null.
    static GtkWidget* CurrentGrab(wxWindow* top)
    {
        return gtk_window_group_get_current_grab(gtk_window_get_group(GTK_WINDOW(top->GetHandle())));
    }

    static void DestroyAll(std::initializer_list<wxWindow*> windows)
    {
        for (wxWindow* window : windows)
            window->Destroy();
        Flush();
    }
};

// The other shown windows keep their focus, stay enabled and are drawn, but
// take no input while the grab holds. A window shown meanwhile is not held.
TEST_F(InputGrabTest, HoldsTheOthersAndLetsThemGo)
{
    wxTextCtrl* text = nullptr;
    wxFrame* frame = FrameWithFocus(text);
    auto* hidden = new wxFrame(nullptr, wxID_ANY, "Hidden");
    auto* holder = new wxDialog(frame, wxID_ANY, "Holder");
    holder->Show();
    Flush();
    {
        InputGrab grab(holder);
        EXPECT_TRUE(frame->IsEnabled());
        EXPECT_FALSE(frame->IsFrozen());
        EXPECT_EQ(CurrentGrab(frame), holder->GetHandle());
        EXPECT_TRUE(HasFocus(frame, text));
        hidden->Show();
    }
    EXPECT_EQ(CurrentGrab(frame), nullptr);
    EXPECT_FALSE(frame->IsFrozen());
    EXPECT_FALSE(hidden->IsFrozen());
    EXPECT_TRUE(WaitFor([&] { return HasFocus(frame, text); })) << "the frame's focus is elsewhere or nowhere";
    DestroyAll({holder, hidden, frame});
}

// The window that had the keys has them again, also when another window of
// the program took them meanwhile; the window that the holder belongs to,
// when the holder had them.
TEST_F(InputGrabTest, TheWindowThatHadTheKeysHasThemAgain)
{
    wxTextCtrl* text = nullptr;
    wxTextCtrl* otherText = nullptr;
    wxFrame* other = FrameWithFocus(otherText, wxPoint(300, 0));
    wxFrame* frame = FrameWithFocus(text, wxPoint(0, 0));
    auto* progress = new wxDialog(frame, wxID_ANY, "Progress");
    progress->Show();
    for (wxWindow* active : {static_cast<wxWindow*>(frame), static_cast<wxWindow*>(progress)})
    {
        SCOPED_TRACE(active == frame ? "the frame had the keys" : "the holder had them");
        ASSERT_TRUE(MadeActive(*active));
        {
            InputGrab grab(progress);
            ASSERT_TRUE(MadeActive(*other));
        }
        EXPECT_TRUE(WaitFor([frame] { return IsActive(frame); })) << "the keys stay in the other window";
        EXPECT_TRUE(WaitFor([&] { return HasFocus(frame, text) && wxWindow::FindFocus() == text; }));
    }
    DestroyAll({progress, frame, other});
}

// A modal dialog has its grab back over the others, under the grab, and the
// keys: clicks on the windows under it do nothing, during the grab or after.
// A modal dialog hidden meanwhile has none, and the grab under it rules.
TEST_F(InputGrabTest, AModalDialogGetsItsGrabBackOverTheOthers)
{
    wxTextCtrl* text = nullptr;
    wxFrame* frame = FrameWithFocus(text, wxPoint(0, 0));
    // Clicks move the pointer; it goes back where it was.
    KeepPointer pointer;
    int framePresses = 0;
    auto* frameButton = new wxButton(frame, wxID_ANY, "Frame");
    frameButton->Bind(wxEVT_BUTTON, [&framePresses](wxCommandEvent&) { ++framePresses; });
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    frame->GetSizer()->Add(text, 0, wxEXPAND);
    frame->GetSizer()->Add(frameButton, 1, wxEXPAND);
    frame->Layout();
    int lowerPresses = 0;
    int upperPresses = 0;
    wxDialog* lower = ModalDialog(frame, wxPoint(0, 300), lowerPresses);
    wxDialog* upper = ModalDialog(lower, wxPoint(300, 300), upperPresses);
    auto* progress = new wxDialog(upper, wxID_ANY, "Progress", wxDefaultPosition, wxSize(200, 120));
    progress->Show();
    PlaceAt(*progress, wxPoint(600, 300));
    ASSERT_EQ(CurrentGrab(frame), upper->GetHandle());
    {
        InputGrab grab(progress);
        EXPECT_TRUE(lower->IsEnabled());
        EXPECT_TRUE(upper->IsEnabled());
        EXPECT_EQ(CurrentGrab(frame), progress->GetHandle());
        // The holder takes the clicks meant for the modal dialog.
        ASSERT_TRUE(ClickOn(*upper->GetChildren().front()));
        EXPECT_EQ(upperPresses, 0) << "the modal dialog took a click under the grab";
        // A window manager gives the keys to the frame.
        ASSERT_TRUE(MadeActive(*frame));
    }
    EXPECT_EQ(CurrentGrab(frame), upper->GetHandle());
    EXPECT_TRUE(gtk_widget_has_grab(lower->GetHandle()));
    EXPECT_TRUE(WaitFor([upper] { return IsActive(upper); })) << "the keys are not in the modal dialog";

    // The frame's button first, then the dialog's: once the second click
    // is in, the first is too.
    ASSERT_TRUE(ClickOn(*frameButton));
    ASSERT_TRUE(ClickOn(*upper->GetChildren().front()));
    EXPECT_TRUE(WaitForValue([&upperPresses] { return upperPresses; }, 1));
    EXPECT_EQ(framePresses, 0) << "the frame took a click under the modal dialog";

    // The upper dialog goes under the grab.
    {
        InputGrab grab(progress);
        upper->Hide();
    }
    EXPECT_FALSE(gtk_widget_has_grab(upper->GetHandle()));
    EXPECT_EQ(CurrentGrab(frame), lower->GetHandle());
    ASSERT_TRUE(ClickOn(*frameButton));
    ASSERT_TRUE(ClickOn(*lower->GetChildren().front()));
    EXPECT_TRUE(WaitForValue([&lowerPresses] { return lowerPresses; }, 1));
    EXPECT_EQ(framePresses, 0) << "the frame took a click under the modal dialog";

    gtk_window_set_modal(GTK_WINDOW(upper->GetHandle()), FALSE);
    gtk_window_set_modal(GTK_WINDOW(lower->GetHandle()), FALSE);
}

// A window that goes under the grab is left alone, and so are the other
// windows whatever became of their focused control: the window library is
// told of the focus only in the window that has the keys.
TEST_F(InputGrabTest, WindowsAndControlsThatGoMeanwhileAreLeftAlone)
{
    struct Row
    {
        const char* name;
        std::function<void(wxTextCtrl& focused, wxFrame& elsewhere)> meanwhile;
    };
    const Row rows[] = {
        {"destroyed", [](wxTextCtrl& focused, wxFrame&) { focused.Destroy(); }},
        {"hidden", [](wxTextCtrl& focused, wxFrame&) { focused.Hide(); }},
        {"moved to another window", [](wxTextCtrl& focused, wxFrame& elsewhere) { focused.Reparent(&elsewhere); }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        wxTextCtrl* first = nullptr;
        wxTextCtrl* second = nullptr;
        wxTextCtrl* third = nullptr;
        wxFrame* gone = FrameWithFocus(first);
        wxFrame* elsewhere = FrameWithFocus(third, wxPoint(300, 0));
        wxFrame* kept = FrameWithFocus(second, wxPoint(0, 0));
        auto* other = new wxTextCtrl(kept, wxID_ANY);
        Flush();
        {
            InputGrab grab(nullptr);
            gone->Destroy();
            row.meanwhile(*second, *elsewhere);
            Flush();
        }
        EXPECT_FALSE(kept->IsFrozen());
        EXPECT_FALSE(elsewhere->IsFrozen());
        EXPECT_TRUE(WaitFor([&] { return HasFocus(elsewhere, third); })) << "the other window lost its focus";
        EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(kept->GetHandle())), nullptr)
            << (HasFocus(kept, other) ? "another control took the focus" : "the focus came back");
        DestroyAll({kept, elsewhere});
    }
}

} // namespace
