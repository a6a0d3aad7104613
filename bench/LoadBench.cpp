// gs_bench load: loads a database folder under the given options, printing
// each stage's time and record count, and compares the load with a raw read
// of the same files.
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <string>
#include <vector>
#include <wx/filename.h>
#include <wx/log.h>

#include "BenchCommands.h"
#include "BenchSupport.h"
#include "MemoryFigures.h"
#include "database/Database.h"
#include "database/DatabaseProgress.h"
#include "sample/SampleDatabase.h"

namespace
{
// Writes the bytes of each file into a new file of folder and syncs it: the
// time of doing just that, or a negative value on failure.
double RawCopySeconds(const std::vector<std::string>& files, const std::string& folder)
{
    // All files are read before the stopwatch starts, so the time covers only the writes and the
    // syncs.
    std::vector<std::vector<char>> contents;
    for (const std::string& file : files)
    {
        std::vector<char> bytes(FileSize(file));
        FILE* in = std::fopen(file.c_str(), "rb");
        const bool read = in && std::fread(bytes.data(), 1, bytes.size(), in) == bytes.size();
        if (in)
            std::fclose(in);
        if (!read)
            return -1;
        contents.push_back(std::move(bytes));
    }
    Stopwatch watch;
    for (size_t i = 0; i < contents.size(); ++i)
    {
        // The copies are named copy0, copy1 and so on, in the order of files.
        const std::string path = folder + "/copy" + std::to_string(i);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return -1;
        size_t done = 0;
        // Short writes resume where they stopped; an error or a zero-byte write stops the loop,
        // and the check below fails.
        while (done < contents[i].size())
        {
            const ssize_t n = ::write(fd, contents[i].data() + done, contents[i].size() - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        const bool ok = done == contents[i].size() && ::fsync(fd) == 0;
        ::close(fd);
        if (!ok)
            return -1;
    }
    // Syncing the folder makes the new directory entries durable; if the folder cannot be opened,
    // that is not counted as a failure.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0)
    {
        ::fsync(dir);
        ::close(dir);
    }
    return watch.Seconds();
}

// Prints each stage as it ends: its text, its time and its item count.
class StagePrinter : public DatabaseProgress
{
public:
    void SetMessage(const wxString& text) override
    {
        // Each message starts a new stage, so StageDone prints the time since the latest message
        // and the last item count set.
        m_text = text;
        m_items = 0;
        m_watch = Stopwatch();
    }
    void SetStageCount(int) override {}
    void SetStage(int) override {}
    void StageDone() override
    {
        // Text padded to 45 columns, seconds with 4 decimals, then the count in 10 columns.
        std::printf("%-45s %9.4f s %10d\n", static_cast<const char*>(m_text.utf8_str()), m_watch.Seconds(), m_items);
    }
    void SetItemCount(int n) override { m_items = n; }
    void SetItem(int) override {}
    void NextItem() override {}

private:
    wxString m_text;
    int m_items = 0;
    Stopwatch m_watch;
};

struct LoadArgs
{
    std::string folder;
    std::string saveTo;
    bool allLanguages = false;
    bool playing = false;
    bool nonPlaying = false;
    bool memory = false;
};

bool ParseLoadArgs(const BenchArgs& args, LoadArgs& out)
{
    // The first argument without a leading "--" is the folder. A second such argument, an unknown
    // option, or --save-to given last all fail; for example, "db --memory" sets the folder to "db"
    // and turns memory on.
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        if (arg == "--all-languages")
            out.allLanguages = true;
        else if (arg == "--playing-histories")
            out.playing = true;
        else if (arg == "--non-playing-histories")
            out.nonPlaying = true;
        else if (arg == "--memory")
            out.memory = true;
        else if (arg == "--save-to" && i + 1 < args.size())
            out.saveTo = args[++i];
        else if (arg.rfind("--", 0) != 0 && out.folder.empty())
            out.folder = arg;
        else
            return false;
    }
    return !out.folder.empty();
}

// The files a load with these options reads.
std::vector<std::string> LoadedFiles(const LoadArgs& args)
{
    // Three files are always read, and each history kind that is enabled adds three more; for
    // example, --playing-histories alone gives six files.
    std::vector<std::string> names = {"server_db.dat", "people_db.dat", "lang_db.dat"};
    for (const char* stem : {"pl_hist", "non_pl_hist"})
    {
        // The ternary checks the flag that belongs to the current stem.
        if (std::string(stem) == "pl_hist" ? !args.playing : !args.nonPlaying)
            continue;
        for (const char* suffix : {"_index.dat", "_id.dat", "_dt.dat"})
            names.push_back(std::string(stem) + suffix);
    }
    for (std::string& name : names)
        name = args.folder + "/" + name;
    return names;
}
}

int RunLoadBench(const BenchArgs& args)
{
    LoadArgs options;
    if (!ParseLoadArgs(args, options))
    {
        std::fprintf(stderr, "usage: gs_bench load FOLDER [--all-languages] [--playing-histories] "
                             "[--non-playing-histories] [--save-to OUT] [--memory]\n");
        return kExitUsage;
    }

    // The same files read into newly allocated memory, one buffer per file.
    const std::vector<std::string> files = LoadedFiles(options);
    uint64_t fileBytes = 0;
    for (const std::string& file : files)
        fileBytes += FileSize(file);
    // The best of three passes.
    double raw = 1e30, rawCpu = 1e30;
    uint64_t rawBytes = 0;
    for (int pass = 0; pass < 3; ++pass)
    {
        Stopwatch rawWatch;
        // The total is reset on each pass, so only the last pass is compared with the file sizes.
        rawBytes = 0;
        for (const std::string& file : files)
            rawBytes += ReadWholeFile(file);
        raw = std::min(raw, rawWatch.Seconds());
        rawCpu = std::min(rawCpu, rawWatch.CpuSeconds());
    }
    // A file that reads fewer bytes than its size stops the run before the load.
    if (rawBytes != fileBytes)
    {
        std::fprintf(stderr, "The database failed to Load: cannot read the files of %s\n", options.folder.c_str());
        return kExitFailed;
    }

    Database db;
    db.loadAllLanguages = options.allLanguages;
    db.loadPlayingHistories = options.playing;
    db.loadNonPlayingHistories = options.nonPlaying;
    StagePrinter printer;
    // Heap block counting starts just before the load, and its figures are printed after it.
    if (options.memory)
        StartCountingHeapBlocks();
    Stopwatch loadWatch;
    const bool loaded = db.Load(wxFileName::DirName(options.folder), &printer);
    const double load = loadWatch.Seconds();
    const double loadCpu = loadWatch.CpuSeconds();
    if (!loaded)
    {
        std::fprintf(stderr, "The database failed to Load\n");
        return kExitFailed;
    }
    // The peak covers the whole process so far, including the raw read buffers.
    const double peak = static_cast<double>(PeakResidentBytes());
    const double resident = static_cast<double>(ResidentBytes());
    if (options.memory)
        PrintMemoryFigures();

    bool saved = true;
    double save = 0, saveCpu = 0, rawCopy = 0;
    if (!options.saveTo.empty())
    {
        {
            // wxLogNull silences wx log messages from Mkdir, for example when the folder already
            // exists.
            wxLogNull noLog;
            wxFileName::Mkdir(options.saveTo, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        }
        Stopwatch saveWatch;
        saved = db.Save(wxFileName::DirName(options.saveTo), &printer);
        save = saveWatch.Seconds();
        saveCpu = saveWatch.CpuSeconds();
        std::printf("%-45s %9.4f s\n", "Saving", save);
        if (saved)
        {
            // The files this save wrote or copied, written again as plain
            // new files.
            std::vector<std::string> savedFiles;
            // Only the names that exist in the save folder are copied again.
            for (const char* name : {"client_db.dat", "server_db.dat", "people_db.dat", "lang_db.dat",
                                     "pl_hist_index.dat", "pl_hist_id.dat", "pl_hist_dt.dat", "non_pl_hist_index.dat",
                                     "non_pl_hist_id.dat", "non_pl_hist_dt.dat"})
                if (wxFileName::FileExists(options.saveTo + "/" + name))
                    savedFiles.push_back(options.saveTo + "/" + name);
            // The raw copy goes to a fresh folder inside the save folder, which is removed
            // afterwards.
            const std::string work = MakeWorkFolder(options.saveTo, "rawcopy");
            rawCopy = work.empty() ? -1 : RawCopySeconds(savedFiles, work);
            if (!work.empty())
                RemoveFolder(work);
            // A failed raw copy makes the run end with the save failure code.
            saved = rawCopy >= 0;
        }
    }

    // The teardown: what a load into this database, or the end of the
    // program, first does.
    Stopwatch clearWatch;
    // Clear is timed as part of the figures.
    db.Clear();
    const double clear = clearWatch.Seconds();
    const double clearCpu = clearWatch.CpuSeconds();

    const double mb = 1024.0 * 1024.0;
    FigureLine line;
    line.Add("load_s", load);
    line.Add("raw_read_s", raw);
    // The ratio is 0 when the raw time is 0; for example, a 2.5 s load against a 0.5 s read gives
    // 5.00.
    line.Add("load_ratio", raw > 0 ? load / raw : 0, 2);
    line.Add("peak_rss_mb", peak / mb, 1);
    line.Add("rss_after_load_mb", resident / mb, 1);
    line.Add("files_mb", fileBytes / mb, 1);
    line.Add("load_cpu_s", loadCpu);
    line.Add("raw_read_cpu_s", rawCpu);
    line.Add("load_cpu_ratio", rawCpu > 0 ? loadCpu / rawCpu : 0, 2);
    if (!options.saveTo.empty())
    {
        line.Add("save_s", save);
        line.Add("save_cpu_s", saveCpu);
        // -1 marks a failed raw copy; after a failed save the value stays 0.
        line.Add("raw_copy_s", rawCopy);
        line.Add("save_ratio", rawCopy > 0 ? save / rawCopy : 0, 2);
    }
    line.Add("clear_s", clear);
    line.Add("clear_cpu_s", clearCpu);
    std::printf("%s\n", line.Text().c_str());
    // The figures are printed before the save failure is reported.
    if (!saved)
    {
        std::fprintf(stderr, "The database failed to Save\n");
        return kExitSaveFailed;
    }
    return kExitDone;
}
