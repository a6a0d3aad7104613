// gs_frame_bench: loads and saves a database folder through the editor's main
// frame, progress window included, and the same folder straight through the
// database as gs_bench load does; prints both and their ratio, and the time of
// emptying the database after each (every load starts from an empty one).
// After each load through the frame it shows a person's details page twice:
// first built, then from the page cache. With --quit it times the editor's
// end instead (see QuitBench.h). Needs a display (xvfb-run) and the editor's
// data folder at or above the working folder.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "application/EditorApplication.h"
#include "catalogue/EditorOptions.h"
#include "application/MainFrame.h"
#include "BenchSupport.h"
#include "application/controls/DBRecordListBox.h"
#include "application/panels/RecordPanelCache.h"
#include "application/search/SearchPanel.h"
#include "database/Database.h"
#include "database/HeldFolder.h"
#include "database/RecordSections.h"
#include "database/RecordTables.h"
#include "database/records/people/ActualPerson.h"
#include "database/search/SearchRecord.h"
#include "gui/QuitBench.h"

namespace
{
const char* const kUsage =
    "usage: gs_frame_bench FOLDER [--quit] [--runs N] [--all-languages] [--playing-histories]\n"
    "                      [--non-playing-histories]\n"
    "  loads FOLDER and saves it into a new temporary folder N times (default 3) through the main frame and\n"
    "  straight through the database, alternately, emptying the database after each; prints the best of\n"
    "  each and their ratio, the best teardowns, and the best first and second showing of a person's\n"
    "  details page.\n"
    "  With --quit: N rounds (default 5) of editors in child processes that load FOLDER, show pages or\n"
    "  edit, then close, answering No; prints the time from the answer to each child's end";

// Says No to every question, as a user who quits without saving, and
// cancels any other dialog; the time of each answer goes to the parent.
class QuitAnswers : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        ReportToParent("questions=" + std::to_string(++m_questions));
        ReportTimeToParent("answer_ns");
        return dynamic_cast<wxMessageDialogBase*>(dialog) ? wxID_NO : wxID_CANCEL;
    }

private:
    int m_questions = 0;
};

// A name of letters only for the number.
wxString EditedName(int number)
{
    wxString name = "Quitbench";
    for (; number > 0; number /= 26)
        name += static_cast<char>('a' + number % 26);
    return name;
}

struct Best
{
    double wall = 1e300;
    double cpu = 1e300;
    void Take(const Stopwatch& watch)
    {
        wall = std::min(wall, watch.Seconds());
        cpu = std::min(cpu, watch.CpuSeconds());
    }
};

class FrameBenchApplication : public EditorApplication
{
public:
    bool OnInit() override
    {
        wxLog::EnableLogging(false);
        if (!ParseArguments())
        {
            std::fprintf(stderr, "%s\n", kUsage);
            m_exitCode = kExitUsage;
            return false;
        }
        if (!LoadResources())
        {
            std::fprintf(stderr, "no \"editor data\" folder at or above the working folder\n");
            m_exitCode = kExitFailed;
            return false;
        }
        m_frame = new MainFrame;
        m_frame->Show();
        CallAfter(&FrameBenchApplication::Run);
        return true;
    }

    int OnRun() override
    {
        EditorApplication::OnRun();
        return m_exitCode;
    }

private:
    bool ParseArguments()
    {
        EditorOptions& options = EditorOptions::Get();
        options.SetLoadAllLanguages(false);
        options.SetLoadPlayingHistories(false);
        options.SetLoadNonPlayingHistories(false);
        for (int i = 1; i < argc; ++i)
        {
            const std::string arg = argv[i].utf8_string();
            if (arg == "--all-languages")
                options.SetLoadAllLanguages(true);
            else if (arg == "--playing-histories")
                options.SetLoadPlayingHistories(true);
            else if (arg == "--non-playing-histories")
                options.SetLoadNonPlayingHistories(true);
            else if (arg == "--quit-child" && i + 1 < argc)
                m_quitCase = argv[++i].utf8_string();
            else if (arg == "--runs" && i + 1 < argc)
                m_runs = std::max(1, std::atoi(argv[++i].utf8_str()));
            else if (arg.rfind("--", 0) != 0 && m_folder.empty())
                m_folder = arg;
            else
                return false;
        }
        const bool knownCase =
            m_quitCase.empty() || std::find(kQuitCases.begin(), kQuitCases.end(), m_quitCase) != kQuitCases.end();
        return !m_folder.empty() && knownCase;
    }

    void Run()
    {
        if (!m_quitCase.empty())
        {
            RunQuitChild();
            return;
        }
        m_exitCode = Measure() ? 0 : kExitFailed;
        m_frame->Destroy();
        ExitMainLoop();
    }

