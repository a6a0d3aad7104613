// Contract dates moved by whole years keep their month and day: a date typed
// on the person contract page with real keys and clicks moves the other
// dates of its contract, the page shows them, and a save through the
// editor writes the moved days. The date typed stays as typed, and a moved
// date stops at the first or the last date the file keeps: the expiry
// stays after a date typed before 31 December 65535. A date ticked on
// moves no other: it is 1 July 2006, or the date nearest to it that keeps
// the others where they are.
#include <ostream>
#include <string>

#include <wx/checkbox.h>
#include <wx/notebook.h>

#include "application/MainFrame.h"
#include "application/controls/EditorDateCtrl.h"
#include "application/controls/SectionControls.h"
#include "database/Database.h"
#include "database/Dates.h"
#include "database/RecordSections.h"
#include "database/records/people/ActualPerson.h"
#include "gui/support/MainFrameFixture.h"
#include "gui/support/RealInput.h"

namespace
{

// Date joined, contract start and expiry of one side, by their date panels.
const char* const kClubDates[] = {"ClubDateJoined", "ClubContractStarted", "ClubContractExpires"};
const char* const kNationDates[] = {"NationDateJoined", "NationContractStarted", "NationContractExpires"};

struct ContractDates
{
    ShortDate dates[3];
};

ContractDates DatesOf(const ActualPerson& person, bool nation)
{
    if (nation)
        return {{person.GetNationDateJoined(), person.GetNationContractStarted(), person.GetNationContractExpires()}};
    return {{person.GetClubDateJoined(), person.GetClubContractStarted(), person.GetClubContractExpires()}};
}

std::string DayAndYear(const ShortDate& date)
{
    return "day " + std::to_string(date.GetDay()) + " of " + std::to_string(date.GetYear());
}

struct MoveCase
{
    const char* name;
    // The sample's person: its type and place among the persons of the type.
    uint8_t type;
    size_t nth;
    bool nation;
    // The date panel edited (0 joined, 1 started, 2 expires), and the text
    // typed into it; null ticks its box on, first off when it is on.
    int edited;
    const char* typed;
    ContractDates expected;
};

void PrintTo(const MoveCase& c, std::ostream* out)
{
    *out << c.name;
}

// Player 0 joined his club on day 200 of 2003, from day 200 of 2004 to day
// 180 of 2009; coach 1 joined his club and started on 1 July 2006 with no
// expiry, and his nation on day 10 of 2004, from 1 July 2006 to day 10 of
// 2008; player and coach 0 joined his nation on day 0 of 2003, from day 0
// of 2004 to day 0 of 2005; player and manager 1 joined his club and
// started on day 100 of 2008, to day 100 of 2011.
const MoveCase kCases[] = {
    {"ClubJoinedOn31December2012", kPersonPlayer, 0, false, 0, "12/31/2012", {{{365, 2012}, {365, 2012}, {364, 2014}}}},
    {"ClubJoinedOn29February2012", kPersonPlayer, 0, false, 0, "02/29/2012", {{{59, 2012}, {59, 2012}, {58, 2014}}}},
    {"ClubExpiresOn31December2000",
     kPersonPlayer,
     0,
     false,
     2,
     "12/31/2000",
     {{{364, 1998}, {364, 1998}, {365, 2000}}}},
    {"ClubExpiresOn29February2000", kPersonPlayer, 0, false, 2, "02/29/2000", {{{58, 1998}, {58, 1998}, {59, 2000}}}},
    {"NationJoinedOn31December2012",
     kPersonNonPlayer,
     1,
     true,
     0,
     "12/31/2012",
     {{{365, 2012}, {365, 2012}, {364, 2014}}}},
    {"NationExpiresOn29February2004",
     kPersonNonPlayer,
     1,
     true,
     2,
     "02/29/2004",
     {{{58, 2002}, {58, 2002}, {59, 2004}}}},
    // The date typed stays; the others stop at the first or the last date
    // the file keeps.
    {"ClubJoinedOn31December65535",
     kPersonPlayer,
     0,
     false,
     0,
     "12/31/65535",
     {{{364, 65535}, {364, 65535}, {364, 65535}}}},
    {"NationStartedOn31December65535",
     kPersonNonPlayer,
     1,
     true,
     1,
     "12/31/65535",
     {{{10, 2004}, {364, 65535}, {364, 65535}}}},
    // A move past 31 December 65535 stops on that day: the expiry stays
    // after a date typed before it.
    {"ClubJoinedOn30December65535",
     kPersonPlayer,
     0,
     false,
     0,
     "12/30/65535",
     {{{363, 65535}, {363, 65535}, {364, 65535}}}},
    {"ClubStartedOn1January65535",
     kPersonPlayer,
     0,
     false,
     1,
     "01/01/65535",
     {{{200, 2003}, {0, 65535}, {364, 65535}}}},
    {"NationJoinedOn1January65534",
     kPersonNonPlayer,
     1,
     true,
     0,
     "01/01/65534",
     {{{0, 65534}, {0, 65534}, {364, 65535}}}},
    {"NationStartedOn30December65535",
     kPersonNonPlayer,
     1,
     true,
     1,
     "12/30/65535",
     {{{10, 2004}, {363, 65535}, {364, 65535}}}},
    {"ClubExpiresOn2January1900", kPersonPlayer, 0, false, 2, "01/02/1900", {{{1, 1900}, {1, 1900}, {1, 1900}}}},
    {"NationExpiresOn1January1901", kPersonNonPlayer, 1, true, 2, "01/01/1901", {{{1, 1900}, {1, 1900}, {0, 1901}}}},
    // Ticked on: 1 July 2006 would move the start, the date joined or both.
    {"ClubJoinedTicked", kPersonPlayer, 0, false, 0, nullptr, {{{200, 2004}, {200, 2004}, {180, 2009}}}},
    {"ClubStartedTicked", kPersonPlayerAndNonPlayer, 1, false, 1, nullptr, {{{100, 2008}, {100, 2008}, {100, 2011}}}},
    {"ClubExpiresTicked", kPersonNonPlayer, 1, false, 2, nullptr, {{{181, 2006}, {181, 2006}, {182, 2006}}}},
    {"NationJoinedTicked", kPersonPlayerAndNonPlayer, 0, true, 0, nullptr, {{{0, 2004}, {0, 2004}, {0, 2005}}}},
    {"NationStartedTicked", kPersonPlayerAndNonPlayer, 0, true, 1, nullptr, {{{0, 2003}, {365, 2004}, {0, 2005}}}},
    {"NationExpiresTicked", kPersonNonPlayer, 1, true, 2, nullptr, {{{10, 2004}, {181, 2006}, {182, 2006}}}},
};

class ContractDatesTest : public SampleOnScreenFixture, public ::testing::WithParamInterface<MoveCase>
{
protected:
    void SetUp() override
    {
        SampleOnScreenFixture::SetUp();
        const MoveCase& c = GetParam();
        size_t nth = c.nth;
        for (DatabaseRecord* record : GetDatabase()->personTable->Records())
            if (auto* found = dynamic_cast<ActualPerson*>(record); found && found->GetPersonType() == c.type && !nth--)
            {
                person = found;
                break;
            }
        ASSERT_NE(person, nullptr) << "the sample has no such person";
        Open(person);
        ASSERT_TRUE(ClickSection(*frame, kSectionPersonContract));
        panel = FindControl<wxWindow>(Pages()->GetPage(), Names()[c.edited]);
        date = panel ? FindControl<EditorDateCtrl>(panel, "Date") : nullptr;
        tick = panel ? FindControl<wxCheckBox>(panel, "EnableDate") : nullptr;
        ASSERT_TRUE(date && tick);
        // The tab that holds the date, clicked.
        for (wxWindow* at = panel; at && at != Pages()->GetPage(); at = at->GetParent())
            if (auto* book = dynamic_cast<wxNotebook*>(at->GetParent()))
            {
                ASSERT_TRUE(ClickTab(*book, book->FindPage(at)));
            }
        ASSERT_TRUE(WaitFor([this] { return date->IsShownOnScreen() && tick->IsShownOnScreen(); }));
    }

