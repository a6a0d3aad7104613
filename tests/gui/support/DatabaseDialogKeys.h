// The database dialogs of the main frame worked from the keyboard alone,
// with real keys, on the sample database loaded in a frame on the screen.
#pragma once

#include <functional>
#include <memory>

#include <wx/dialog.h>
#include <wx/string.h>

#include "gui/support/MainFrameFixture.h"

class DatabaseDialogKeysTest : public SampleOnScreenFixture
{
protected:
    // What the next database dialog showed while it ran.
    struct Run
    {
        bool ran = false;
        bool focusThere = false;
        wxString focus;
        bool closedByKeys = false;
    };

    // Answers the next dialog while it runs: once the focus is on the
    // window that target finds, the keys are pressed and the dialog must
    // close; a dialog the focus or the keys leave open is cancelled.
    static DialogAnswers::Answer KeysOnFocus(std::function<wxWindow*(wxDialog&)> target,
                                             std::function<void(wxDialog&)> keys, std::shared_ptr<Run> run);

    // Keys for the name field: the name typed and Enter.
    static std::function<void(wxDialog&)> TypeAndEnter(const char* typed);

    // Save As from the keys: the name typed and Enter, the box that Enter
    // brings up answered, then Escape. The dialog must stay open with the
    // name until Escape, and nothing on disk or in the frame may change
    // from the time the dialog is up and meanwhile (when given) has run.
    // The box shown, or an empty one when none came. With fileSave, Ctrl+S
    // must bring up the dialog that asks for a new name; with moved, after
    // the question whether to save as new, answered Yes.
    DialogAnswers::Shown SaveAsStaysOpen(const char* typed, int answer, bool fileSave = false, bool moved = false,
                                         std::function<void()> meanwhile = {});

    // Save as from the keys into folder: the name typed and Enter, and Yes
    // to the question, which must come and say question unless that is
    // empty. The folder must become the current database.
    void SaveAsReplacing(const char* typed, const wxString& folder, const wxString& question);

    // Puts a kit file into the sample's "edt" and a competition file into
    // its "lnc", then loads the sample again: a database's files are those
    // its folder held at its load, so that a save elsewhere copies these.
    void AddKitsToSample();
};
