// The record that a dialog opened from a control may write to: the one the
// editing page around the control shows when the dialog opens. A dialog's
// OK writes to that record, and to nothing while the page no longer shows
// it.
#pragma once

#include <wx/weakref.h>

class DatabaseRecord;
class wxWindow;

// A window that shows one record: an editing page.
class ShownRecordHolder
{
public:
    // The record shown; null for none.
    virtual DatabaseRecord* GetRecord() const = 0;

protected:
    ~ShownRecordHolder() = default;
};

// Notes the record that the nearest holder around the window (the window
// itself or a parent, below its top-level window) shows.
class ShownRecordCheck
{
public:
    explicit ShownRecordCheck(wxWindow* inside);
    // Whether the window is still there, shown if it was, and its holder
    // still shows the record noted. A window outside every holder writes
    // to no record: only its being there counts.
    bool StillShown() const;

private:
    wxWeakRef<wxWindow> m_inside;
    wxWeakRef<wxWindow> m_holder;
    DatabaseRecord* m_record = nullptr;
    bool m_shown = false;
};
