/*
 * Tests the main frame's search page on a generated sample with 60 persons, loaded through the
 * Load menu command and its database chooser. Helpers look up controls by XRC id and report a
 * non-fatal failure when one is missing or of another class. They send Enter, list and
 * column-click events to the panel's named controls, then flush so the handlers run before the
 * checks. The tests cover name search, sorting by column, the filter dialog's Cancel and OK, its
 * per-kind dialog cache being emptied on load and on a deletion, and a page restored after another
 * section. They also cover scrolled lists destroyed by a reload, non-ASCII capitals, and a
 * screenshot. A second fixture works the result list with real keys only.
 */
#include <iterator>
#include <string>
#include <vector>

#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/xrc/xmlres.h>

#include "catalogue/EditorOptions.h"
#include "application/MainFrame.h"
#include "application/controls/DBRecordPanel.h"
#include "application/controls/PropertiedListCtrl.h"
#include "application/controls/RecordListPanel.h"
#include "application/controls/SectionControls.h"
#include "application/search/FilterDialog.h"
#include "application/search/SearchPanel.h"
#include "database/Database.h"
#include "database/DatabaseTable.h"
#include "database/Dates.h"
#include "database/RecordTables.h"
#include "database/RecordSections.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/Person.h"
#include "database/search/FilterRules.h"
#include "database/search/SearchRecord.h"
#include "gui/support/CatalogueFolders.h"
#include "gui/support/DialogButtons.h"
#include "gui/support/MainFrameFixture.h"
#include "gui/support/RealInput.h"
#include "gui/support/WindowTest.h"
#include "sample/SampleDatabase.h"
#include "support/SourcePaths.h"

