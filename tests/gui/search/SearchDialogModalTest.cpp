// A picker's search dialog stays the one window that takes input through the
// progress windows it starts, with real input on the sample database, every
// progress window running the event loop: after a search by Enter and after
// a Filter run from the dialog, the keys are where they were in the dialog,
// a click and a key aimed at the main window change nothing there, and OK
// writes to the record the dialog was opened for, as a save writes it. An OK
// after the main window stopped showing that record writes nothing.
#include <algorithm>
#include <functional>
#include <ostream>

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "application/MainFrame.h"
#include "application/controls/DBRecordListBox.h"
#include "application/controls/DBRecordPanel.h"
#include "application/controls/PropertiedListCtrl.h"
#include "application/controls/SectionControls.h"
#include "application/search/SearchPanel.h"
#include "database/Database.h"
#include "database/RecordSections.h"
#include "database/records/clubs/Club.h"
#include "database/records/people/ActualPerson.h"
#include "gui/support/DialogButtons.h"
#include "gui/support/EveryProgressRunsTheLoop.h"
#include "gui/support/FocusSteps.h"
#include "gui/support/MainFrameFixture.h"
#include "gui/support/RealInput.h"

namespace
{

// A club's most appearances holder as the club holds it.
struct MostAppsHolder
{
    Person* person;
    wxString firstName;
    wxString secondName;
    bool operator==(const MostAppsHolder& other) const
    {
        return person == other.person && firstName == other.firstName && secondName == other.secondName;
    }
};

void PrintTo(const MostAppsHolder& holder, std::ostream* out)
{
    *out << "person " << (holder.person ? holder.person->GetUniqueId() : 0) << ", names \""
         << holder.firstName.utf8_string() << "\" \"" << holder.secondName.utf8_string() << "\"";
}

MostAppsHolder MostAppsHolderOf(const Club& club)
{
    return {club.GetMostAppsPerson(), club.GetMostAppsFirstName(), club.GetMostAppsSecondName()};
}

// The toolkit's keys are in the control of the dialog: the dialog is the
// active window, made so by nothing of the test.
bool KeysInTheDialog(wxDialog& dialog, wxWindow& control)
{
    return WaitFor([&dialog, &control] {
        return gtk_window_is_active(GTK_WINDOW(dialog.GetHandle())) && gtk_widget_has_focus(control.GetHandle()) &&
               wxWindow::FindFocus() == &control;
    });
}

class SearchDialogModalTest : public SampleOnScreenFixture
{
protected:
    // The club's details page shown and its Most Appearances holder picker's
    // Select pressed by Space; work works the dialog while it is shown for
    // real, and the dialog must have ended after it. The picker, or null.
    DBRecordPanel* PressHolderPicker(Club& club, std::function<void(wxDialog&)> work)
    {
        Open(&club);
        auto* picker = ClickSection(*frame, kSectionClubDetails)
                           ? FindControl<DBRecordPanel>(Pages()->GetPage(), "MostAppsPerson")
                           : nullptr;
        auto* button = picker ? FindControl<wxButton>(picker, "SelectRecordButton") : nullptr;
        if (!button || !WaitFor([button] { return button->IsShownOnScreen() && button->IsEnabled(); }))
        {
            ADD_FAILURE() << "no holder picker shown";
            return nullptr;
        }
        bool done = false;
        Dialogs().Add(WorkForReal(std::move(work), done));
        EXPECT_TRUE(PressByHand(*button, true));
        EXPECT_TRUE(WaitFor([&done] { return done; })) << "no search dialog";
        return done ? picker : nullptr;
    }

    // The key sent at once starts a search whose progress window runs the
    // event loop.
    ::testing::AssertionResult SearchRunsOn(int key)
    {
        const int runs = m_progress.Runs();
        SendKey(key);
        if (RunLoopUntil([this, runs] { return m_progress.Runs() > runs; }))
            return ::testing::AssertionSuccess();
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << "no search ran the loop; the focus is on " << FocusName() << "; windows:";
        for (wxWindow* top : wxTopLevelWindows)
            failure << " [" << top->GetName() << (top->IsShown() ? " shown" : "") << (top->IsEnabled() ? " enabled" : "")
                    << (gtk_window_is_active(GTK_WINDOW(top->GetHandle())) ? " active" : "")
                    << (gtk_widget_has_grab(top->GetHandle()) ? " grab" : "") << "]";
        return failure;
    }

