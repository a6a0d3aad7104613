/*
 * Tests record pages and the shared page cache. The tests check that each page accepts only its
 * own record kind and fills its controls between freeze and thaw. Other tests cover the factory
 * table, which answers a page only for kinds that have one, and the cache, which keeps one page
 * per table row, forgets records and notices destroyed pages. The last group drives the editor
 * page's help viewer: section pages, link handling, and loading from a data path with spaces. The
 * cache is one shared object, so the fixture clears it before and after each test and no page
 * outlives its frame.
 */
#include <map>

#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>

#include "application/panels/texts/EditorPanel.h"
#include "application/panels/RecordPanelCache.h"
#include "database/records/clubs/Club.h"
#include "database/records/nations/Nation.h"
#include "database/records/people/RetiredPerson.h"
#include "database/records/texts/EditorRecord.h"
#include "gui/support/WindowTest.h"
#include "support/SourcePaths.h"

namespace
{

class RecordPanelTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ChangeDirectory(SourceDir());
        ASSERT_TRUE(App().LoadResources());
        frame = new wxFrame(nullptr, wxID_ANY, "Pages", wxDefaultPosition, wxSize(640, 480));
        // Clearing here stops a page built on an earlier test's frame from being handed out.
        GetRecordPanelCache().Clear();
    }
    void TearDown() override
    {
        GetRecordPanelCache().Clear();
        WindowTest::TearDown();
    }

    wxFrame* frame = nullptr;
};

// A category page that notes how it was filled and can stop early.
class ProbeCompetitionPanel : public CompetitionPanel
{
public:
    explicit ProbeCompetitionPanel(wxWindow* parent) { Create(parent); }
    // Counts every fill and notes whether the page was frozen during it. It records the record
    // only when one is set, so the test can tell a refused record from a fill.
    void UpdateControls() override
    {
        ++fills;
        frozenWhileFilling = IsFrozen();
        if (!m_record)
            return;
        filledWith = m_record;
    }
    int fills = 0;
    bool frozenWhileFilling = false;
    Competition* filledWith = nullptr;
};

// Stops early on every fill, as a page does when a control is missing.
class EarlyReturnPanel : public PersonPanel
{
public:
    explicit EarlyReturnPanel(wxWindow* parent) { Create(parent); }
    // The fill returns at once whenever the page is frozen. The test can then check that the thaw
    // still follows an early return.
    void UpdateControls() override
    {
        frozenWhileFilling = IsFrozen();
        if (frozenWhileFilling)
            return;
        ADD_FAILURE() << "filled without a freeze";
    }
    bool frozenWhileFilling = false;
};

// A club or nation page that only counts its fills.
template <class Base>
class CountingPanel : public Base
{
public:
    // Constructor arguments are forwarded to Base, and Create runs afterwards. The this-> is
    // needed because Base is a dependent type.
    template <class... Args>
    explicit CountingPanel(wxWindow* parent, Args... args) : Base(args...)
    {
        this->Create(parent);
    }
    // Replaces the real fill, so the page needs none of its controls.
    void UpdateControls() override { ++fills; }
    int fills = 0;
};

// Each page is handed a club, a nation and a person in turn and keeps only the record of its kind.
// The shared page's flag picks clubs (true) or nations (false).
TEST_F(RecordPanelTest, ClubAndNationPagesTakeOnlyTheirOwnKind)
{
    Club club;
    Nation nation;
    ActualPerson person(2);
    DatabaseRecord* const records[] = {&club, &nation, &person};

    struct Case
    {
        const char* name;
        DatabaseRecordPanel* page;
        int kind;
        DatabaseRecord* accepted;
    };
    const Case cases[] = {
        {"club page", new CountingPanel<ClubPanel>(frame), kKindClub, &club},
        {"nation page", new CountingPanel<NationPanel>(frame), kKindNation, &nation},
        {"shared page built for clubs", new CountingPanel<TeamContainerPanel>(frame, true), kKindClub, &club},
        {"shared page built for nations", new CountingPanel<TeamContainerPanel>(frame, false), kKindNation, &nation},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.page->GetRecordType(), c.kind);
        // Refused records leave the page as it was, so the one accepted record is still held after
        // the loop.
        for (DatabaseRecord* record : records)
            c.page->SetRecord(record);
        EXPECT_EQ(c.page->GetRecord(), c.accepted);
        c.page->ForgetRecord();
        EXPECT_EQ(c.page->GetRecord(), nullptr);
    }
}

