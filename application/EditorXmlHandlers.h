// The editor's own resource handlers: one pattern shared by every custom
// control that a layout names by class.
#pragma once

#include <memory>
#include <vector>

#include <wx/xrc/xmlres.h>

// Every editor handler, new, in the order they are registered.
std::vector<std::unique_ptr<wxXmlResourceHandler>> CreateEditorXmlHandlers();
// Hands those handlers to the resource system.
void AddEditorXmlHandlers(wxXmlResource& resources);

// Handles layout objects of one class name. Panels know three extra style
// names and create the node's children inside the control; lists do not.
class EditorXmlHandler : public wxXmlResourceHandler
{
public:
    enum class Kind
    {
        Panel,
        List
    };

    // defaultStyle: the style when the node gives none.
    EditorXmlHandler(const wxString& className, Kind kind, long defaultStyle = wxTAB_TRAVERSAL);
    bool CanHandle(wxXmlNode* node) override;

    const wxString& GetXrcClassName() const { return m_className; }
    Kind GetKind() const { return m_kind; }
    long GetDefaultStyle() const { return m_defaultStyle; }

private:
    wxString m_className;
    Kind m_kind;
    long m_defaultStyle;
};

// The handler of a control class whose Create takes (parent, id, position,
// size, style, name). A handler reads its own attributes in the two hooks;
// it is registered by name like its control:
//   class DatePanelXmlHandler : public EditorXmlHandlerFor<DatePanel>
//   {
//   public:
//       DatePanelXmlHandler() : EditorXmlHandlerFor("DatePanel", Kind::Panel) {}
//       wxDECLARE_DYNAMIC_CLASS(DatePanelXmlHandler);
//   };
template <class Control>
class EditorXmlHandlerFor : public EditorXmlHandler
{
public:
    using EditorXmlHandler::EditorXmlHandler;

    wxObject* DoCreateResource() override
    {
        XRC_MAKE_INSTANCE(control, Control)
        ReadAttributesBeforeCreate(*control);
        control->Create(m_parentAsWindow, GetID(), GetPosition(), GetSize(), GetStyle("style", GetDefaultStyle()),
                        GetName());
        ReadAttributes(*control);
        SetupWindow(control);
        if (GetKind() == Kind::Panel)
            CreateChildren(control);
        return control;
    }

protected:
    virtual void ReadAttributesBeforeCreate(Control&) {}
    virtual void ReadAttributes(Control&) {}
};