    const char* const* Names() const { return GetParam().nation ? kNationDates : kClubDates; }

    bool DateHasFocus() const
    {
        wxWindow* focus = wxWindow::FindFocus();
        return focus && (focus == date || date->IsDescendant(focus));
    }

    // The date the named panel shows; the empty date while unticked.
    ShortDate Shown(const char* name)
    {
        auto* shown = FindControl<wxWindow>(Pages()->GetPage(), name);
        auto* box = shown ? FindControl<wxCheckBox>(shown, "EnableDate") : nullptr;
        auto* control = shown ? FindControl<EditorDateCtrl>(shown, "Date") : nullptr;
        if (!box || !control || !box->IsChecked())
            return ShortDate();
        return ShortDate::ShortDateFromDateTime(control->GetValue());
    }

    // The person's dates as a save through the editor writes them and a
    // load reads them back.
    ContractDates Saved()
    {
        Database db;
        if (!SaveAsNewAndRead("Moved", db))
            return {};
        for (DatabaseRecord* record : db.personTable->Records())
            if (auto* saved = dynamic_cast<ActualPerson*>(record);
                saved && saved->GetUniqueId() == person->GetUniqueId())
                return DatesOf(*saved, GetParam().nation);
        ADD_FAILURE() << "the saved database lacks the person";
        return {};
    }

    ActualPerson* person = nullptr;
    wxWindow* panel = nullptr;
    EditorDateCtrl* date = nullptr;
    wxCheckBox* tick = nullptr;
};

TEST_P(ContractDatesTest, DatesMovedByYearsKeepTheirMonthAndDayThroughASave)
{
    const MoveCase& c = GetParam();
    if (c.typed)
    {
        const wxRect text = TextAreaOnScreen(*date);
        ASSERT_TRUE(ClickAt(text.GetPosition() + wxPoint(text.width / 2, text.height / 2)));
        ASSERT_TRUE(WaitFor([this] { return DateHasFocus(); }));
        ASSERT_TRUE(SelectTextByKeys());
        ASSERT_TRUE(TypeText(c.typed));
        PressKey(WXK_TAB);
        ASSERT_TRUE(WaitFor([this] { return !DateHasFocus(); }));
    }
    else
    {
        // A date set is cleared first, which moves nothing.
        if (tick->IsChecked())
        {
            ASSERT_TRUE(ClickAt(MiddleOnScreen(*tick)));
            ASSERT_TRUE(WaitFor([&] { return DatesOf(*person, c.nation).dates[c.edited].IsEmpty(); }));
        }
        ASSERT_TRUE(ClickAt(MiddleOnScreen(*tick)));
        ASSERT_TRUE(WaitFor([this] { return tick->IsChecked(); }));
    }
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(Names()[i]);
        EXPECT_TRUE(WaitForValue([&] { return DayAndYear(Shown(Names()[i])); }, DayAndYear(c.expected.dates[i])));
    }

    const ContractDates saved = Saved();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(DayAndYear(saved.dates[i]), DayAndYear(c.expected.dates[i])) << Names()[i];
}

INSTANTIATE_TEST_SUITE_P(Contracts, ContractDatesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

} // namespace
