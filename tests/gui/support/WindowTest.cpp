#include "gui/support/WindowTest.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

void DialogAnswers::Add(int id)
{
    m_answers.push_back([id](wxDialog&) { return id; });
}

void DialogAnswers::Add(Answer answer)
{
    m_answers.push_back(std::move(answer));
}

int DialogAnswers::Enter(wxDialog* dialog)
{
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
    const std::vector<wxWindow*> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    for (wxWindow* window : windows)
        window->Destroy();
    Flush();
    m_dialogs.Unregister();
    EXPECT_EQ(m_dialogs.GetPendingCount(), 0u) << "dialog answers left unused";
    if (!m_oldDirectory.empty())
        wxSetWorkingDirectory(m_oldDirectory);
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
    for (int i = 0; i < 3; ++i)
    {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxYield();
    }
}

bool LoadLayoutText(const wxString& xml, const wxString& name)
{
    wxStringInputStream in(xml);
    auto document = std::make_unique<wxXmlDocument>();
    if (!document->Load(in))
        return false;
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
    event.SetId(control->GetId());
    event.SetEventObject(control);
    return control->GetEventHandler()->ProcessEvent(event);
}

bool SendToControl(wxWindow* root, const wxString& name, wxEventType type)
{
    wxCommandEvent event(type);
    return SendToControl(root, name, event);
}

wxString SaveScreenshot(wxWindow* window, const wxString& name)
{
    window->Raise();
    window->Update();
    FlushEvents();
    wxMilliSleep(100);
    FlushEvents();

    const wxRect rect = window->GetScreenRect();
    wxBitmap bitmap(rect.width, rect.height);
    {
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    wxFileName file(GS_SCREENSHOT_DIR, name, "png");
    if (!wxFileName::Mkdir(file.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return wxString();
    if (!bitmap.SaveFile(file.GetFullPath(), wxBITMAP_TYPE_PNG))
        return wxString();
    return file.GetFullPath();
}
