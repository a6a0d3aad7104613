/*
 * SectionsTreeCtrl shows a record as the root item with one child per section, each item carrying
 * a SectionClientData of the record and section id. m_filling keeps the tree's own selection
 * events from reporting while the code itself changes items or the selection. User selections are
 * reported later through CallAfter. SectionPanel keeps one page shown inside a PageView holder in
 * its horizontal sizer, hiding the page and holder shown before.
 */
#include "application/controls/SectionControls.h"

#include "application/panels/DatabaseRecordPanel.h"
#include "application/EditorEvents.h"
#include "application/controls/PageView.h"
#include "application/controls/ShownText.h"
#include "database/RecordArrays.h"

wxIMPLEMENT_DYNAMIC_CLASS(SectionsTreeCtrl, wxTreeCtrl);
wxIMPLEMENT_DYNAMIC_CLASS(SectionPanel, wxPanel);

wxIMPLEMENT_DYNAMIC_CLASS(SectionsTreeCtrlXmlHandler, wxXmlResourceHandler);
wxIMPLEMENT_DYNAMIC_CLASS(SectionPanelXmlHandler, wxXmlResourceHandler);

SectionsTreeCtrl::SectionsTreeCtrl()
{
    // Bound in the constructor, so it holds for two-step creation through Create.
    Bind(wxEVT_TREE_SEL_CHANGED, &SectionsTreeCtrl::OnSelChanged, this);
}

bool SectionsTreeCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                              const wxString& name)
{
    return wxTreeCtrl::Create(parent, id, pos, size, style | wxTR_HAS_BUTTONS, wxDefaultValidator, name);
}

void SectionsTreeCtrl::SetRecord(DatabaseRecord* record, int sectionId)
{
    // -1 becomes the record's default only when there is a record; a null record keeps -1.
    if (record && sectionId == -1)
        sectionId = record->GetDefaultSectionId();
    // Compared before m_record is overwritten. It also needs an existing root, so a never-filled
    // tree always fills.
    const bool same = record && record == m_record && GetRootItem().IsOk();
    m_record = record;
    m_sectionId = sectionId;
    if (same)
    {
        DBSectionArray sections;
        m_record->GetSections(sections);
        // With unchanged sections only the root's text, which follows the record's name, and the
        // selection are updated, with no items deleted.
        if (ShowsSections(sections))
        {
            PropertyValue name;
            m_record->GetProperty(PropertyTag("name"), name);
            SetItemText(GetRootItem(), ShownText(name.GetText()));
            SelectSection();
            return;
        }
    }
    FillSectionsTree();
}

bool SectionsTreeCtrl::ShowsSections(const DBSectionArray& sections)
{
    const wxTreeItemId root = GetRootItem();
    // A different number of children, e.g. three items for four sections, means a refill.
    if (GetChildrenCount(root, false) != sections.GetCount())
        return false;
    wxTreeItemIdValue cookie;
    wxTreeItemId item = GetFirstChild(root, cookie);
    for (size_t i = 0; i < sections.GetCount(); ++i, item = GetNextChild(root, cookie))
    {
        const DatabaseRecordSection* section = sections.GetAt(i);
        auto* data = dynamic_cast<SectionClientData*>(GetItemData(item));
        if (!data || data->GetSectionId() != section->GetSectionId() || GetItemText(item) != section->GetTitle())
            return false;
    }
    return true;
}

void SectionsTreeCtrl::SelectSection()
{
    const wxTreeItemId root = GetRootItem();
    // A root without children is itself the target; otherwise the id stays invalid until a child
    // with m_sectionId is found.
    wxTreeItemId wanted = GetChildrenCount(root, false) == 0 ? root : wxTreeItemId();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = GetFirstChild(root, cookie); item.IsOk() && !wanted.IsOk();
         item = GetNextChild(root, cookie))
    {
        auto* data = dynamic_cast<SectionClientData*>(GetItemData(item));
        if (data && data->GetSectionId() == m_sectionId)
            wanted = item;
    }
    m_filling = true;
    if (!wanted.IsOk())
        UnselectAll();
    else if (GetSelection() != wanted)
        SelectItem(wanted);
    m_filling = false;
}

