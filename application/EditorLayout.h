// Lookups in the layouts: the controls a window finds by XRC name, and the
// panel layout that a composite control loads into itself.
#pragma once

#include <wx/debug.h>
#include <wx/panel.h>
#include <wx/window.h>
#include <wx/xrc/xmlres.h>

// The child named name (an XRC name) of window, or null with a toolkit
// assert when it is missing or of another class.
template <class T>
T* FindLayoutControl(wxWindow* window, const char* name)
{
    wxWindow* found = window ? window->FindWindow(XRCID(name)) : nullptr;
    T* control = dynamic_cast<T*>(found);
    wxASSERT_MSG(control, wxString::Format("layout control \"%s\" is %s", name,
                                           found ? "of another class" : "missing"));
    return control;
}

class wxDialog;

// Loads the dialog layout into dialog with the parent; an empty dialog when
// the layout is missing.
bool LoadDialogLayout(wxDialog* dialog, wxWindow* parent, const wxString& layout);

// Loads the panel layout into panel as a child of parent, then gives it the
// id, position, size, style and name of its own creation.
bool LoadPanelLayout(wxPanel* panel, const wxString& layout, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                     const wxSize& size, long style, const wxString& name);
