/*
 * Shows the container's relationships of type m_type as rows in a scrolled window, rebuilt from
 * scratch by RebuildRows whenever the type, the container or the list changes. Each row's tick
 * box, target picker and level spin control carries its own client object pointing at the
 * relationship. Handlers recover that pointer with RelationshipOf and check with Holds that the
 * container still has it before writing. All pickers share the id "Record" and all level controls
 * "Level", so one panel-level Bind catches every row's events. Add and Remove change the container
 * directly and then rebuild.
 */
#include "application/controls/RelationshipPanel.h"

#include <memory>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "application/EditorClientData.h"
#include "application/EditorEvents.h"
#include "application/EditorLayout.h"
#include "application/controls/DBRecordPanel.h"
#include "application/controls/EditorValueControls.h"
#include "application/controls/TablePanel.h"
#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/people/Relationship.h"

wxIMPLEMENT_DYNAMIC_CLASS(RelationshipPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(RelationshipPanelXmlHandler, wxXmlResourceHandler);

namespace
{

constexpr int kLevelWidth = 75;

using RelationshipData = TemplateClientData<Relationship*>;

// Takes a wxObject because event objects arrive as one; gives null for a non-window or a window
// without relationship data.
Relationship* RelationshipOf(const wxObject* window)
{
    const auto* owner = dynamic_cast<const wxWindow*>(window);
    auto* data = owner ? dynamic_cast<RelationshipData*>(owner->GetClientObject()) : nullptr;
    return data ? data->GetData() : nullptr;
}

void AddLine(wxWindow* parent, wxSizer* sizer, long orientation)
{
    sizer->Add(new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, orientation), 0, wxEXPAND);
}

} // namespace

bool RelationshipPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                               const wxString& name)
{
    const LayoutCreation creation{id, pos, size, style, name};
    const bool loaded = LoadLayout(this, parent, "RelationshipPanel", &creation);
    m_scrolled = FindLayoutControl<wxScrolledWindow>(this, "RelationshipsScroll");
    m_add = FindLayoutControl<wxButton>(this, "AddRelationship");
    if (m_add)
        m_add->Bind(wxEVT_BUTTON, &RelationshipPanel::OnAdd, this);
    if (auto* remove = FindLayoutControl<wxButton>(this, "RemoveRelationship"))
        remove->Bind(wxEVT_BUTTON, &RelationshipPanel::OnRemove, this);
    // Bound on the panel by the shared ids rather than on each control, so the binding also covers
    // rows that later rebuilds create.
    Bind(DBRecordPanelChangedEvent, &RelationshipPanel::OnRecordChanged, this, XRCID("Record"));
    Bind(EditorSpinCtrlChangedEvent, &RelationshipPanel::OnLevelChanged, this, XRCID("Level"));
    RebuildRows();
    return loaded;
}

void RelationshipPanel::SetRelationshipType(uint8_t type)
{
    m_type = type;
    RebuildRows();
}

void RelationshipPanel::SetContainer(DatabaseRecord* container)
{
    m_container = container;
    RebuildRows();
}

BaseDatabaseTable* RelationshipPanel::GetTargetTable(uint8_t type)
{
    // The database is used without a null check, so this needs one to exist.
    Database* database = GetDatabase();
    switch (Relationship::TargetKindOf(type))
    {
    case kTargetPerson:
        return database->personTable;
    case kTargetClub:
        return database->clubTable;
    case kTargetNation:
        return database->nationTable;
    default:
        return nullptr;
    }
}

wxString RelationshipPanel::GetColumnTitle(uint8_t type)
{
    switch (Relationship::TargetKindOf(type))
    {
    case kTargetPerson:
        return _("Person");
    case kTargetClub:
        return _("Club");
    case kTargetNation:
        return _("Nation");
    default:
        return wxString();
    }
}

wxString RelationshipPanel::RowBoxName(int index)
{
    // Names carry the container's index, not the row's position: with relationships 0 and 2 of
    // this type, the rows are named with 0 and 2, which lets OnRemove go from index to box.
    return wxString::Format("RelationshipSelected%i", index);
}

wxCheckBox* RelationshipPanel::FindRowBox(int index) const
{
    return m_scrolled ? dynamic_cast<wxCheckBox*>(m_scrolled->FindWindow(RowBoxName(index))) : nullptr;
}

bool RelationshipPanel::Holds(const Relationship* relationship) const
{
    if (!m_container || !relationship)
        return false;
    const int count = m_container->GetRelationshipCount();
    for (int i = 0; i < count; ++i)
        if (m_container->GetRelationship(static_cast<uint8_t>(i)) == relationship)
            return true;
    return false;
}