namespace
{

template <class T>
T* Control(wxWindow* root, const char* name)
{
    // When root is null, the lookup yields null and is reported as missing.
    wxWindow* window = root ? root->FindWindow(XRCID(name)) : nullptr;
    T* control = dynamic_cast<T*>(window);
    // Both a missing control and one of another class give null after the failure is added, so
    // callers must check before use.
    if (!control)
        ADD_FAILURE() << "control \"" << name << "\" is " << (window ? "of another class" : "missing");
    return control;
}

template <class Rule>
Rule* RuleNamed(const Filter& filter, const wxString& name)
{
    // Rules are scanned in index order and the first one whose name matches is taken. A null rule,
    // or one whose GetName fails, is skipped.
    for (size_t i = 0; i < filter.GetRuleCount(); ++i)
    {
        wxString ruleName;
        FilterRule* rule = filter.GetRule(int(i));
        // A match of another rule class still returns null through the dynamic_cast.
        if (rule && rule->GetName(ruleName) && ruleName == name)
            return dynamic_cast<Rule*>(rule);
    }
    return nullptr;
}

// Copies the result pointers in list order, so a test can compare them with an expected order or
// take a snapshot.
std::vector<DatabaseRecord*> Records(const SearchData& search)
{
    std::vector<DatabaseRecord*> records;
    for (size_t i = 0; i < search.GetResults().GetCount(); ++i)
        records.push_back(search.GetResults().GetAt(i));
    return records;
}

class SearchPageTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The option is saved here so TearDown can restore it after the test forces it on.
        m_allLanguages = EditorOptions::Get().GetLoadAllLanguages();
        EditorOptions::Get().SetLoadAllLanguages(true);
        const wxString sample = m_folders.UserDb() + "Sample/";
        ASSERT_TRUE(CatalogueFolders::MakeFolder(sample));
        SampleOptions options;
        // 60 persons give the result list more rows than fit on one page, which the scrolling
        // tests assert.
        options.persons = 60;
        ASSERT_TRUE(WriteSampleDatabase(wxFileName::DirName(sample), options));
        ASSERT_TRUE(CatalogueFolders::MakeDatabase(sample, "Sample"));
        // The editor is started from the source directory.
        ChangeDirectory(SourceDir());
        ASSERT_TRUE(App().StartEditor());
        // The first top-level window is taken as the main frame, and the assert stops the test
        // when it is something else.
        frame = dynamic_cast<MainFrame*>(wxTopLevelWindows.GetFirst()->GetData());
        ASSERT_NE(frame, nullptr);
        Load();
    }
    void TearDown() override
    {
        // The base teardown runs first, then the search record is detached and the database
        // cleared.
        WindowTest::TearDown();
        GetSearchRecord()->SetDatabase(nullptr);
        GetDatabase()->Clear();
        EditorOptions::Get().SetLoadAllLanguages(m_allLanguages);
    }

    // Loads the sample through the Load command and its selection dialog.
    void Load()
    {
        // Nothing to save.
        if (GetDatabase()->loaded)
            Dialogs().Add(wxID_NO);
        // Handlers run in the order their dialogs appear, so on a reload the save question is
        // answered No before the database chooser picks the sample.
        Dialogs().Add(ChooseDatabase("Sample"));
        wxCommandEvent load(wxEVT_MENU, XRCID("LoadDatabaseMenuItem"));
        frame->ProcessWindowEvent(load);
        // Flushing lets the load and its dialogs finish before the loaded flag is checked.
        Flush();
        ASSERT_TRUE(GetDatabase()->loaded);
    }

    SearchRecordPanel* Page()
    {
        auto* pages = Control<SectionPanel>(frame, "SectionPanel");
        // This is null, with a failure recorded, when the section panel shows some other kind of
        // page.
        auto* page = pages ? dynamic_cast<SearchRecordPanel*>(pages->GetPage()) : nullptr;
        EXPECT_NE(page, nullptr) << "the search page is not shown";
        return page;
    }
    SearchPanel* Panel() { return Page() ? Page()->GetSearchPanel() : nullptr; }
    SearchData& Search() { return Panel()->GetSearchData(); }
    wxTextCtrl* Box() { return Control<wxTextCtrl>(Panel(), "SearchBox"); }
    DBRecordListCtrl* List() { return Control<DBRecordListCtrl>(Panel(), "DBRecordListCtrl"); }

    // Types the text, then Enter.
    void Enter(const wxString& text)
    {
        // ChangeValue raises no event, so the box holds the text without starting a search.
        Box()->ChangeValue(text);
        wxCommandEvent enter(wxEVT_TEXT_ENTER);
        enter.SetString(text);
        // False means the panel did not take Enter, so it would fall through to the window.
        EXPECT_TRUE(SendToControl(Panel(), "SearchBox", enter)) << "Enter was left to the window";
        Flush();
    }

    // A list event on the row, as the user makes it.
    void ListEvent(wxEventType type, long row)
    {
        wxListEvent event(type);
        event.m_itemIndex = row;
        SendToControl(Panel(), "DBRecordListCtrl", event);
        Flush();
    }

    // The result list's column with the header; -1 when none.
    int ColumnHeaded(const wxString& header)
    {
        for (int column = 0; column < List()->GetColumnCount(); ++column)
        {
            wxListItem item;
            // Without the text mask, GetColumn does not fetch the header text to compare.
            item.SetMask(wxLIST_MASK_TEXT);
            if (List()->GetColumn(column, item) && item.GetText() == header)
                return column;
        }
        return -1;
    }
    // A click on the result list's column header.
    void ClickColumn(int column)
    {
        wxListEvent click(wxEVT_LIST_COL_CLICK);
        click.m_col = column;
        SendToControl(Panel(), "DBRecordListCtrl", click);
        Flush();
    }

    // Makes the last row current and selected in the toolkit's list, as a
    // click does: the toolkit reports the current row going while the list
    // goes.
    static void MakeLastRowCurrent(wxListCtrl& list)
    {
        // The same flags serve as mask and value, so both states are switched on and no others are
        // touched.
        const long state = wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED;
        list.SetItemState(list.GetItemCount() - 1, state, state);
        Flush();
    }
    // Scrolls the list to its last row, as the scroll bar does, and lets
    // the toolkit catch up.
    static void ScrollToLastRow(wxListCtrl& list)
    {
        // A list whose rows all fit on one page cannot scroll, which would make the later check
        // meaningless.
        ASSERT_GT(list.GetItemCount(), list.GetCountPerPage()) << "the list has nothing to scroll";
        list.EnsureVisible(list.GetItemCount() - 1);
        Flush();
        // A top item above 0 shows that the view really moved.
        ASSERT_GT(list.GetTopItem(), 0) << "the list did not scroll";
    }

    void ShowSection(int sectionId)
    {
        // Section 0 shows the people search and section 1 the clubs search, as the tests check.
        frame->ShowRecord(GetSearchRecord(), sectionId);
        Flush();
    }

    // Gives three actual persons the second name Quillon.
    std::vector<DatabaseRecord*> NameQuillons()
    {
        std::vector<DatabaseRecord*> named;
        BaseDatabaseTable* persons = GetDatabase()->personTable;
        // Every other person is tried until three are named. A record that is not a Person, has no
        // actual person, or rejects the name is skipped, so fewer than three can come back and the
        // callers assert the count.
        for (int32_t i = 0; i < persons->GetCount() && named.size() < 3; i += 2)
        {
            auto* person = dynamic_cast<Person*>(persons->GetRecord(i));
            ActualPerson* actual = person ? person->GetActualPerson() : nullptr;
            if (actual && actual->SetSecondName("Quillon"))
                named.push_back(actual);
        }
        return named;
    }

    static size_t SearchablePersons()
    {
        size_t count = 0;
        for (DatabaseRecord* record : GetDatabase()->personTable->Records())
            count += record && record->IsSearchable();
        return count;
    }

    CatalogueFolders m_folders;
    MainFrame* frame = nullptr;