    bool Measure()
    {
        const wxFileName folder = wxFileName::DirName(wxString::FromUTF8(m_folder));
        const std::string out = MakeWorkFolder("", "gs_frame_bench");
        if (out.empty())
            return false;
        const wxFileName target = wxFileName::DirName(wxString::FromUTF8(out));
        // The frame saves into a folder held since it was chosen, as its
        // save command does.
        const HeldFolder held(std::filesystem::path(out), false);
        Database* database = GetDatabase();
        const EditorOptions& options = EditorOptions::Get();
        Best frameLoad, plainLoad, frameSave, plainSave, frameClear, plainClear, firstPage, cachedPage;
        bool ok = true;
        for (int run = 0; ok && run < m_runs; ++run)
        {
            // Every load starts from an empty database; each teardown is
            // timed on its own, once the frame's pages hold nothing of it.
            // Through the frame: progress window, views dropped and search page shown.
            Stopwatch load;
            ok = m_frame->LoadFolder(folder);
            frameLoad.Take(load);
            ok = ok && ShowPersonPages(firstPage, cachedPage);
            Stopwatch save;
            ok = ok && held.IsOpen() && m_frame->SaveFolder(held);
            frameSave.Take(save);
            Stopwatch frameClearing;
            database->Clear();
            frameClear.Take(frameClearing);

            // Straight through the database with the same options.
            database->loadAllLanguages = options.GetLoadAllLanguages();
            database->loadPlayingHistories = options.GetLoadPlayingHistories();
            database->loadNonPlayingHistories = options.GetLoadNonPlayingHistories();
            Stopwatch plain;
            ok = ok && database->Load(folder, nullptr);
            plainLoad.Take(plain);
            Stopwatch plainSaving;
            ok = ok && database->Save(target, nullptr);
            plainSave.Take(plainSaving);
            Stopwatch plainClearing;
            database->Clear();
            plainClear.Take(plainClearing);
        }
        RemoveFolder(out);
        if (!ok)
        {
            std::fprintf(stderr, "failed: %s\n", static_cast<const char*>(database->GetFailureReason().utf8_str()));
            return false;
        }
        std::printf("frame_load_s=%.4f plain_load_s=%.4f load_ratio=%.3f frame_load_cpu_s=%.4f "
                    "plain_load_cpu_s=%.4f frame_save_s=%.4f plain_save_s=%.4f save_ratio=%.3f "
                    "frame_clear_s=%.4f plain_clear_s=%.4f frame_clear_cpu_s=%.4f plain_clear_cpu_s=%.4f "
                    "page_first_s=%.4f page_first_cpu_s=%.4f page_cached_s=%.4f page_cached_cpu_s=%.4f runs=%d\n",
                    frameLoad.wall, plainLoad.wall, frameLoad.wall / plainLoad.wall, frameLoad.cpu, plainLoad.cpu,
                    frameSave.wall, plainSave.wall, frameSave.wall / plainSave.wall, frameClear.wall,
                    plainClear.wall, frameClear.cpu, plainClear.cpu, firstPage.wall, firstPage.cpu, cachedPage.wall,
                    cachedPage.cpu, m_runs);
        return true;
    }

    // Shows the record's page through the frame, as the tree or the recent
    // list does, until it is drawn.
    void ShowDrawn(DatabaseRecord* record, int sectionId)
    {
        m_frame->ShowRecord(record, sectionId);
        wxTheApp->Yield(true);
        m_frame->Update();
    }

    // The details page of the first person (the page is built, as after
    // every load) and of the second (the same page, from the cache), with the
    // search page shown in between and after.
    bool ShowPersonPages(Best& first, Best& cached)
    {
        const std::vector<ActualPerson*> persons = ActualPersons(2);
        if (persons.size() < 2)
            return false;
        SearchRecord* search = GetSearchRecord();
        Stopwatch building;
        ShowDrawn(persons[0], kSectionPersonDetails);
        first.Take(building);
        ShowDrawn(search, m_frame->GetShownSections().Get(search));
        Stopwatch again;
        ShowDrawn(persons[1], kSectionPersonDetails);
        cached.Take(again);

        ShowDrawn(search, m_frame->GetShownSections().Get(search));
        if (!m_quitCase.empty())
            return true;
        // The teardown that follows frees these persons: nothing may keep them.
        auto* recent = dynamic_cast<DBRecordListBox*>(m_frame->FindWindow(XRCID("Bookmarks")));
        for (DatabaseRecord* person : persons)
        {
            GetRecordPanelCache().ForgetRecord(person);
            if (recent)
                recent->RemoveRecord(person);
        }
        return recent != nullptr;
    }

