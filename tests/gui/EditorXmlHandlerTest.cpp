/*
 * Tests the editor's XRC handlers. It defines a probe panel with a handler built on
 * EditorXmlHandlerFor, loads a layout through it, and checks that the control gets its id, parent,
 * size, style, children and a custom value read in ReadAttributes once it already has a parent. It
 * also checks that CreateEditorXmlHandlers registers its handlers in a fixed order, that each one
 * creates its class from a one-object layout, and that no handler exists for WeatherSeasonPanel.
 */
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include "application/EditorXmlHandlers.h"
#include "gui/support/WindowTest.h"
#include "support/SourcePaths.h"

namespace
{

// A panel control and its handler, built like the editor's own.
class ProbePanel : public wxPanel
{
public:
    int attribute = 0;
    // Set in ReadAttributes to show whether the panel already had a parent when its values were
    // read.
    bool createdBeforeAttributes = false;
    // XRC creates controls through class info, so the panel needs a dynamic class.
    wxDECLARE_DYNAMIC_CLASS(ProbePanel);
};
wxIMPLEMENT_DYNAMIC_CLASS(ProbePanel, wxPanel);

class ProbePanelXmlHandler : public EditorXmlHandlerFor<ProbePanel>
{
public:
    ProbePanelXmlHandler() : EditorXmlHandlerFor("ProbePanel", Kind::Panel) {}
    wxDECLARE_DYNAMIC_CLASS(ProbePanelXmlHandler);

protected:
    void ReadAttributes(ProbePanel& panel) override
    {
        // GetLong reads the child element <Value>, and gives 7 when it is missing, as the "Plain"
        // object shows.
        panel.attribute = GetLong("Value", 7);
        panel.createdBeforeAttributes = panel.GetParent() != nullptr;
    }
};
wxIMPLEMENT_DYNAMIC_CLASS(ProbePanelXmlHandler, wxXmlResourceHandler);

// "Season" names a class that no registered handler creates.
const char* kHandlerLayout = R"(<?xml version="1.0"?>
<resource>
  <object class="wxFrame" name="Host">
    <object class="ProbePanel" name="Probe">
      <Value>42</Value>
      <size>120,40</size>
      <style>wxNO_3D|wxTAB_TRAVERSAL|wxWS_EX_VALIDATE_RECURSIVELY</style>
      <object class="wxStaticText" name="Inside"><label>inside</label></object>
    </object>
    <object class="ProbePanel" name="Plain"/>
    <object class="WeatherSeasonPanel" name="Season"/>
  </object>
</resource>)";

class EditorXmlHandlerTest : public WindowTest
{
protected:
    wxFrame* LoadHost()
    {
        // The toolkit handlers are added for wxFrame and wxStaticText, and the probe handler
        // before the editor's own.
        wxXmlResource::Get()->InitAllHandlers();
        wxXmlResource::Get()->AddHandler(new ProbePanelXmlHandler);
        AddEditorXmlHandlers(*wxXmlResource::Get());
        EXPECT_TRUE(LoadLayoutText(kHandlerLayout, "Host"));
        return wxXmlResource::Get()->LoadFrame(nullptr, "Host");
    }
};