private:
    // This holds the editor's load-all-languages setting from before SetUp, restored in TearDown.
    bool m_allLanguages = true;
};

TEST_F(SearchPageTest, AfterLoadThePeopleSearchFindsOnEnterAndOpensOnDoubleClick)
{
    ASSERT_NE(Page(), nullptr);
    // Right after loading, the page shows people with an empty result list until a search runs.
    EXPECT_EQ(Page()->GetShownSection(), 0);
    EXPECT_EQ(Control<wxNotebook>(Page(), "SearchRecordNotebook")->GetPageText(0), "Search - People");
    EXPECT_EQ(Search().GetTable(), GetDatabase()->personTable);
    EXPECT_EQ(Search().GetFilter().GetRecordKind(), uint32_t(kKindPerson));
    EXPECT_EQ(Search().GetResults().GetCount(), 0u);

    std::vector<DatabaseRecord*> quillons = NameQuillons();
    ASSERT_EQ(quillons.size(), 3u);
    Enter("uill");
    std::vector<DatabaseRecord*> found = Records(Search());
    // Both lists are sorted by pointer, so the check compares the two sets whatever order the
    // search returns.
    std::sort(found.begin(), found.end());
    std::sort(quillons.begin(), quillons.end());
    EXPECT_EQ(found, quillons);
    EXPECT_EQ(List()->GetItemCount(), 3);

    // Typing alone searches nothing.
    Box()->ChangeValue("zzz");
    Flush();
    EXPECT_EQ(Search().GetResults().GetCount(), 3u);

    // An empty box: every searchable person, sorted by name.
    Enter("");
    // An empty box leaves the name rule inactive, so every searchable person is found.
    EXPECT_FALSE(Search().GetNameRule().IsActive());
    EXPECT_EQ(Search().GetResults().GetCount(), SearchablePersons());

    Enter("uill");
    DatabaseRecord* first = Search().GetResults().GetAt(0);
    // Activation opens the first result in the frame, whose title then carries the name.
    ListEvent(wxEVT_LIST_ITEM_ACTIVATED, 0);
    EXPECT_EQ(frame->GetShownRecord(), first);
    EXPECT_TRUE(frame->GetTitle().Contains("Quillon"));
}

TEST_F(SearchPageTest, APersonWithoutADateOfBirthHasNoAgeAndSortsLast)
{
    std::vector<DatabaseRecord*> quillons = NameQuillons();
    ASSERT_EQ(quillons.size(), 3u);
    auto* unborn = dynamic_cast<ActualPerson*>(quillons[0]);
    ASSERT_NE(unborn, nullptr);
    unborn->SetDateOfBirth(GetEmptyDate());
    for (size_t i = 1; i < quillons.size(); ++i)
        dynamic_cast<ActualPerson*>(quillons[i])->SetDateOfBirth(ShortDate(40, int16_t(1980 + i)));
    Enter("uill");
    ASSERT_EQ(List()->GetItemCount(), 3);

    const int age = ColumnHeaded("Age");
    ASSERT_NE(age, -1) << "no Age column";
    const auto ageShown = [&](DatabaseRecord* record) {
        const int row = Search().GetResults().IndexOf(record);
        // A record not in the results yields text that matches no age, rather than reading row -1.
        return row < 0 ? wxString("(not listed)") : List()->GetItemText(row, age);
    };
    EXPECT_EQ(ageShown(unborn), "");
    EXPECT_EQ(ageShown(quillons[1]), "25");
    EXPECT_EQ(ageShown(quillons[2]), "24");

    // Sorted by age, the person without one comes after the others.
    ClickColumn(age);
    EXPECT_EQ(Search().GetResults().GetAt(2), unborn);
    EXPECT_EQ(ageShown(quillons[2]), List()->GetItemText(0, age));
}

