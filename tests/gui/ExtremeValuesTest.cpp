// Showing is not editing, on the sample of extreme values (every field the
// pages show at the minimum, the maximum or past the page's range of its
// stored type, dates no date control shows, names with lone surrogates):
// every page of every kind shows such records in the editor's main frame,
// shown as the user shows it, by a click on its section in the tree (the
// record opened first where the tree shows another). Then the pointer does
// what edits nothing, with the focus where the clicks left it: the wheel
// turns over every control the page shows, then a click goes into the text
// of every number, text and date (each date and each year of a history row
// showing whole); each other tab of each book is shown by a click on it and
// gets the same. Opening a record and a click on a section
// or a tab leave the focus on the tree or the tabs, so the wheel meets no
// focused control. Then the focus moves through every control of the page
// and of each of its tabs in turn, as a user reading the page moves it.
// Nothing may change: after each page the files the database writes are
// those it wrote before, and a save after every page gives back the files
// of the first save byte for byte. The first pages that change them are
// shown again from the files, with the files written after every step, to
// name the controls that did.
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/ctrlsub.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/weakref.h>
#include <wx/xrc/xmlres.h>

#include "application/MainFrame.h"
#include "application/controls/DBRecordPanel.h"
#include "application/controls/DatePanel.h"
#include "application/controls/EditorNotebook.h"
#include "application/controls/EditorDateCtrl.h"
#include "application/controls/EditorValueControls.h"
#include "application/controls/SectionControls.h"
#include "database/RecordSections.h"
#include "database/records/people/ActualPerson.h"
#include "gui/support/EveryPageFixture.h"
#include "gui/support/MainFrameFixture.h"
#include "gui/support/PageGallery.h"
#include "gui/support/RealInput.h"
#include "gui/support/WholeWindows.h"

namespace
{

// Pages whose changes are narrowed down to the control; the others name
// the page alone, since each narrowing writes the files after every step.
constexpr int kNarrowedPages = 6;
// The rows of a list visited: its controls repeat in each row, and a
// club's list holds hundreds of rows.
constexpr int kRowsVisited = 3;

// Lets the focus change arrive: the toolkit's events and ours, without the
// idle time of every window after every step.
void LetFocusArrive()
{
    wxTheApp->ProcessPendingEvents();
    wxYield();
    wxTheApp->ProcessPendingEvents();
}

// The control by its class and the names from the page down to it (the
// toolkit's names of unnamed panels left out).
wxString ControlName(wxWindow& control, wxWindow& page)
{
    wxString path = control.GetName();
    for (wxWindow* parent = control.GetParent(); parent && parent != &page; parent = parent->GetParent())
        if (parent->GetName() != "-1" && parent->GetName() != "panel")
            path = parent->GetName() + "/" + path;
    return wxString(control.GetClassInfo()->GetClassName()) + " \"" + path + "\"";
}

// Where the focus is, named from the page down (from the frame, outside
// the page).
wxString FocusName(wxWindow& page)
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus ? ControlName(*focus, page) : wxString("nothing");
}

// Opening a record, or a click on a section or a tab, leaves the focus on
// the tree or on the tabs.
void ExpectFocusOn(wxWindow& clicked, wxWindow& page, const wxString& click)
{
    // The focus arrives from the display server in its own time.
    if (!WaitFor([&clicked] { return wxWindow::FindFocus() == &clicked; }))
        ADD_FAILURE() << click << " left the focus in " << FocusName(page);
}

// One move of the focus, or of a book to another tab.
struct Step
{
    wxString what;
    std::function<void()> take;
};

// The steps that move the focus through every control below the window a
// user can move it into, and through every tab of each book on the way
// (the tab's controls right after it).
void CollectSteps(wxWindow& window, wxWindow& page, std::vector<Step>& steps);

using Collector = void (*)(wxWindow& window, wxWindow& page, std::vector<Step>& steps);

