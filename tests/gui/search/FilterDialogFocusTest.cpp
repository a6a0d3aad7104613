// Every filter dialog opens with the focus in its name, with real input in
// the main frame on the sample database: the Filter button of a search page,
// clicked, shows the dialog of its kind, and the keys typed then go into the
// name; the first opening of each dialog and the later ones alike, wherever
// the focus was when it last closed.
#include <functional>
#include <memory>

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "application/MainFrame.h"
#include "application/controls/SectionControls.h"
#include "application/search/FilterDialog.h"
#include "application/search/SearchPanel.h"
#include "database/RecordSections.h"
#include "gui/support/MainFrameFixture.h"
#include "gui/support/RealInput.h"

namespace
{

// The window below root whose widget holds the toolkit's focus, or null.
wxWindow* WindowOfWidget(wxWindow& root, GtkWidget* widget)
{
    for (wxWindow* child : root.GetChildren())
    {
        if (child->GetHandle() == widget)
            return child;
        if (wxWindow* inner = WindowOfWidget(*child, widget))
            return inner;
    }
    return nullptr;
}

GtkWidget* DialogFocus(wxDialog& dialog)
{
    return gtk_window_get_focus(GTK_WINDOW(dialog.GetHandle()));
}

wxString DescribeDialogFocus(wxDialog& dialog)
{
    wxWindow* window = WindowOfWidget(dialog, DialogFocus(dialog));
    return window ? "\"" + window->GetName() + "\"" : wxString("no control");
}

// What one opening of a filter dialog met.
struct FilterOpening
{
    bool shown = false;
    bool inName = false;
    wxString dialogName;
    wxString focus;
    wxString typed;
};

class FilterDialogFocusTest : public SampleOnScreenFixture
{
protected:
    // Answers the next dialog while it is shown for real: waits for the
    // focus in its name, to the toolkit and to the window library, types
    // into it, runs before (if any), and closes it with Escape.
    static DialogAnswers::Answer TypeIntoTheName(std::shared_ptr<FilterOpening> opening,
                                                 std::function<void(wxDialog&)> before = {})
    {
        return [opening, before](wxDialog& dialog) {
            dialog.CallAfter([opening, before, &dialog] {
                opening->shown = true;
                opening->dialogName = dialog.GetName();
                auto* name = FindControl<wxTextCtrl>(&dialog, "Name");
                EXPECT_TRUE(WaitFor([&dialog] { return dialog.IsShownOnScreen(); }));
                // Made active as a window manager does with a window it
                // shows; the test's display has none.
                dialog.Raise();
                opening->inName = name && WaitFor([&dialog, name] {
                                      return gtk_window_is_active(GTK_WINDOW(dialog.GetHandle())) &&
                                             DialogFocus(dialog) == name->GetHandle() &&
                                             gtk_widget_has_focus(name->GetHandle()) && wxWindow::FindFocus() == name;
                                  });
                opening->focus = DescribeDialogFocus(dialog) + " (to the window library " + FocusName() + ")";
                if (opening->inName)
                {
                    TypeText("zq");
                    WaitFor([name] { return name->GetValue() == "zq"; });
                    opening->typed = name->GetValue();
                }
                if (before)
                    before(dialog);
                PressKey(WXK_ESCAPE);
                if (!WaitFor([&dialog] { return !dialog.IsModal(); }))
                {
                    ADD_FAILURE() << "Escape left the dialog open";
                    dialog.EndModal(wxID_CANCEL);
                }
            });
            // Shown for real.
            return int(wxID_NONE);
        };
    }

    // A click on the Filter button of the search page shown, the dialog
    // answered by TypeIntoTheName; the opening as the answer met it.
    std::shared_ptr<FilterOpening> ClickFilter(std::function<void(wxDialog&)> before = {})
    {
        auto opening = std::make_shared<FilterOpening>();
        auto* search = dynamic_cast<SearchRecordPanel*>(Pages()->GetPage());
        EXPECT_NE(search, nullptr) << "no search page shown";
        auto* button = search ? FindControl<wxButton>(search, "Filter") : nullptr;
        if (!button)
            return opening;
        Dialogs().Add(TypeIntoTheName(opening, std::move(before)));
        EXPECT_TRUE(WaitFor([button] { return button->IsShownOnScreen(); }));
        EXPECT_TRUE(ClickAt(MiddleOnScreen(*button)));
        EXPECT_TRUE(WaitFor([opening] { return opening->shown; })) << "no dialog was shown";
        return opening;
    }

    static void ExpectStartedInTheName(const FilterOpening& opening)
    {
        EXPECT_TRUE(opening.inName) << opening.dialogName << " opened with the focus on " << opening.focus;
        if (opening.inName)
        {
            EXPECT_EQ(opening.typed, "zq") << "the keys typed went elsewhere";
        }
    }
};

TEST_F(FilterDialogFocusTest, ThePersonFilterStartsInItsNameTheFirstTimeAndEveryTimeAfter)
{
    // The frame shows the search for people after the load.
    ASSERT_EQ(GetFilterDialogCache().GetCount(), 0u);
    {
        SCOPED_TRACE("the first opening, left from a range of its first tab");
        const auto opening = ClickFilter([](wxDialog& dialog) {
            auto* ability = FindControl<wxSpinCtrl>(&dialog, "AbilityMax");
            ASSERT_NE(ability, nullptr);
            ASSERT_TRUE(ClickAt(TextAreaOnScreen(*ability).GetPosition() + wxPoint(4, 4)));
            EXPECT_TRUE(WaitFor([ability] { return wxWindow::FindFocus() == ability; })) << FocusName();
        });
        EXPECT_EQ(opening->dialogName, "PersonFilterDialog");
        ExpectStartedInTheName(*opening);
    }
    {
        SCOPED_TRACE("the second opening");
        const auto opening = ClickFilter();
        EXPECT_EQ(opening->dialogName, "PersonFilterDialog");
        ExpectStartedInTheName(*opening);
    }
    EXPECT_EQ(GetFilterDialogCache().GetCount(), 1u);
}

TEST_F(FilterDialogFocusTest, EveryFilterDialogStartsInItsNameTheFirstTime)
{
    struct Row
    {
        int section;
        const char* dialogName;
    };
    const Row rows[] = {
        {kSectionSearchPeople, "PersonFilterDialog"},      {kSectionSearchClubs, "ClubFilterDialog"},
        {kSectionSearchNations, "NationFilterDialog"},     {kSectionSearchContinents, "SimpleFilterDialog"},
        {kSectionSearchCities, "CityFilterDialog"},        {kSectionSearchCompetitions, "CompetitionFilterDialog"},
        {kSectionSearchStadiums, "StadiumFilterDialog"},   {kSectionSearchWeather, "SimpleFilterDialog"},
        {kSectionSearchInjuries, "InjuryFilterDialog"},    {kSectionSearchMediaSources, "MediaSourceFilterDialog"},
        {kSectionSearchLanguages, "LanguageFilterDialog"}, {kSectionSearchAwards, "AwardFilterDialog"},
        {kSectionSearchStageNames, "SimpleFilterDialog"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.dialogName);
        // Made anew: the first opening of the dialog.
        GetFilterDialogCache().DestroyAll();
        Flush();
        ASSERT_TRUE(ClickSection(*frame, row.section));
        const auto opening = ClickFilter();
        EXPECT_EQ(opening->dialogName, row.dialogName);
        ExpectStartedInTheName(*opening);
        EXPECT_EQ(GetFilterDialogCache().GetCount(), 1u);
    }
}

} // namespace