TEST_F(SearchPageTest, AHeaderClickOnAnEmptyResultSortsTheNextSearch)
{
    // Three people born a year apart: the youngest is the last named.
    std::vector<DatabaseRecord*> quillons = NameQuillons();
    ASSERT_EQ(quillons.size(), 3u);
    for (size_t i = 0; i < quillons.size(); ++i)
        dynamic_cast<ActualPerson*>(quillons[i])->SetDateOfBirth(ShortDate(40, int16_t(1980 + i)));
    const int age = ColumnHeaded("Age");
    ASSERT_NE(age, -1) << "no Age column";
    const std::vector<DatabaseRecord*> youngestFirst{quillons[2], quillons[1], quillons[0]};
    const std::vector<DatabaseRecord*> oldestFirst{quillons[0], quillons[1], quillons[2]};

    // The first click on a column sorts up, the next one down.
    for (const auto* expected : {&youngestFirst, &oldestFirst})
    {
        // Searching for a name nobody has empties the list, so the header click lands on an empty
        // result.
        Enter("nobody is called this");
        ASSERT_EQ(List()->GetItemCount(), 0);
        ClickColumn(age);
        Enter("uill");
        EXPECT_EQ(Records(Search()), *expected);
    }
    EXPECT_TRUE(Search().IsSortDescending());
}

TEST_F(SearchPageTest, FilterCancelChangesNothingAndOkSearchesAgain)
{
    NameQuillons();
    Enter("uill");
    const std::vector<DatabaseRecord*> before = Records(Search());
    ASSERT_FALSE(before.empty());

    Dialogs().Add([](wxDialog& dialog) {
        // The dialog opens with the box's text in its Name field.
        EXPECT_EQ(Control<wxTextCtrl>(&dialog, "Name")->GetValue(), "uill");
        Control<wxSpinCtrl>(&dialog, "AgeMin")->SetValue(119);
        Control<wxTextCtrl>(&dialog, "Name")->ChangeValue("other");
        // Cancel must drop both the age of 119 and the changed name.
        return PressButton(dialog, wxID_CANCEL);
    });
    ASSERT_TRUE(SendToControl(Panel(), "Filter", wxEVT_BUTTON));
    Flush();
    EXPECT_EQ(Box()->GetValue(), "uill");
    EXPECT_EQ(Search().GetNameText(), "uill");
    EXPECT_FALSE(RuleNamed<MinMaxFilterRule>(Search().GetFilter(), "Age")->IsActive());
    EXPECT_EQ(Records(Search()), before);

    // OK: the dialog's filter searches, and its name shows in the box.
    Dialogs().Add([](wxDialog& dialog) {
        Control<wxTextCtrl>(&dialog, "Name")->ChangeValue("QUILLON");
        // No person is 120, so OK leaves an empty result while the box takes the dialog's name.
        Control<wxSpinCtrl>(&dialog, "AgeMin")->SetValue(120);
        return PressButton(dialog, wxID_OK);
    });
    ASSERT_TRUE(SendToControl(Panel(), "Filter", wxEVT_BUTTON));
    Flush();
    EXPECT_EQ(Box()->GetValue(), "QUILLON");
    EXPECT_EQ(RuleNamed<MinMaxFilterRule>(Search().GetFilter(), "Age")->GetMinimum(), 120);
    EXPECT_TRUE(Search().GetResults().IsEmpty()) << "nobody is 120 years old";
}