    static std::vector<ActualPerson*> ActualPersons(size_t count)
    {
        std::vector<ActualPerson*> persons;
        for (DatabaseRecord* record : GetDatabase()->personTable->Records())
        {
            if (persons.size() == count)
                break;
            if (auto* person = dynamic_cast<ActualPerson*>(record))
                persons.push_back(person);
        }
        return persons;
    }

    // A child of the quit bench: loads and shows what its case asks, then
    // closes the frame from the event loop, as a user's close does.
    void RunQuitChild()
    {
        m_answers.Register();
        if (m_quitCase != "empty")
        {
            Stopwatch load;
            if (!m_frame->LoadFolder(wxFileName::DirName(wxString::FromUTF8(m_folder))))
                return EndChild("load");
            ReportToParent("load_s=" + std::to_string(load.Seconds()));
        }
        Best first, cached;
        if ((m_quitCase == "pages" || m_quitCase == "edited") && (!ShowPersonPages(first, cached) || !SearchOnPage()))
            return EndChild("pages");
        if (m_quitCase == "edited" && !Edit())
            return EndChild("edits");
        ReportToParent("rss_mb=" + std::to_string(static_cast<double>(ResidentBytes()) / (1 << 20)));
        CallAfter([this] {
            ReportTimeToParent("close_ns");
            // A close the editor took apart returns (the sanitizer builds);
            // one that ends it at once does not.
            if (!m_frame->Close())
                EndChild("vetoed");
        });
    }

    // A search of persons on the search page, as typed there, with its
    // results shown.
    bool SearchOnPage()
    {
        SearchRecord* search = GetSearchRecord();
        auto* page = dynamic_cast<SearchRecordPanel*>(
            GetRecordPanelCache().FindRecordPanel(search->GetType(), m_frame->GetShownSections().Get(search)));
        auto* box = dynamic_cast<wxTextCtrl*>(m_frame->FindWindow(XRCID("SearchBox")));
        if (!page || !page->GetSearchPanel() || !box)
            return false;
        const wxString text = "a";
        box->ChangeValue(text);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, box->GetId());
        enter.SetEventObject(box);
        enter.SetString(text);
        box->GetEventHandler()->ProcessEvent(enter);
        wxTheApp->Yield(true);
        m_frame->Update();
        const size_t found = page->GetSearchPanel()->GetSearchData().GetResults().GetCount();
        ReportToParent("found=" + std::to_string(found));
        return found > 0;
    }

    // Edits through the database as the editor's commands make them: new
    // persons named and existing ones renamed, the last shown.
    bool Edit()
    {
        constexpr int kEdits = 1000;
        Database& database = *GetDatabase();
        bool ok = true;
        ActualPerson* created = nullptr;
        for (int i = 0; ok && i < kEdits; ++i)
        {
            created = database.CreatePerson();
            ok = created && created->SetFirstName(EditedName(i)) && created->SetSecondName(EditedName(i + kEdits));
        }
        for (ActualPerson* person : ActualPersons(kEdits))
            ok = ok && person->SetSecondName(EditedName(person->GetDatabaseId() + 2 * kEdits));
        if (!ok)
            return false;
        ShowDrawn(created, kSectionPersonDetails);
        ReportToParent("edits=" + std::to_string(3 * kEdits));
        return true;
    }

    void EndChild(const char* failed)
    {
        ReportToParent(std::string("failed=") + failed);
        m_exitCode = kExitFailed;
        m_frame->Destroy();
        ExitMainLoop();
    }

    std::string m_folder;
    std::string m_quitCase;
    QuitAnswers m_answers;
    int m_runs = 3;
    int m_exitCode = 0;
    MainFrame* m_frame = nullptr;
};
}

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv, argv + argc);
    const auto given = [&arguments](const char* name) {
        return std::find(arguments.begin() + 1, arguments.end(), name) != arguments.end();
    };
    if (given("--quit-child") && !TakeParentPipe())
    {
        std::fprintf(stderr, "--quit-child: only the quit bench starts these\n");
        return kExitUsage;
    }
    if (given("--quit") && !given("--quit-child"))
    {
        // The children take the other arguments as they are.
        std::vector<std::string> child{arguments[0]};
        int runs = 5;
        for (size_t i = 1; i < arguments.size(); ++i)
            if (arguments[i] == "--runs" && i + 1 < arguments.size())
                runs = std::max(1, std::atoi(arguments[++i].c_str()));
            else if (arguments[i] != "--quit")
                child.push_back(arguments[i]);
        return RunQuitBench(child, runs);
    }
    wxApp::SetInstance(new FrameBenchApplication);
    return wxEntry(argc, argv);
}
