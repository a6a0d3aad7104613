/*
 * Supports window tests. A modal hook answers each dialog with the oldest queued answer and
 * records what it showed. Each test's set-up gives it a fresh resource system and registers the
 * hook; its tear-down destroys any remaining top-level windows, pumps events so their deletion
 * runs, and checks that every answer was used. Waits pump events through FlushEvents, either by
 * polling in the caller's loop or inside a nested event loop driven by a timer. Screenshots draw
 * the widget into an image through GTK and cairo, and copy the screen area only when that fails.
 */
#include "gui/support/WindowTest.h"

#include <gtk/gtk.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sstream.h>
#include <wx/timer.h>
#include <wx/xml/xml.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>
#include "application/search/FilterDialog.h"
#include "database/Database.h"
#include "sample/SampleDatabase.h"
#include "support/SourcePaths.h"

void DialogAnswers::Add(int id)
{
    // A plain id becomes an answer that ignores the dialog it gets.
    m_answers.push_back([id](wxDialog&) { return id; });
}

void DialogAnswers::Add(Answer answer)
{
    m_answers.push_back(std::move(answer));
}

int DialogAnswers::Enter(wxDialog* dialog)
{
    // The dialog is recorded before it is answered, so GetShown also lists dialogs that came with
    // no answer queued.
    Shown shown;
    shown.className = dialog->GetClassInfo()->GetClassName();
    shown.title = dialog->GetTitle();
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
    {
        shown.message = box->GetMessage();
        shown.style = box->GetMessageDialogStyle();
    }
    m_shown.push_back(shown);
    if (m_answers.empty())
    {
        ADD_FAILURE() << "unexpected dialog \"" << shown.title << "\" " << shown.message;
        return wxID_CANCEL;
    }
    // Answers are used first in, first out. The answer is moved out and erased before it runs, so
    // an answer that opens another dialog leaves the next queued answer for that one.
    Answer answer = std::move(m_answers.front());
    m_answers.erase(m_answers.begin());
    return answer(*dialog);
}

void WindowTest::SetUp()
{
    // Each test starts with an empty resource system.
    delete wxXmlResource::Set(new wxXmlResource);
    m_dialogs.Register();
}

void WindowTest::TearDown()
{
    // The list is copied first, since Destroy may change wxTopLevelWindows while it is walked.
    const std::vector<wxWindow*> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    for (wxWindow* window : windows)
        window->Destroy();
    // Top-level windows are deleted later, during event handling; the flush runs that while the
    // hook is still registered, so a dialog shown on closing is still answered.
    Flush();
    m_dialogs.Unregister();
    EXPECT_EQ(m_dialogs.GetPendingCount(), 0u) << "dialog answers left unused";
    // Only ChangeDirectory fills m_oldDirectory, and only with the first directory it left, so the
    // test ends in the directory it started in however often it changed.
    if (!m_oldDirectory.empty())
        wxSetWorkingDirectory(m_oldDirectory);
}

void SampleWindowTest::SetUp()
{
    WindowTest::SetUp();
    ChangeDirectory(SourceDir());
    ASSERT_TRUE(App().LoadResources());
    SampleOptions sample;
    sample.persons = 40;
    ASSERT_TRUE(BuildSampleDatabase(*GetDatabase(), sample));
}

void SampleWindowTest::TearDown()
{
    // Filter dialogs go before the base tear-down pumps events, and the database is cleared only
    // once every window is gone.
    GetFilterDialogCache().DestroyAll();
    WindowTest::TearDown();
    GetDatabase()->Clear();
}

TestApplication& WindowTest::App()
{
    return static_cast<TestApplication&>(wxGetApp());
}

void WindowTest::Flush()
{
    FlushEvents();
}

void FlushEvents()
{
    // Three rounds, because handling events or idle work can queue more events, which a single
    // pass would leave for a later test.
    for (int i = 0; i < 3; ++i)
    {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxYield();
    }
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    // The time is checked only after a flush and a test of the condition, so even a zero limit
    // gives the condition one chance.
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;)
    {
        FlushEvents();
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        wxMilliSleep(10);
    }
}

bool RunLoopUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    // A condition that already holds returns without starting a loop.
    if (condition())
        return true;
    const auto end = std::chrono::steady_clock::now() + limit;
    wxGUIEventLoop loop;
    bool held = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // held latches: once the condition has held, later ticks that see it false do not undo
        // that.
        held = held || condition();
        // A dialog's loop inside this one ends first.
        if ((held || std::chrono::steady_clock::now() >= end) && wxEventLoopBase::GetActive() == &loop)
            loop.ScheduleExit();
    });
    timer.Start(10);
    loop.Run();
    timer.Stop();
    // The time may have run out while a dialog or a progress window inside
    // the loop was still bringing the condition about.
    return held || condition();
}

bool LoadLayoutText(const wxString& xml, const wxString& name)
{
    wxStringInputStream in(xml);
    auto document = std::make_unique<wxXmlDocument>();
    if (!document->Load(in))
        return false;
    // release hands the document to the resource system; when parsing fails, the unique_ptr frees
    // it instead.
    return wxXmlResource::Get()->LoadDocument(document.release(), name);
}

