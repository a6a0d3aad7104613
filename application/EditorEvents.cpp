/*
 * Defines the editor's event types and builds their events. Each SendEditorEvent overload makes a
 * wxCommandEvent of the given type with the control's id, puts one payload in it (none, an
 * integer, a text or a client object) and passes it to Send, which sets the control as the event's
 * object and processes it at once. SendNumberEvent and GetEventNumber split a number of up to 64
 * bits between the integer and the extra long, and join it back.
 */
#include "application/EditorEvents.h"

#include <cstdint>

#include <wx/window.h>

wxDEFINE_EVENT(ClickableLabelClickedEvent, wxCommandEvent);
wxDEFINE_EVENT(ColourEditPanelChangedEvent, wxCommandEvent);
wxDEFINE_EVENT(DatePanelChangedEvent, wxCommandEvent);
wxDEFINE_EVENT(DBRecordListCtrlSelectedEvent, wxCommandEvent);
wxDEFINE_EVENT(DBRecordListCtrlActivatedEvent, wxCommandEvent);
wxDEFINE_EVENT(DBRecordListCtrlDeleteEvent, wxCommandEvent);
wxDEFINE_EVENT(DBRecordPanelChangedEvent, wxCommandEvent);
wxDEFINE_EVENT(DBRecordPanelOpenEvent, wxCommandEvent);
wxDEFINE_EVENT(EditorDateCtrlChangedEvent, wxCommandEvent);
wxDEFINE_EVENT(EditorSpinCtrlChangedEvent, wxCommandEvent);
wxDEFINE_EVENT(EditorTextCtrlChangedEvent, wxCommandEvent);
wxDEFINE_EVENT(KitEditPanelChangedEvent, wxCommandEvent);
wxDEFINE_EVENT(KitEditPanelRemovedEvent, wxCommandEvent);
wxDEFINE_EVENT(PropertiedListCtrlSelectedEvent, wxCommandEvent);
wxDEFINE_EVENT(PropertiedListCtrlActivatedEvent, wxCommandEvent);
wxDEFINE_EVENT(PropertiedListCtrlDeleteEvent, wxCommandEvent);
wxDEFINE_EVENT(RecordListPanelAddedEvent, wxCommandEvent);
wxDEFINE_EVENT(RecordListPanelRemovedEvent, wxCommandEvent);
wxDEFINE_EVENT(SectionsTreeCtrlSelectedEvent, wxCommandEvent);
wxDEFINE_EVENT(SpinCtrlPanelChangedEvent, wxCommandEvent);
wxDEFINE_EVENT(TablePanelAddEvent, wxCommandEvent);
wxDEFINE_EVENT(TablePanelDeleteRowEvent, wxCommandEvent);
wxDEFINE_EVENT(TablePanelDeletedEvent, wxCommandEvent);

namespace
{

void Send(wxWindow* control, wxCommandEvent& event)
{
    event.SetEventObject(control);
    // ProcessEvent runs the handlers before it returns, so the event on the stack and any borrowed
    // client object outlive every listener.
    control->GetEventHandler()->ProcessEvent(event);
}

} // namespace

void SendEditorEvent(wxWindow* control, wxEventType type)
{
    wxCommandEvent event(type, control->GetId());
    Send(control, event);
}

void SendEditorEvent(wxWindow* control, wxEventType type, int value)
{
    wxCommandEvent event(type, control->GetId());
    event.SetInt(value);
    Send(control, event);
}

void SendEditorEvent(wxWindow* control, wxEventType type, const wxString& text)
{
    wxCommandEvent event(type, control->GetId());
    event.SetString(text);
    Send(control, event);
}

void SendEditorEvent(wxWindow* control, wxEventType type, wxClientData* clientObject)
{
    wxCommandEvent event(type, control->GetId());
    event.SetClientObject(clientObject);
    Send(control, event);
}

void SendNumberEvent(wxWindow* control, wxEventType type, long long value)
{
    wxCommandEvent event(type, control->GetId());
    // The cast through uint32_t keeps exactly the low 32 bits: 5000000000 gives 705032704.
    event.SetInt(static_cast<int>(static_cast<uint32_t>(value)));
    event.SetExtraLong(static_cast<long>(value));
    Send(control, event);
}

long long GetEventNumber(const wxCommandEvent& event)
{
    const long long whole = event.GetExtraLong();
    // Matching low bits mark a whole number: 5000000000 in the extra long matches 705032704 in the
    // integer and comes back whole. An event sent with only an integer, say 7, has an extra long
    // of 0, whose low bits differ, so 7 is given.
    return static_cast<int>(static_cast<uint32_t>(whole)) == event.GetInt() ? whole : event.GetInt();
}