TEST_F(SearchPageTest, PeopleClubsPeopleRestoresTheSearch)
{
    NameQuillons();
    Enter("uill");
    ListEvent(wxEVT_LIST_ITEM_SELECTED, 1);
    DatabaseRecord* selected = Search().GetResults().GetAt(1);
    EXPECT_EQ(Search().GetSelectedRecord(), selected);
    // The rule is changed on the filter directly, without a new search, so the snapshot below
    // still holds the Quillon results.
    RuleNamed<MinMaxFilterRule>(Search().GetFilter(), "Ability")->SetMaximum(199);
    const std::vector<DatabaseRecord*> people = Records(Search());

    ShowSection(1);
    EXPECT_EQ(Page()->GetShownSection(), 1);
    EXPECT_EQ(Control<wxNotebook>(Page(), "SearchRecordNotebook")->GetPageText(0), "Search - Clubs");
    EXPECT_EQ(Search().GetTable(), GetDatabase()->clubTable);
    // The clubs section starts with a blank box and no results of its own.
    EXPECT_EQ(Box()->GetValue(), "");
    EXPECT_TRUE(Search().GetResults().IsEmpty());
    Enter("");
    EXPECT_FALSE(Search().GetResults().IsEmpty());

    ShowSection(0);
    // Back on people, the box text, results, selection and rule are all restored, and the list
    // shows the selection too.
    EXPECT_EQ(Box()->GetValue(), "uill");
    EXPECT_EQ(Records(Search()), people);
    EXPECT_EQ(Search().GetSelectedRecord(), selected);
    EXPECT_EQ(List()->GetSelectedRecord(), selected);
    EXPECT_EQ(RuleNamed<MinMaxFilterRule>(Search().GetFilter(), "Ability")->GetMaximum(), 199);
}

TEST_F(SearchPageTest, FilterDialogsGoWithTheirDatabase)
{
    DatabaseRecord* nation = GetDatabase()->nationTable->GetRecord(0);
    Dialogs().Add([nation](wxDialog& dialog) {
        Control<wxSpinCtrl>(&dialog, "AgeMax")->SetValue(40);
        Control<DBRecordPanel>(&dialog, "Nation")->SetRecord(nation);
        return PressButton(dialog, wxID_OK);
    });
    ASSERT_TRUE(SendToControl(Panel(), "Filter", wxEVT_BUTTON));
    Flush();
    // The first use of the filter dialog caches one dialog for the person kind.
    EXPECT_EQ(GetFilterDialogCache().GetCount(), 1u);
    EXPECT_EQ(RuleNamed<DBRecordFilterRule>(Search().GetFilter(), "Nation")->GetRecord(), nation);

    // Loading again empties the cache and resets the page's filter. The next dialog then opens
    // with AgeMax 120 and no nation, and its OK finds every searchable person.
    Load();
    EXPECT_EQ(GetFilterDialogCache().GetCount(), 0u);
    EXPECT_EQ(Search().GetResults().GetCount(), 0u);
    EXPECT_FALSE(RuleNamed<MinMaxFilterRule>(Search().GetFilter(), "Age")->IsActive());
    EXPECT_FALSE(RuleNamed<DBRecordFilterRule>(Search().GetFilter(), "Nation")->IsActive());
    Dialogs().Add([](wxDialog& dialog) {
        EXPECT_EQ(Control<wxSpinCtrl>(&dialog, "AgeMax")->GetValue(), 120);
        EXPECT_EQ(Control<DBRecordPanel>(&dialog, "Nation")->GetRecord(), nullptr);
        return PressButton(dialog, wxID_OK);
    });
    ASSERT_TRUE(SendToControl(Panel(), "Filter", wxEVT_BUTTON));
    Flush();
    EXPECT_EQ(Search().GetResults().GetCount(), SearchablePersons());
}

TEST_F(SearchPageTest, DeletedRecordLeavesTheCachedFilterDialog)
{
    DatabaseRecord* city = GetDatabase()->cityTable->GetRecord(0);
    ASSERT_NE(city, nullptr);
    // The city is set on the page's filter directly.
    RuleNamed<DBRecordFilterRule>(Search().GetFilter(), "CityOfBirth")->SetRecord(city);
    // The dialog keeps the city in its working filter after Cancel.
    Dialogs().Add(wxID_CANCEL);
    ASSERT_TRUE(SendToControl(Panel(), "Filter", wxEVT_BUTTON));
    Flush();

    // The city is shown in its own section so that the Delete menu item acts on it.
    frame->ShowRecord(city, frame->GetShownSections().Get(city));
    // Yes answers the deletion prompt.
    Dialogs().Add(wxID_YES);
    wxCommandEvent remove(wxEVT_MENU, XRCID("DeleteItemMenuItem"));
    frame->ProcessWindowEvent(remove);
    Flush();
    ASSERT_EQ(GetDatabase()->cityTable->IndexOf(city), -1) << "the city was not deleted";

    FilterDialog* dialog = GetFilterDialogCache().FindFilterDialog(kKindPerson);
    ASSERT_NE(dialog, nullptr);
    // After the deletion, both the cached dialog and the page's filter have dropped the city from
    // the rule.
    EXPECT_EQ(RuleNamed<DBRecordFilterRule>(dialog->GetFilter(), "CityOfBirth")->GetRecord(), nullptr);
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(RuleNamed<DBRecordFilterRule>(Search().GetFilter(), "CityOfBirth")->GetRecord(), nullptr);
}