void RelationshipPanel::RebuildRows()
{
    if (!m_scrolled)
        return;
    // Add is enabled only with a container holding fewer than kMaxRelationships entries, e.g. 254
    // yes, 255 no.
    if (m_add)
        m_add->Enable(m_container && m_container->GetRelationshipCount() < kMaxRelationships);
    // Detaching and deleting the old sizer before destroying its windows leaves no sizer item
    // pointing at a dead window.
    m_scrolled->SetSizer(nullptr);
    m_scrolled->DestroyChildren();
    if (!m_container)
    {
        m_scrolled->Refresh();
        return;
    }

    constexpr int kColumns = 5;
    // Five columns: tick box, line, target, line, level. The first row is the header.
    auto* grid = new wxFlexGridSizer(kColumns, 0, 0);
    // Only the target picker's column takes extra width.
    grid->AddGrowableCol(2, 1);
    AddCentredCell(new wxStaticText(m_scrolled, wxID_ANY, wxEmptyString), grid);
    AddLine(m_scrolled, grid, wxLI_VERTICAL);
    AddCentredCell(new wxStaticText(m_scrolled, wxID_ANY, GetColumnTitle(m_type)), grid);
    AddLine(m_scrolled, grid, wxLI_VERTICAL);
    AddCentredCell(new wxStaticText(m_scrolled, wxID_ANY, _("Level")), grid);

    BaseDatabaseTable* table = GetTargetTable(m_type);
    const int count = m_container->GetRelationshipCount();
    // i is the container index; relationships of other types are skipped but still use up their
    // index.
    for (int i = 0; i < count; ++i)
    {
        Relationship* relationship = m_container->GetRelationship(static_cast<uint8_t>(i));
        if (!relationship || relationship->GetType() != m_type)
            continue;
        // A full row of five horizontal lines keeps the grid's cells in step while separating the
        // rows.
        for (int column = 0; column < kColumns; ++column)
            AddLine(m_scrolled, grid, wxLI_HORIZONTAL);

        // Each window of the row owns its own client object.
        const wxString boxName = RowBoxName(i);
        wxCheckBox* box = NewTickBox(m_scrolled, wxXmlResource::GetXRCID(boxName), boxName);
        box->SetClientObject(new RelationshipData(relationship));
        AddCentredCell(box, grid);
        AddLine(m_scrolled, grid, wxLI_VERTICAL);

        auto* picker = new DBRecordPanel();
        picker->Create(m_scrolled, XRCID("Record"), wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
        picker->SetClientObject(new RelationshipData(relationship));
        picker->SetTable(table);
        picker->SetRecord(relationship->GetTarget());
        // An expanding cell takes no alignment.
        grid->Add(picker, 0, wxALL | wxEXPAND, kTableCellBorder);
        AddLine(m_scrolled, grid, wxLI_VERTICAL);

        // The spin control's range is 0 to 100.
        auto* level = new EditorSpinCtrl(m_scrolled, XRCID("Level"), wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                         wxSP_ARROW_KEYS, 0, 100, relationship->GetLevel());
        level->SetValueType<decltype(relationship->GetLevel())>();
        level->ShowStored(relationship->GetLevel());
        level->SetClientObject(new RelationshipData(relationship));
        TablePanel::SetFixedWidth(level, kLevelWidth, true);
        AddCentredCell(level, grid);
    }

    m_scrolled->SetSizer(grid);
    // FitInside after the new sizer sets the scrollable area to the rows' size; the scroll rate is
    // in 5-pixel steps.
    m_scrolled->FitInside();
    m_scrolled->SetScrollRate(5, 5);
    m_scrolled->Layout();
    m_scrolled->Refresh();
}

void RelationshipPanel::OnAdd(wxCommandEvent&)
{
    if (!m_container)
        return;
    // The unique_ptr deletes a refused relationship; it lets go only once AddRelationship accepts
    // it.
    std::unique_ptr<Relationship> relationship(new Relationship());
    relationship->SetType(m_type);
    // A full list refuses it: nothing new is shown.
    if (m_container->AddRelationship(relationship.get()))
        relationship.release();
    RebuildRows();
}

void RelationshipPanel::OnRemove(wxCommandEvent&)
{
    if (!m_container)
        return;
    // The count is read once and each box is found by the index it was built with. Removing
    // entries shifts the container's indices but not the box names, which stay until the rebuild.
    const int count = m_container->GetRelationshipCount();
    for (int i = 0; i < count; ++i)
    {
        wxCheckBox* box = FindRowBox(i);
        // An unticked box gives null, and Holds rejects null.
        Relationship* relationship = box && box->IsChecked() ? RelationshipOf(box) : nullptr;
        if (Holds(relationship))
            m_container->RemoveRelationship(relationship);
    }
    RebuildRows();
}

void RelationshipPanel::OnRecordChanged(wxCommandEvent& event)
{
    auto* picker = dynamic_cast<DBRecordPanel*>(event.GetEventObject());
    Relationship* relationship = RelationshipOf(picker);
    if (!Holds(relationship))
        return;
    auto* data = dynamic_cast<DBRecordClientData*>(event.GetClientObject());
    // The record comes from the event's client object; a null record clears the relationship's
    // target.
    DatabaseRecord* record = data ? data->GetRecord() : nullptr;
    if (record)
    {
        const int count = m_container->GetRelationshipCount();
        // The scan includes this relationship itself. If row 0 targets A and A is chosen in row 1,
        // row 1's picker is set back to its old target and nothing changes.
        for (int i = 0; i < count; ++i)
        {
            Relationship* other = m_container->GetRelationship(static_cast<uint8_t>(i));
            if (other && other->GetTarget() == record)
            {
                // The record already has a relationship to it.
                picker->SetRecord(relationship->GetTarget());
                return;
            }
        }
    }
    relationship->SetTarget(record);
}

void RelationshipPanel::OnLevelChanged(wxCommandEvent& event)
{
    Relationship* relationship = RelationshipOf(event.GetEventObject());
    if (Holds(relationship))
        relationship->SetLevel(static_cast<uint8_t>(event.GetInt()));
}

void RelationshipPanelXmlHandler::ReadAttributes(RelationshipPanel& panel)
{
    // The default of 1 matches m_type's initial value.
    panel.SetRelationshipType(static_cast<uint8_t>(GetLong("RelationshipType", 1)));
}
