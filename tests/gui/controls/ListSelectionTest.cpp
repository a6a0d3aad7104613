// The row a list draws selected is the row its dialog or page holds, with
// real keys and clicks: in the search dialog of a person's record picker, OK
// chooses the row that Tab and keys (or a click) selected, one row found or
// two; on a club's affiliations, keys select a row for Delete. After a new
// search, a sort by a header, a click beside the rows, a deleted row and an
// activation, the row drawn is the row that OK, Delete, Swap Team or the
// activation acts on, in a picker, on a club's affiliations and on a
// competition's teams; the kit design dialog always draws the design it
// holds, and OK without one keeps the kit's. Each result is read back from
// what a save writes; a visit that only selects and sorts writes nothing.
#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "application/MainFrame.h"
#include "application/controls/DBRecordPanel.h"
#include "application/controls/KitEditPanel.h"
#include "application/controls/PropertiedListCtrl.h"
#include "application/controls/SectionControls.h"
#include "application/dialogs/SelectKitDialog.h"
#include "application/search/SearchPanel.h"
#include "database/Database.h"
#include "database/RecordSections.h"
#include "database/RecordTables.h"
#include "database/records/clubs/Club.h"
#include "database/records/clubs/ClubLink.h"
#include "database/records/competitions/Competition.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/teams/Team.h"
#include "gui/support/DialogButtons.h"
#include "gui/support/EveryPageFixture.h"
#include "gui/support/FocusSteps.h"
#include "gui/support/MainFrameFixture.h"
#include "gui/support/RealInput.h"
#include "gui/support/SavedRecord.h"

