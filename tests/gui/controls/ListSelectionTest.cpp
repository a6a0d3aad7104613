// The row a list draws selected is the row its dialog or page holds, with
// real keys and clicks: in the search dialog of a person's record picker, OK
// chooses the row that Tab and keys (or a click) selected, one row found or
// two; on a club's affiliations, keys select a row for Delete. Each result is
// read back from what a save through the editor writes.
#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "application/MainFrame.h"
#include "application/controls/DBRecordPanel.h"
#include "application/controls/PropertiedListCtrl.h"
#include "application/controls/SectionControls.h"
#include "application/search/SearchPanel.h"
#include "database/Database.h"
#include "database/RecordSections.h"
#include "database/RecordTables.h"
#include "database/records/clubs/Club.h"
#include "database/records/clubs/ClubLink.h"
#include "database/records/people/ActualPerson.h"
#include "gui/support/FocusSteps.h"
#include "gui/support/MainFrameFixture.h"
#include "gui/support/RealInput.h"

namespace
{

struct ListKey
{
    int code;
    int modifiers = wxMOD_NONE;
};

// What a user does in a list the focus came into by Tab: keys, then a
// click on a row (none for -1; past the rows, beside them); and the row
// chosen then.
struct ListPlay
{
    std::vector<ListKey> keys;
    long clickedRow;
    long chosenRow;
};

// A real click on the list's row; past the last row, where that row would
// be, beside the rows.
bool ClickRow(wxListCtrl& list, long row)
{
    const long last = list.GetItemCount() - 1;
    wxRect rect;
    if (!list.GetItemRect(std::min(row, last), rect))
        return false;
    rect.y += (row - std::min(row, last)) * rect.height;
    return ClickOn(list, wxPoint(rect.x + rect.width / 4, rect.y + rect.height / 2));
}

void Play(wxListCtrl& list, const ListPlay& play)
{
    for (const ListKey& key : play.keys)
    {
        EXPECT_TRUE(PressKey(key.code, key.modifiers)) << key.code;
    }
    if (play.clickedRow >= 0)
    {
        EXPECT_TRUE(ClickRow(list, play.clickedRow));
    }
}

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
    {"OneNationDown", "Nation", "3", 1, {{{WXK_DOWN}}, -1, 0}},
    {"OneNationUp", "Nation", "3", 1, {{{WXK_UP}}, -1, 0}},
    {"OneNationHome", "Nation", "3", 1, {{{WXK_HOME}}, -1, 0}},
    {"OneNationPageDown", "Nation", "3", 1, {{{WXK_PAGEDOWN}}, -1, 0}},
    {"OneNationSpace", "Nation", "3", 1, {{{WXK_SPACE}}, -1, 0}},
    {"OneNationControlSpaceTwice", "Nation", "3", 1, {{{WXK_SPACE, wxMOD_CONTROL}, {WXK_SPACE, wxMOD_CONTROL}}, -1, 0}},
    {"OneNationClicked", "Nation", "3", 1, {{}, 0, 0}},
    {"OneNationEndThenClicked", "Nation", "3", 1, {{{WXK_END}}, 0, 0}},
    {"TwoCitiesUp", "CityOfBirth", "9", 2, {{{WXK_UP}}, -1, 0}},
    {"TwoCitiesDownUp", "CityOfBirth", "9", 2, {{{WXK_DOWN}, {WXK_UP}}, -1, 0}},
    {"TwoCitiesEndEnd", "CityOfBirth", "9", 2, {{{WXK_END}, {WXK_END}}, -1, 1}},
    {"TwoCitiesSpace", "CityOfBirth", "9", 2, {{{WXK_SPACE}}, -1, 0}},
    {"TwoCitiesDownThenBesideTheRows", "CityOfBirth", "9", 2, {{{WXK_DOWN}}, 3, 1}},
};

DatabaseRecord* PickedIn(const ActualPerson& person, const char* picker)
{
    return wxString(picker) == "Nation" ? static_cast<DatabaseRecord*>(person.GetNation())
                                        : static_cast<DatabaseRecord*>(person.GetCityOfBirth());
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

    template <class Record>
    static Record* WithId(BaseDatabaseTable* table, int32_t id)
    {
        for (DatabaseRecord* record : table->Records())
            if (auto* found = dynamic_cast<Record*>(record); found && found->GetUniqueId() == id)
                return found;
        ADD_FAILURE() << "the saved database lacks record " << id;
        return nullptr;
    }
};