void CollectTabs(wxWindow& book, int count, const std::function<void(int)>& select,
                 const std::function<wxWindow*(int)>& pageAt, wxWindow& page, std::vector<Step>& steps,
                 Collector collect)
{
    for (int tab = 0; tab < count; ++tab)
    {
        wxWindow* tabPage = pageAt(tab);
        if (!tabPage)
            continue;
        steps.push_back({wxString::Format("tab %d of ", tab) + ControlName(book, page), [select, tab] {
                             select(tab);
                             LetFocusArrive();
                         }});
        // The tab's page is shown only once it is selected: its controls
        // are walked as they are then.
        std::vector<Step> inner;
        collect(*tabPage, page, inner);
        steps.insert(steps.end(), inner.begin(), inner.end());
    }
}

// The steps of each tab when the window is a book; false when it is none.
bool CollectBook(wxWindow& window, wxWindow& page, std::vector<Step>& steps, Collector collect)
{
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(&window))
    {
        CollectTabs(
            *book, int(book->GetPageCount()), [book](int tab) { book->SetSelection(size_t(tab)); },
            [book](int tab) { return book->GetPage(size_t(tab)); }, page, steps, collect);
        return true;
    }
    if (auto* book = dynamic_cast<EditorNotebook*>(&window))
    {
        CollectTabs(
            *book, book->GetPageCount(), [book](int tab) { book->SetSelection(tab); },
            [book](int tab) { return book->GetPage(tab); }, page, steps, collect);
        return true;
    }
    return false;
}

// Cells of one column share their id: the first rows of a list are enough.
bool IsRowBeyondTheFirst(wxWindow& child, std::map<std::pair<wxString, int>, int>& seen)
{
    return ++seen[{child.GetClassInfo()->GetClassName(), child.GetId()}] > kRowsVisited;
}

void CollectSteps(wxWindow& window, wxWindow& page, std::vector<Step>& steps)
{
    std::map<std::pair<wxString, int>, int> seen;
    for (wxWindow* child : window.GetChildren())
    {
        if (child->IsTopLevel() || !child->IsEnabled() || IsRowBeyondTheFirst(*child, seen) ||
            CollectBook(*child, page, steps, &CollectSteps))
            continue;
        // Panels pass the focus on to their children.
        if (!dynamic_cast<wxPanel*>(child) && child->AcceptsFocus())
            steps.push_back({ControlName(*child, page), [control = wxWeakRef<wxWindow>(child)] {
                                 // A refill may have replaced the control.
                                 if (control && control->IsShownOnScreen() && control->IsEnabled())
                                     control->SetFocus();
                                 LetFocusArrive();
                             }});
        CollectSteps(*child, page, steps);
    }
}

// Where the pointer goes on the window shows on the screen, not hidden by
// a scrolled window around it.
bool ShowsAt(wxWindow& window, const wxPoint& point)
{
    if (!window.IsShownOnScreen())
        return false;
    for (wxWindow* w = &window; w; w = w->GetParent())
    {
        if (!w->GetScreenRect().Contains(point))
            return false;
        if (w->IsTopLevel())
            break;
    }
    return true;
}

bool HasFocusWithin(wxWindow& control)
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus && (focus == &control || control.IsDescendant(focus));
}

// A control that takes the wheel or a click: where the pointer goes into
// its text, when a click there edits nothing.
bool IsPointedAt(wxWindow& window, bool& clicked)
{
    clicked = dynamic_cast<EditorSpinCtrl*>(&window) || dynamic_cast<EditorTextCtrl*>(&window) ||
              dynamic_cast<EditorDateCtrl*>(&window);
    return clicked || dynamic_cast<wxControlWithItems*>(&window) || dynamic_cast<wxCheckBox*>(&window) ||
           dynamic_cast<DBRecordPanel*>(&window);
}

