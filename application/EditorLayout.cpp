#include "application/EditorLayout.h"

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace
{

bool Load(wxWindow* window, wxWindow* parent, const wxString& layout)
{
    wxXmlResource& resources = *wxXmlResource::Get();
    if (auto* dialog = dynamic_cast<wxDialog*>(window))
    {
        if (resources.LoadDialog(dialog, parent, layout))
            return true;
        dialog->Create(parent, wxID_ANY, wxEmptyString);
    }
    else if (auto* frame = dynamic_cast<wxFrame*>(window))
    {
        if (resources.LoadFrame(frame, parent, layout))
            return true;
        frame->Create(parent, wxID_ANY, wxEmptyString);
    }
    else if (auto* panel = dynamic_cast<wxPanel*>(window))
    {
        if (resources.LoadPanel(panel, parent, layout))
            return true;
        panel->Create(parent);
    }
    else
    {
        wxFAIL_MSG("a layout goes into a panel, dialog or frame");
    }
    return false;
}

} // namespace

bool LoadLayout(wxWindow* window, wxWindow* parent, const wxString& layout, const LayoutCreation* creation)
{
    const bool loaded = Load(window, parent, layout);
    if (creation && window->GetHandle())
    {
        window->SetId(creation->id);
        window->SetWindowStyleFlag(creation->style);
        window->SetName(creation->name);
        if (creation->pos != wxDefaultPosition || creation->size != wxDefaultSize)
            window->SetSize(creation->pos.x, creation->pos.y, creation->size.x, creation->size.y, wxSIZE_USE_EXISTING);
    }
    return loaded;
}