TEST_F(SearchPageTest, AScrolledResultListGoesWithItsPageQuietly)
{
    Enter("");
    DBRecordListCtrl* list = List();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(size_t(list->GetItemCount()), SearchablePersons());
    // The last row is made current and the list scrolled to it before the reload destroys the
    // page. The test passes when that destruction adds no fatal failure.
    MakeLastRowCurrent(*list);
    ASSERT_NO_FATAL_FAILURE(ScrollToLastRow(*list));

    // Loading again destroys the page with the scrolled list; then the
    // frame goes with the page of the new database.
    Load();
    ASSERT_NE(Page(), nullptr);
    Enter("");
    // The new page's list must fill and scroll in the same way.
    ASSERT_NO_FATAL_FAILURE(ScrollToLastRow(*List()));
}

TEST_F(SearchPageTest, ScrolledListsOfClubPagesGoWithTheirPagesQuietly)
{
    struct ScrolledPage
    {
        const char* name;
        int section;
        // Gives the page's list more rows than it shows; returns the list.
        wxListCtrl* (*fill)(DatabaseRecordPanel&);
    };
    // Each entry names a club section and a way to fill its list beyond one page. The first adds
    // 30 affiliations with the page's button; the second adds every person as a player.
    const ScrolledPage pages[] = {
        {"affiliations", kSectionClubAffiliations,
         [](DatabaseRecordPanel& page) -> wxListCtrl* {
             for (int i = 0; i < 30; ++i)
                 EXPECT_TRUE(SendToControl(&page, "AddAffiliation", wxEVT_BUTTON));
             return Control<wxListCtrl>(&page, "Affiliations");
         }},
        {"players", kSectionClubStaff,
         [](DatabaseRecordPanel& page) -> wxListCtrl* {
             auto* players = Control<RecordListPanel>(&page, "Players");
             if (!players)
                 return nullptr;
             DBRecordArray persons;
             for (DatabaseRecord* person : GetDatabase()->personTable->Records())
                 persons.Add(person);
             players->AddRecords(persons);
             return players->GetList();
         }},
    };
    for (const ScrolledPage& shown : pages)
    {
        // The trace names the page in any failure from this pass.
        SCOPED_TRACE(shown.name);
        // The club is fetched inside the loop because the previous pass reloaded the database.
        DatabaseRecord* club = GetDatabase()->clubTable->GetRecord(0);
        ASSERT_NE(club, nullptr);
        frame->ShowRecord(club, shown.section);
        Flush();
        auto* holder = Control<SectionPanel>(frame, "SectionPanel");
        auto* page = holder ? dynamic_cast<DatabaseRecordPanel*>(holder->GetPage()) : nullptr;
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->GetRecord(), club);
        wxListCtrl* list = shown.fill(*page);
        Flush();
        ASSERT_NE(list, nullptr);
        MakeLastRowCurrent(*list);
        ASSERT_NO_FATAL_FAILURE(ScrollToLastRow(*list));
        // Loading again destroys the page with its scrolled list.
        Load();
    }
}

