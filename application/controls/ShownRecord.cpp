#include "application/controls/ShownRecord.h"

#include <wx/window.h>

namespace
{

// The window itself or its nearest parent that holds a record, below the
// top-level window; null for none.
wxWindow* HolderWindowOf(wxWindow* window)
{
    for (; window && !window->IsTopLevel(); window = window->GetParent())
        if (dynamic_cast<ShownRecordHolder*>(window))
            return window;
    return nullptr;
}

DatabaseRecord* RecordOf(wxWindow* holder)
{
    auto* held = dynamic_cast<ShownRecordHolder*>(holder);
    return held ? held->GetRecord() : nullptr;
}

// The window and every parent up to its top-level window are shown.
bool ShownInItsWindow(const wxWindow* window)
{
    for (; window; window = window->GetParent())
    {
        if (!window->IsShown())
            return false;
        if (window->IsTopLevel())
            return true;
    }
    return false;
}

} // namespace

ShownRecordCheck::ShownRecordCheck(wxWindow* inside)
    : m_inside(inside), m_holder(HolderWindowOf(inside)), m_record(RecordOf(m_holder)),
      m_shown(ShownInItsWindow(inside))
{
}

bool ShownRecordCheck::StillShown() const
{
    wxWindow* inside = m_inside.get();
    if (!inside || (m_shown && !ShownInItsWindow(inside)))
        return false;
    wxWindow* holder = HolderWindowOf(inside);
    return holder == m_holder.get() && RecordOf(holder) == m_record;
}