// The controls below the window the pointer goes to, as the window shows
// them with each book at its shown tab, and the books on the way: a book
// inside the shown tab of another comes before it.
void CollectShown(wxWindow& window, wxWindow& page, std::vector<wxWindow*>& controls, std::vector<wxNotebook*>& books)
{
    std::map<std::pair<wxString, int>, int> seen;
    for (wxWindow* child : window.GetChildren())
    {
        if (child->IsTopLevel() || !child->IsEnabled() || IsRowBeyondTheFirst(*child, seen))
            continue;
        if (auto* book = dynamic_cast<wxNotebook*>(child))
        {
            if (wxWindow* shown = book->GetCurrentPage())
                CollectShown(*shown, page, controls, books);
            books.push_back(book);
            continue;
        }
        if (dynamic_cast<wxBookCtrlBase*>(child) || dynamic_cast<EditorNotebook*>(child))
        {
            ADD_FAILURE() << "no click here shows the tabs of " << ControlName(*child, page);
            continue;
        }
        bool clicked = false;
        if (IsPointedAt(*child, clicked))
            controls.push_back(child);
        // A date's own check box, a picker's button.
        CollectShown(*child, page, controls, books);
    }
}

// A date shows the date it holds, all of its digits in view: the date the
// page gave it, however far past 9999.
void ExpectDateShownWhole(EditorDateCtrl& date, const wxString& name)
{
    const wxDateTime held = date.GetValue();
    const wxString text = TextOfDate(date) ? TextOfDate(date)->GetValue() : wxString();
    if (held.IsValid() && text != held.Format(EditorDateCtrl::TextFormat()))
        ADD_FAILURE() << name << " shows " << text << " for " << held.FormatISODate();
    if (!WaitFor([&date] { return DateTextShowsWhole(date); }))
        ADD_FAILURE() << name << " shows " << text << " cut off";
}

// The year cells of the history rows show every year the file keeps, all
// of its digits in view, also past the years the user may type.
bool IsYearCell(wxWindow& window)
{
    return dynamic_cast<EditorSpinCtrl*>(&window) &&
           (window.GetId() == XRCID("PlayingHistoryYear") || window.GetId() == XRCID("HistoryYear"));
}

void ExpectYearShownWhole(wxWindow& year, const wxString& name)
{
    if (!WaitFor([&year] { return EntryTextShowsWhole(year); }))
        ADD_FAILURE() << name << " shows " << static_cast<EditorSpinCtrl&>(year).GetTextValue() << " cut off";
}

// The wheel turned both ways over every control the window shows, then a
// click into the text of each number, text and date (after the wheel: the
// focus the click gives would let the wheel step the control). Then a real
// click on each other tab of each book, which keeps the focus, and the same
// for what that tab shows. Only these clicks move the focus.
void CollectPointerSteps(wxWindow& window, wxWindow& page, std::vector<Step>& steps)
{
    std::vector<wxWindow*> controls;
    std::vector<wxNotebook*> books;
    CollectShown(window, page, controls, books);
    for (wxWindow* child : controls)
        steps.push_back({"the wheel over " + ControlName(*child, page), [control = wxWeakRef<wxWindow>(child), &page] {
                             if (!control)
                                 return;
                             // Only a click on a section or a tab came before.
                             if (HasFocusWithin(*control))
                                 ADD_FAILURE() << "the wheel turns over " << ControlName(*control, page)
                                               << ", which has the focus";
                             const wxPoint middle = MiddleOnScreen(*control);
                             if (ShowsAt(*control, middle))
                             {
                                 TurnWheelAt(middle, -1);
                                 TurnWheelAt(middle, 1);
                             }
                         }});
    for (wxWindow* child : controls)
    {
        bool clicked = false;
        if (IsPointedAt(*child, clicked) && clicked)
            steps.push_back(
                {"a click into " + ControlName(*child, page), [control = wxWeakRef<wxWindow>(child), &page] {
                     if (!control || !control->IsEnabled())
                         return;
                     if (auto* date = dynamic_cast<EditorDateCtrl*>(control.get()))
                         ExpectDateShownWhole(*date, ControlName(*date, page));
                     if (IsYearCell(*control))
                         ExpectYearShownWhole(*control, ControlName(*control, page));
                     const wxRect text = TextAreaOnScreen(*control);
                     const wxPoint middle = text.GetPosition() + wxPoint(text.width / 2, text.height / 2);
                     if (ShowsAt(*control, middle))
                         ClickAt(middle);
                 }});
    }
    for (wxNotebook* book : books)
        for (int tab = 0; tab < int(book->GetPageCount()); ++tab)
        {
            if (tab == book->GetSelection())
                continue;
            const wxString name = wxString::Format("tab %d of ", tab) + ControlName(*book, page);
            steps.push_back({"a click on " + name, [book = wxWeakRef<wxNotebook>(book), tab, name, &page] {
                                 if (!book)
                                     return;
                                 if (ClickTab(*book, tab))
                                     ExpectFocusOn(*book, page, "the click on " + name);
                                 else
                                     ADD_FAILURE() << "no click shows " << name;
                             }});
            CollectPointerSteps(*book->GetPage(size_t(tab)), page, steps);
        }
}