class PickerListTest : public ListSelectionTest, public ::testing::WithParamInterface<PickerCase>
{
};

// The search dialog answered while it is shown for real: the text typed
// and searched with Enter, Tab into the results, the play, Tab to OK and
// Enter. Notes the record of the chosen row.
DialogAnswers::Answer SearchAndChoose(const PickerCase& c, DatabaseRecord*& chosen, bool& done)
{
    return [&c, &chosen, &done](wxDialog& dialog) {
        dialog.CallAfter([&c, &chosen, &done, &dialog] {
            auto* box = FindControl<wxTextCtrl>(&dialog, "SearchBox");
            auto* filter = FindControl<wxButton>(&dialog, "Filter");
            auto* list = FindControl<DBRecordListCtrl>(&dialog, "DBRecordListCtrl");
            auto* ok = FindControl<wxButton>(&dialog, "wxID_OK");
            auto* cancel = FindControl<wxButton>(&dialog, "wxID_CANCEL");
            auto* panel = FindControl<SearchPanel>(&dialog, "SearchPanel");
            EXPECT_TRUE(WaitFor([&dialog] { return dialog.IsShownOnScreen(); }));
            const bool ready = box && filter && list && ok && cancel && panel && TakesKeys(dialog, *box);
            EXPECT_TRUE(ready) << "the focus is on " << FocusName();
            if (ready)
            {
                EXPECT_TRUE(TypeText(c.typed));
                EXPECT_TRUE(PressKey(WXK_RETURN));
                EXPECT_TRUE(WaitFor([list, &c] { return list->GetItemCount() == c.rows; }))
                    << list->GetItemCount() << " rows found";
                EXPECT_TRUE(TakesKeys(dialog, *box)) << "the focus is on " << FocusName();
                PressKey(WXK_TAB);
                EXPECT_TRUE(FocusArrivesOn(filter));
                PressKey(WXK_TAB);
                EXPECT_TRUE(FocusArrivesOn(list));
                EXPECT_EQ(list->GetSelectedItemCount(), 0) << "a row is chosen before any key";
                chosen = dynamic_cast<DatabaseRecord*>(list->GetItemAt(c.play.chosenRow));
                Play(*list, c.play);
                EXPECT_TRUE(WaitFor([list, &c] {
                    return list->GetSelectedItemCount() == 1 &&
                           list->GetItemState(c.play.chosenRow, wxLIST_STATE_SELECTED);
                })) << "the row is not drawn selected";
                EXPECT_EQ(panel->GetSearchData().GetSelectedRecord(), chosen) << "the dialog holds another row";
                // The toolkit puts Cancel before OK.
                PressKey(WXK_TAB);
                EXPECT_TRUE(FocusArrivesOn(cancel));
                PressKey(WXK_TAB);
                EXPECT_TRUE(FocusArrivesOn(ok));
                PressKey(WXK_RETURN);
            }
            if (!WaitFor([&dialog] { return !dialog.IsModal(); }))
            {
                ADD_FAILURE() << "Enter on OK left the dialog open";
                dialog.EndModal(wxID_CANCEL);
            }
            done = true;
        });
        // Shown for real.
        return int(wxID_NONE);
    };
}

