/*
 * Loads pages from the data folder into an HTML window and sends clicked links to a launcher that
 * can be replaced, or to the system browser when none is set. EditorPanel names its notebook's
 * first page after the editor record and loads the page of a section by its file name.
 */
#include "application/panels/texts/EditorPanel.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/utils.h>

#include "application/EditorApplication.h"
#include "application/EditorLayout.h"

wxIMPLEMENT_DYNAMIC_CLASS(EditorHtml, wxHtmlWindow);

namespace
{

EditorHtml::BrowserLauncher& Launcher()
{
    // A function-local static, so there is one launcher for the whole process, shared by every
    // EditorHtml; it stays empty until SetBrowserLauncher sets one.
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
    // An empty std::function tests false, which sends the link to the default browser; the
    // launcher's bool result is not used here.
    if (Launcher())
        Launcher()(url);
    else
        wxLaunchDefaultBrowser(url);
}

EditorHtml::BrowserLauncher EditorHtml::SetBrowserLauncher(BrowserLauncher launcher)
{
    // The current launcher is moved out before the new one goes in, so the caller gets back
    // exactly what was active.
    BrowserLauncher previous = std::move(Launcher());
    Launcher() = std::move(launcher);
    return previous;
}

EditorPanel::EditorPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "EditorPanel");
    m_help = FindLayoutControl<EditorHtml>(this, "Help");
    m_notebook = FindLayoutControl<wxNotebook>(this, "EditorPanelNotebook");
}

void EditorPanel::SetRecord(DatabaseRecord* record)
{
    // A record of any other class is forgotten before the base class takes it.
    if (!dynamic_cast<EditorRecord*>(record))
        ForgetRecord();
    RecordPage::SetRecord(record);
}

void EditorPanel::UpdateControls()
{
    // With no notebook or no pages there is no page to name.
    if (!m_notebook || m_notebook->GetPageCount() == 0)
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
    switch (sectionId)
    {
    case kSectionDisclaimer:
        return "disclaimer.html";
    case kSectionLegalNotices:
        return "legal.html";
    case kSectionHelp:
        return "help.html";
    // Any section not listed above, including unknown ids, shows the about page.
    default:
        return "about.html";
    }
}
