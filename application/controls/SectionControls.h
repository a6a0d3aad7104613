// The sections tree (the record being edited and one item per page) and the
// section panel that shows one page at a time.
#pragma once

#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

#include "application/EditorXmlHandlers.h"

class DatabaseRecord;
class DBSectionArray;

class SectionClientData : public wxTreeItemData
{
public:
    SectionClientData(DatabaseRecord* record, int sectionId) : m_record(record), m_sectionId(sectionId) {}
    DatabaseRecord* GetRecord() const { return m_record; }
    int GetSectionId() const { return m_sectionId; }

private:
    DatabaseRecord* m_record;
    int m_sectionId;
};

// Reports the chosen section with SectionsTreeCtrlSelectedEvent, whose
// client object is a SectionClientData of the item. The report goes out after
// the tree's own event, so that its receiver may refill the tree.
class SectionsTreeCtrl : public wxTreeCtrl
{
public:
    SectionsTreeCtrl();
    // Always has buttons.
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = "SectionsTreeCtrl");

    // Shows the record with the section selected; -1 for its default. For
    // the record already shown with the same sections, only the selection
    // and the root's text change.
    void SetRecord(DatabaseRecord* record, int sectionId);
    void FillSectionsTree();

    DatabaseRecord* GetRecord() const { return m_record; }
    int GetSectionId() const { return m_sectionId; }

private:
    void OnSelChanged(wxTreeEvent& event);
    // Whether the items are the record's sections, in order.
    bool ShowsSections(const DBSectionArray& sections);
    // Selects the item of the stored section without a report.
    void SelectSection();

    DatabaseRecord* m_record = nullptr;
    int m_sectionId = -1;
    bool m_filling = false;

    wxDECLARE_DYNAMIC_CLASS(SectionsTreeCtrl);
};

// Shows one page at a time. Each page lies alone in a scrolled holder of its
// own (a PageView), a child of this panel: the shown page fills its holder
// and is never smaller than its sizer's minimum, so a page larger than the
// panel scrolls in that direction. The holders of the other pages wait
// hidden (the toolkit warns when a scrolled window moves hidden children,
// so no holder has any).
class SectionPanel : public wxPanel
{
public:
    SectionPanel() = default;
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = wxPanelNameStr);

    // A new hidden holder, the parent to make one page in.
    wxWindow* NewPageHolder();
    // Shows the page (null for none) from its top; the page shown before is
    // hidden. A page made in the panel itself moves into a holder of its
    // own. The page shown already is fitted again.
    void SetPage(wxWindow* page);
    wxWindow* GetPage() const { return m_page; }
    // The record of the shown page; null without a page.
    DatabaseRecord* GetRecord() const;
    void FocusPage();
    // Fits the shown page's holder, and the views of its tabs, to the page
    // again, after the page's own minimum changed.
    void FitPage();
    // The scrolled holder of the shown page; null without a page.
    wxScrolledWindow* GetView() const { return m_view; }
    // Destroys every page and holder but keep and its holder.
    void DestroyPages(const wxWindow* keep = nullptr);

private:
    wxBoxSizer* m_sizer = nullptr;
    wxScrolledWindow* m_view = nullptr;
    wxWindow* m_page = nullptr;

    wxDECLARE_DYNAMIC_CLASS(SectionPanel);
};

class SectionsTreeCtrlXmlHandler : public EditorXmlHandlerFor<SectionsTreeCtrl>
{
public:
    SectionsTreeCtrlXmlHandler() : EditorXmlHandlerFor("SectionsTreeCtrl", Kind::List) {}
    wxDECLARE_DYNAMIC_CLASS(SectionsTreeCtrlXmlHandler);
};

class SectionPanelXmlHandler : public EditorXmlHandlerFor<SectionPanel>
{
public:
    SectionPanelXmlHandler() : EditorXmlHandlerFor("SectionPanel", Kind::Panel) {}
    wxDECLARE_DYNAMIC_CLASS(SectionPanelXmlHandler);
};
