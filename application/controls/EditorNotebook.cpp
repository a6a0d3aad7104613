/*
 * Each tab of the strip keeps its page as the item's data, and the container's vertical sizer
 * holds only the shown page, at index 0. Selecting detaches that page and adds the new one, so
 * SetSelection, DeletePage and the tab strip's own change all go through HideShownPage. Create
 * must run first: without the strip and container, AddPage refuses every page. Each added page is
 * bound to its destroy event, so a page destroyed elsewhere leaves its tab with null data.
 */
#include "application/controls/EditorNotebook.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/sizer.h>

#include "application/EditorLayout.h"
#include "application/controls/TabCtrl.h"
#include "application/controls/UserInput.h"

wxIMPLEMENT_DYNAMIC_CLASS(EditorNotebook, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(EditorNotebookXmlHandler, wxXmlResourceHandler);

namespace
{

// The close button's picture: a small cross.
const char* const kCloseXpm[] = {
    "14 14 3 1",      "  c None",       ". c #505050",    "+ c #A0A0A0",    "              ", "              ",
    "  +.+    +.+  ", "  ...+  +...  ", "  +...++...+  ", "   +......+   ", "    +....+    ", "    +....+    ",
    "   +......+   ", "  +...++...+  ", "  ...+  +...  ", "  +.+    +.+  ", "              ", "              ",
};

} // namespace

EditorNotebook::~EditorNotebook()
{
    // No other page is shown or laid out on the way: the notebook may
    // already be out of the window tree.
    for (int i = GetPageCount() - 1; i >= 0; --i)
    {
        if (wxWindow* page = GetPage(i))
        {
            // Unbound first so the page's destruction does not call back into a notebook being
            // torn down.
            page->Unbind(wxEVT_DESTROY, &EditorNotebook::OnPageDestroyed, this);
            page->Destroy();
        }
    }
}

bool EditorNotebook::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                            const wxString& name)
{
    const LayoutCreation creation{id, pos, size, style, name};
    // Any of the named children may be missing from the layout; the methods below check each for
    // null.
    if (!LoadLayout(this, parent, "EditorNotebook", &creation))
        return false;
    m_tabCtrl = FindLayoutControl<TabCtrl>(this, "TabCtrl");
    if (m_tabCtrl)
    {
        // An empty strip keeps the height of one tab.
        wxRect rect;
        // A tab is inserted only to measure its height, then removed; the strip keeps its minimum
        // width and takes that height.
        m_tabCtrl->InsertItem(0, "Temp Item");
        m_tabCtrl->GetItemRect(0, rect);
        m_tabCtrl->DeleteItem(0);
        m_tabCtrl->SetMinSize(wxSize(m_tabCtrl->GetMinSize().x, rect.height));
    }
    m_panelContainer = FindLayoutControl<wxPanel>(this, "PanelContainer");
    // SetSelection and HideShownPage work only through this sizer.
    if (m_panelContainer && !m_panelContainer->GetSizer())
        m_panelContainer->SetSizer(new wxBoxSizer(wxVERTICAL));
    if (auto* close = FindLayoutControl<wxButton>(this, "CloseTabButton"))
        close->SetBitmap(wxBitmap(kCloseXpm));
    Bind(TabCtrlSelChangedEvent, &EditorNotebook::OnTabChanged, this, XRCID("TabCtrl"));
    if (m_tabCtrl)
        m_tabCtrl->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
            // A key the page does not take through TabInto goes on to the strip's own handling.
            if (!TabInto(event, GetPage(GetSelection()), false))
                event.Skip();
        });
    Bind(wxEVT_BUTTON, &EditorNotebook::OnCloseTab, this, XRCID("CloseTabButton"));
    Layout();
    return true;
}

