// The date control of the pages: a date picker that reports a date when the
// user leaves it, and only a date the user gave.
#pragma once

#include <wx/datectrl.h>
#include <wx/dateevt.h>

#include "application/controls/EditorValueControls.h"

// The date a date's text stands for: the whole text is one date in the
// format, its day and month of one or two digits, its year of one to five;
// invalid for any other text.
wxDateTime ReadDateText(const wxString& text, const wxString& format);

// The listener reads the date from the control. A stored date stays as
// stored until the user picks or types another. The text is read whole,
// here, in the field's format, when the control is left or committed and
// when the calendar opens, never by the picker as it changes: the picker's
// own reading keeps four digits of a year and drops what follows the date,
// so where it reads the text back the date read here is kept. Only a date
// the file keeps as a date (ShortDate::CanHold) is taken: other text brings
// back the date and text from before.
//
// The calendar's keys work from the date shown, each time it opens: the
// arrows move a day or a week, with Ctrl a month or a year, and the day they
// reach is the one highlighted. Neither they nor the header's arrows go out
// of the months the file keeps, January 1900 to December 65535. Enter or
// Space, or a click on a day, chooses that day and closes the calendar; a
// day the file cannot keep is not chosen. Closed with Escape, Alt+Up or a
// click outside, the picker holds the date and text it had when it opened.
// A menu key closes it so first, then goes to the menus as from the date.
class EditorDateCtrl : public wxDatePickerCtrl, public EditorValueControl
{
public:
    EditorDateCtrl() = default;
    ~EditorDateCtrl() override;
    EditorDateCtrl(wxWindow* parent, wxWindowID id, const wxDateTime& date = wxDefaultDateTime,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDP_DEFAULT | wxDP_SHOWCENTURY, const wxValidator& validator = wxDefaultValidator,
                   const wxString& name = "datectrl")
    {
        Create(parent, id, date, pos, size, style, validator, name);
    }

    // The format of the field's text: the short date with the century.
    static wxString TextFormat();

    // Shows the stored date. Reports nothing.
    void ShowStored(const wxDateTime& date);
    // Reports when the date differs from the one shown; a date the file
    // cannot keep is refused instead, and the one shown comes back.
    void ReportValue() override;

protected:
    wxString ShownState() const override;
    // Wide enough for a year of five digits.
    wxSize DoGetBestSize() const override;

private:
    // The focus lies in the picker's inner windows; on the first focus each
    // of them is bound to report here, once, when the focus goes to a window
    // outside the picker.
    void OnChildFocus(wxChildFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnDateChanged(wxDateEvent& event);
    void OnText(wxCommandEvent& event);
    void OnDropDown(wxCommandEvent& event);
    void OnCloseUp(wxCommandEvent& event);
    void OnCalendarKey(wxKeyEvent& event);
    void OnCalendarHook(wxKeyEvent& event);
    // The calendar's own signals, with the calendar's window as their data.
    static int OnCalendarPress(void* calendar, void* event, void* window);
    static void OnCalendarDay(void* calendar, void* window);
    // The header's arrows, the wheel and the toolkit's own keys stop at the
    // first and the last month the file keeps: a move out of them is undone
    // as the calendar makes it, so nothing shows a month out of them. A move
    // of the given months, its sign the direction.
    template <int Months>
    static void OnCalendarMove(void* calendar, void* window);
    static void UndoMoveOutOfRange(void* calendar, void* window, int months);
    static EditorDateCtrl* DateOfCalendar(void* window);
    // The calendar shows the day, and the picker's text with it.
    void ShowInCalendar(const wxDateTime& day);
    // Chooses the day the calendar shows, when it may be chosen, and closes;
    // false when the calendar is closed or the day may not be chosen.
    bool ChooseShownDay();
    void ShowAgain(const wxDateTime& date, const wxString& text);
    // Typed text read whole into the date held, or refused: the date and
    // text from before come back.
    void TakeText();
    wxTextCtrl* FindText() const;
    wxString GetText() const;

    bool m_innerWindowsBound = false;
    bool m_focused = false;
    wxDateTime m_shownDate;
    wxString m_shownText;
    // The date held while the picker reads its text back.
    wxDateTime m_readBack;
    // The calendar, once it has been opened, and what the picker held then.
    wxWindow* m_calendar = nullptr;
    wxDateTime m_openDate;
    wxString m_openText;
    bool m_picked = false;
    // What the calendar showed before the latest press in it, and whether
    // that press selected a day not yet chosen or refused.
    wxDateTime m_beforePress;
    bool m_dayPressed = false;
    // Whether the calendar undid a move out of the months the file keeps
    // since the latest press in it.
    bool m_outOfRange = false;

    wxDECLARE_DYNAMIC_CLASS(EditorDateCtrl);
    wxDECLARE_EVENT_TABLE();
};
