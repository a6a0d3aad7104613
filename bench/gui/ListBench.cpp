// gs_list_bench: a real result list on screen over every person of a
// loaded database: binding the search, the first paint and sorting by a
// click on the name column both ways, each beside the core sort of the same
// records, with the number of cell texts each step computed.
#include <algorithm>
#include <cstdio>
#include <string>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/init.h>

#include "BenchPersons.h"
#include "BenchSupport.h"
#include "application/EditorApplication.h"
#include "application/controls/PropertiedListCtrl.h"
#include "application/controls/PropertyColumns.h"
#include "database/Database.h"
#include "database/DatabaseRecord.h"
#include "database/DatabaseTable.h"
#include "database/RecordTables.h"
#include "database/search/SearchData.h"

namespace
{
constexpr int kPasses = 5;

struct Timing
{
    double wall = 1e30;
    double cpu = 1e30;
    size_t cells = 0; // cell texts computed by the best pass
};

// Runs pending events, idle handlers and paints.
void Flush()
{
    for (int i = 0; i < 3; ++i)
    {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxYield();
    }
}

// The best of kPasses runs of the step; the set-up before each run is not
// timed. cells counts the list's cell texts of one run.
template <class Step, class SetUp>
Timing Best(BasePropertiedListCtrl* list, Step step, SetUp setUp)
{
    Timing best;
    for (int pass = 0; pass < kPasses; ++pass)
    {
        setUp();
        const size_t cellsBefore = list ? list->GetTextRequestCount() : 0;
        Stopwatch watch;
        step();
        const double cpu = watch.CpuSeconds();
        const double wall = watch.Seconds();
        if (cpu < best.cpu)
            best.cells = list ? list->GetTextRequestCount() - cellsBefore : 0;
        best.cpu = std::min(best.cpu, cpu);
        best.wall = std::min(best.wall, wall);
    }
    return best;
}

void ClickColumn(wxListCtrl* list, int column)
{
    wxListEvent event(wxEVT_LIST_COL_CLICK, list->GetId());
    event.SetEventObject(list);
    event.SetColumn(column);
    list->GetEventHandler()->ProcessEvent(event);
}

// Paints what the list shows now, as the event loop would.
void Paint(wxWindow* window)
{
    window->Refresh();
    window->Update();
    Flush();
}

int Run(const std::string& folder)
{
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

    // The search page's columns for persons, from the editor data folder.
    const wxFileName dataFolder = FindDataFolder(wxGetCwd());
    DBClassColumnListArray lists;
    if (dataFolder.IsOk())
        LoadEditorColumns(lists, dataFolder.GetPath() + "/EditorColumns.xml");
    const DBClassColumnList* columns = lists.FindByRecordType(kKindPerson);
    if (!columns)
    {
        std::fprintf(stderr, "no person columns in \"editor data/EditorColumns.xml\" above the working folder\n");
        return kExitFailed;
    }

    SearchData all;
    all.SetTable(persons);
    all.SetFilter(persons->CreateFilter());
    persons->SearchTable(all.GetFixedFilter(), all.GetFilter(), all.GetResults(), nullptr);
    const DBRecordArray tableOrder = all.GetResults();
    all.SetSortProperty(PropertyTag("name"));
    all.SortResults();
    const DBRecordArray ascending = all.GetResults();
    const size_t rows = tableOrder.GetCount();

    // The core sorts: by name from table order (as a search leaves them),
    // then the other way from the sorted order (a second click).
    const Timing coreAscending = Best(
        nullptr, [&] { all.SortResults(); },
        [&] {
            all.GetResults() = tableOrder;
            all.SetSortProperty(PropertyTag("name"));
            all.SetSortDescending(false);
        });
    const Timing coreDescending = Best(
        nullptr, [&] { all.SortResults(); },
        [&] {
            all.GetResults() = ascending;
            all.SetSortDescending(true);
        });

    auto* frame = new wxFrame(nullptr, wxID_ANY, "Persons", wxDefaultPosition, wxSize(1000, 700));
    auto* list = new DBRecordListCtrl;
    list->Create(frame, wxID_ANY);
    list->SetColumns(*columns);
    frame->Show();
    Flush();

    // Binding the search with every person, then its first paint.
    const Timing bind = Best(
        list, [&] { list->SetSearchData(&all); },
        [&] {
            list->SetSearchData(nullptr);
            Paint(list);
            all.GetResults() = tableOrder;
        });
    const Timing firstPaint = Best(
        list, [&] { Paint(list); },
        [&] {
            list->SetSearchData(nullptr);
            Paint(list);
            all.GetResults() = tableOrder;
            list->SetSearchData(&all);
        });
    // A click on the name column: ascending from table order (the list was
    // sorted by another column), then descending from there; each with the
    // paint that follows.
    const Timing clickAscending = Best(
        list,
        [&] {
            ClickColumn(list, 0);
            Paint(list);
        },
        [&] {
            all.GetResults() = tableOrder;
            all.SetSortProperty(PropertyTag("NULL"));
            all.SetSortDescending(false);
            list->RefreshItems();
            Paint(list);
        });
    const Timing clickDescending = Best(
        list,
        [&] {
            ClickColumn(list, 0);
            Paint(list);
        },
        [&] {
            all.GetResults() = ascending;
            all.SetSortProperty(PropertyTag("name"));
            all.SetSortDescending(false);
            list->RefreshItems();
            Paint(list);
        });
    wxString first = list->GetItemText(0, 0), last = list->GetItemText(long(rows) - 1, 0);

    std::printf("rows %zu, %d visible, %zu columns; after the descending click: first \"%s\", last \"%s\"\n", rows,
                list->GetCountPerPage(), columns->GetCount(), first.utf8_str().data(), last.utf8_str().data());
    std::printf("%-44s %9s %9s %8s %7s\n", "", "wall s", "cpu s", "/core", "cells");
    auto row = [&](const char* what, const Timing& t, const Timing* core) {
        std::printf("%-44s %9.4f %9.4f %8s %7zu\n", what, t.wall, t.cpu,
                    core ? wxString::Format("%.2f", t.cpu / core->cpu).utf8_str().data() : "", t.cells);
    };
    row("core sort by name, from table order", coreAscending, nullptr);
    row("core sort descending, from sorted", coreDescending, nullptr);
    row("list: bind the search", bind, nullptr);
    row("list: first paint", firstPaint, nullptr);
    row("list: name click, ascending, with paint", clickAscending, &coreAscending);
    row("list: name click, descending, with paint", clickDescending, &coreDescending);

    FigureLine figures;
    figures.Add("rows", double(rows), 0);
    figures.Add("core_sort_cpu_s", coreAscending.cpu, 4);
    figures.Add("core_sort_desc_cpu_s", coreDescending.cpu, 4);
    figures.Add("bind_s", bind.wall, 4);
    figures.Add("bind_cells", double(bind.cells), 0);
    figures.Add("first_paint_s", firstPaint.wall, 4);
    figures.Add("first_paint_cells", double(firstPaint.cells), 0);
    figures.Add("click_sort_cpu_s", clickAscending.cpu, 4);
    figures.Add("click_sort_over_core", clickAscending.cpu / coreAscending.cpu, 2);
    figures.Add("click_sort_cells", double(clickAscending.cells), 0);
    figures.Add("click_desc_cpu_s", clickDescending.cpu, 4);
    figures.Add("click_desc_over_core", clickDescending.cpu / coreDescending.cpu, 2);
    std::printf("%s\n", figures.Text().c_str());

    list->SetSearchData(nullptr);
    frame->Destroy();
    Flush();
    db.Clear();
    return kExitDone;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == '-')
    {
        std::fprintf(stderr, "usage: gs_list_bench FOLDER   (under a display, from the source tree)\n");
        return kExitUsage;
    }
    const std::string folder = argv[1];
    wxApp::SetInstance(new wxApp);
    int one = 1;
    char* name[] = {argv[0], nullptr};
    if (!wxEntryStart(one, name))
    {
        std::fprintf(stderr, "The toolkit did not start (no display?)\n");
        return kExitFailed;
    }
    wxTheApp->CallOnInit();
    const int result = Run(folder);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
