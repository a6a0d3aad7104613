// Window tests: the editor's application object without its start-up, an
// assert handler that fails the test, answers for modal dialogs, waits for
// what the toolkit and the display server do in their own time, events
// sent to named controls and screenshots for people to look at.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/window.h>

#include "application/EditorApplication.h"

// The application object of the test program; a test calls OnInit itself.
class TestApplication : public EditorApplication
{
public:
    bool OnInit() override { return true; }
    bool StartEditor() { return EditorApplication::OnInit(); }
};

// Answers every modal dialog and message box with the next queued answer,
// and records what was shown. A dialog with no answer left fails the test
// and is cancelled.
class DialogAnswers : public wxModalDialogHook
{
public:
    struct Shown
    {
        wxString className;
        wxString title;
        wxString message; // message boxes only
        long style = 0; // message boxes only
    };
    using Answer = std::function<int(wxDialog&)>;

    // A button id (wxID_OK, wxID_YES, ...), or code that works the dialog
    // and returns the id to end it with.
    void Add(int id);
    void Add(Answer answer);

    const std::vector<Shown>& GetShown() const { return m_shown; }
    size_t GetPendingCount() const { return m_answers.size(); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    std::vector<Answer> m_answers;
    std::vector<Shown> m_shown;
};

class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    // Destroys every top-level window left and fails on unused answers.
    void TearDown() override;

    static TestApplication& App();
    static void Flush();
    // Makes the working directory the folder until the test ends.
    void ChangeDirectory(const wxString& folder);

    DialogAnswers& Dialogs() { return m_dialogs; }

private:
    DialogAnswers m_dialogs;
    wxString m_oldDirectory;
};

// A window test on a sample database of 40 persons, with the layouts
// loaded; the filter dialogs it opened and the database go at its end.
class SampleWindowTest : public WindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;
};

// Runs pending events, idle handlers and deletions.
void FlushEvents();

// How long a wait runs events at most before it gives up.
inline constexpr std::chrono::milliseconds kWaitLimit{5000};

// Runs events until the condition holds or the time limit has passed;
// whether it holds.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = kWaitLimit);
// The same in an event loop of its own, as the program's loop runs: what it
// handles is handled outside any yield, so that a progress window started
// there runs the event loop itself, as it does for a user.
bool RunLoopUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = kWaitLimit);

// Runs events until measure() gives the expected value or the time limit
// has passed; the failure tells the last value measured.
template <class T, class Measure>
::testing::AssertionResult WaitForValue(const Measure& measure, const T& expected,
                                        std::chrono::milliseconds limit = kWaitLimit)
{
    T last = measure();
    if (WaitFor(
            [&] {
                last = measure();
                return last == expected;
            },
            limit))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "still " << ::testing::PrintToString(last) << " where "
                                         << ::testing::PrintToString(expected) << " was awaited";
}

// Runs events until the window has the size; a top-level window also to
// the toolkit, which sizes it only once the display server has applied the
// size. The failure tells the last sizes seen.
::testing::AssertionResult WaitForSize(wxWindow& window, const wxSize& size,
                                       std::chrono::milliseconds limit = kWaitLimit);

// Loads layout text into the resource system under the name.
bool LoadLayoutText(const wxString& xml, const wxString& name);

// The window named name below root (root included), or null with a test
// failure when it is missing or of another class.
template <class T = wxWindow>
T* FindControl(wxWindow* root, const wxString& name)
{
    wxWindow* window = root && root->GetName() == name ? root : wxWindow::FindWindowByName(name, root);
    if (!window)
    {
        ADD_FAILURE() << "no control named \"" << name << "\"";
        return nullptr;
    }
    T* control = dynamic_cast<T*>(window);
    if (!control)
        ADD_FAILURE() << "control \"" << name << "\" is a " << window->GetClassInfo()->GetClassName();
    return control;
}

// Sends the event from the named control (its id and object) to the
// control's own handler; true when a handler took it.
bool SendToControl(wxWindow* root, const wxString& name, wxEvent& event);
// A plain command event of the type from the named control.
bool SendToControl(wxWindow* root, const wxString& name, wxEventType type);

// The book's tab that shows the window (the tab's page, or a window in it),
// or wxNOT_FOUND.
int TabShowing(const wxBookCtrlBase& book, wxWindow* window);

// Saves what the window shows as "<name>.png" in the build folder's
// screenshot folder and returns the file's path (empty on failure).
wxString SaveScreenshot(wxWindow* window, const wxString& name);
// The same into the PNG file given.
wxString SaveScreenshotAs(wxWindow* window, const wxFileName& file);
// The same once the window has drawn what it shows.
wxString SaveDrawnScreenshot(wxWindow* window, const wxFileName& file);