TEST_P(PickerListTest, OkChoosesTheRowDrawnSelected)
{
    const PickerCase& c = GetParam();
    ActualPerson* person = nullptr;
    for (DatabaseRecord* record : GetDatabase()->personTable->Records())
        if ((person = dynamic_cast<ActualPerson*>(record)))
            break;
    ASSERT_NE(person, nullptr);
    DatabaseRecord* before = PickedIn(*person, c.picker);
    Open(person);
    ASSERT_TRUE(ClickSection(*frame, kSectionPersonDetails));
    auto* picker = FindControl<DBRecordPanel>(Pages()->GetPage(), c.picker);
    auto* button = picker ? FindControl<wxButton>(picker, "SelectRecordButton") : nullptr;
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(WaitFor([button] { return button->IsShownOnScreen(); }));

    DatabaseRecord* chosen = nullptr;
    bool done = false;
    Dialogs().Add(SearchAndChoose(c, chosen, done));
    ASSERT_TRUE(PressByHand(*button, true));
    ASSERT_TRUE(WaitFor([&done] { return done; })) << "no search dialog";
    ASSERT_NE(chosen, nullptr);
    ASSERT_NE(chosen, before) << "the person has the row's record already";
    EXPECT_TRUE(WaitFor([picker, chosen] { return picker->GetRecord() == chosen; }));

    const std::unique_ptr<Database> saved = Saved();
    auto* read = WithId<ActualPerson>(saved->personTable, person->GetUniqueId());
    ASSERT_NE(read, nullptr);
    DatabaseRecord* picked = PickedIn(*read, c.picker);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->GetUniqueId(), chosen->GetUniqueId());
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
    {"OneRowDown", 0, 1, {{{WXK_DOWN}}, -1, 0}, false},
    {"OneRowUp", 0, 1, {{{WXK_UP}}, -1, 0}, true},
    {"OneRowHome", 0, 1, {{{WXK_HOME}}, -1, 0}, false},
    {"OneRowEnd", 0, 1, {{{WXK_END}}, -1, 0}, true},
    {"OneRowPageUp", 0, 1, {{{WXK_PAGEUP}}, -1, 0}, false},
    {"OneRowSpace", 0, 1, {{{WXK_SPACE}}, -1, 0}, true},
    {"OneRowControlSpace", 0, 1, {{{WXK_SPACE, wxMOD_CONTROL}}, -1, 0}, false},
    {"OneRowDownThenClicked", 0, 1, {{{WXK_DOWN}}, 0, 0}, true},
    {"TwoRowsUp", 1, 2, {{{WXK_UP}}, -1, 0}, false},
    {"TwoRowsDownUp", 1, 2, {{{WXK_DOWN}, {WXK_UP}}, -1, 0}, true},
    {"TwoRowsEndDown", 1, 2, {{{WXK_END}, {WXK_DOWN}}, -1, 1}, false},
};

class AffiliationListTest : public ListSelectionTest, public ::testing::WithParamInterface<PageCase>
{
};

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

TEST_P(AffiliationListTest, KeysChooseTheRowThatDeleteDeletes)
{
    const PageCase& c = GetParam();
    Club* club = GetDatabase()->GetClub(c.club);
    ASSERT_NE(club, nullptr);
    std::vector<int32_t> expected = AffiliatedIds(*club);
    ASSERT_EQ(long(expected.size()), c.rows) << "the sample's club has another number of affiliations";
    Open(club);
    ASSERT_TRUE(ClickSection(*frame, kSectionClubAffiliations));
    wxWindow* page = Pages()->GetPage();
    auto* list = FindControl<PropertiedListCtrl>(page, "Affiliations");
    auto* add = FindControl<wxButton>(page, "AddAffiliation");
    auto* remove = FindControl<wxButton>(page, "DeleteAffiliation");
    auto* editArea = FindControl<wxWindow>(page, "EditAffiliationPanel");
    ASSERT_TRUE(list && add && remove && editArea);
    ASSERT_EQ(list->GetItemCount(), c.rows);
    ASSERT_TRUE(WaitFor([add] { return add->IsShownOnScreen(); }));

    // Into the list by Shift+Tab from the button after it.
    add->SetFocus();
    ASSERT_TRUE(FocusArrivesOn(add));
    PressKey(WXK_TAB, wxMOD_SHIFT);
    ASSERT_TRUE(FocusArrivesOn(list));
    EXPECT_FALSE(remove->IsEnabled());
    Play(*list, c.play);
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

    const std::unique_ptr<Database> saved = Saved();
    const Club* read = WithId<Club>(saved->clubTable, club->GetUniqueId());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(AffiliatedIds(*read), expected);
}

INSTANTIATE_TEST_SUITE_P(Affiliations, AffiliationListTest, ::testing::ValuesIn(kPageCases),
                         [](const ::testing::TestParamInfo<PageCase>& info) { return info.param.name; });

} // namespace
