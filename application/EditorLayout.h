// Layouts: the one loader that puts a layout into a window of ours, and the
// one checked lookup of the controls a window finds by XRC name.
#pragma once

#include <wx/debug.h>
#include <wx/window.h>
#include <wx/xrc/xmlres.h>

// The child named name (an XRC name) of window, or null with a toolkit
// assert when it is missing or of another class.
template <class T>
T* FindLayoutControl(wxWindow* window, const char* name)
{
    wxWindow* found = window ? window->FindWindow(XRCID(name)) : nullptr;
    T* control = dynamic_cast<T*>(found);
    wxASSERT_MSG(control,
                 wxString::Format("layout control \"%s\" is %s", name, found ? "of another class" : "missing"));
    return control;
}

// How a window that a layout names by class was created: its own id,
// position, size, style and name win over the loaded layout's.
struct LayoutCreation
{
    wxWindowID id = wxID_ANY;
    wxPoint pos = wxDefaultPosition;
    wxSize size = wxDefaultSize;
    long style = 0;
    wxString name;
};

// Loads the layout (a panel, dialog or frame in the layouts) into window,
// which is not created yet, as a child of parent. When the layout is
// missing the window is still created, empty, so that its lookups report
// what is missing; false then. With a creation, the window then takes its
// id, position, size, style and name.
bool LoadLayout(wxWindow* window, wxWindow* parent, const wxString& layout, const LayoutCreation* creation = nullptr);

// Reads a file of layouts into the resources; false when it does not read.
// In the layout of a panel (a page), each tab of a book lies in a
// "PageView" of its own, unless it scrolls by itself: a long tab scrolls
// under its book's tabs instead of making the whole page longer. The tabs
// of a dialog stay as laid out, so that it opens as large as they need.
bool LoadLayoutFile(wxXmlResource& resources, const wxString& path);
