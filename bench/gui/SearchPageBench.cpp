// gs_page_bench: a name search from the search page (the text typed into
// its box and Enter pressed, under the progress dialog, the list refreshed
// and drawn) beside the same search and sort without windows, in one run.
// Needs a display (run it under xvfb-run) and the "editor data" folder
// above the working directory.
#include <algorithm>
#include <cstdio>
#include <string>

#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "BenchSupport.h"
#include "BenchPersons.h"
#include "application/EditorApplication.h"
#include "application/search/SearchPanel.h"
#include "database/Database.h"
#include "database/DatabaseTable.h"
#include "database/RecordTables.h"
#include "database/search/SearchData.h"

namespace
{
constexpr int kPasses = 5;

// The editor's application object without its main frame.
class BenchApplication : public EditorApplication
{
public:
    // OnInit only reports success, so CallOnInit in main leaves the application with no windows,
    // and Run's frame is the only one.
    bool OnInit() override { return true; }
};

// Each field keeps the least value over the passes; starting at 1e30 means the first pass always
// replaces it.
struct Timing
{
    double wall = 1e30;
    double cpu = 1e30;
    // The CPU and wall minima are taken separately, so the two may come from different passes.
    void Take(const Stopwatch& watch)
    {
        cpu = std::min(cpu, watch.CpuSeconds());
        wall = std::min(wall, watch.Seconds());
    }
};

// Three rounds of pending events, idle handlers and a yield, so work that one round's handlers
// queue is run by the next round.
void Flush()
{
    for (int i = 0; i < 3; ++i)
    {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxYield();
    }
}

int Run(const std::string& folder, const wxString& text)
{
    // Resources have to be loaded before the panel is created, because the search box is looked up
    // below by its resource id.
    if (!wxGetApp().LoadResources())
    {
        std::fprintf(stderr, "no \"editor data\" folder above the working directory\n");
        return kExitFailed;
    }
    Database& db = *GetDatabase();
    if (!db.Load(wxFileName::DirName(folder), nullptr))
    {
        std::fprintf(stderr, "The database failed to Load\n");
        return kExitFailed;
    }
    BaseDatabaseTable* persons = db.personTable;
    if (!NamePersons(*persons))
    {
        std::fprintf(stderr, "cannot name the persons\n");
        return kExitFailed;
    }

    // The people section as the search page starts it.
    SearchData start;
    start.SetTable(persons);
    start.SetFilter(persons->CreateFilter());

    auto* frame = new wxFrame(nullptr, wxID_ANY, "Search", wxDefaultPosition, wxSize(900, 650));
    auto* panel = new SearchPanel;
    panel->Create(frame);
    // dynamic_cast gives null when no child window has that id or when that window is not a text
    // control.
    auto* box = dynamic_cast<wxTextCtrl*>(panel->FindWindow(XRCID("SearchBox")));
    if (!box)
    {
        std::fprintf(stderr, "the search panel has no search box\n");
        return kExitFailed;
    }
    frame->Show();
    Flush();

    // Alternating passes, so that a busy machine weighs on both alike.
    Timing core, page;
    size_t coreFound = 0, pageFound = 0;
    for (int pass = 0; pass < kPasses; ++pass)
    {
        // Each pass starts from a fresh copy of start, so no pass sees the results of the one
        // before.
        SearchData search = start;
        search.SetNameText(text);
        Stopwatch coreWatch;
        search.RunSearch(nullptr);
        core.Take(coreWatch);
        coreFound = search.GetResults().GetCount();

        // The panel goes back to the starting search on every pass, so each timed Enter searches
        // from the same state as the core search above.
        panel->SetSearchData(start);
        // ChangeValue sets the text without sending a text-changed event; the flush then settles
        // the layout before the watch starts.
        box->ChangeValue(text);
        Flush();
        // Enter is built as the box itself would send it (its id, itself as the object, the text)
        // and is given straight to its handler, which ProcessEvent runs before returning.
        wxCommandEvent enter(wxEVT_TEXT_ENTER, box->GetId());
        enter.SetEventObject(box);
        enter.SetString(text);
        Stopwatch pageWatch;
        box->GetEventHandler()->ProcessEvent(enter);
        // Update paints what is pending at once, so drawing the list falls inside the timed span.
        frame->Update();
        page.Take(pageWatch);
        pageFound = panel->GetSearchData().GetResults().GetCount();
        // This flush comes after the watch has been read, so leftover events do not count.
        Flush();
    }
    frame->Destroy();
    Flush();

    std::printf("persons %d, text \"%s\", found %zu (page %zu)\n", persons->GetCount(), text.utf8_str().data(),
                coreFound, pageFound);
    std::printf("%-44s %9s %9s\n", "", "wall s", "cpu s");
    std::printf("%-44s %9.4f %9.4f\n", "search and sort (no windows)", core.wall, core.cpu);
    std::printf("%-44s %9.4f %9.4f\n", "search page: Enter, progress, list drawn", page.wall, page.cpu);

    FigureLine figures;
    figures.Add("search_sort_s", core.wall, 4);
    figures.Add("search_sort_cpu_s", core.cpu, 4);
    figures.Add("page_s", page.wall, 4);
    figures.Add("page_cpu_s", page.cpu, 4);
    // The ratios divide the best page time by the best core time: for example, 0.30 s over 0.12 s
    // gives 2.50.
    figures.Add("page_over_search", page.wall / core.wall, 2);
    figures.Add("page_cpu_over_search_cpu", page.cpu / core.cpu, 2);
    figures.Add("found", static_cast<double>(coreFound), 0);
    std::printf("%s\n", figures.Text().c_str());
    db.Clear();
    // The run fails when the two counts differ, so a page that found something else is not
    // reported as a good timing.
    return coreFound == pageFound ? kExitDone : kExitFailed;
}
}

int main(int argc, char** argv)
{
    // The folder has to come first; an argument there that begins with "--" is taken as a
    // misplaced option and refused.
    if (argc < 2 || std::string(argv[1]).rfind("--", 0) == 0)
    {
        std::fprintf(stderr, "usage: gs_page_bench FOLDER [--text T]\n");
        return kExitUsage;
    }
    BenchOptions options;
    // Only --text is accepted after the folder.
    if (!options.Parse(BenchArgs(argv + 2, argv + argc), {"text"}))
    {
        std::fprintf(stderr, "%s\n", options.Error().c_str());
        return kExitUsage;
    }
    const std::string folder = argv[1];
    const wxString text = wxString::FromUTF8(options.Get("text", "an").c_str());

    wxApp::SetInstance(new BenchApplication);
    // The toolkit gets only the program's name, so the bench's own arguments are kept away from
    // it.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(toolkitArgc, toolkitArgv))
    {
        std::fprintf(stderr, "The toolkit did not start (no display?)\n");
        return kExitFailed;
    }
    // SetActiveTarget hands back the previous target, which is deleted here; from now on log
    // messages print to standard error.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxTheApp->CallOnInit();
    const int result = Run(folder, text);
    // The toolkit is shut down only after Run has destroyed its frame, matching wxEntryStart
    // above.
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
