// A tab strip over a panel that shows the page of the selected tab, with a
// button that closes that tab. The notebook owns its pages.
#pragma once

#include <wx/panel.h>

#include "application/EditorXmlHandlers.h"

class TabCtrl;

class EditorNotebook : public wxPanel
{
public:
    EditorNotebook() = default;
    // Destroys the pages from the last tab down, without showing another
    // page or working on the tab strip.
    ~EditorNotebook() override;

    // Loads the "EditorNotebook" layout into this panel; false when it is
    // missing.
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = "EditorNotebook");

    // Appends a tab for the page, which becomes a child of the container;
    // the page is shown when select is true or no tab was selected.
    bool AddPage(wxWindow* page, const wxString& text, bool select = false);
    // Shows the page of the tab and selects it; the previous selection, or
    // -1 (nothing changes) when there is no such tab.
    int SetSelection(int index);
    // Destroys the tab's page and removes the tab. A selected tab hands the
    // selection to the next tab, or to the one before when it was the last.
    bool DeletePage(int index);

    int GetPageCount() const;
    // -1 when no tab is selected.
    int GetSelection() const;
    // The page of the tab, or null.
    wxWindow* GetPage(int index) const;
    TabCtrl* GetTabCtrl() const { return m_tabCtrl; }
    // The panel that holds the pages.
    wxPanel* GetPanelContainer() const { return m_panelContainer; }

private:
    void HideShownPage();
    void OnTabChanged(wxCommandEvent& event);
    void OnCloseTab(wxCommandEvent& event);
    // A page destroyed by someone else leaves its tab without a page.
    void OnPageDestroyed(wxWindowDestroyEvent& event);

    TabCtrl* m_tabCtrl = nullptr;
    wxPanel* m_panelContainer = nullptr;

    wxDECLARE_DYNAMIC_CLASS(EditorNotebook);
};

class EditorNotebookXmlHandler : public EditorXmlHandlerFor<EditorNotebook>
{
public:
    EditorNotebookXmlHandler() : EditorXmlHandlerFor("EditorNotebook", Kind::Panel) {}
    wxDECLARE_DYNAMIC_CLASS(EditorNotebookXmlHandler);
};
