// A year a history row keeps shows all of its digits, however far past the
// years the user may type: the year cells of a person's playing history and
// of a competition's history show such a year whole, and a visit with real
// input (a click into the cell, then Tab) writes nothing, as a save shows.
#include <ostream>
#include <string>

#include <wx/xrc/xmlres.h>

#include "application/MainFrame.h"
#include "application/controls/EditorValueControls.h"
#include "application/controls/SectionControls.h"
#include "database/Database.h"
#include "database/RecordSections.h"
#include "database/records/competitions/Competition.h"
#include "database/records/links/CompetitionHistory.h"
#include "database/records/people/ActualPerson.h"
#include "gui/support/MainFrameFixture.h"
#include "gui/support/PageGallery.h"
#include "gui/support/RealInput.h"
#include "gui/support/WholeWindows.h"

namespace
{

// The year of a record's first history row: -1 without one.
int PlayingYear(DatabaseRecord& record)
{
    auto* person = dynamic_cast<ActualPerson*>(&record);
    return person && person->GetPlayingHistoryCount() > 0 ? int(person->GetPlayingHistoryEntry(0)->GetYear()) : -1;
}

void SetPlayingYear(DatabaseRecord& record, uint16_t year)
{
    dynamic_cast<ActualPerson&>(record).GetPlayingHistoryEntry(0)->SetYear(year);
}

int CompetitionYear(DatabaseRecord& record)
{
    auto* competition = dynamic_cast<Competition*>(&record);
    return competition && competition->GetHistoryCount() > 0 ? int(competition->GetHistoryAt(0)->year) : -1;
}

void SetCompetitionYear(DatabaseRecord& record, uint16_t year)
{
    dynamic_cast<Competition&>(record).GetHistoryAt(0)->year = year;
}

// A history: the kind that holds it, its page, its year column and the year
// of a record's first row.
struct YearHistory
{
    int kind;
    int sectionId;
    const char* cell;
    int (*year)(DatabaseRecord& record);
    void (*set)(DatabaseRecord& record, uint16_t year);
};

const YearHistory kPlayingYears = {kKindPerson, kSectionPlayingHistory, "PlayingHistoryYear", PlayingYear,
                                   SetPlayingYear};
const YearHistory kCompetitionYears = {kKindCompetition, kSectionCompetitionHistory, "HistoryYear", CompetitionYear,
                                       SetCompetitionYear};

struct YearCase
{
    const char* name;
    const YearHistory* history;
    uint16_t year;
};

void PrintTo(const YearCase& c, std::ostream* out)
{
    *out << c.name;
}

const YearCase kYearCases[] = {
    {"Playing65535", &kPlayingYears, 65535},
    {"Playing59451", &kPlayingYears, 59451},
    {"Competition65535", &kCompetitionYears, 65535},
    {"Competition59451", &kCompetitionYears, 59451},
};

// The first record of the kind with a history row.
DatabaseRecord* FirstWithHistory(Database& database, const YearHistory& history)
{
    for (DatabaseRecord* record : RecordsOfKind(database, history.kind))
        if (history.year(*record) >= 0)
            return record;
    return nullptr;
}

// The first cell of the column below the window: the first row's.
EditorSpinCtrl* FirstYearCell(wxWindow& window, wxWindowID id)
{
    for (wxWindow* child : window.GetChildren())
    {
        if (auto* spin = dynamic_cast<EditorSpinCtrl*>(child); spin && child->GetId() == id)
            return spin;
        if (EditorSpinCtrl* found = FirstYearCell(*child, id))
            return found;
    }
    return nullptr;
}

class HistoryYearCellsTest : public SampleOnScreenFixture, public ::testing::WithParamInterface<YearCase>
{
protected:
    // The year of the record's first row as a save through the editor
    // writes it and a load reads it back.
    int SavedYear(const DatabaseRecord& record)
    {
        Database db;
        if (!SaveAsNewAndRead("Years", db))
            return -1;
        for (DatabaseRecord* saved : RecordsOfKind(db, GetParam().history->kind))
            if (saved->GetUniqueId() == record.GetUniqueId())
                return GetParam().history->year(*saved);
        ADD_FAILURE() << "the saved database lacks the record";
        return -1;
    }
};

TEST_P(HistoryYearCellsTest, AStoredYearShowsWholeAndAVisitWritesNothing)
{
    const YearCase& c = GetParam();
    DatabaseRecord* record = FirstWithHistory(*GetDatabase(), *c.history);
    ASSERT_NE(record, nullptr) << "the sample has no such history";
    c.history->set(*record, c.year);
    Open(record);
    ASSERT_TRUE(ClickSection(*frame, c.history->sectionId));
    EditorSpinCtrl* year = FirstYearCell(*Pages()->GetPage(), XRCID(c.history->cell));
    ASSERT_NE(year, nullptr);
    ASSERT_TRUE(WaitFor([year] { return year->IsShownOnScreen(); }));
    EXPECT_EQ(year->GetTextValue(), std::to_string(c.year));
    EXPECT_TRUE(WaitFor([year] { return EntryTextShowsWhole(*year); })) << "the year is cut off";

    const wxRect text = TextAreaOnScreen(*year);
    ASSERT_TRUE(ClickAt(text.GetPosition() + wxPoint(text.width / 2, text.height / 2)));
    ASSERT_TRUE(WaitFor([year] { return wxWindow::FindFocus() == year; }));
    PressKey(WXK_TAB);
    ASSERT_TRUE(WaitFor([year] { return wxWindow::FindFocus() != year; }));
    EXPECT_EQ(c.history->year(*record), c.year);
    EXPECT_EQ(SavedYear(*record), c.year);
}

INSTANTIATE_TEST_SUITE_P(Years, HistoryYearCellsTest, ::testing::ValuesIn(kYearCases),
                         [](const ::testing::TestParamInfo<YearCase>& info) { return info.param.name; });

} // namespace