TEST_F(EditorXmlHandlerTest, PanelHandlerCreatesTheControlWithItsValuesAndChildren)
{
    wxFrame* host = LoadHost();
    ASSERT_NE(host, nullptr);

    ProbePanel* probe = FindControl<ProbePanel>(host, "Probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->GetId(), XRCID("Probe"));
    EXPECT_EQ(probe->GetParent(), host);
    EXPECT_EQ(probe->attribute, 42);
    EXPECT_TRUE(probe->createdBeforeAttributes);
    EXPECT_EQ(probe->GetSize(), wxSize(120, 40));
    EXPECT_TRUE(probe->HasFlag(wxTAB_TRAVERSAL));
    wxStaticText* inside = FindControl<wxStaticText>(host, "Inside");
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->GetParent(), probe);

    ProbePanel* plain = FindControl<ProbePanel>(host, "Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->attribute, 7);
    EXPECT_NE(wxClassInfo::FindClass("ProbePanelXmlHandler"), nullptr);
    // Plain has no <style>, yet it has wxTAB_TRAVERSAL, so the handler adds that style itself.
    EXPECT_TRUE(plain->HasFlag(wxTAB_TRAVERSAL));
}

TEST_F(EditorXmlHandlerTest, NoHandlerCreatesAWeatherSeasonPanel)
{
    wxFrame* host = LoadHost();
    ASSERT_NE(host, nullptr);
    // The unknown class is not created, yet the frame around it still loads.
    EXPECT_EQ(wxWindow::FindWindowByName("Season", host), nullptr);
}

// Each registered handler's class, in the order of registration.
std::vector<wxString> RegisteredClassNames()
{
    std::vector<wxString> names;
    for (const auto& handler : CreateEditorXmlHandlers())
    {
        auto* editorHandler = dynamic_cast<EditorXmlHandler*>(handler.get());
        // Handlers not derived from EditorXmlHandler are named after their class name cut before
        // its last 'X', e.g. "SectionPanelXmlHandler" becomes "SectionPanel".
        names.push_back(editorHandler ? editorHandler->GetXrcClassName()
                                      : wxString(handler->GetClassInfo()->GetClassName()).BeforeLast('X'));
    }
    return names;
}

TEST_F(EditorXmlHandlerTest, HandlersKeepTheirOrder)
{
    const std::vector<wxString> order = {
        "DatePanel",    "DBRecordPanel",   "RecordListPanel",    "SpinCtrlPanel",    "RelationshipPanel",
        "TablePanel",   "EditorNotebook",  "TabControl",         "DBRecordListCtrl", "SectionsTreeCtrl",
        "SectionPanel", "PageView",        "SearchPanel",        "ColourEditPanel",  "KitImage",
        "KitEditPanel", "DBRecordListBox", "PropertiedListCtrl",
    };
    size_t next = 0;
    for (const wxString& name : RegisteredClassNames())
    {
        SCOPED_TRACE(name.ToStdString());
        // The search starts just after the last match, so names must come in the list's order; a
        // name may be left out, but one that comes earlier or is unknown fails.
        auto at = std::find(order.begin() + next, order.end(), name);
        ASSERT_NE(at, order.end()) << "unknown or out of order";
        // For example, matching "TablePanel" at index 5 sets next to 6, so a later "DatePanel" is
        // no longer found.
        next = at - order.begin() + 1;
    }
}

TEST_F(EditorXmlHandlerTest, EveryRegisteredHandlerCreatesItsControl)
{
    ChangeDirectory(SourceDir());
    ASSERT_TRUE(App().LoadResources());
    wxFrame* host = new wxFrame(nullptr, wxID_ANY, "Host");
    for (const wxString& name : RegisteredClassNames())
    {
        SCOPED_TRACE(name.ToStdString());
        // A layout holding a single object of the class, named "Probe" followed by the class name.
        const wxString snippet =
            "<?xml version=\"1.0\"?><resource><object class=\"" + name + "\" name=\"Probe" + name + "\"/></resource>";
        ASSERT_TRUE(LoadLayoutText(snippet, "Probe" + name));
        wxObject* created = wxXmlResource::Get()->LoadObject(host, "Probe" + name, name);
        ASSERT_NE(created, nullptr);
        // The tab strip keeps the layout class name of the old toolkit's control.
        const wxString className = name == "TabControl" ? wxString("TabCtrl") : name;
        EXPECT_STREQ(created->GetClassInfo()->GetClassName(), className.wc_str());
        // Every created object is expected to be a window whose parent is the host frame.
        EXPECT_EQ(dynamic_cast<wxWindow*>(created)->GetParent(), host);
    }
}

} // namespace