class ExtremeValuesTest : public EveryPageTest
{
protected:
    void SetUp() override
    {
        EveryPageTest::SetUp();
        // The pages show in the editor's main frame alone, which loads the
        // database as the editor does.
        frame->Destroy();
        frame = nullptr;
        m_loading.emplace();
        m_main = new MainFrame;
        // As large as the screen, at its corner, where the clicks land: a
        // scrolled page scrolls to a focused control only where it does not
        // show whole.
        m_main->SetSize(0, 0, 1240, 1000);
        m_main->Show();
        m_main->Raise();
        ASSERT_TRUE(WaitFor([this] { return m_main->IsShownOnScreen(); }));
        ASSERT_TRUE(WaitForSize(*m_main, wxSize(1240, 1000)));
        m_pointer.emplace();
    }

    void TearDown() override
    {
        m_pointer.reset();
        if (m_main)
            m_main->Destroy();
        FlushEvents();
        m_loading.reset();
        EveryPageTest::TearDown();
    }

    SampleOptions Sample() const override
    {
        SampleOptions options = PersonPageTest::Sample();
        options.extremes = true;
        return options;
    }

    // A page to visit: the record by its kind and unique id, which survive
    // a reload.
    struct Visit
    {
        int kind;
        int32_t uniqueId;
        int sectionId;
    };

    static DatabaseRecord* FindRecord(const Visit& visit)
    {
        for (DatabaseRecord* record : RecordsOfKind(*GetDatabase(), visit.kind))
            if (record->GetUniqueId() == visit.uniqueId)
                return record;
        return nullptr;
    }

    // Empties the database and loads the folder through the main frame, as
    // the editor loads one: the pages and lists of the records go first.
    void Load(const wxString& folder)
    {
        ASSERT_TRUE(m_main->LoadFolder(wxFileName::DirName(folder))) << GetDatabase()->GetFailureReason();
        FlushEvents();
    }

    // Shows the record's section as the user does, by a click on its item
    // in the tree. Where the tree shows another record or already this
    // section, the record is opened first at another section whose page is
    // made (a page is made only on its own visit), or at this one. Both
    // leave the focus in the tree.
    DatabaseRecordPanel* ShowByClick(DatabaseRecord& record, int sectionId)
    {
        auto* tree = FindControl<SectionsTreeCtrl>(m_main, "Sections");
        auto* pages = FindControl<SectionPanel>(m_main, "SectionPanel");
        if (!tree || !pages)
            return nullptr;
        if (tree->GetRecord() != &record || tree->GetSectionId() == sectionId)
        {
            int opened = sectionId;
            for (int other : SectionsWithPages(record))
                if (other != sectionId && GetRecordPanelCache().FindRecordPanel(record.GetType(), other))
                {
                    opened = other;
                    break;
                }
            m_main->ShowRecord(&record, opened);
            FlushEvents();
            ExpectFocusOn(*tree, *m_main, wxString::Format("opening the record at section %d", opened));
        }
        if (!ClickSection(*m_main, sectionId))
            return nullptr;
        auto* page = dynamic_cast<DatabaseRecordPanel*>(pages->GetPage());
        if (page && page->GetRecord() == &record)
        {
            ExpectFocusOn(*tree, *page, wxString::Format("the click on section %d", sectionId));
            return page;
        }
        ADD_FAILURE() << "the click on section " << sectionId << " shows no page of the record";
        return nullptr;
    }

