// gs_bench search: times a name search over the person table and the sort
// of the results by name, beside one pass that only reads each name.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>
#include <wx/filename.h>

#include "BenchPersons.h"
#include "BenchSupport.h"
#include "database/Database.h"
#include "database/DatabaseTable.h"
#include "database/RecordTables.h"
#include "database/records/people/ActualPerson.h"
#include "database/search/SearchData.h"

namespace
{
// Every timing in this bench is the best of this many runs.
constexpr int kPasses = 5;

// Both fields start at 1e30 so that the first pass always replaces them. Wall and CPU are
// minimised apart, so the two may come from different passes.
struct Timing
{
    double wall = 1e30;
    double cpu = 1e30;
};

// The best of kPasses runs of the step, wall-clock and CPU seconds; the
// set-up before each run is not timed.
template <class Step, class SetUp = void (*)()>
Timing Best(
    Step step, SetUp setUp = [] {})
{
    // Passes of 0.12, 0.10 and 0.11 s give 0.10 s. The default setUp is a lambda without captures,
    // converted to the function-pointer type.
    Timing best;
    for (int pass = 0; pass < kPasses; ++pass)
    {
        setUp();
        Stopwatch watch;
        step();
        best.cpu = std::min(best.cpu, watch.CpuSeconds());
        best.wall = std::min(best.wall, watch.Seconds());
    }
    return best;
}
}

int RunSearchBench(const BenchArgs& args)
{
    if (args.empty() || args[0].rfind("--", 0) == 0)
    {
        std::fprintf(stderr, "usage: gs_bench search FOLDER [--text T]\n");
        // Usage errors and failures in this bench return 1 rather than the kExit codes the other
        // benches use.
        return 1;
    }
    BenchOptions options;
    if (!options.Parse(BenchArgs(args.begin() + 1, args.end()), {"text"}))
    {
        std::fprintf(stderr, "%s\n", options.Error().c_str());
        return 1;
    }
    // Without --text the search looks for "an".
    const wxString text = wxString::FromUTF8(options.Get("text", "an").c_str());

    Database& db = *GetDatabase();
    if (!db.Load(wxFileName::DirName(args[0]), nullptr))
    {
        std::fprintf(stderr, "The database failed to Load\n");
        return 1;
    }
    BaseDatabaseTable* persons = db.personTable;
    Stopwatch naming;
    if (!NamePersons(*persons))
    {
        std::fprintf(stderr, "cannot name the persons\n");
        return 1;
    }
    std::printf("persons named in %.3f s\n", naming.Seconds());

    // The floor: every person's name read once.
    size_t letters = 0;
    // letters grows over all kPasses runs, so it is divided by kPasses when printed.
    const Timing floor = Best([&] {
        wxString name;
        for (int32_t i = 0; i < persons->GetCount(); ++i)
            if (DatabaseRecord* record = persons->GetRecord(i); record && record->GetName(name))
                letters += name.length();
    });

    // What sorting by name asks of every person once: its sort value.
    size_t valueLetters = 0;
    // Only searchable records are asked, the same records a search can return.
    const Timing sortValues = Best([&] {
        PropertyValue value;
        for (int32_t i = 0; i < persons->GetCount(); ++i)
            if (DatabaseRecord* record = persons->GetRecord(i);
                record && record->IsSearchable() && record->GetSortValue(PropertyTag("name"), value))
                valueLetters += value.GetString().length();
    });

    SearchData search;
    search.SetTable(persons);
    search.SetFilter(persons->CreateFilter());
    search.SetNameText(text);
    const Timing find =
        Best([&] { persons->SearchTable(search.GetFixedFilter(), search.GetFilter(), search.GetResults(), nullptr); });
    const size_t found = search.GetResults().GetCount();
    // The unsorted results are copied once, so that each sorting pass can be put back into table
    // order before it runs.
    const DBRecordArray foundInTableOrder = search.GetResults();
    const Timing sortFound = Best([&] { search.SortResults(); }, [&] { search.GetResults() = foundInTableOrder; });

    // Every searchable person: sorted as a search leaves them (in table
    // order), and sorted again as a click on a column does, both ways.
    SearchData all;
    all.SetTable(persons);
    all.SetFilter(persons->CreateFilter());
    persons->SearchTable(all.GetFixedFilter(), all.GetFilter(), all.GetResults(), nullptr);
    const DBRecordArray tableOrder = all.GetResults();
    const size_t everyone = tableOrder.GetCount();
    // sortAgain has no set-up, so every pass sorts results that sortAll already left sorted. It
    // must run before SetSortDescending changes the order.
    const Timing sortAll = Best([&] { all.SortResults(); }, [&] { all.GetResults() = tableOrder; });
    const Timing sortAgain = Best([&] { all.SortResults(); });
    all.SetSortDescending(true);
    // Descending is set once, and each pass first restores the table order.
    const Timing sortAllDescending = Best([&] { all.SortResults(); }, [&] { all.GetResults() = tableOrder; });

    std::printf("persons %d, name letters %zu\n", persons->GetCount(), letters / kPasses);
    std::printf("%-40s %9s %9s %8s\n", "", "wall s", "cpu s", "/floor");
    auto row = [&](const std::string& what, const Timing& t, const std::string& note) {
        // The last column divides by the floor's CPU time: a search taking 0.050 s against a floor
        // of 0.020 s prints 2.50.
        std::printf("%-40s %9.4f %9.4f %8.2f  %s\n", what.c_str(), t.wall, t.cpu, t.cpu / floor.cpu, note.c_str());
    };
    row("one pass reading each name (floor)", floor, "");
    row("one pass reading each sort value", sortValues, "");
    row("search for \"" + text.ToStdString() + "\"", find, std::to_string(found) + " found");
    row("sort of those by name", sortFound, "");
    row("sort of every person by name", sortAll, std::to_string(everyone) + " persons");
    row("the same, descending", sortAllDescending, "");
    row("sort of the sorted persons again", sortAgain, "");

    FigureLine figures;
    figures.Add("floor_s", floor.wall, 4);
    figures.Add("floor_cpu_s", floor.cpu, 4);
    figures.Add("sort_values_cpu_s", sortValues.cpu, 4);
    figures.Add("search_s", find.wall, 4);
    figures.Add("search_cpu_s", find.cpu, 4);
    figures.Add("search_over_floor", find.cpu / floor.cpu, 2);
    figures.Add("found", static_cast<double>(found), 0);
    figures.Add("sort_found_s", sortFound.wall, 4);
    figures.Add("sort_all_s", sortAll.wall, 4);
    figures.Add("sort_all_cpu_s", sortAll.cpu, 4);
    figures.Add("sort_all_over_floor", sortAll.cpu / floor.cpu, 2);
    figures.Add("sort_all_desc_s", sortAllDescending.wall, 4);
    figures.Add("sort_again_s", sortAgain.wall, 4);
    figures.Add("sort_again_cpu_s", sortAgain.cpu, 4);
    figures.Add("searchable", static_cast<double>(everyone), 0);
    std::printf("%s\n", figures.Text().c_str());
    // The shared database from GetDatabase is emptied before the bench returns.
    db.Clear();
    return 0;
}