namespace
{

// Where a click on the list's row goes; past the last row, where that row
// would be, beside the rows. A row of pictures is clicked on its picture.
bool RowPoint(wxListCtrl& list, long row, wxPoint& point)
{
    const long last = list.GetItemCount() - 1;
    wxRect rect;
    if (list.HasFlag(wxLC_ICON))
    {
        if (row > last || !list.GetItemRect(row, rect, wxLIST_RECT_ICON))
            return false;
        point = rect.GetPosition() + rect.GetSize() / 2;
        return true;
    }
    if (!list.GetItemRect(std::min(row, last), rect))
        return false;
    rect.y += (row - std::min(row, last)) * rect.height;
    point = wxPoint(rect.x + rect.width / 4, rect.y + rect.height / 2);
    return true;
}

// A real click on the list's row, or beside the rows.
bool ClickRow(wxListCtrl& list, long row)
{
    wxPoint point;
    return RowPoint(list, row, point) && ClickOn(list, point);
}

// One thing a user does in a list: a key, a click on a row (past the rows,
// below them) or beside the rows at the right, a double click on a row, a
// click on a column's header; in the search dialog also a search typed into
// the box and sent with Enter, after which Tab leads into the results.
struct Step
{
    enum class Kind
    {
        Key,
        Click,
        DoubleClick,
        Header,
        Beside,
        Search,
    };
    Kind kind;
    int code = 0; // the key; the column of a header
    int modifiers = wxMOD_NONE;
    long row = -1; // the row clicked; the rows a search finds
    const char* typed = "";
};

Step Key(int code, int modifiers = wxMOD_NONE)
{
    return {Step::Kind::Key, code, modifiers};
}

Step Click(long row)
{
    return {Step::Kind::Click, 0, wxMOD_NONE, row};
}

Step DoubleClick(long row)
{
    return {Step::Kind::DoubleClick, 0, wxMOD_NONE, row};
}

Step Header(int column)
{
    return {Step::Kind::Header, column};
}

// A click in the list where no row is, at its right.
Step Beside()
{
    return {Step::Kind::Beside};
}

Step Search(const char* typed, long rows)
{
    return {Step::Kind::Search, 0, wxMOD_NONE, rows, typed};
}

// A real click on the header of the list's column.
bool ClickHeader(wxListCtrl& list, int column)
{
    // The header is the child along the top; the rows fill the rest.
    wxWindow* header = nullptr;
    for (wxWindow* child : list.GetChildren())
        if (child->GetPosition().y == 0 && child->GetSize().y < list.GetClientSize().y / 2)
            header = child;
    if (!header || column >= list.GetColumnCount())
        return false;
    int x = 0;
    for (int i = 0; i < column; ++i)
        x += list.GetColumnWidth(i);
    return ClickOn(*header, wxPoint(x + list.GetColumnWidth(column) / 2, header->GetClientSize().y / 2));
}

// The step taken in the list; a search has no place there.
void Take(wxListCtrl& list, const Step& step)
{
    wxPoint point;
    switch (step.kind)
    {
    case Step::Kind::Key:
        EXPECT_TRUE(PressKey(step.code, step.modifiers)) << step.code;
        break;
    case Step::Kind::Click:
        EXPECT_TRUE(ClickRow(list, step.row)) << step.row;
        break;
    case Step::Kind::DoubleClick:
        EXPECT_TRUE(RowPoint(list, step.row, point) && DoubleClickOn(list, point)) << step.row;
        break;
    case Step::Kind::Header:
        EXPECT_TRUE(ClickHeader(list, step.code)) << step.code;
        break;
    case Step::Kind::Beside:
    {
        int flags = 0;
        point = wxPoint(list.GetClientSize().x - 20, list.GetClientSize().y / 2);
        EXPECT_EQ(list.HitTest(point, flags), wxNOT_FOUND) << "a row is there";
        EXPECT_TRUE(ClickOn(list, point));
        break;
    }
    case Step::Kind::Search:
        ADD_FAILURE() << "no search box here";
        break;
    }
}

// The steps taken in the list, none of them a search.
void Play(wxListCtrl& list, const std::vector<Step>& steps)
{
    for (const Step& step : steps)
        Take(list, step);
}

// What a user does in a list the focus came into by Tab, and the row
// chosen then.
struct ListPlay
{
    std::vector<Step> steps;
    long chosenRow;
};

// A picker of the person details page, a search typed in its dialog and
// the rows it finds, what is done in the results, and OK.
struct PickerCase
{
    const char* name;
    const char* picker;
    const char* typed;
    long rows;
    ListPlay play;
};

void PrintTo(const PickerCase& c, std::ostream* out)
{
    *out << c.name;
}

// The sample's nations are "Nation 0 0" to "Nation 3 0"; its cities "City
// 0 0" to "City 19 0".
const PickerCase kPickerCases[] = {
    {"OneNationDown", "Nation", "3", 1, {{Key(WXK_DOWN)}, 0}},
    {"OneNationUp", "Nation", "3", 1, {{Key(WXK_UP)}, 0}},
    {"OneNationHome", "Nation", "3", 1, {{Key(WXK_HOME)}, 0}},
    {"OneNationPageDown", "Nation", "3", 1, {{Key(WXK_PAGEDOWN)}, 0}},
    {"OneNationSpace", "Nation", "3", 1, {{Key(WXK_SPACE)}, 0}},
    {"OneNationControlSpaceTwice", "Nation", "3", 1,
     {{Key(WXK_SPACE, wxMOD_CONTROL), Key(WXK_SPACE, wxMOD_CONTROL)}, 0}},
    {"OneNationClicked", "Nation", "3", 1, {{Click(0)}, 0}},
    {"OneNationEndThenClicked", "Nation", "3", 1, {{Key(WXK_END), Click(0)}, 0}},
    {"TwoCitiesUp", "CityOfBirth", "9", 2, {{Key(WXK_UP)}, 0}},
    {"TwoCitiesDownUp", "CityOfBirth", "9", 2, {{Key(WXK_DOWN), Key(WXK_UP)}, 0}},
    {"TwoCitiesEndEnd", "CityOfBirth", "9", 2, {{Key(WXK_END), Key(WXK_END)}, 1}},
    {"TwoCitiesSpace", "CityOfBirth", "9", 2, {{Key(WXK_SPACE)}, 0}},
    {"TwoCitiesDownThenBesideTheRows", "CityOfBirth", "9", 2, {{Key(WXK_DOWN), Click(3)}, 1}},
};

DatabaseRecord* PickedIn(const ActualPerson& person, const char* picker)
{
    return wxString(picker) == "Nation" ? static_cast<DatabaseRecord*>(person.GetNation())
                                        : static_cast<DatabaseRecord*>(person.GetCityOfBirth());
}

// The unique ids of the clubs affiliated to the club, in list order.
std::vector<int32_t> AffiliatedIds(const Club& club)
{
    std::vector<int32_t> ids;
    for (size_t i = 0; i < club.GetClubLinkCount(); ++i)
    {
        const Club* other = club.GetClubLinkAt(i)->GetAffiliatedClub(&club);
        ids.push_back(other ? other->GetUniqueId() : -1);
    }
    return ids;
}

class ListSelectionTest : public SampleOnScreenFixture
{
protected:
    // The database as a save through the editor writes it and a load reads
    // it back.
    std::unique_ptr<Database> Saved()
    {
        Dialogs().Add(NameDatabase("Chosen"));
        Command("SaveDatabaseMenuItem");
        const wxString folder = m_folders.UserDb() + "Chosen/";
        EXPECT_EQ(frame->GetCurrentDatabasePath(), folder);
        auto db = std::make_unique<Database>();
        EXPECT_TRUE(db->Load(wxFileName::DirName(folder), nullptr)) << "the saved database does not load";
        return db;
    }

    // The person's record in the picker, as a save writes it, is the record.
    void ExpectSavedPick(const ActualPerson& person, const char* picker, const DatabaseRecord& record)
    {
        const std::unique_ptr<Database> saved = Saved();
        auto* read = SavedRecordWithId<ActualPerson>(*saved->personTable, person.GetUniqueId());
        ASSERT_NE(read, nullptr);
        DatabaseRecord* picked = PickedIn(*read, picker);
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(picked->GetUniqueId(), record.GetUniqueId());
    }

    // The database writes the files it wrote when it was loaded, byte for
    // byte.
    static void ExpectWritesAsLoaded(const FolderFiles& loaded)
    {
        for (const wxString& difference : DifferentFiles(loaded, WrittenFiles()))
            ADD_FAILURE() << "the database changed: " << difference;
    }

    // The club's affiliations, as a save writes them, are the ids.
    void ExpectSavedAffiliations(const Club& club, const std::vector<int32_t>& ids)
    {
        const std::unique_ptr<Database> saved = Saved();
        const Club* read = SavedRecordWithId<Club>(*saved->clubTable, club.GetUniqueId());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(AffiliatedIds(*read), ids);
    }

