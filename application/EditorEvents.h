// The editor's command events. Each is a wxCommandEvent whose id is the
// posting control's id and whose object is that control; it goes to the
// control's own handler and then up the parent chain.
#pragma once

#include <wx/event.h>

class wxClientData;
class wxWindow;

wxDECLARE_EVENT(ClickableLabelClickedEvent, wxCommandEvent);
wxDECLARE_EVENT(ColourEditPanelChangedEvent, wxCommandEvent);
wxDECLARE_EVENT(DatePanelChangedEvent, wxCommandEvent);
wxDECLARE_EVENT(DBRecordListCtrlSelectedEvent, wxCommandEvent);
wxDECLARE_EVENT(DBRecordListCtrlActivatedEvent, wxCommandEvent);
wxDECLARE_EVENT(DBRecordListCtrlDeleteEvent, wxCommandEvent);
wxDECLARE_EVENT(DBRecordPanelChangedEvent, wxCommandEvent);
wxDECLARE_EVENT(DBRecordPanelOpenEvent, wxCommandEvent);
wxDECLARE_EVENT(EditorDateCtrlChangedEvent, wxCommandEvent);
wxDECLARE_EVENT(EditorSpinCtrlChangedEvent, wxCommandEvent);
wxDECLARE_EVENT(EditorTextCtrlChangedEvent, wxCommandEvent);
wxDECLARE_EVENT(KitEditPanelChangedEvent, wxCommandEvent);
wxDECLARE_EVENT(KitEditPanelRemovedEvent, wxCommandEvent);
wxDECLARE_EVENT(PropertiedListCtrlSelectedEvent, wxCommandEvent);
wxDECLARE_EVENT(PropertiedListCtrlActivatedEvent, wxCommandEvent);
wxDECLARE_EVENT(PropertiedListCtrlDeleteEvent, wxCommandEvent);
wxDECLARE_EVENT(RecordListPanelAddedEvent, wxCommandEvent);
wxDECLARE_EVENT(RecordListPanelRemovedEvent, wxCommandEvent);
wxDECLARE_EVENT(SectionsTreeCtrlSelectedEvent, wxCommandEvent);
wxDECLARE_EVENT(SpinCtrlPanelChangedEvent, wxCommandEvent);
wxDECLARE_EVENT(TablePanelAddEvent, wxCommandEvent);
wxDECLARE_EVENT(TablePanelDeleteRowEvent, wxCommandEvent);
wxDECLARE_EVENT(TablePanelDeletedEvent, wxCommandEvent);

// Sends an event of the type from the control to its own handler and
// returns after every listener ran. The client object is borrowed.
void SendEditorEvent(wxWindow* control, wxEventType type);
void SendEditorEvent(wxWindow* control, wxEventType type, int value);
void SendEditorEvent(wxWindow* control, wxEventType type, const wxString& text);
void SendEditorEvent(wxWindow* control, wxEventType type, wxClientData* clientObject);
// A whole number of up to 64 bits: the event's integer holds its low 32
// bits (what a 32-bit field keeps), the extra long the whole number.
void SendNumberEvent(wxWindow* control, wxEventType type, long long value);
// The number of such an event; an event that carries only an integer gives
// the integer.
long long GetEventNumber(const wxCommandEvent& event);
