// The one call through which the record picker and the record list panel
// open the search dialog. The search dialog installs its opener once it
// exists; until then nothing opens and every answer is Cancel.
#pragma once

#include <functional>

class SearchData;
class wxWindow;

// Shows the search dialog over the search with the parent. On OK the
// search becomes a copy of the dialog's and the answer is true; on Cancel,
// a dialog that failed to load, or an OK after the page around the parent
// stopped showing the record it showed when the dialog opened, the search
// is unchanged and the answer is false.
using RecordSearchDialogOpener = std::function<bool(wxWindow* parent, SearchData& search)>;

// Installs the opener (an empty one removes it) and gives back the previous.
RecordSearchDialogOpener SetRecordSearchDialogOpener(RecordSearchDialogOpener opener);
bool ShowRecordSearchDialog(wxWindow* parent, SearchData& search);