// Only the editor-record kind yields a page here, whatever section is asked for, -1 included.
// Kinds outside the range, and kinds with no page, yield null.
TEST_F(RecordPanelTest, FactoryAnswersAPageOnlyForKindsWithOne)
{
    struct Case
    {
        const char* name;
        int kind;
        int section;
        bool page;
    };
    const Case cases[] = {
        {"editor record, about", kKindEditorRecord, kSectionAbout, true},
        {"editor record, help", kKindEditorRecord, kSectionHelp, true},
        {"editor record, any section", kKindEditorRecord, -1, true},
        {"no kind", 0, 13, false},
        {"past the last kind", 19, 13, false},
        {"negative kind", -1, -1, false},
        {"team", kKindTeam, 26, false},
        {"national team", kKindNationalTeam, 34, false},
        {"region", kKindRegion, -1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The factory builds a page without caching it, so the cache count stays zero afterwards.
        DatabaseRecordPanel* page = RecordPanelCache::CreateRecordPanel(c.kind, c.section, frame);
        EXPECT_EQ(page != nullptr, c.page);
        if (page)
        {
            EXPECT_EQ(page->GetRecordType(), c.kind);
            EXPECT_EQ(page->GetParent(), frame);
            EXPECT_EQ(page->GetName(), "EditorPanel");
            // Destroy is used because the page is a child of the frame.
            page->Destroy();
        }
    }
    EXPECT_EQ(GetRecordPanelCache().GetCount(), 0u);
}

TEST_F(RecordPanelTest, EveryPageOfTheTableLoadsItsLayoutTakesItsKindAndAnswersItsSection)
{
    // A page of one section answers it; a page of a kind's every section
    // answers the one section of a kind that has one, else -1.
    const std::map<int, int> anySectionAnswers = {
        {kKindSearchRecord, -1},
        {kKindEditorRecord, -1},
        {kKindLanguage, kSectionLanguageDetails},
        {kKindContinent, kSectionContinentDetails},
        {kKindCity, kSectionCityDetails},
        {kKindStadium, kSectionStadiumDetails},
        {kKindWeather, kSectionWeatherDetails},
        {kKindInjury, kSectionInjuryDetails},
        {kKindMediaSource, kSectionMediaSourceDetails},
        {kKindStageName, -1},
    };
    for (const RecordPageEntry& entry : RecordPanelCache::GetPageTable())
    {
        SCOPED_TRACE(entry.layout);
        DatabaseRecordPanel* page = RecordPanelCache::CreateRecordPanel(entry.kind, entry.section, frame);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetName(), entry.layout);
        // An empty page would mean its layout failed to load.
        EXPECT_FALSE(page->GetChildren().empty());
        EXPECT_EQ(page->GetRecordType(), entry.kind);
        if (entry.section != kAnySection)
            EXPECT_EQ(page->GetSectionId(), entry.section);
        else if (const auto answer = anySectionAnswers.find(entry.kind); answer != anySectionAnswers.end())
            EXPECT_EQ(page->GetSectionId(), answer->second);
        else
            ADD_FAILURE() << "no answer known for a page of every section of kind " << entry.kind;
        page->Destroy();
    }
}

// Pages of one kind are told apart by their section, whatever the pages
// answer themselves.
TEST_F(RecordPanelTest, CacheKeepsOnePagePerRowOfTheTable)
{
    RecordPanelCache& cache = GetRecordPanelCache();
    // Two kinds, looked up by their table rows, must give two pages. A repeated lookup must give
    // the first page back without adding a third.
    DatabaseRecordPanel* language = cache.GetRecordPanel(kKindLanguage, kSectionLanguageDetails, frame);
    DatabaseRecordPanel* editor = cache.GetRecordPanel(kKindEditorRecord, kSectionHelp, frame);
    ASSERT_TRUE(language && editor);
    EXPECT_NE(language, editor);
    EXPECT_EQ(cache.GetRecordPanel(kKindLanguage, kSectionLanguageDetails, frame), language);
    EXPECT_EQ(cache.GetCount(), 2u);
}