    struct AffiliationsPage
    {
        PropertiedListCtrl* list = nullptr;
        wxButton* add = nullptr;
        wxButton* remove = nullptr;
        wxWindow* editArea = nullptr;
    };

    // The club's Affiliated Clubs page, shown, with the focus on Add.
    ::testing::AssertionResult OpenAffiliations(Club* club, AffiliationsPage& shown)
    {
        Open(club);
        if (!ClickSection(*frame, kSectionClubAffiliations))
            return ::testing::AssertionFailure() << "no Affiliated Clubs section";
        wxWindow* page = Pages()->GetPage();
        shown.list = FindControl<PropertiedListCtrl>(page, "Affiliations");
        shown.add = FindControl<wxButton>(page, "AddAffiliation");
        shown.remove = FindControl<wxButton>(page, "DeleteAffiliation");
        shown.editArea = FindControl<wxWindow>(page, "EditAffiliationPanel");
        if (!shown.list || !shown.add || !shown.remove || !shown.editArea)
            return ::testing::AssertionFailure() << "a control of the page is missing";
        wxButton* add = shown.add;
        if (!WaitFor([add] { return add->IsShownOnScreen(); }))
            return ::testing::AssertionFailure() << "Add is not shown";
        add->SetFocus();
        return FocusArrivesOn(add);
    }