    // With the keys in the dialog's search box: a click on the main
    // window's recent "Search", then Enter with the main window made active,
    // as a window manager makes a window clicked. Only the dialog takes
    // them: the main window shows what it showed, and the Enter searches in
    // the dialog, which has the keys again afterwards.
    void ExpectTheMainWindowTakesNothing(wxDialog& dialog, wxTextCtrl& box)
    {
        DatabaseRecord* shown = frame->GetShownRecord();
        wxWindow* page = Pages()->GetPage();
        DBRecordListBox* recent = Recent();
        ASSERT_NE(recent, nullptr);
        const int line = recent->FindString("Search");
        ASSERT_NE(line, wxNOT_FOUND);
        wxPoint at;
        ASSERT_TRUE(FindOnScreen(
            *recent, [recent, line](const wxPoint& point) { return recent->HitTest(point) == line; }, at));
        ASSERT_TRUE(ClickAt(at));
        ASSERT_TRUE(MadeActive(*frame));
        EXPECT_TRUE(SearchRunsOn(WXK_RETURN)) << "the Enter went elsewhere";
        // The click came before the Enter.
        EXPECT_EQ(frame->GetShownRecord(), shown) << "the click opened another record";
        EXPECT_EQ(Pages()->GetPage(), page);
        EXPECT_TRUE(KeysInTheDialog(dialog, box)) << "the focus is on " << FocusName();
    }

    // A real click on the first of the dialog's first two results that is
    // not kept; the record chosen, or null.
    static DatabaseRecord* ChooseRowBut(wxDialog& dialog, const DatabaseRecord* kept)
    {
        auto* list = FindControl<DBRecordListCtrl>(&dialog, "DBRecordListCtrl");
        for (long index = 0; list && index < std::min(list->GetItemCount(), 2); ++index)
        {
            wxRect row;
            if (!list->GetItemRect(index, row))
                break;
            EXPECT_TRUE(ClickOn(*list, row.GetPosition() + wxPoint(row.width / 4, row.height / 2)));
            EXPECT_TRUE(WaitFor([list] { return list->GetSelectedRecord() != nullptr; })) << "no row chosen";
            if (list->GetSelectedRecord() != kept)
                return list->GetSelectedRecord();
        }
        ADD_FAILURE() << "no result to choose";
        return nullptr;
    }

    static void ClickOk(wxDialog& dialog)
    {
        auto* ok = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ClickOn(*ok));
    }

    EveryProgressRunsTheLoop m_progress;
};