// Setting a record fills the page once, frozen during the fill and thawed afterwards. A page not
// built from the table answers section -1.
TEST_F(RecordPanelTest, PageFillsTheRecordBetweenFreezeAndThaw)
{
    auto* page = new ProbeCompetitionPanel(frame);
    Competition competition;
    page->SetRecord(&competition);
    EXPECT_EQ(page->GetRecord(), &competition);
    EXPECT_EQ(page->filledWith, &competition);
    EXPECT_EQ(page->fills, 1);
    EXPECT_TRUE(page->frozenWhileFilling);
    EXPECT_FALSE(page->IsFrozen());
    EXPECT_EQ(page->GetRecordType(), kKindCompetition);
    EXPECT_EQ(page->GetSectionId(), -1);

    // Another class, or none, changes nothing.
    RetiredPerson retired;
    // A record of another class, or null, is refused. The fill count staying at 1 shows that no
    // refill happened.
    page->SetRecord(&retired);
    page->SetRecord(nullptr);
    EXPECT_EQ(page->GetRecord(), &competition);
    EXPECT_EQ(page->fills, 1);
}

TEST_F(RecordPanelTest, ThawHappensOnAnEarlyReturn)
{
    auto* page = new EarlyReturnPanel(frame);
    ActualPerson person(2);
    page->SetRecord(&person);
    EXPECT_TRUE(page->frozenWhileFilling);
    EXPECT_FALSE(page->IsFrozen());
    EXPECT_EQ(page->GetRecord(), &person);

    // A retired person is no actual person: the page keeps what it had.
    RetiredPerson retired;
    // RetiredPerson is not accepted by a page for actual persons.
    page->SetRecord(&retired);
    EXPECT_EQ(page->GetRecord(), &person);
}

TEST_F(RecordPanelTest, CacheReturnsTheSamePageForTheSameKindAndForgetsOnClear)
{
    RecordPanelCache& cache = GetRecordPanelCache();
    DatabaseRecordPanel* about = cache.GetRecordPanel(kKindEditorRecord, kSectionAbout, frame);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(cache.GetRecordPanel(kKindEditorRecord, kSectionAbout, frame), about);
    // One page serves every section of its kind.
    EXPECT_EQ(cache.GetRecordPanel(kKindEditorRecord, kSectionHelp, frame), about);
    EXPECT_EQ(cache.FindRecordPanel(kKindEditorRecord, kSectionLegalNotices), about);
    EXPECT_EQ(cache.GetCount(), 1u);

    // Kinds without a page add nothing that a later search finds.
    for (int kind : {0, int(kKindTeam), int(kKindNationalTeam), int(kKindRegion), 19})
    {
        SCOPED_TRACE(kind);
        EXPECT_EQ(cache.GetRecordPanel(kind, -1, frame), nullptr);
        EXPECT_EQ(cache.FindRecordPanel(kind, -1), nullptr);
    }
    EXPECT_EQ(cache.GetCount(), 1u);

    cache.Clear();
    EXPECT_EQ(cache.GetCount(), 0u);
    EXPECT_EQ(cache.FindRecordPanel(kKindEditorRecord, kSectionAbout), nullptr);
    // After Clear the cache builds a new page rather than handing back the old one.
    DatabaseRecordPanel* fresh = cache.GetRecordPanel(kKindEditorRecord, kSectionAbout, frame);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, about);
}

TEST_F(RecordPanelTest, CacheSkipsADestroyedPageAndUnbindsARecordBeforeItIsDeleted)
{
    RecordPanelCache& cache = GetRecordPanelCache();
    DatabaseRecordPanel* page = cache.GetRecordPanel(kKindEditorRecord, kSectionAbout, frame);
    ASSERT_NE(page, nullptr);
    EditorRecord* record = GetEditorRecord("GS 2007 Data Editor");
    page->SetRecord(record);
    ASSERT_EQ(page->GetRecord(), record);

    EditorRecord other;
    // ForgetRecord unbinds only pages that show exactly the record given.
    cache.ForgetRecord(&other);
    EXPECT_EQ(page->GetRecord(), record);
    cache.ForgetRecord(record);
    EXPECT_EQ(page->GetRecord(), nullptr);

    // The cache must notice the page's deletion itself. The later ForgetRecord must not reach the
    // deleted page, and a lookup must build a new page.
    delete page;
    EXPECT_EQ(cache.FindRecordPanel(kKindEditorRecord, kSectionAbout), nullptr);
    cache.ForgetRecord(record);
    DatabaseRecordPanel* fresh = cache.GetRecordPanel(kKindEditorRecord, kSectionAbout, frame);
    EXPECT_NE(fresh, nullptr);
}