void WindowTest::ChangeDirectory(const wxString& folder)
{
    if (m_oldDirectory.empty())
        m_oldDirectory = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(folder)) << folder;
}

bool SendToControl(wxWindow* root, const wxString& name, wxEvent& event)
{
    wxWindow* control = FindControl(root, name);
    if (!control)
        return false;
    // The event carries the control's id and object as if the control had raised it, so handlers
    // bound to that id match it.
    event.SetId(control->GetId());
    event.SetEventObject(control);
    return control->GetEventHandler()->ProcessEvent(event);
}

bool SendToControl(wxWindow* root, const wxString& name, wxEventType type)
{
    wxCommandEvent event(type);
    return SendToControl(root, name, event);
}

int TabShowing(const wxBookCtrlBase& book, wxWindow* window)
{
    for (size_t tab = 0; tab < book.GetPageCount(); ++tab)
        if (const wxWindow* page = book.GetPage(tab); page && window && (page == window || page->IsDescendant(window)))
            return int(tab);
    return wxNOT_FOUND;
}

namespace
{

// Draws the window's widgets straight into an image, so that what lies on
// the screen (an earlier window not yet repainted over) never shows.
bool DrawWindowToPng(wxWindow* window, const wxString& path)
{
    auto* widget = static_cast<GtkWidget*>(window->GetHandle());
    if (!widget)
        return false;
    // A window just shown may wait for its sizes; drawing it then is a
    // toolkit critical.
    if (wxWindow* top = wxGetTopLevelParent(window))
        if (auto* topWidget = static_cast<GtkWidget*>(top->GetHandle()))
            gtk_container_check_resize(GTK_CONTAINER(topWidget));
    const int width = gtk_widget_get_allocated_width(widget);
    const int height = gtk_widget_get_allocated_height(widget);
    // An allocation of one pixel or less leaves nothing to draw, so this fails and the caller
    // copies the screen instead.
    if (width <= 1 || height <= 1)
        return false;
    // On a loaded machine a size asked for may still wait for the toolkit's
    // next frame: the widget is laid out in the room it has now.
    GtkAllocation allocation{0, 0, 0, 0};
    gtk_widget_get_allocation(widget, &allocation);
    // GTK expects a size request before an allocation, so the preferred size is asked for before
    // the current allocation is applied again.
    gtk_widget_get_preferred_size(widget, nullptr, nullptr);
    gtk_widget_size_allocate(widget, &allocation);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    gtk_widget_draw(widget, cr);
    cairo_destroy(cr);
    // cairo returns CAIRO_STATUS_SUCCESS, which is 0, when the file was written.
    const bool written = cairo_surface_write_to_png(surface, path.utf8_str()) == 0;
    cairo_surface_destroy(surface);
    return written;
}

} // namespace

namespace
{

// The size the toolkit has allocated to the window.
wxSize ToolkitSize(wxWindow& window)
{
    if (auto* widget = static_cast<GtkWidget*>(window.GetHandle()))
        return wxSize(gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget));
    return window.GetSize();
}

wxString SizeString(const wxSize& size)
{
    return wxString::Format("%dx%d", size.x, size.y);
}

} // namespace

::testing::AssertionResult WaitForSize(wxWindow& window, const wxSize& size, std::chrono::milliseconds limit)
{
    wxSize own, toolkit;
    const bool sized = WaitFor(
        [&] {
            own = window.GetSize();
            // Only a top-level window is checked against its GTK allocation; for any other window
            // the toolkit's size is taken to be the library's own.
            toolkit = window.IsTopLevel() ? ToolkitSize(window) : own;
            return own == size && toolkit == size;
        },
        limit);
    if (sized)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << window.GetName() << "\" is " << SizeString(own)
                                         << ", to the toolkit " << SizeString(toolkit) << ", where " << SizeString(size)
                                         << " was awaited";
}

wxString SaveScreenshot(wxWindow* window, const wxString& name)
{
    return SaveScreenshotAs(window, wxFileName(ScreenshotDir(), name, "png"));
}

wxString SaveDrawnScreenshot(wxWindow* window, const wxFileName& file)
{
    // Ten rounds of repaint, flush and a 40 ms sleep, about 400 ms in all, give the window time to
    // finish drawing before the capture.
    for (int i = 0; i < 10; ++i)
    {
        window->Refresh();
        window->Update();
        FlushEvents();
        wxMilliSleep(40);
    }
    return SaveScreenshotAs(window, file);
}

wxString SaveScreenshotAs(wxWindow* window, const wxFileName& file)
{
    window->Raise();
    window->Update();
    FlushEvents();

    if (!wxFileName::Mkdir(file.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return wxString();
    if (DrawWindowToPng(window, file.GetFullPath()))
        return file.GetFullPath();
    // The fallback waits briefly and copies the window's rectangle from the screen, which shows
    // whatever lies on top there.
    wxMilliSleep(100);
    FlushEvents();
    const wxRect rect = window->GetScreenRect();
    wxBitmap bitmap(rect.width, rect.height);
    {
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    if (!bitmap.SaveFile(file.GetFullPath(), wxBITMAP_TYPE_PNG))
        return wxString();
    return file.GetFullPath();
}
