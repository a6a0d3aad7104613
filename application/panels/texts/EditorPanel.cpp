#include "application/panels/texts/EditorPanel.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/utils.h>

#include "application/EditorApplication.h"
#include "application/EditorLayout.h"
#include "database/records/texts/EditorRecord.h"

wxIMPLEMENT_DYNAMIC_CLASS(EditorHtml, wxHtmlWindow);

namespace {

EditorHtml::BrowserLauncher& Launcher()
{
    static EditorHtml::BrowserLauncher launcher;
    return launcher;
}

} // namespace

bool EditorHtml::LoadPage(const wxString& pageName)
{
    // Built as a file name and turned into a URL, so a data folder with
    // spaces works. The base's LoadPage, not ours: it takes the URL.
    const wxFileName file(wxGetApp().GetDataPath() + pageName);
    if (!file.FileExists())
        return false;
    return wxHtmlWindow::LoadPage(wxFileSystem::FileNameToURL(file));
}

void EditorHtml::OnLinkClicked(const wxHtmlLinkInfo& link)
{
    const wxString& url = link.GetHref();
    if (Launcher())
        Launcher()(url);
    else
        wxLaunchDefaultBrowser(url);
}

EditorHtml::BrowserLauncher EditorHtml::SetBrowserLauncher(BrowserLauncher launcher)
{
    BrowserLauncher previous = std::move(Launcher());
    Launcher() = std::move(launcher);
    return previous;
}

EditorPanel::EditorPanel(wxWindow* parent)
{
    LoadPageLayout(parent, "EditorPanel");
    m_help = FindLayoutControl<EditorHtml>(this, "Help");
    m_notebook = FindLayoutControl<wxNotebook>(this, "EditorPanelNotebook");
}

DatabaseRecord* EditorPanel::GetRecord() const
{
    return m_record;
}

void EditorPanel::SetRecord(DatabaseRecord* record)
{
    m_record = dynamic_cast<EditorRecord*>(record);
    if (!m_record || !m_notebook || m_notebook->GetPageCount() == 0)
        return;
    wxString name;
    m_record->GetName(name);
    m_notebook->SetPageText(0, name);
}

void EditorPanel::ShowSection(int sectionId)
{
    if (m_help)
        m_help->LoadPage(GetPageName(sectionId));
}

wxString EditorPanel::GetPageName(int sectionId)
{
    switch (sectionId) {
    case 14:
        return "disclaimer.html";
    case 15:
        return "legal.html";
    case 16:
        return "help.html";
    default:
        return "about.html";
    }
}