class EditorPanelTest : public RecordPanelTest
{
protected:
    void TearDown() override
    {
        // The launcher lambda captures a local vector, so it is reset before that vector goes out
        // of scope.
        EditorHtml::SetBrowserLauncher(nullptr);
        RecordPanelTest::TearDown();
    }
    static wxString OpenedPage(EditorPanel& panel)
    {
        auto* html = FindControl<wxHtmlWindow>(&panel, "Help");
        // Returns only the file name of the help viewer's opened page, or an empty string if there
        // is no viewer.
        return html ? wxFileName::URLToFileName(html->GetOpenedPage()).GetFullName() : wxString();
    }
};

TEST_F(EditorPanelTest, SectionsLoadTheirPages)
{
    EditorPanel panel(frame);
    const std::pair<int, const char*> cases[] = {
        {kSectionAbout, "about.html"},
        {kSectionDisclaimer, "disclaimer.html"},
        {kSectionLegalNotices, "legal.html"},
        {kSectionHelp, "help.html"},
        {12, "about.html"},
        {17, "about.html"},
        {-1, "about.html"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        // Showing Help first means a page left over from the previous case cannot pass. Sections
        // 12, 17 and -1 fall back to about.html.
        panel.ShowSection(kSectionHelp);
        panel.ShowSection(c.first);
        EXPECT_EQ(OpenedPage(panel), c.second);
    }
}

TEST_F(EditorPanelTest, TakesOnlyTheEditorRecordAndNamesTheNotebookAfterIt)
{
    EditorPanel panel(frame);
    auto* notebook = FindControl<wxNotebook>(&panel, "EditorPanelNotebook");
    ASSERT_NE(notebook, nullptr);
    EditorRecord* record = GetEditorRecord("My Editor");
    // The first notebook tab takes the editor record's name. A record of another kind clears the
    // record but leaves the tab text.
    panel.SetRecord(record);
    EXPECT_EQ(panel.GetRecord(), record);
    EXPECT_EQ(notebook->GetPageText(0), "My Editor");

    Competition competition;
    panel.SetRecord(&competition);
    EXPECT_EQ(panel.GetRecord(), nullptr);
    EXPECT_EQ(notebook->GetPageText(0), "My Editor");
    EXPECT_EQ(panel.GetSectionId(), -1);
}

TEST_F(EditorPanelTest, LinksGoToTheBrowserAndThePageStays)
{
    std::vector<wxString> opened;
    EditorHtml::SetBrowserLauncher([&](const wxString& url) {
        opened.push_back(url);
        return true;
    });
    EditorPanel panel(frame);
    panel.ShowSection(kSectionLegalNotices);
    auto* html = FindControl<EditorHtml>(&panel, "Help");
    ASSERT_NE(html, nullptr);
    const wxString before = html->GetOpenedPage();
    wxHtmlLinkInfo link("https://www.wxwidgets.org/");
    // A clicked link goes to the launcher, and the viewer stays on its page.
    html->OnLinkClicked(link);
    EXPECT_EQ(opened, std::vector<wxString>{"https://www.wxwidgets.org/"});
    EXPECT_EQ(html->GetOpenedPage(), before);
}

TEST_F(EditorPanelTest, PagesLoadFromADataFolderWithSpacesInItsPath)
{
    // The source tree's own data folder is "editor data".
    EXPECT_NE(App().GetDataPath().Find(' '), wxNOT_FOUND);
    EditorPanel panel(frame);
    auto* html = FindControl<EditorHtml>(&panel, "Help");
    ASSERT_NE(html, nullptr);
    // Loading succeeds for an existing page and fails for a missing one, on a path with spaces.
    EXPECT_TRUE(html->LoadPage("help.html"));
    EXPECT_FALSE(html->LoadPage("missing.html"));
}

TEST_F(EditorPanelTest, HomePageScreenshot)
{
    auto* page = GetRecordPanelCache().GetRecordPanel(kKindEditorRecord, kSectionAbout, frame);
    ASSERT_NE(page, nullptr);
    page->SetRecord(GetEditorRecord(GetApplicationName()));
    // The frame is shown and laid out, and the page is sized to its client area. Flush lets
    // pending painting finish before the screenshot is taken.
    frame->Show();
    frame->Layout();
    page->SetSize(frame->GetClientSize());
    Flush();
    EXPECT_FALSE(SaveScreenshot(frame, "HomePage").empty());
}

} // namespace
