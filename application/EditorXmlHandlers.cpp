/*
 * Builds the editor's resource handlers and registers them. EditorXmlHandler matches layout nodes
 * by their class attribute and knows the style names a layout may use for its control.
 * CreateEditorXmlHandlers makes one handler per custom control class, and AddEditorXmlHandlers
 * passes each to the resources, which own them from then on.
 */
#include "application/EditorXmlHandlers.h"

#include "application/controls/ColourEditPanel.h"
#include "application/controls/DBRecordListBox.h"
#include "application/controls/DBRecordPanel.h"
#include "application/controls/DatePanel.h"
#include "application/controls/EditorNotebook.h"
#include "application/controls/KitEditPanel.h"
#include "application/controls/KitImage.h"
#include "application/controls/PageView.h"
#include "application/controls/PropertiedListCtrl.h"
#include "application/controls/RecordListPanel.h"
#include "application/controls/SectionControls.h"
#include "application/controls/RelationshipPanel.h"
#include "application/controls/SpinCtrlPanel.h"
#include "application/controls/TabCtrl.h"
#include "application/controls/TablePanel.h"
#include "application/search/SearchPanel.h"

EditorXmlHandler::EditorXmlHandler(const wxString& className, Kind kind, long defaultStyle)
    : m_className(className), m_kind(kind), m_defaultStyle(defaultStyle)
{
    if (kind == Kind::Panel)
    {
        AddStyle("wxNO_3D", 0);
        AddStyle("wxTAB_TRAVERSAL", 0x80000);
        AddStyle("wxWS_EX_VALIDATE_RECURSIVELY", 1);
    }
    // Every handler, panel or list, also accepts the standard window style names.
    AddWindowStyles();
}

bool EditorXmlHandler::CanHandle(wxXmlNode* node)
{
    // IsOfClass compares the node's class attribute with the handler's name, so each handler
    // answers for a single class.
    return IsOfClass(node, m_className);
}

std::vector<std::unique_ptr<wxXmlResourceHandler>> CreateEditorXmlHandlers()
{
    std::vector<std::unique_ptr<wxXmlResourceHandler>> handlers;
    // Fixed order; a handler joins at its place once its control exists:
    // DatePanel, DBRecordPanel, RecordListPanel, SpinCtrlPanel,
    // RelationshipPanel, TablePanel, EditorNotebook, TabCtrl,
    // DBRecordListCtrl, SectionsTreeCtrl, SectionPanel, SearchPanel,
    // ColourEditPanel, KitImage, KitEditPanel, DBRecordListBox,
    // PropertiedListCtrl. The weather season panel's handler is never added.
    handlers.emplace_back(new DatePanelXmlHandler);
    handlers.emplace_back(new DBRecordPanelXmlHandler);
    handlers.emplace_back(new RecordListPanelXmlHandler);
    handlers.emplace_back(new SpinCtrlPanelXmlHandler);
    handlers.emplace_back(new RelationshipPanelXmlHandler);
    handlers.emplace_back(new TablePanelXmlHandler);
    handlers.emplace_back(new EditorNotebookXmlHandler);
    handlers.emplace_back(new TabCtrlXmlHandler);
    handlers.emplace_back(new DBRecordListCtrlXmlHandler);
    handlers.emplace_back(new SectionsTreeCtrlXmlHandler);
    handlers.emplace_back(new SectionPanelXmlHandler);
    handlers.emplace_back(new PageViewXmlHandler);
    handlers.emplace_back(new SearchPanelXmlHandler);
    handlers.emplace_back(new ColourEditPanelXmlHandler);
    handlers.emplace_back(new KitImageXmlHandler);
    handlers.emplace_back(new KitEditPanelXmlHandler);
    handlers.emplace_back(new DBRecordListBoxXmlHandler);
    handlers.emplace_back(new PropertiedListCtrlXmlHandler);
    return handlers;
}

void AddEditorXmlHandlers(wxXmlResource& resources)
{
    // release hands each handler to the resources, which delete it later; the temporary vector is
    // then left holding nulls and frees nothing.
    for (auto& handler : CreateEditorXmlHandlers())
        resources.AddHandler(handler.release());
}