bool EditorNotebook::AddPage(wxWindow* page, const wxString& text, bool select)
{
    if (!page || !m_tabCtrl || !m_panelContainer)
        return false;
    if (page->GetParent() != m_panelContainer)
        page->Reparent(m_panelContainer);
    page->Hide();
    const int index = m_tabCtrl->GetItemCount();
    if (!m_tabCtrl->InsertItem(index, text, page))
        return false;
    // Bound only once the tab exists; a failed insert leaves the page reparented and hidden but
    // unbound.
    page->Bind(wxEVT_DESTROY, &EditorNotebook::OnPageDestroyed, this);
    // The first page added is shown even when select is false.
    if (select || m_tabCtrl->GetSelection() == -1)
        SetSelection(index);
    return true;
}

int EditorNotebook::SetSelection(int index)
{
    if (!m_tabCtrl || index < 0 || index >= m_tabCtrl->GetItemCount())
        return -1;
    // Detaching the shown page keeps the sizer at one item. The same index is hidden and added
    // again, which OnTabChanged relies on.
    HideShownPage();
    wxWindow* page = GetPage(index);
    if (page && m_panelContainer)
    {
        m_panelContainer->GetSizer()->Add(page, 1, wxEXPAND | wxALL, 0);
        page->Show();
        m_panelContainer->Layout();
    }
    return m_tabCtrl->SetSelection(index);
}

bool EditorNotebook::DeletePage(int index)
{
    if (!m_tabCtrl || index < 0 || index >= m_tabCtrl->GetItemCount())
        return false;
    if (index == m_tabCtrl->GetSelection())
    {
        // Hidden before a neighbour is chosen, so deleting the only tab leaves the container
        // empty. With tabs 0, 1 and 2, deleting selected 2 selects 1, and deleting selected 0
        // selects 1.
        HideShownPage();
        if (index < m_tabCtrl->GetItemCount() - 1)
            SetSelection(index + 1);
        else if (index >= 1)
            SetSelection(index - 1);
    }
    if (wxWindow* page = GetPage(index))
    {
        // Unbound so OnPageDestroyed does not null the data of a tab about to be removed.
        page->Unbind(wxEVT_DESTROY, &EditorNotebook::OnPageDestroyed, this);
        page->Destroy();
    }
    return m_tabCtrl->DeleteItem(index);
}

int EditorNotebook::GetPageCount() const
{
    return m_tabCtrl ? m_tabCtrl->GetItemCount() : 0;
}

int EditorNotebook::GetSelection() const
{
    return m_tabCtrl ? m_tabCtrl->GetSelection() : -1;
}

wxWindow* EditorNotebook::GetPage(int index) const
{
    // Null also for a tab whose page was destroyed elsewhere.
    return m_tabCtrl ? static_cast<wxWindow*>(m_tabCtrl->GetItemData(index)) : nullptr;
}

void EditorNotebook::HideShownPage()
{
    wxSizer* sizer = m_panelContainer ? m_panelContainer->GetSizer() : nullptr;
    if (!sizer || sizer->GetItemCount() == 0)
        return;
    // Index 0 is the only item the sizer holds. Detach leaves the page a child of the container.
    wxSizerItem* shown = sizer->GetItem(size_t(0));
    if (shown && shown->IsWindow())
    {
        shown->GetWindow()->Hide();
        sizer->Detach(0);
    }
}

void EditorNotebook::OnTabChanged(wxCommandEvent&)
{
    // The strip has already changed its selection; applying it again shows its page.
    SetSelection(GetSelection());
}

void EditorNotebook::OnCloseTab(wxCommandEvent&)
{
    // With no tab selected, -1 makes DeletePage return false.
    DeletePage(GetSelection());
}

void EditorNotebook::OnPageDestroyed(wxWindowDestroyEvent& event)
{
    // Skipped so the window's own destroy handling still runs. The tab stays, with no page.
    event.Skip();
    for (int i = 0; i < GetPageCount(); ++i)
        if (GetPage(i) == event.GetWindow())
            m_tabCtrl->SetItemData(i, nullptr);
}