TEST_F(SearchPageTest, CapitalsBeyondAsciiFindInTheBoxAndInTheFilterDialog)
{
    // The first three actual persons get a first and a second name with letters beyond ASCII. The
    // Name column shows these as second name, a comma, then first name.
    const char* const names[][2] = {
        {"An\u00e7e", "M\u00f8ller"}, {"\u0141ucja", "Strau\u00df"}, {"\u00d1u\u00f1o", "\u00c9lodie"}};
    size_t named = 0;
    for (DatabaseRecord* record : GetDatabase()->personTable->Records())
    {
        auto* person = dynamic_cast<Person*>(record);
        ActualPerson* actual = person ? person->GetActualPerson() : nullptr;
        if (actual && named < std::size(names))
        {
            ASSERT_TRUE(actual->SetFirstName(wxString::FromUTF8(names[named][0])));
            ASSERT_TRUE(actual->SetSecondName(wxString::FromUTF8(names[named][1])));
            ++named;
        }
    }
    ASSERT_EQ(named, std::size(names));
    const int nameColumn = ColumnHeaded("Name");
    ASSERT_NE(nameColumn, -1) << "no Name column";
    const auto rows = [&] {
        std::vector<std::string> shown;
        for (long row = 0; row < List()->GetItemCount(); ++row)
            shown.push_back(List()->GetItemText(row, nameColumn).utf8_string());
        return shown;
    };

    struct Case
    {
        const char* where;
        bool inDialog;
        const char* typed;
        std::vector<std::string> rows;
    };
    // The cases type in capitals and expect the lowercase name to match. A capital sharp-s
    // spelling matches the name with ß through the filter dialog. The box case of second name,
    // comma and first letters matches the shown "second, first" form.
    const Case cases[] = {
        {"search box", false, "AN\u00c7E", {"M\u00f8ller, An\u00e7e"}},
        {"filter dialog", true, "AN\u00c7E", {"M\u00f8ller, An\u00e7e"}},
        {"search box", false, "\u0141UCJA", {"Strau\u00df, \u0141ucja"}},
        {"filter dialog", true, "STRAUSS", {"Strau\u00df, \u0141ucja"}},
        {"search box", false, "\u00c9LODIE, \u00d1U", {"\u00c9lodie, \u00d1u\u00f1o"}},
        {"filter dialog", true, "M\u00d8LLER", {"M\u00f8ller, An\u00e7e"}},
    };
    for (const Case& c : cases)
    {
        const wxString typed = wxString::FromUTF8(c.typed);
        SCOPED_TRACE(std::string(c.where) + ": " + c.typed);
        // The list is emptied first and awaited, so rows left from the last case cannot pass the
        // check.
        Enter("nobody is called this");
        ASSERT_TRUE(WaitForValue(rows, std::vector<std::string>{}));
        if (c.inDialog)
        {
            Dialogs().Add([typed](wxDialog& dialog) {
                Control<wxTextCtrl>(&dialog, "Name")->ChangeValue(typed);
                return PressButton(dialog, wxID_OK);
            });
            ASSERT_TRUE(SendToControl(Panel(), "Filter", wxEVT_BUTTON));
        }
        else
            Enter(typed);
        // The rows are polled until they equal the expected name or the wait fails.
        EXPECT_TRUE(WaitForValue(rows, c.rows));
        // Both ways leave the typed text in the search box.
        EXPECT_EQ(Box()->GetValue(), typed);
    }
}

TEST_F(SearchPageTest, SearchPageScreenshot)
{
    const char* const firsts[] = {"Ann", "Bruno", "Carla", "Dario", "Elif", "Femi", "Greta"};
    const char* const seconds[] = {"Quillon", "M\u00e9zel", "Lazeo", "Okafor", "Brandt", "Silva"};
    size_t i = 0;
    for (DatabaseRecord* record : GetDatabase()->personTable->Records())
    {
        auto* person = dynamic_cast<Person*>(record);
        if (ActualPerson* actual = person ? person->GetActualPerson() : nullptr)
        {
            // The names cycle through 7 first names and 6 second names, so consecutive persons get
            // differing pairs.
            actual->SetFirstName(wxString::FromUTF8(firsts[i % 7]));
            actual->SetSecondName(wxString::FromUTF8(seconds[i % 6]));
            ++i;
        }
    }
    Enter("");
    // Row 2 is selected so the capture shows a highlighted result.
    ListEvent(wxEVT_LIST_ITEM_SELECTED, 2);
    EXPECT_FALSE(SaveScreenshot(frame, "SearchPage").empty());
}

} // namespace