TEST_F(SearchDialogModalTest, TheDialogAloneTakesInputAfterItsSearchesAndOkWritesToItsClub)
{
    Database& db = *GetDatabase();
    ASSERT_GE(db.clubTable->GetCount(), 2);
    Club* club = db.clubTable->GetAt(0);
    Club* other = db.clubTable->GetAt(1);
    const MostAppsHolder otherBefore = MostAppsHolderOf(*other);
    DatabaseRecord* chosen = nullptr;
    DBRecordPanel* picker = PressHolderPicker(*club, [&](wxDialog& dialog) {
        auto* box = FindControl<wxTextCtrl>(&dialog, "SearchBox");
        auto* filter = FindControl<wxButton>(&dialog, "Filter");
        ASSERT_TRUE(box && filter);
        // Made active as a window manager makes a window it shows.
        ASSERT_TRUE(TakesKeys(dialog, *box));
        {
            SCOPED_TRACE("a search by Enter");
            ASSERT_TRUE(SearchRunsOn(WXK_RETURN));
            EXPECT_TRUE(KeysInTheDialog(dialog, *box)) << "the focus is on " << FocusName();
            ExpectTheMainWindowTakesNothing(dialog, *box);
        }
        {
            SCOPED_TRACE("a search by OK in the filter dialog");
            PressKey(WXK_TAB);
            ASSERT_TRUE(FocusArrivesOn(filter));
            bool filtered = false;
            Dialogs().Add(WorkForReal(
                [](wxDialog& filterDialog) {
                    EXPECT_EQ(filterDialog.GetName(), "PersonFilterDialog");
                    ASSERT_TRUE(MadeActive(filterDialog));
                    ClickOk(filterDialog);
                    EXPECT_TRUE(WaitFor([&filterDialog] { return !filterDialog.IsModal(); }));
                    EXPECT_EQ(filterDialog.GetReturnCode(), wxID_OK);
                },
                filtered));
            ASSERT_TRUE(SearchRunsOn(WXK_SPACE));
            EXPECT_TRUE(filtered);
            EXPECT_TRUE(KeysInTheDialog(dialog, *filter)) << "the focus is on " << FocusName();
            PressKey(WXK_TAB, wxMOD_SHIFT);
            ASSERT_TRUE(FocusArrivesOn(box));
            ExpectTheMainWindowTakesNothing(dialog, *box);
        }
        chosen = ChooseRowBut(dialog, club->GetMostAppsPerson());
        EXPECT_FALSE(SaveScreenshot(&dialog, "PickerSearchDialogFiltered").empty());
        ClickOk(dialog);
    });
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(club->GetMostAppsPerson(), chosen);
    EXPECT_EQ(picker->GetRecord(), chosen);
    EXPECT_EQ(MostAppsHolderOf(*other), otherBefore) << "the pick went to the other club";

    Database saved;
    ASSERT_TRUE(SaveAsNewAndRead("Picked", saved));
    ASSERT_GE(saved.clubTable->GetCount(), 2);
    Person* savedHolder = saved.clubTable->GetAt(0)->GetMostAppsPerson();
    ASSERT_NE(savedHolder, nullptr);
    EXPECT_EQ(savedHolder->GetUniqueId(), chosen->GetUniqueId());
    const MostAppsHolder otherSaved = MostAppsHolderOf(*saved.clubTable->GetAt(1));
    EXPECT_EQ(otherSaved.person ? otherSaved.person->GetUniqueId() : 0,
              otherBefore.person ? otherBefore.person->GetUniqueId() : 0);
    EXPECT_EQ(otherSaved.firstName, otherBefore.firstName);
    EXPECT_EQ(otherSaved.secondName, otherBefore.secondName);
}

// The main window shows another record while the dialog is open, as
// nothing the user does can any more: the page shows another club, or
// another page shows a person. OK then writes nothing.
TEST_F(SearchDialogModalTest, OkAfterTheMainWindowStoppedShowingTheClubWritesNothing)
{
    Database& db = *GetDatabase();
    ASSERT_GE(db.clubTable->GetCount(), 2);
    struct Row
    {
        const char* name;
        DatabaseRecord* shown;
    };
    const Row rows[] = {
        {"another club, on the same page", db.clubTable->GetAt(1)},
        {"a person, on a page of its own", FirstPerson()},
    };
    Club* club = db.clubTable->GetAt(0);
    Club* other = db.clubTable->GetAt(1);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const MostAppsHolder before = MostAppsHolderOf(*club);
        const MostAppsHolder otherBefore = MostAppsHolderOf(*other);
        DatabaseRecord* chosen = nullptr;
        PressHolderPicker(*club, [&](wxDialog& dialog) {
            auto* box = FindControl<wxTextCtrl>(&dialog, "SearchBox");
            ASSERT_TRUE(box && TakesKeys(dialog, *box));
            ASSERT_TRUE(SearchRunsOn(WXK_RETURN));
            chosen = ChooseRowBut(dialog, before.person);
            Open(row.shown);
            ASSERT_EQ(frame->GetShownRecord(), row.shown);
            ClickOk(dialog);
        });
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(MostAppsHolderOf(*club), before);
        EXPECT_EQ(MostAppsHolderOf(*other), otherBefore);
    }
}

} // namespace