    // Shows the record's page by a click and runs the steps through its
    // controls: the pointer's first, then the focus walk; after each step,
    // after(the control that lost the focus, or the step) runs. The focus
    // then returns to the first control, and the focused control is
    // committed as the frame does before a save.
    void VisitPage(DatabaseRecord& record, int sectionId, const std::function<void(const wxString&)>& after)
    {
        DatabaseRecordPanel* page = ShowByClick(record, sectionId);
        ASSERT_NE(page, nullptr);
        const auto take = [&page, &after](const Step& step) {
            wxWindow* focus = wxWindow::FindFocus();
            const wxString left = focus && page->IsDescendant(focus) ? ControlName(*focus, *page) : wxString("-");
            step.take();
            after("leaving " + left + " for " + step.what);
        };
        after("showing the page");
        std::vector<Step> pointerSteps;
        CollectPointerSteps(*page, *page, pointerSteps);
        for (const Step& step : pointerSteps)
            take(step);
        std::vector<Step> steps;
        CollectSteps(*page, *page, steps);
        for (const Step& step : steps)
            take(step);
        if (!steps.empty())
            take(steps.front());
        CommitFocusedValueControl(page);
        FlushEvents();
        after("the commit of the focused control");
        m_steps += steps.size() + pointerSteps.size();
    }

    // The page changed the files: from the original files again, the page
    // is walked once more with the files written after every step, and
    // each step that changed them is named. The changes stay.
    void NameTheChanges(const Visit& visit, const wxString& page, const wxString& originals)
    {
        Load(originals);
        DatabaseRecord* record = FindRecord(visit);
        ASSERT_NE(record, nullptr);
        FolderFiles before = WrittenFiles();
        VisitPage(*record, visit.sectionId, [&](const wxString& step) {
            FolderFiles now = WrittenFiles();
            for (const wxString& difference : DifferentFiles(before, now))
                ADD_FAILURE() << page << ": " << step << ": " << difference;
            before.swap(now);
        });
    }

    size_t m_steps = 0;
    MainFrame* m_main = nullptr;

private:
    std::optional<KeepPointer> m_pointer;
    std::optional<LoadingEverything> m_loading;
};

// The number spin controls below the window that show on screen.
void CollectNumbers(wxWindow& window, std::vector<EditorSpinCtrl*>& numbers)
{
    for (wxWindow* child : window.GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShownOnScreen())
            continue;
        if (auto* number = dynamic_cast<EditorSpinCtrl*>(child))
            numbers.push_back(number);
        CollectNumbers(*child, numbers);
    }
}

// What a number control cuts: the value it shows, or the longest number of
// the range the user types in, when either does not fit its box; empty
// when both fit.
wxString CutText(EditorSpinCtrl& number)
{
    for (const wxString& text :
         {number.GetTextValue(), wxString::Format("%lld", number.Lowest()), wxString::Format("%lld", number.Highest())})
        if (!text.empty() && !EntryFitsText(number, text))
            return text;
    return wxString();
}

