/*
 * Tests that the editor's own event types are distinct, that SendEditorEvent carries events and
 * their payloads up the window parents to the first matching handler, and that the client-data
 * wrappers keep their values. The window fixture builds a frame holding a panel with two buttons,
 * each given the id XRCID makes from its name, so handlers can be bound to one button's events
 * alone. The harness tests show that a toolkit assert becomes a nonfatal test failure, and that
 * message boxes take their answers in turn from the Dialogs() queue, with an unexpected one
 * failing the test and returning cancel.
 */
#include <set>

#include <gtest/gtest-spi.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "application/EditorClientData.h"
#include "application/EditorEvents.h"
#include "gui/support/WindowTest.h"

namespace
{

TEST(EditorEventsTest, TypesAreDistinctFromEachOtherAndTheToolkit)
{
    const wxEventType types[] = {
        ClickableLabelClickedEvent,    ColourEditPanelChangedEvent,     DatePanelChangedEvent,
        DBRecordListCtrlSelectedEvent, DBRecordListCtrlActivatedEvent,  DBRecordListCtrlDeleteEvent,
        DBRecordPanelChangedEvent,     DBRecordPanelOpenEvent,          EditorDateCtrlChangedEvent,
        EditorSpinCtrlChangedEvent,    EditorTextCtrlChangedEvent,      KitEditPanelChangedEvent,
        KitEditPanelRemovedEvent,      PropertiedListCtrlSelectedEvent, PropertiedListCtrlActivatedEvent,
        PropertiedListCtrlDeleteEvent, RecordListPanelAddedEvent,       RecordListPanelRemovedEvent,
        SectionsTreeCtrlSelectedEvent, SpinCtrlPanelChangedEvent,       TablePanelAddEvent,
        TablePanelDeleteRowEvent,      TablePanelDeletedEvent,
    };
    // A set drops duplicates, so a size equal to the 23 array entries shows that no two types
    // share a value.
    std::set<wxEventType> seen(std::begin(types), std::end(types));
    EXPECT_EQ(seen.size(), 23u);
    // wxEVT_NULL is included so that a type left unregistered is caught too.
    for (wxEventType own :
         std::initializer_list<wxEventType>{wxEVT_BUTTON, wxEVT_MENU, wxEVT_TEXT, wxEVT_COMBOBOX, wxEVT_NULL})
        EXPECT_EQ(seen.count(own), 0u);
}

// A frame with a panel holding two named buttons.
class EditorEventsWindowTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "Events");
        panel = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "Page");
        // XRCID gives the same id for the same name, so a handler bound with XRCID("First")
        // matches events from this button only.
        first =
            new wxButton(panel, XRCID("First"), "1", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "First");
        second = new wxButton(panel, XRCID("Second"), "2", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                              "Second");
    }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    wxButton* first = nullptr;
    wxButton* second = nullptr;
};

TEST_F(EditorEventsWindowTest, AnEventClimbsToThePageThatBindsTheControlByName)
{
    std::vector<wxString> seen;
    panel->Bind(
        EditorTextCtrlChangedEvent,
        [&](wxCommandEvent& event) {
            EXPECT_EQ(event.GetEventObject(), first);
            seen.push_back("page " + event.GetString());
        },
        XRCID("First"));
    // Bound without an id, so it takes events of this type from any child that reach the frame.
    frame->Bind(EditorTextCtrlChangedEvent,
                [&](wxCommandEvent& event) { seen.push_back("frame " + event.GetString()); });

    SendEditorEvent(first, EditorTextCtrlChangedEvent, wxString("a"));
    SendEditorEvent(second, EditorTextCtrlChangedEvent, wxString("b"));
    // "a" is handled by the panel, and since that handler does not skip, it never reaches the
    // frame; "b" from Second fails the panel's id filter and climbs on to the frame.
    EXPECT_EQ(seen, (std::vector<wxString>{"page a", "frame b"}));
}