namespace
{

// The result list worked from the keyboard alone, with real keys, in the
// main frame on the sample database.
class ResultListKeysTest : public SampleOnScreenFixture
{
protected:
    SearchPanel* Panel()
    {
        auto* page = dynamic_cast<SearchRecordPanel*>(Pages()->GetPage());
        EXPECT_NE(page, nullptr) << "the search page is not shown";
        return page ? page->GetSearchPanel() : nullptr;
    }
    SearchData& Search() { return Panel()->GetSearchData(); }

    static bool FocusIn(wxWindow* window)
    {
        const wxWindow* focus = wxWindow::FindFocus();
        // A focused direct child of the window also counts as focus in it.
        return focus && (focus == window || focus->GetParent() == window);
    }

    // Enter in the search box, which has the focus: every searchable person.
    void SearchEveryone()
    {
        auto* box = FindControl<wxTextCtrl>(Panel(), "SearchBox");
        ASSERT_NE(box, nullptr);
        // Enter needs the focus already in the box, which the page gives it.
        ASSERT_TRUE(WaitFor([box] { return wxWindow::FindFocus() == box; })) << FocusName();
        PressKey(WXK_RETURN);
        // More than two results are needed, because a test opens row index 2.
        ASSERT_TRUE(WaitFor([this] { return Search().GetResults().GetCount() > 2; }));
    }

    // Tab until the focus is in the list, each Tab awaited.
    void TabToTheList(wxListCtrl& list)
    {
        // At most four Tabs are sent. Each waits until the focus has moved, so a Tab that is still
        // pending is not counted twice.
        for (int i = 0; i < 4 && !FocusIn(&list); ++i)
        {
            wxWindow* before = wxWindow::FindFocus();
            PressKey(WXK_TAB);
            ASSERT_TRUE(WaitFor([before] { return wxWindow::FindFocus() != before; })) << FocusName();
        }
        ASSERT_TRUE(FocusIn(&list)) << FocusName();
    }
};

TEST_F(ResultListKeysTest, TabToTheResultsAndEnterOpensTheFirstRowTabbingChangesNothing)
{
    SearchEveryone();
    auto* list = FindControl<DBRecordListCtrl>(Panel(), "DBRecordListCtrl");
    ASSERT_NE(list, nullptr);
    DatabaseRecord* first = Search().GetResults().GetAt(0);
    TabToTheList(*list);
    // The focus arriving selects and opens nothing.
    EXPECT_EQ(list->GetSelectedItemCount(), 0);
    EXPECT_EQ(Search().GetSelectedRecord(), nullptr);
    EXPECT_EQ(frame->GetShownRecord(), GetSearchRecord());

    // With nothing selected, Enter in the list opens the first result.
    PressKey(WXK_RETURN);
    EXPECT_TRUE(WaitFor([this, first] { return frame->GetShownRecord() == first; }))
        << "shown: " << (frame->GetShownRecord() ? frame->GetTitle() : wxString("nothing"));
}

TEST_F(ResultListKeysTest, BackOnTheSearchEnterOpensTheSelectedRow)
{
    SearchEveryone();
    auto* list = FindControl<DBRecordListCtrl>(Panel(), "DBRecordListCtrl");
    ASSERT_NE(list, nullptr);
    DatabaseRecord* third = Search().GetResults().GetAt(2);
    TabToTheList(*list);
    PressKey(WXK_DOWN);
    PressKey(WXK_DOWN);
    ASSERT_TRUE(WaitFor([this, third] { return Search().GetSelectedRecord() == third; }));
    PressKey(WXK_RETURN);
    ASSERT_TRUE(WaitFor([this, third] { return frame->GetShownRecord() == third; }));

    // Ctrl+F: the search again, its row still selected, the focus in its box.
    PressKey('F', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([this] { return frame->GetShownRecord() == GetSearchRecord(); }));
    // The list is looked up again rather than reused after the frame showed another record.
    list = FindControl<DBRecordListCtrl>(Panel(), "DBRecordListCtrl");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(Search().GetSelectedRecord(), third);
    TabToTheList(*list);
    EXPECT_EQ(Search().GetSelectedRecord(), third);
    // Tabbing back keeps the selection, so Enter opens the third row again.
    PressKey(WXK_RETURN);
    EXPECT_TRUE(WaitFor([this, third] { return frame->GetShownRecord() == third; }))
        << "shown: " << (frame->GetShownRecord() ? frame->GetTitle() : wxString("nothing"));
}

} // namespace
