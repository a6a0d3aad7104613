/*
 * Reads layout files into the resource system and loads layouts into the editor's windows.
 * LoadLayoutFile parses each file itself and, before handing the document over, rewrites every
 * top-level panel so that the window of each notebook tab sits in a filling PageView; later loads
 * see only the rewritten tree. LoadLayout picks the loader by the window's class, creates the
 * window empty when the layout is missing, then applies the creation's settings.
 */
#include "application/EditorLayout.h"

#include <memory>

#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/xml/xml.h>

namespace
{

bool Load(wxWindow* window, wxWindow* parent, const wxString& layout)
{
    wxXmlResource& resources = *wxXmlResource::Get();
    if (auto* dialog = dynamic_cast<wxDialog*>(window))
    {
        if (resources.LoadDialog(dialog, parent, layout))
            return true;
        // Created empty so that the window has a handle: LoadLayout's settings and the caller's
        // lookups then work on a real window.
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
        // The window is left uncreated here, so it has no handle and LoadLayout sets nothing on
        // it.
        wxFAIL_MSG("a layout goes into a panel, dialog or frame");
    }
    return false;
}

wxXmlNode* NewElement(const wxString& name)
{
    return new wxXmlNode(wxXML_ELEMENT_NODE, name);
}

wxXmlNode* NewObject(const wxString& className)
{
    wxXmlNode* object = NewElement("object");
    object->AddAttribute("class", className);
    return object;
}

wxXmlNode* NewParameter(const wxString& name, const wxString& value)
{
    wxXmlNode* parameter = NewElement(name);
    parameter->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxEmptyString, value));
    return parameter;
}

// The window of a book's tab: the tab node's first object.
wxXmlNode* TabWindow(wxXmlNode& tab)
{
    for (wxXmlNode* child = tab.GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == "object")
            return child;
    return nullptr;
}

// A window that scrolls what it shows by itself.
bool ScrollsByItself(const wxXmlNode& window)
{
    const wxString className = window.GetAttribute("class");
    return className == "wxScrolledWindow" || className == "wxHtmlWindow" || className == "PageView";
}

// Puts the window of each book's tab below node into a view that fills the
// tab: a "PageView" whose sizer holds the window, expanded.
void PutTabsInViews(wxXmlNode& node)
{
    for (wxXmlNode* child = node.GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        // Only a notebookpage child is a tab; every other element child is just walked into.
        wxXmlNode* window = child->GetAttribute("class") == "notebookpage" ? TabWindow(*child) : nullptr;
        if (window && !ScrollsByItself(*window))
        {
            // RemoveChild only unlinks the node, which is then attached under the new sizer item,
            // giving notebookpage, PageView "TabView", vertical wxBoxSizer, sizeritem with option
            // 1 and wxEXPAND, then the window.
            child->RemoveChild(window);
            wxXmlNode* item = NewObject("sizeritem");
            item->AddChild(NewParameter("option", "1"));
            item->AddChild(NewParameter("flag", "wxEXPAND"));
            item->AddChild(window);
            wxXmlNode* sizer = NewObject("wxBoxSizer");
            sizer->AddChild(NewParameter("orient", "wxVERTICAL"));
            sizer->AddChild(item);
            wxXmlNode* view = NewObject("PageView");
            view->AddAttribute("name", "TabView");
            view->AddChild(sizer);
            child->AddChild(view);
        }
        // The walk goes into every element, the new PageView included, so books nested inside a
        // moved tab window get their tabs wrapped too.
        PutTabsInViews(*child);
    }
}

} // namespace

bool LoadLayoutFile(wxXmlResource& resources, const wxString& path)
{
    // The document is owned here until the resources take it; a file that fails to parse or has no
    // root is freed on return.
    auto document = std::make_unique<wxXmlDocument>();
    if (!document->Load(path) || !document->GetRoot())
        return false;
    for (wxXmlNode* layout = document->GetRoot()->GetChildren(); layout; layout = layout->GetNext())
        if (layout->GetType() == wxXML_ELEMENT_NODE && layout->GetAttribute("class") == "wxPanel")
            PutTabsInViews(*layout);
    // Named as the resources name a file they read, so that it unloads by
    // its path.
    wxFileName name(path);
    name.MakeAbsolute();
    return resources.LoadDocument(document.release(), wxFileSystem::FileNameToURL(name));
}

bool LoadLayout(wxWindow* window, wxWindow* parent, const wxString& layout, const LayoutCreation* creation)
{
    const bool loaded = Load(window, parent, layout);
    if (creation && window->GetHandle())
    {
        window->SetId(creation->id);
        // The creation's style replaces the layout's style whole rather than adding to it.
        window->SetWindowStyleFlag(creation->style);
        window->SetName(creation->name);
        // Applied only when a position or size was given; with wxSIZE_USE_EXISTING each -1 keeps
        // the current value, so the default position with a size of (300, -1) changes only the
        // width, to 300.
        if (creation->pos != wxDefaultPosition || creation->size != wxDefaultSize)
            window->SetSize(creation->pos.x, creation->pos.y, creation->size.x, creation->size.y, wxSIZE_USE_EXISTING);
    }
    return loaded;
}
