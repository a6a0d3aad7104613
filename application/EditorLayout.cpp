#include "application/EditorLayout.h"

#include <wx/dialog.h>

bool LoadDialogLayout(wxDialog* dialog, wxWindow* parent, const wxString& layout)
{
    if (wxXmlResource::Get()->LoadDialog(dialog, parent, layout))
        return true;
    dialog->Create(parent, wxID_ANY, wxEmptyString);
    return false;
}

bool LoadPanelLayout(wxPanel* panel, const wxString& layout, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                     const wxSize& size, long style, const wxString& name)
{
    if (!wxXmlResource::Get()->LoadPanel(panel, parent, layout)) {
        // Still a window, only empty: its lookups report what is missing.
        panel->Create(parent, id, pos, size, style, name);
        return false;
    }
    panel->SetId(id);
    panel->SetWindowStyleFlag(style);
    panel->SetName(name);
    if (pos != wxDefaultPosition || size != wxDefaultSize)
        panel->SetSize(pos.x, pos.y, size.x, size.y, wxSIZE_USE_EXISTING);
    return true;
}