// At the editor's opening size, each page of every kind shows records of
// the largest and the smallest values (sign and every digit) in every
// number control, on every tab: each number fits its box whole, as does
// the longest number the user may type there.
TEST_F(ExtremeValuesTest, EveryNumberFitsItsBoxAtTheOpeningSize)
{
    // The editor's opening size.
    const wxSize opening(1180, 680);
    m_main->SetSize(0, 0, opening.x, opening.y);
    ASSERT_TRUE(WaitForSize(*m_main, opening));
    TempFolder plain;
    SaveAndRead(plain.GetPath());
    Load(plain.GetPath());
    auto* pages = FindControl<SectionPanel>(m_main, "SectionPanel");
    ASSERT_NE(pages, nullptr);
    size_t checked = 0;
    ForEveryPage(false, [&](DatabaseRecord& record, int sectionId) {
        m_main->ShowRecord(&record, sectionId);
        wxWindow* page = pages->GetPage();
        if (!page || !WaitFor([page] { return page->IsShownOnScreen(); }))
        {
            ADD_FAILURE() << Describe(record.GetType(), sectionId, record) << " does not show";
            return;
        }
        ForEveryTab(*page, [&](const wxString& tab) {
            std::vector<EditorSpinCtrl*> numbers;
            CollectNumbers(*page, numbers);
            const auto anyCut = [&numbers] {
                return std::any_of(numbers.begin(), numbers.end(),
                                   [](EditorSpinCtrl* number) { return !CutText(*number).empty(); });
            };
            // The toolkit places the boxes in its own time.
            WaitFor([&anyCut] { return !anyCut(); });
            for (EditorSpinCtrl* number : numbers)
                if (const wxString cut = CutText(*number); !cut.empty())
                    ADD_FAILURE() << Describe(record.GetType(), sectionId, record) << (tab.empty() ? "" : ", tab ")
                                  << tab << ": " << ControlName(*number, *page) << " cuts " << cut;
            checked += numbers.size();
        });
    });
    EXPECT_GT(checked, 0u);
}

TEST_F(ExtremeValuesTest, VisitingEveryControlOfEveryPageChangesNoByte)
{
    // The files of a first save, sorted and renumbered, are those every
    // later save must write.
    TempFolder plain;
    const FolderFiles originals = SaveAndRead(plain.GetPath());
    ASSERT_FALSE(originals.empty());
    Load(plain.GetPath());

    std::vector<Visit> visits;
    ForEveryPage(false, [&visits](DatabaseRecord& record, int sectionId) {
        visits.push_back({record.GetType(), record.GetUniqueId(), sectionId});
    });
    ASSERT_FALSE(visits.empty());
    const std::vector<DatabaseRecord*> persons = RecordsOfKind(*GetDatabase(), kKindPerson);
    for (const PersonPart& part : PersonParts())
        if (DatabaseRecord* holder = FirstHolder(persons, part))
            visits.push_back({kKindPerson, holder->GetUniqueId(), part.sectionId});
        else
            ADD_FAILURE() << "the sample has no person with " << part.what;
    FolderFiles before = WrittenFiles();
    int changingPages = 0;
    for (const Visit& visit : visits)
    {
        DatabaseRecord* record = FindRecord(visit);
        ASSERT_NE(record, nullptr) << "kind " << visit.kind << ", unique id " << visit.uniqueId;
        const wxString page = Describe(visit.kind, visit.sectionId, *record);
        SCOPED_TRACE(page);
        VisitPage(*record, visit.sectionId, [](const wxString&) {});
        const std::vector<wxString> differences = DifferentFiles(before, WrittenFiles());
        if (differences.empty())
            continue;
        for (const wxString& difference : differences)
            ADD_FAILURE() << "visiting " << page << " changed the database: " << difference;
        if (++changingPages <= kNarrowedPages)
            NameTheChanges(visit, page, plain.GetPath());
        before = WrittenFiles();
    }
    EXPECT_GT(m_steps, visits.size());

    TempFolder saved;
    SCOPED_TRACE("saved after every page");
    ExpectSameFiles(originals, SaveAndRead(saved.GetPath()));
}

} // namespace
