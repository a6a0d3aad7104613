// The editor's home pages: an HTML window over the files of the data folder,
// and the page that shows the editor record's four sections in it.
#pragma once

#include <functional>

#include <wx/html/htmlwin.h>
#include <wx/notebook.h>

#include "application/panels/DatabaseRecordPanel.h"
#include "database/records/texts/EditorRecord.h"

// Loads pages from the data folder; links open in the system browser.
class EditorHtml : public wxHtmlWindow
{
public:
    using BrowserLauncher = std::function<bool(const wxString& url)>;

    // The page file in the data folder; false when it does not load.
    // Replaces the toolkit's LoadPage, which takes a URL.
    bool LoadPage(const wxString& pageName) override;
    void OnLinkClicked(const wxHtmlLinkInfo& link) override;

    // Replaces what opens links (wxLaunchDefaultBrowser by default) and
    // gives back the previous one; null restores the default.
    static BrowserLauncher SetBrowserLauncher(BrowserLauncher launcher);

private:
    wxDECLARE_DYNAMIC_CLASS(EditorHtml);
};

class EditorPanel : public RecordPage<EditorRecord, kKindEditorRecord>
{
public:
    explicit EditorPanel(wxWindow* parent);

    // Keeps an editor record (anything else clears the record) and names the
    // notebook's first page after it.
    void SetRecord(DatabaseRecord* record) override;
    void UpdateControls() override;
    // Loads the section's page: disclaimer, legal notices, help, and about
    // for any other section.
    void ShowSection(int sectionId) override;

    // The file that shows the section.
    static wxString GetPageName(int sectionId);

private:
    EditorHtml* m_help = nullptr;
    wxNotebook* m_notebook = nullptr;
};