TEST_F(EditorEventsWindowTest, PayloadsReachTheListener)
{
    int value = 0;
    panel->Bind(SpinCtrlPanelChangedEvent, [&](wxCommandEvent& event) { value = event.GetInt(); });
    SendEditorEvent(first, SpinCtrlPanelChangedEvent, -5);
    EXPECT_EQ(value, -5);

    // A borrowed client object stays with the poster.
    DateClientData date(ShortDate(200, 2007));
    const ShortDate* got = nullptr;
    panel->Bind(DatePanelChangedEvent, [&](wxCommandEvent& event) {
        got = &static_cast<DateClientData*>(event.GetClientObject())->GetDate();
    });
    SendEditorEvent(first, DatePanelChangedEvent, &date);
    // Pointer equality shows that the listener sees the poster's own object, not a copy.
    ASSERT_EQ(got, &date.GetDate());
    EXPECT_EQ(got->GetDay(), 200);
    EXPECT_EQ(got->GetYear(), 2007);

    bool plain = false;
    panel->Bind(TablePanelAddEvent, [&](wxCommandEvent& event) { plain = event.GetEventObject() == second; });
    // Finds the child named "Second" under the frame and sends it the event with no payload.
    EXPECT_TRUE(SendToControl(frame, "Second", TablePanelAddEvent));
    EXPECT_TRUE(plain);
}

TEST_F(EditorEventsWindowTest, AnUnboundEventIsDroppedAtTheTop)
{
    DBRecordClientData record;
    SendEditorEvent(first, DBRecordListCtrlDeleteEvent, &record);
    // With no handler bound, nothing fills the record, so it stays empty.
    EXPECT_EQ(record.GetRecord(), nullptr);
}

TEST(EditorClientDataTest, ValuesAreKept)
{
    ColourPair kit;
    kit.SetDesign(9);
    KitClientData kitData(kit);
    EXPECT_EQ(kitData.GetKit().GetDesign(), 9);

    ColourClientData colour(*wxRED);
    EXPECT_EQ(colour.GetColour(), *wxRED);

    TemplateClientData<unsigned char> code(200);
    EXPECT_EQ(code.GetData(), 200);
    TemplateClientData<ColourPair*> part(&kit);
    EXPECT_EQ(part.GetData(), &kit);
}

class WindowTestHarnessTest : public WindowTest
{};

TEST_F(WindowTestHarnessTest, AToolkitAssertFailsTheTest)
{
    // Passes only if the statement raises exactly one nonfatal failure whose message contains
    // "probe".
    EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("probe"), "probe");
}

TEST_F(WindowTestHarnessTest, AnUnansweredDialogFailsTheTestAndIsCancelled)
{
    int answer = 0;
    // With no answer queued, the harness reports "unexpected dialog" and makes the box return
    // wxCANCEL.
    EXPECT_NONFATAL_FAILURE(answer = wxMessageBox("Question?", "Caption", wxYES_NO), "unexpected dialog");
    EXPECT_EQ(answer, wxCANCEL);
}

TEST_F(WindowTestHarnessTest, DialogsAreAnsweredInOrder)
{
    // Answers are used in the order they are added: a fixed id first, then a callback that checks
    // the dialog and returns its id.
    Dialogs().Add(wxID_YES);
    Dialogs().Add([](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Second");
        return wxID_NO;
    });
    // For a wxYES_NO box, the queued wxID_YES comes back as wxYES.
    EXPECT_EQ(wxMessageBox("One", "First", wxYES_NO | wxICON_QUESTION), wxYES);
    EXPECT_EQ(wxMessageBox("Two", "Second", wxYES_NO | wxICON_QUESTION), wxNO);
    // GetShown records every dialog shown, so index 1 is the second box.
    ASSERT_EQ(Dialogs().GetShown().size(), 2u);
    EXPECT_EQ(Dialogs().GetShown()[1].message, "Two");
}

} // namespace
