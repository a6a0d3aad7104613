// The relationships of one type of a person, club or nation: a row per
// relationship with a tick box, a picker for its target and its level, and
// buttons that add one and remove the ticked ones. It writes straight into
// the container it is given.
#pragma once

#include <cstdint>

#include <wx/panel.h>

#include "application/EditorXmlHandlers.h"

class BaseDatabaseTable;
class Relationship;
class DatabaseRecord;
class wxButton;
class wxCheckBox;
class wxScrolledWindow;

class RelationshipPanel : public wxPanel
{
public:
    // A record's list holds no more than this.
    static constexpr int kMaxRelationships = 255;

    RelationshipPanel() = default;
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = wxPanelNameStr);

    // The type of the relationships listed and added; rebuilds the rows.
    void SetRelationshipType(uint8_t type);
    uint8_t GetRelationshipType() const { return m_type; }
    // The container edited (not owned); null drops every row, so that no
    // row can reach a container that is going away.
    void SetContainer(DatabaseRecord* container);
    DatabaseRecord* GetContainer() const { return m_container; }

    // The table of the type's targets, or null for a type without one.
    static BaseDatabaseTable* GetTargetTable(uint8_t type);
    // The translated title of the target column; empty for such a type.
    static wxString GetColumnTitle(uint8_t type);

    // The tick box of the row of the container's index, found inside this
    // panel's own rows; null when there is none.
    wxCheckBox* FindRowBox(int index) const;
    static wxString RowBoxName(int index);

private:
    void RebuildRows();
    // Whether the container still holds the relationship (compared, never
    // read, so a row's stale pointer is harmless).
    bool Holds(const Relationship* relationship) const;
    void OnAdd(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnRecordChanged(wxCommandEvent& event);
    void OnLevelChanged(wxCommandEvent& event);

    wxScrolledWindow* m_scrolled = nullptr;
    wxButton* m_add = nullptr;
    DatabaseRecord* m_container = nullptr;
    uint8_t m_type = 1;

    wxDECLARE_DYNAMIC_CLASS(RelationshipPanel);
};

// Reads "RelationshipType" (default 1).
class RelationshipPanelXmlHandler : public EditorXmlHandlerFor<RelationshipPanel>
{
public:
    RelationshipPanelXmlHandler() : EditorXmlHandlerFor("RelationshipPanel", Kind::Panel) {}
    wxDECLARE_DYNAMIC_CLASS(RelationshipPanelXmlHandler);

protected:
    void ReadAttributes(RelationshipPanel& panel) override;
};
