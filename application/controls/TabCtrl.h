// A row of tabs, one of them selected, each carrying a pointer of its owner.
// It only draws and reports; what a tab shows is up to its owner.
#pragma once

#include <vector>

#include <wx/control.h>

#include "application/EditorXmlHandlers.h"

// Sent when the user selects another tab (a click, or an arrow key while the
// strip has the focus); the event's integer is the new selection. Changes
// made through SetSelection report nothing.
wxDECLARE_EVENT(TabCtrlSelChangedEvent, wxCommandEvent);

class TabCtrl : public wxControl
{
public:
    TabCtrl() = default;
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "TabCtrl");

    int GetItemCount() const { return int(m_items.size()); }
    // Inserts a tab before index (the count appends); false out of range.
    // A selection at or after index moves along with its tab.
    bool InsertItem(int index, const wxString& text, void* data = nullptr);
    // Removes the tab; removing the selected one leaves no selection.
    bool DeleteItem(int index);
    void DeleteAllItems();

    // -1 when no tab is selected.
    int GetSelection() const { return m_selection; }
    // Selects the tab; returns the previous selection, or -1 (and changes
    // nothing) when index is out of range.
    int SetSelection(int index);

    wxString GetItemText(int index) const;
    bool SetItemText(int index, const wxString& text);
    void* GetItemData(int index) const;
    bool SetItemData(int index, void* data);
    // The tab's rectangle in the strip's client area.
    bool GetItemRect(int index, wxRect& rect) const;
    // The tab under the point, or -1.
    int HitTest(const wxPoint& point) const;

protected:
    wxSize DoGetBestClientSize() const override;

private:
    struct Item
    {
        wxString text;
        void* data = nullptr;
    };

    bool IsValid(int index) const { return index >= 0 && index < GetItemCount(); }
    int TabHeight() const;
    int TabWidth(const Item& item) const;
    void ItemsChanged();
    void SelectByUser(int index);

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnFocus(wxFocusEvent& event);

    std::vector<Item> m_items;
    int m_selection = -1;

    wxDECLARE_DYNAMIC_CLASS(TabCtrl);
};

class TabCtrlXmlHandler : public EditorXmlHandlerFor<TabCtrl>
{
public:
    TabCtrlXmlHandler() : EditorXmlHandlerFor("TabControl", Kind::List, 0) {}
    wxDECLARE_DYNAMIC_CLASS(TabCtrlXmlHandler);
};
