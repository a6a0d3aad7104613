#include "application/controls/RecordSearchDialog.h"

#include <utility>

#include "application/controls/ShownRecord.h"
#include "database/search/SearchData.h"

namespace
{

RecordSearchDialogOpener& Opener()
{
    static RecordSearchDialogOpener opener;
    return opener;
}

} // namespace

RecordSearchDialogOpener SetRecordSearchDialogOpener(RecordSearchDialogOpener opener)
{
    return std::exchange(Opener(), std::move(opener));
}

bool ShowRecordSearchDialog(wxWindow* parent, SearchData& search)
{
    if (!Opener())
        return false;
    // The opener works on a copy, so that a Cancel cannot leave half a
    // change behind.
    SearchData answer(search);
    const ShownRecordCheck shown(parent);
    if (!Opener()(parent, answer) || !shown.StillShown())
        return false;
    search = answer;
    return true;
}