void SectionsTreeCtrl::FillSectionsTree()
{
    // Deleting the selected item also reports a change: filling covers it.
    m_filling = true;
    DeleteAllItems();
    if (m_record)
    {
        PropertyValue name;
        m_record->GetProperty(PropertyTag("name"), name);
        const wxTreeItemId root = AddRoot(ShownText(name.GetText()), m_record->GetImageIndex(), -1,
                                          new SectionClientData(m_record, m_record->GetDefaultSectionId()));
        // The toolkit selects a new root by itself; only the fill selects.
        UnselectAll();
        DBSectionArray sections;
        m_record->GetSections(sections);
        for (size_t i = 0; i < sections.GetCount(); ++i)
        {
            const DatabaseRecordSection* section = sections.GetAt(i);
            const wxTreeItemId item = AppendItem(root, section->GetTitle(), section->GetPictureIndex(), -1,
                                                 new SectionClientData(m_record, section->GetSectionId()));
            if (section->GetSectionId() == m_sectionId)
                SelectItem(item);
        }
        // A record without sections selects its root instead.
        if (sections.IsEmpty())
            SelectItem(root);
        Expand(root);
    }
    m_filling = false;
}

void SectionsTreeCtrl::OnSelChanged(wxTreeEvent& event)
{
    if (m_filling)
        return;
    const wxTreeItemId item = event.GetItem();
    auto* data = item.IsOk() ? dynamic_cast<SectionClientData*>(GetItemData(item)) : nullptr;
    // The stored section changes at once; only the report waits.
    if (data)
        m_sectionId = data->GetSectionId();
    DatabaseRecord* record = data ? data->GetRecord() : nullptr;
    const int sectionId = data ? data->GetSectionId() : -1;
    // The tree is still inside its own handling of the item (a key or a
    // click): whoever receives the report may refill the tree, so it goes
    // out afterwards, and only while the tree still shows that record.
    CallAfter([this, record, sectionId] {
        // Compared when the deferred call runs, so a record changed in between drops the report.
        if (record != m_record)
            return;
        SectionClientData report(record, sectionId);
        SendEditorEvent(this, SectionsTreeCtrlSelectedEvent, record ? &report : nullptr);
    });
}

bool SectionPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                          const wxString& name)
{
    if (!wxPanel::Create(parent, id, pos, size, style, name))
        return false;
    m_sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(m_sizer);
    return true;
}

wxWindow* SectionPanel::NewPageHolder()
{
    auto* holder = new PageView(this, "SectionView");
    // Hidden from the start so no holder waits shown beside the current one.
    holder->Hide();
    return holder;
}

void SectionPanel::SetPage(wxWindow* page)
{
    if (!m_sizer)
        return;
    if (page != m_page)
    {
        if (m_view)
        {
            // The old holder is detached and hidden but stays a child of the panel for later
            // reuse.
            m_sizer->Detach(m_view);
            m_view->Hide();
        }
        if (m_page)
            m_page->Hide();
        m_view = nullptr;
        m_page = page;
        if (page)
        {
            auto* holder = dynamic_cast<PageView*>(page->GetParent());
            // A page already inside one of this panel's holders keeps it; any other page is moved
            // into a new holder.
            if (!holder || holder->GetParent() != this)
            {
                holder = static_cast<PageView*>(NewPageHolder());
                page->Reparent(holder);
            }
            holder->Hold(page);
            page->Show();
            m_sizer->Add(holder, 1, wxEXPAND);
            holder->Show();
            // Each newly shown page starts scrolled to its top.
            holder->Scroll(0, 0);
            m_view = holder;
        }
    }
    // Another record may need more room on the same page (a longer name).
    FitPage();
}

void SectionPanel::FitPage()
{
    Layout();
    if (m_view)
        FitViews(*m_view);
}

void SectionPanel::DestroyPages(const wxWindow* keep)
{
    // Clearing the shown page first leaves m_page and m_view null before their windows are
    // destroyed.
    SetPage(nullptr);
    // For a page inside a holder, the holder is spared, and the page survives as its child.
    const wxWindow* kept = keep && keep->GetParent() != this ? keep->GetParent() : keep;
    // The loop runs over a copy because destroying a child removes it from the panel's own list.
    const wxWindowList children = GetChildren();
    for (wxWindow* child : children)
        if (child != kept)
            child->wxWindowBase::Destroy();
}

DatabaseRecord* SectionPanel::GetRecord() const
{
    auto* page = dynamic_cast<DatabaseRecordPanel*>(m_page);
    return page ? page->GetRecord() : nullptr;
}

void SectionPanel::FocusPage()
{
    if (m_page)
        m_page->SetFocus();
}