    // The Affiliated Clubs page of the club, the sample's club of two
    // affiliations, with the focus in the list by Shift+Tab.
    ::testing::AssertionResult EnterAffiliationsOfTwo(Club* club, AffiliationsPage& shown)
    {
        if (!club)
            return ::testing::AssertionFailure() << "no club";
        if (AffiliatedIds(*club).size() != 2u)
            return ::testing::AssertionFailure() << "the sample's club has another number of affiliations";
        if (::testing::AssertionResult opened = OpenAffiliations(club, shown); !opened)
            return opened;
        PressKey(WXK_TAB, wxMOD_SHIFT);
        return FocusArrivesOn(shown.list);
    }

};

class PickerListTest : public ListSelectionTest, public ::testing::WithParamInterface<PickerCase>
{
};

// The list draws the row selected and no other; none for -1.
bool DrawsOnly(wxListCtrl& list, long row)
{
    return WaitFor([&list, row] {
        return row < 0 ? list.GetSelectedItemCount() == 0
                       : list.GetSelectedItemCount() == 1 && list.GetItemState(row, wxLIST_STATE_SELECTED);
    });
}

// Types into the search box, runs the search with Enter and, once the rows
// are in and the keys back in the box, tabs past Filter into the results.
void SearchThenTabToTheList(wxDialog& dialog, wxTextCtrl& box, wxButton& filter, DBRecordListCtrl& list,
                            const char* typed, long rows)
{
    EXPECT_TRUE(TypeText(typed));
    EXPECT_TRUE(PressKey(WXK_RETURN));
    EXPECT_TRUE(WaitFor([&list, rows] { return list.GetItemCount() == rows; }))
        << list.GetItemCount() << " rows found";
    EXPECT_TRUE(TakesKeys(dialog, box)) << "the focus is on " << FocusName();
    PressKey(WXK_TAB);
    EXPECT_TRUE(FocusArrivesOn(&filter));
    PressKey(WXK_TAB);
    EXPECT_TRUE(FocusArrivesOn(&list));
}

// The search dialog answered while it is shown for real: the text typed
// and searched with Enter, Tab into the results, the play, Tab to OK and
// Enter. Notes the record of the chosen row.
DialogAnswers::Answer SearchAndChoose(const PickerCase& c, DatabaseRecord*& chosen, bool& done)
{
    return WorkForReal(
        [&c, &chosen](wxDialog& dialog) {
            auto* box = FindControl<wxTextCtrl>(&dialog, "SearchBox");
            auto* filter = FindControl<wxButton>(&dialog, "Filter");
            auto* list = FindControl<DBRecordListCtrl>(&dialog, "DBRecordListCtrl");
            auto* ok = FindControl<wxButton>(&dialog, "wxID_OK");
            auto* cancel = FindControl<wxButton>(&dialog, "wxID_CANCEL");
            auto* panel = FindControl<SearchPanel>(&dialog, "SearchPanel");
            const bool ready = box && filter && list && ok && cancel && panel && TakesKeys(dialog, *box);
            ASSERT_TRUE(ready) << "the focus is on " << FocusName();
            SearchThenTabToTheList(dialog, *box, *filter, *list, c.typed, c.rows);
            EXPECT_EQ(list->GetSelectedItemCount(), 0) << "a row is chosen before any key";
            chosen = dynamic_cast<DatabaseRecord*>(list->GetItemAt(c.play.chosenRow));
            Play(*list, c.play.steps);
            EXPECT_TRUE(DrawsOnly(*list, c.play.chosenRow)) << "the row is not drawn selected";
            EXPECT_EQ(panel->GetSearchData().GetSelectedRecord(), chosen) << "the dialog holds another row";
            // The toolkit puts Cancel before OK.
            PressKey(WXK_TAB);
            EXPECT_TRUE(FocusArrivesOn(cancel));
            PressKey(WXK_TAB);
            EXPECT_TRUE(FocusArrivesOn(ok));
            PressKey(WXK_RETURN);
        },
        done);
}

TEST_P(PickerListTest, OkChoosesTheRowDrawnSelected)
{
    const PickerCase& c = GetParam();
    ActualPerson* person = FirstPerson();
    ASSERT_NE(person, nullptr);
    DatabaseRecord* before = PickedIn(*person, c.picker);
    DatabaseRecord* chosen = nullptr;
    bool done = false;
    DBRecordPanel* picker = PressPicker(*person, c.picker, SearchAndChoose(c, chosen, done), done);
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(chosen, nullptr);
    ASSERT_NE(chosen, before) << "the person has the row's record already";
    EXPECT_TRUE(WaitFor([picker, chosen] { return picker->GetRecord() == chosen; }));
    ExpectSavedPick(*person, c.picker, *chosen);
}

INSTANTIATE_TEST_SUITE_P(Results, PickerListTest, ::testing::ValuesIn(kPickerCases),
                         [](const ::testing::TestParamInfo<PickerCase>& info) { return info.param.name; });

// The sample's club of one affiliation or of two, what is done in the list,
// and Delete by key or by a click on the button.
struct PageCase
{
    const char* name;
    int32_t club;
    long rows;
    ListPlay play;
    bool deleteByKey;
};

void PrintTo(const PageCase& c, std::ostream* out)
{
    *out << c.name;
}

const PageCase kPageCases[] = {
    {"OneRowDown", 0, 1, {{Key(WXK_DOWN)}, 0}, false},
    {"OneRowUp", 0, 1, {{Key(WXK_UP)}, 0}, true},
    {"OneRowHome", 0, 1, {{Key(WXK_HOME)}, 0}, false},
    {"OneRowEnd", 0, 1, {{Key(WXK_END)}, 0}, true},
    {"OneRowPageUp", 0, 1, {{Key(WXK_PAGEUP)}, 0}, false},
    {"OneRowSpace", 0, 1, {{Key(WXK_SPACE)}, 0}, true},
    {"OneRowControlSpace", 0, 1, {{Key(WXK_SPACE, wxMOD_CONTROL)}, 0}, false},
    {"OneRowDownThenClicked", 0, 1, {{Key(WXK_DOWN), Click(0)}, 0}, true},
    {"TwoRowsUp", 1, 2, {{Key(WXK_UP)}, 0}, false},
    {"TwoRowsDownUp", 1, 2, {{Key(WXK_DOWN), Key(WXK_UP)}, 0}, true},
    {"TwoRowsEndDown", 1, 2, {{Key(WXK_END), Key(WXK_DOWN)}, 1}, false},
};

class AffiliationListTest : public ListSelectionTest, public ::testing::WithParamInterface<PageCase>
{
};

TEST_P(AffiliationListTest, KeysChooseTheRowThatDeleteDeletes)
{
    const PageCase& c = GetParam();
    Club* club = GetDatabase()->GetClub(c.club);
    ASSERT_NE(club, nullptr);
    std::vector<int32_t> expected = AffiliatedIds(*club);
    ASSERT_EQ(long(expected.size()), c.rows) << "the sample's club has another number of affiliations";
    AffiliationsPage shown;
    ASSERT_TRUE(OpenAffiliations(club, shown));
    PropertiedListCtrl* list = shown.list;
    wxButton* remove = shown.remove;
    wxWindow* editArea = shown.editArea;
    ASSERT_EQ(list->GetItemCount(), c.rows);

    // Into the list by Shift+Tab from the button after it.
    PressKey(WXK_TAB, wxMOD_SHIFT);
    ASSERT_TRUE(FocusArrivesOn(list));
    EXPECT_FALSE(remove->IsEnabled());
    Play(*list, c.play.steps);
    EXPECT_TRUE(WaitFor([list, remove, editArea, &c] {
        return remove->IsEnabled() && editArea->IsEnabled() && list->GetSelectedItemCount() == 1 &&
               list->GetItemState(c.play.chosenRow, wxLIST_STATE_SELECTED);
    })) << "no affiliation chosen";

    if (c.deleteByKey)
    {
        ASSERT_TRUE(FocusArrivesOn(list));
        PressKey(WXK_DELETE);
    }
    else
    {
        ASSERT_TRUE(ClickAt(MiddleOnScreen(*remove)));
    }
    expected.erase(expected.begin() + c.play.chosenRow);
    EXPECT_TRUE(WaitFor([list, &c] { return list->GetItemCount() == c.rows - 1; }));
    EXPECT_EQ(AffiliatedIds(*club), expected);

    ExpectSavedAffiliations(*club, expected);
}

INSTANTIATE_TEST_SUITE_P(Affiliations, AffiliationListTest, ::testing::ValuesIn(kPageCases),
                         [](const ::testing::TestParamInfo<PageCase>& info) { return info.param.name; });

// The search dialog worked while it is shown for real: the steps, a search
// from the results going back to the box by Shift+Tab; then the row drawn
// selected (none for -1) is the dialog's choice, noted (null for none), and
// OK is clicked.
DialogAnswers::Answer WorkSearchDialog(const std::vector<Step>& steps, long held, DatabaseRecord*& chosen, bool& done)
{
    return WorkForReal(
        [&steps, held, &chosen](wxDialog& dialog) {
            auto* box = FindControl<wxTextCtrl>(&dialog, "SearchBox");
            auto* filter = FindControl<wxButton>(&dialog, "Filter");
            auto* list = FindControl<DBRecordListCtrl>(&dialog, "DBRecordListCtrl");
            auto* ok = FindControl<wxButton>(&dialog, "wxID_OK");
            auto* panel = FindControl<SearchPanel>(&dialog, "SearchPanel");
            const bool ready = box && filter && list && ok && panel && TakesKeys(dialog, *box);
            ASSERT_TRUE(ready) << "the focus is on " << FocusName();
            for (size_t i = 0; i < steps.size(); ++i)
            {
                const Step& step = steps[i];
                SCOPED_TRACE(testing::Message() << "step " << i);
                if (step.kind != Step::Kind::Search)
                {
                    Take(*list, step);
                    continue;
                }
                if (wxWindow::FindFocus() != box)
                {
                    PressKey(WXK_TAB, wxMOD_SHIFT);
                    EXPECT_TRUE(FocusArrivesOn(filter));
                    PressKey(WXK_TAB, wxMOD_SHIFT);
                    EXPECT_TRUE(FocusArrivesOn(box));
                }
                SearchThenTabToTheList(dialog, *box, *filter, *list, step.typed, step.row);
            }
            EXPECT_TRUE(DrawsOnly(*list, held)) << "another row is drawn selected";
            chosen = held < 0 ? nullptr : dynamic_cast<DatabaseRecord*>(list->GetItemAt(held));
            EXPECT_EQ(panel->GetSearchData().GetSelectedRecord(), chosen) << "the dialog holds another row";
            EXPECT_TRUE(ClickOn(*ok));
        },
        done);
}

// A picker of the person details page, what is done in its search dialog,
// and the row drawn selected then, which OK chooses; none (-1) leaves the
// person's record as it was.
struct PickerStepsCase
{
    const char* name;
    const char* picker;
    std::vector<Step> steps;
    long held;
};

void PrintTo(const PickerStepsCase& c, std::ostream* out)
{
    *out << c.name;
}

// The first person's nation is "Nation 0 0", the city of birth "City 0 0".
// Rows are sorted by name: "9" finds "City 19 0" and "City 9 0", "City"
// all twenty, the nine last.
const PickerStepsCase kPickerStepsCases[] = {
    {"NewSearchWithoutTheChosenRow", "CityOfBirth", {Search("9", 2), Key(WXK_END), Search("19", 1)}, -1},
    {"NewSearchWithTheChosenRow", "CityOfBirth", {Search("9", 2), Key(WXK_END), Search("City", 20)}, 19},
    {"NewSearchThenDown", "CityOfBirth", {Search("9", 2), Key(WXK_END), Search("19", 1), Key(WXK_DOWN)}, 0},
    {"SortKeepsTheChosenRow", "Nation", {Search("Nation", 4), Key(WXK_DOWN), Key(WXK_DOWN), Header(0)}, 1},
    {"SortedThenDown", "Nation", {Search("Nation", 4), Key(WXK_DOWN), Key(WXK_DOWN), Header(0), Key(WXK_DOWN)}, 2},
    {"SortWithNoRowChosenThenDown", "CityOfBirth", {Search("9", 2), Header(0), Key(WXK_DOWN)}, 1},
    {"EnterOnTheCursorRow", "CityOfBirth", {Search("9", 2), Key(WXK_RETURN)}, 0},
    {"KeypadEnterOnTheCursorRow", "CityOfBirth", {Search("9", 2), Key(WXK_NUMPAD_ENTER)}, 0},
    {"DoubleClickOnAnotherRow", "CityOfBirth", {Search("9", 2), Key(WXK_END), DoubleClick(0)}, 0},
    {"KeypadUp", "CityOfBirth", {Search("9", 2), Key(WXK_NUMPAD_UP)}, 0},
    {"KeypadDownOnTheLastRow", "CityOfBirth", {Search("19", 1), Key(WXK_NUMPAD_DOWN)}, 0},
};

class PickerStepsTest : public ListSelectionTest, public ::testing::WithParamInterface<PickerStepsCase>
{
};

TEST_P(PickerStepsTest, OkChoosesTheRowDrawnSelectedOrNone)
{
    const PickerStepsCase& c = GetParam();
    const FolderFiles loaded = WrittenFiles();
    ActualPerson* person = FirstPerson();
    ASSERT_NE(person, nullptr);
    DatabaseRecord* before = PickedIn(*person, c.picker);
    ASSERT_NE(before, nullptr);
    DatabaseRecord* chosen = nullptr;
    bool done = false;
    DBRecordPanel* picker = PressPicker(*person, c.picker, WorkSearchDialog(c.steps, c.held, chosen, done), done);
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(chosen == nullptr, c.held < 0);
    ASSERT_NE(chosen, before) << "the person has the row's record already";
    DatabaseRecord* expected = chosen ? chosen : before;
    EXPECT_TRUE(WaitFor([picker, expected] { return picker->GetRecord() == expected; }));
    if (chosen)
        ExpectSavedPick(*person, c.picker, *chosen);
    else
        ExpectWritesAsLoaded(loaded);
}

INSTANTIATE_TEST_SUITE_P(Steps, PickerStepsTest, ::testing::ValuesIn(kPickerStepsCases),
                         [](const ::testing::TestParamInfo<PickerStepsCase>& info) { return info.param.name; });

// What follows the steps on a page's list.
enum class Then
{
    Act, // the page's action on the row held: Delete by key, Swap Team
    Open, // the steps opened the record of the row held
    Stay, // the page stays, and the database writes the files loaded
};

// The steps in a page's list once it has the focus, the row drawn selected
// then (none for -1), and what follows.
struct PageStepsCase
{
    const char* name;
    std::vector<Step> steps;
    long held;
    Then then;
};

void PrintTo(const PageStepsCase& c, std::ostream* out)
{
    *out << c.name;
}

// On the sample's club of two affiliations, whose list the focus enters by
// Shift+Tab. The list keeps its rows' order when a header is clicked.
const PageStepsCase kAffiliationStepsCases[] = {
    {"SortKeepsTheChosenRow", {Key(WXK_END), Header(0)}, 1, Then::Act},
    {"SortWithNoRowChosenThenEnd", {Header(1), Key(WXK_END)}, 1, Then::Act},
    {"DeletedThenHome", {Key(WXK_END), Key(WXK_DELETE), Key(WXK_HOME)}, 0, Then::Act},
    {"DeletedThenPageDown", {Key(WXK_DOWN), Key(WXK_DELETE), Key(WXK_PAGEDOWN)}, 0, Then::Act},
    {"EnterOpensTheCursorRow", {Key(WXK_RETURN)}, 0, Then::Open},
    {"DoubleClickOpensAnotherRow", {Key(WXK_END), DoubleClick(0)}, 0, Then::Open},
    {"SpaceOnTheChosenRowOpensNothing", {Key(WXK_END), Key(WXK_SPACE)}, 1, Then::Stay},
    {"ControlSpaceKeepsTheChosenRow", {Key(WXK_END), Key(WXK_SPACE, wxMOD_CONTROL)}, 1, Then::Stay},
    {"SelectAndSortWriteNothing", {Key(WXK_END), Header(0), Header(2), Key(WXK_UP), Header(0)}, 0, Then::Stay},
    {"SortWithNoRowChosen", {Header(0)}, -1, Then::Stay},
};

class AffiliationStepsTest : public ListSelectionTest, public ::testing::WithParamInterface<PageStepsCase>
{
};

TEST_P(AffiliationStepsTest, TheRowDrawnSelectedIsTheRowDeletedOrOpened)
{
    const PageStepsCase& c = GetParam();
    const FolderFiles loaded = WrittenFiles();
    Club* club = GetDatabase()->GetClub(1);
    AffiliationsPage shown;
    ASSERT_TRUE(EnterAffiliationsOfTwo(club, shown));
    const std::vector<int32_t> listed = AffiliatedIds(*club);
    PropertiedListCtrl* list = shown.list;
    wxButton* remove = shown.remove;
    wxWindow* editArea = shown.editArea;
    Play(*list, c.steps);

    if (c.then == Then::Open)
    {
        EXPECT_TRUE(WaitFor([this, &listed, &c] {
            const DatabaseRecord* shown = frame->GetShownRecord();
            return shown && shown->GetUniqueId() == listed[size_t(c.held)];
        })) << "the row's club is not shown";
        ExpectWritesAsLoaded(loaded);
        return;
    }
    EXPECT_TRUE(DrawsOnly(*list, c.held)) << "another row is drawn selected";
    EXPECT_TRUE(WaitFor([remove, editArea, &c] {
        return remove->IsEnabled() == (c.held >= 0) && editArea->IsEnabled() == (c.held >= 0);
    })) << "Delete and the editor do not follow the row drawn";
    EXPECT_EQ(frame->GetShownRecord(), club);
    if (c.then == Then::Stay)
    {
        ExpectWritesAsLoaded(loaded);
        return;
    }
    std::vector<int32_t> expected = AffiliatedIds(*club);
    ASSERT_LT(size_t(c.held), expected.size());
    expected.erase(expected.begin() + c.held);
    ASSERT_TRUE(FocusArrivesOn(list));
    PressKey(WXK_DELETE);
    EXPECT_TRUE(WaitFor([club, &expected] { return AffiliatedIds(*club) == expected; }));
    ExpectSavedAffiliations(*club, expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, AffiliationStepsTest, ::testing::ValuesIn(kAffiliationStepsCases),
                         [](const ::testing::TestParamInfo<PageStepsCase>& info) { return info.param.name; });

// A club shown again shows no affiliation chosen, though its list holds the
// rows it held: none is drawn selected, and Enter opens the cursor's row,
// the first.
TEST_F(ListSelectionTest, ClubShownAgainHoldsNoAffiliation)
{
    const FolderFiles loaded = WrittenFiles();
    Club* club = GetDatabase()->GetClub(1);
    AffiliationsPage shown;
    ASSERT_TRUE(EnterAffiliationsOfTwo(club, shown));
    const std::vector<int32_t> listed = AffiliatedIds(*club);
    PressKey(WXK_END);
    ASSERT_TRUE(DrawsOnly(*shown.list, 1));
    wxButton* remove = shown.remove;
    ASSERT_TRUE(WaitFor([remove] { return remove->IsEnabled(); })) << "no affiliation chosen";

    Open(FirstPerson());
    ASSERT_TRUE(OpenAffiliations(club, shown));
    PropertiedListCtrl* list = shown.list;
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_TRUE(DrawsOnly(*list, -1)) << "a row is drawn selected";
    remove = shown.remove;
    wxWindow* editArea = shown.editArea;
    EXPECT_TRUE(WaitFor([remove, editArea] { return !remove->IsEnabled() && !editArea->IsEnabled(); }))
        << "an affiliation is chosen";
    PressKey(WXK_TAB, wxMOD_SHIFT);
    ASSERT_TRUE(FocusArrivesOn(list));
    PressKey(WXK_RETURN);
    EXPECT_TRUE(WaitFor([this, &listed] {
        const DatabaseRecord* shown = frame->GetShownRecord();
        return shown && shown->GetUniqueId() == listed[0];
    })) << "the first row's club is not shown";
    ExpectWritesAsLoaded(loaded);
}

// On the first competition's list of teams (one team); its action is Swap
// Team, clicked, with the second competition's team chosen in the search
// dialog.
const PageStepsCase kTeamStepsCases[] = {
    {"SortKeepsTheChosenTeamForSwap", {Key(WXK_DOWN), Header(0)}, 0, Then::Act},
    {"SortedTwiceThenSwap", {Key(WXK_SPACE), Header(2), Header(2)}, 0, Then::Act},
    {"EnterOpensTheTeamsClub", {Key(WXK_RETURN)}, 0, Then::Open},
    {"DoubleClickOpensTheTeamsClub", {DoubleClick(0)}, 0, Then::Open},
    {"SelectAndSortWriteNothing", {Key(WXK_UP), Header(0), Header(1), Key(WXK_SPACE, wxMOD_CONTROL)}, 0, Then::Stay},
    {"SortWithNoRowChosen", {Header(0)}, -1, Then::Stay},
    {"ClickBesideTheRowKeepsIt", {Key(WXK_HOME), Click(2)}, 0, Then::Stay},
};

class TeamStepsTest : public ListSelectionTest, public ::testing::WithParamInterface<PageStepsCase>
{
};

TEST_P(TeamStepsTest, TheRowDrawnSelectedIsTheTeamSwappedOrOpened)
{
    const PageStepsCase& c = GetParam();
    const FolderFiles loaded = WrittenFiles();
    Database& db = *GetDatabase();
    Competition* home = db.competitionTable->GetAt(0);
    Competition* away = db.competitionTable->GetAt(1);
    ASSERT_TRUE(home && away);
    Team* ours = nullptr;
    Team* theirs = nullptr;
    for (DatabaseRecord* record : db.teamTable->Records())
        if (auto* team = dynamic_cast<Team*>(record); team && team->GetClub())
        {
            if (team->GetDivision() == home)
                ours = team;
            if (team->GetDivision() == away)
                theirs = team;
        }
    ASSERT_TRUE(ours && theirs);
    Open(home);
    ASSERT_TRUE(ClickSection(*frame, kSectionCompetitionTeams));
    wxWindow* page = Pages()->GetPage();
    auto* list = FindControl<DBRecordListCtrl>(page, "Teams");
    auto* swap = FindControl<wxButton>(page, "SwapTeam");
    ASSERT_TRUE(list && swap);
    ASSERT_EQ(list->GetItemCount(), 1);
    ASSERT_EQ(list->GetItemAt(0), ours);
    ASSERT_TRUE(WaitFor([list] { return list->IsShownOnScreen(); }));
    list->SetFocus();
    ASSERT_TRUE(FocusArrivesOn(list));
    Play(*list, c.steps);

    if (c.then == Then::Open)
    {
        EXPECT_TRUE(WaitFor([this, &ours] { return frame->GetShownRecord() == ours->GetClub(); }))
            << "the team's club is not shown";
        ExpectWritesAsLoaded(loaded);
        return;
    }
    EXPECT_TRUE(DrawsOnly(*list, c.held)) << "another row is drawn selected";
    EXPECT_TRUE(WaitFor([swap, &c] { return swap->IsEnabled() == (c.held >= 0); }))
        << "Swap Team does not follow the row drawn";
    if (c.then == Then::Stay)
    {
        ExpectWritesAsLoaded(loaded);
        return;
    }
    // The club teams are "Cl 0 0" to "Cl 3 0": the second competition's is
    // the second.
    const std::vector<Step> partner{Search("Cl", 4), Key(WXK_DOWN)};
    DatabaseRecord* chosen = nullptr;
    bool done = false;
    Dialogs().Add(WorkSearchDialog(partner, 1, chosen, done));
    ASSERT_TRUE(ClickOn(*swap));
    ASSERT_TRUE(WaitFor([&done] { return done; })) << "no search dialog";
    ASSERT_EQ(chosen, theirs);
    EXPECT_TRUE(WaitFor([&] { return ours->GetDivision() == away && theirs->GetDivision() == home; }))
        << "the teams were not swapped";

    const std::unique_ptr<Database> saved = Saved();
    const Team* readOurs = SavedRecordWithId<Team>(*saved->teamTable, ours->GetUniqueId());
    const Team* readTheirs = SavedRecordWithId<Team>(*saved->teamTable, theirs->GetUniqueId());
    ASSERT_TRUE(readOurs && readTheirs && readOurs->GetDivision() && readTheirs->GetDivision());
    EXPECT_EQ(readOurs->GetDivision()->GetUniqueId(), away->GetUniqueId());
    EXPECT_EQ(readTheirs->GetDivision()->GetUniqueId(), home->GetUniqueId());
}

INSTANTIATE_TEST_SUITE_P(Steps, TeamStepsTest, ::testing::ValuesIn(kTeamStepsCases),
                         [](const ::testing::TestParamInfo<PageStepsCase>& info) { return info.param.name; });

// A club's home kit on its kits page, what is done in the design dialog
// with the focus in its list, the design drawn selected then (0 for none),
// and the design the kit has after OK; an activation ends the dialog
// itself. The sample's first club's home kit has design 3, the second
// club's design 253, which the list does not offer, the third club's design
// 0, none set, which it does not offer either; the first and the third
// hold kits of past years. A click on the design drawn chooses nothing,
// Enter or a double click on it chooses it again; with none drawn, Enter
// and Space on the row that only has the focus choose nothing, and a
// click, a double click or the arrow keys on a row choose it.
struct KitStepsCase
{
    const char* name;
    int32_t club;
    std::vector<Step> steps;
    int drawn;
    int stored;
    bool activates;
};

void PrintTo(const KitStepsCase& c, std::ostream* out)
{
    *out << c.name;
}

const KitStepsCase kKitStepsCases[] = {
    {"EndThenControlSpace", 0, {Key(WXK_END), Key(WXK_SPACE, wxMOD_CONTROL)}, 33, 33, false},
    {"EndThenBesideTheDesigns", 0, {Key(WXK_END), Beside()}, 33, 33, false},
    {"ControlSpaceOnTheKitsDesign", 0, {Key(WXK_SPACE, wxMOD_CONTROL)}, 3, 3, false},
    {"BesideTheKitsDesign", 0, {Beside()}, 3, 3, false},
    {"UnofferedDesign", 1, {}, 0, 253, false},
    {"UnofferedDesignBesideTheDesigns", 1, {Beside()}, 0, 253, false},
    {"UnofferedDesignThenEnd", 1, {Key(WXK_END), Beside()}, 33, 33, false},
    {"DoubleClickChooses", 0, {DoubleClick(3)}, 4, 4, true},
    {"EnterChoosesTheDesignDrawn", 0, {Key(WXK_END), Key(WXK_RETURN)}, 33, 33, true},
    {"UnofferedDesignDoubleClick", 1, {DoubleClick(1)}, 2, 2, true},
    {"DoubleClickOnTheDesignDrawn", 0, {DoubleClick(2)}, 3, 3, true},
    {"DesignZero", 2, {}, 0, 0, false},
    {"DesignZeroBesideTheDesigns", 2, {Beside()}, 0, 0, false},
    {"DesignZeroEnterChoosesNothing", 2, {Key(WXK_RETURN)}, 0, 0, true},
    {"DesignZeroSpaceChoosesNothing", 2, {Key(WXK_SPACE)}, 0, 0, false},
    {"DesignZeroDownUpChoosesDesignOne", 2, {Key(WXK_DOWN), Key(WXK_UP)}, 1, 1, false},
    {"DesignZeroClickChoosesDesignOne", 2, {Click(0)}, 1, 1, false},
    {"DesignZeroDoubleClickChoosesDesignOne", 2, {DoubleClick(0)}, 1, 1, true},
};

class KitStepsTest : public ListSelectionTest, public ::testing::WithParamInterface<KitStepsCase>
{
};

TEST_P(KitStepsTest, OkStoresTheDesignDrawnOrKeepsTheKits)
{
    const KitStepsCase& c = GetParam();
    const FolderFiles loaded = WrittenFiles();
    Club* club = GetDatabase()->GetClub(c.club);
    ASSERT_TRUE(club && club->HasKit(0));
    const int before = club->GetKit(0)->GetDesign();
    frame->ShowRecord(club, kSectionKits);
    auto* editor = FindControl<KitEditPanel>(Pages()->GetPage(), "HomeKit");
    auto* button = editor ? FindControl<wxButton>(editor, "ChangeKit") : nullptr;
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(WaitFor([button] { return button->IsShownOnScreen(); }));

    bool done = false;
    Dialogs().Add(WorkForReal(
        [&c](wxDialog& dialog) {
            auto* list = FindControl<wxListCtrl>(&dialog, "KitList");
            auto* ok = FindControl<wxButton>(&dialog, "wxID_OK");
            const bool ready = list && ok && MadeActive(dialog) && FocusArrivesOn(list);
            ASSERT_TRUE(ready) << "the focus is on " << FocusName();
            Play(*list, c.steps);
            if (c.activates)
                return;
            EXPECT_TRUE(DrawsOnly(*list, c.drawn - 1)) << "another design is drawn selected";
            EXPECT_TRUE(ClickOn(*ok));
        },
        done));
    ASSERT_TRUE(ClickOn(*button));
    ASSERT_TRUE(WaitFor([&done] { return done; })) << "no design dialog";
    EXPECT_TRUE(WaitFor([club, &c] { return club->GetKit(0)->GetDesign() == c.stored; }))
        << "the kit has design " << int(club->GetKit(0)->GetDesign());

    if (c.stored == before)
    {
        ExpectWritesAsLoaded(loaded);
        return;
    }
    const std::unique_ptr<Database> saved = Saved();
    const Club* read = SavedRecordWithId<Club>(*saved->clubTable, club->GetUniqueId());
    ASSERT_TRUE(read && read->HasKit(0));
    EXPECT_EQ(read->GetKit(0)->GetDesign(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Steps, KitStepsTest, ::testing::ValuesIn(kKitStepsCases),
                         [](const ::testing::TestParamInfo<KitStepsCase>& info) { return info.param.name; });

} // namespace
