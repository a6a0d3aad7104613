/*
 * Drives the main frame's database dialogs with real keys and checks what they leave behind.
 * KeysOnFocus builds a dialog answer that returns wxID_NONE, so the dialog is shown for real. Its
 * deferred work waits for the focus, presses the keys, waits for the dialog to close and records
 * each outcome in a shared Run. SaveAsStaysOpen and SaveAsReplacing queue these answers, and the
 * box answers, in DialogAnswers in the order the dialogs appear. They then press Ctrl+S or
 * Ctrl+Shift+S and check the frame, the disk and the list of shown dialogs.
 */
#include "gui/support/DatabaseDialogKeys.h"

#include <wx/textctrl.h>

#include "application/MainFrame.h"
#include "database/Database.h"
#include "gui/support/RealInput.h"
#include "support/TreeDifferences.h"

DialogAnswers::Answer DatabaseDialogKeysTest::KeysOnFocus(std::function<wxWindow*(wxDialog&)> target,
                                                          std::function<void(wxDialog&)> keys, std::shared_ptr<Run> run)
{
    // Run is shared so the test body can read what the deferred work found; CallAfter defers that
    // work until the dialog's modal loop is running.
    return [target, keys, run](wxDialog& dialog) {
        dialog.CallAfter([target, keys, run, &dialog] {
            run->ran = true;
            wxWindow* wanted = target(dialog);
            // A null target gives false without waiting, so no keys are pressed and the dialog is
            // cancelled below.
            const bool there = wanted && WaitFor([wanted] { return wxWindow::FindFocus() == wanted; });
            run->focusThere = there;
            run->focus = FocusName();
            if (there)
            {
                keys(dialog);
                run->closedByKeys = WaitFor([&dialog] { return !dialog.IsModal(); });
            }
            // A dialog still modal here, because the focus never came or the keys did not close
            // it, is ended with Cancel so the test does not hang in its loop.
            if (dialog.IsModal())
                dialog.EndModal(wxID_CANCEL);
        });
        // Shown for real.
        return int(wxID_NONE);
    };
}

std::function<void(wxDialog&)> DatabaseDialogKeysTest::TypeAndEnter(const char* typed)
{
    return [typed](wxDialog&) {
        TypeText(typed);
        PressKey(WXK_RETURN);
    };
}

DialogAnswers::Shown DatabaseDialogKeysTest::SaveAsStaysOpen(const char* typed, int answer, bool fileSave, bool moved,
                                                             std::function<void()> meanwhile)
{
    // Shared so the key lambda can retake it after meanwhile runs; the final comparison then
    // starts from the state after meanwhile.
    auto before = std::make_shared<TreeSnapshot>(TakeTreeSnapshot(m_folders.Root().utf8_string()));
    const wxString current = frame->GetCurrentDatabasePath();
    DialogAnswers& answers = Dialogs();
    // This dialog and the box come after these.
    const size_t asked = moved ? 1 : 0;
    // The index the Save As dialog will take. With 3 entries already shown and moved set, shown is
    // 4: the question is at 3, the dialog at 4 and the box that Enter brings at 5, so 6 entries
    // (shown + 2) are expected at the end.
    const size_t shown = answers.GetShown().size() + asked;
    auto run = std::make_shared<Run>();
    auto open = std::make_shared<bool>(false);
    auto name = std::make_shared<wxString>();
    // Answers are queued in the order the dialogs come: the question first, then the dialog, then
    // the box.
    if (moved)
        Dialogs().Add(wxID_YES);
    Dialogs().Add(KeysOnFocus([](wxDialog& dialog) { return dialog.FindWindow("Name"); },
                              [=, &answers](wxDialog& dialog) {
                                  if (meanwhile)
                                  {
                                      meanwhile();
                                      *before = TakeTreeSnapshot(m_folders.Root().utf8_string());
                                  }
                                  TypeText(typed);
                                  PressKey(WXK_RETURN);
                                  *open =
                                      WaitFor([&answers, shown] { return answers.GetShown().size() > shown + 1; }) &&
                                      dialog.IsModal();
                                  if (auto* text = dynamic_cast<wxTextCtrl*>(dialog.FindWindow("Name")))
                                      *name = text->GetValue();
                                  // Escape must be what closes the dialog, which KeysOnFocus
                                  // records in closedByKeys.
                                  PressKey(WXK_ESCAPE);
                              },
                              run));
    Dialogs().Add(answer);
    EXPECT_TRUE(PressKey('S', fileSave ? wxMOD_CONTROL : wxMOD_CONTROL | wxMOD_SHIFT));
    EXPECT_TRUE(WaitFor([run] { return run->ran; }));
    EXPECT_TRUE(run->focusThere) << "the focus was on " << run->focus;
    EXPECT_TRUE(*open) << "no box, or the dialog closed";
    EXPECT_EQ(*name, typed);
    EXPECT_TRUE(run->closedByKeys);
    EXPECT_TRUE(SameTree(*before, TakeTreeSnapshot(m_folders.Root().utf8_string())));
    EXPECT_EQ(frame->GetCurrentDatabasePath().ToStdString(), current.ToStdString());
    EXPECT_EQ(answers.GetShown().size(), shown + 2);
    // The question's index is shown - 1; the size check keeps that read from going past the list
    // when too few dialogs came.
    if (moved && answers.GetShown().size() > shown)
    {
        EXPECT_TRUE(answers.GetShown()[shown - 1].message.StartsWith(
            "The folder the database came from has been moved or removed:\n"))
            << answers.GetShown()[shown - 1].message;
    }
    // The last entry is the box from Enter, or an empty Shown when the count is off.
    return answers.GetShown().size() == shown + 2 ? answers.GetShown().back() : DialogAnswers::Shown();
}

void DatabaseDialogKeysTest::SaveAsReplacing(const char* typed, const wxString& folder, const wxString& question)
{
    const bool asks = !question.empty();
    // One new entry is expected for the dialog, two when the replace question is also asked.
    const size_t shown = Dialogs().GetShown().size();
    auto run = std::make_shared<Run>();
    Dialogs().Add(KeysOnFocus([](wxDialog& dialog) { return dialog.FindWindow("Name"); }, TypeAndEnter(typed), run));
    if (asks)
        Dialogs().Add(wxID_YES);
    ASSERT_TRUE(PressKey('S', wxMOD_CONTROL | wxMOD_SHIFT));
    ASSERT_TRUE(WaitFor([this, folder] { return frame->GetCurrentDatabasePath() == folder; }))
        << frame->GetCurrentDatabasePath();
    EXPECT_TRUE(run->focusThere) << "the focus was on " << run->focus;
    EXPECT_TRUE(run->closedByKeys);
    ASSERT_EQ(Dialogs().GetShown().size(), shown + (asks ? 2 : 1));
    if (asks)
    {
        EXPECT_EQ(Dialogs().GetShown().back().message, question);
    }
}

void DatabaseDialogKeysTest::AddKitsToSample()
{
    ASSERT_TRUE(CatalogueFolders::WriteText(Sample() + "edt/kit1.edt", "source kit"));
    ASSERT_TRUE(CatalogueFolders::WriteText(Sample() + "lnc/x.lnc", "source lnc"));
    // Nothing to save.
    Dialogs().Add(wxID_NO);
    Load("Sample");
    // Zero pending means both the No and the selection answer queued by Load were used.
    ASSERT_EQ(Dialogs().GetPendingCount(), 0u) << "the load did not ask as awaited";
    ASSERT_TRUE(GetDatabase()->loaded);
    ASSERT_EQ(frame->GetCurrentDatabasePath().ToStdString(), Sample().ToStdString());
}
