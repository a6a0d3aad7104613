/*
 * Times how long the editor takes to end, measured from a separate parent process. RunQuitBench
 * starts the running program again through /proc/self/exe, once for each case and run, with
 * descriptor 3 of each child connected to a pipe. The child stamps its moments with
 * ReportTimeToParent and sends other figures with ReportToParent. The parent reads the pipe until
 * every write end is closed, reaps the child and stamps the end. Both sides read the same steady
 * clock, so a child's stamp can be subtracted from the parent's. TakeParentPipe has to run in the
 * child before the toolkit starts any program, or a program it starts could keep the pipe open and
 * hold the parent's read.
 */
#include "gui/QuitBench.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BenchCommands.h"
#include "BenchSupport.h"

// The order only sets the interleaving: each run goes through every case in turn before the next
// run starts, so a slow period of the machine falls on all cases alike.
const std::vector<std::string> kQuitCases = {"empty", "loaded", "pages", "edited"};

namespace
{

// The child's end of the pipe to the parent.
constexpr int kReportDescriptor = 3;

// Nanoseconds since the steady clock's epoch; only the difference between two readings means
// anything.
int64_t NowNanoseconds()
{
    // steady_clock is the system's monotonic clock, the same in every process.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

using Figures = std::map<std::string, std::string>;

// Runs the program with the arguments in a child whose descriptor 3 is a
// pipe to this process; gives what the child wrote there as key=value pairs
// (later ones win) and the time it ended. False when it could not be
// started or did not end with 0.
bool RunChild(const std::vector<std::string>& arguments, Figures& figures, int64_t& ended)
{
    // The argument vector points into the strings of arguments, which stay alive until the exec;
    // execv takes non-const pointers but does not change the strings.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // execv needs the list to end with a null pointer.
    argv.push_back(nullptr);
    int ends[2];
    if (pipe(ends) != 0)
        return false;
    // fork gives -1 on failure, 0 in the child and the child's pid in the parent; on failure both
    // pipe ends are closed so no descriptor leaks.
    const pid_t child = fork();
    if (child < 0)
    {
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (child == 0)
    {
        close(ends[0]);
        // In the child, the read end is closed so that only the parent holds it, and the write end
        // is moved to descriptor 3, where ReportToParent writes. If pipe already returned 3, dup2
        // and close are both skipped, because closing would lose the only copy.
        if (ends[1] != kReportDescriptor && dup2(ends[1], kReportDescriptor) < 0)
            _exit(127);
        if (ends[1] != kReportDescriptor)
            close(ends[1]);
        // The child runs this same binary with the new arguments; exit status 127 marks a failed
        // dup2 or exec, and the parent treats any non-zero status as a failure.
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    // The parent has to drop its own copy of the write end, or read would never reach end of file.
    close(ends[1]);
    std::string text;
    char buffer[4096];
    for (;;)
    {
        // Reading stops at end of file, which comes once every holder of the write end has closed
        // it, normally when the child exits. An interrupted read is retried; any other error ends
        // the reading and keeps what has arrived.
        const ssize_t count = read(ends[0], buffer, sizeof buffer);
        if (count > 0)
            text.append(buffer, static_cast<size_t>(count));
        else if (count == 0 || errno != EINTR)
            break;
    }
    close(ends[0]);
    int status = 0;
    // waitpid is repeated when a signal interrupts it, and reaping the child here means the end
    // time covers its whole exit.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    // The stamp is taken only after the child has been reaped, so it marks the full end of the
    // process.
    ended = NowNanoseconds();
    // Splits on whitespace. A word without '=' is skipped, and a word such as "a=b=c" gives the
    // key "a" and the value "b=c".
    std::istringstream words(text);
    for (std::string word; words >> word;)
    {
        const size_t equals = word.find('=');
        if (equals != std::string::npos)
            figures[word.substr(0, equals)] = word.substr(equals + 1);
    }
    // The figures are filled in even when this returns false, so the caller can still show the
    // child's "failed" entry.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Spread
{
    double least = 0, median = 0, largest = 0;
};

// Takes the values by copy because it sorts them. With an even count the median is the mean of the
// middle two: for 1, 4, 6, 9, half is 2 and the median is (4 + 6) / 2 = 5. An empty list gives all
// zeros.
Spread SpreadOf(std::vector<double> values)
{
    Spread spread;
    if (values.empty())
        return spread;
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    spread.least = values.front();
    spread.largest = values.back();
    spread.median = values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
    return spread;
}

double Number(const Figures& figures, const char* key)
{
    const auto found = figures.find(key);
    // A missing key reads as 0, and so does text that atof cannot read as a number.
    return found == figures.end() ? 0 : std::atof(found->second.c_str());
}

} // namespace

int RunQuitBench(const std::vector<std::string>& childArguments, int runs)
{
    // The editor writes its settings as it ends: into a folder of the bench's
    // own, never the user's.
    const std::string settings = MakeWorkFolder("", "gs_quit_bench");
    // setenv with overwrite 1 changes this process's environment, and each forked child inherits
    // it.
    if (settings.empty() || setenv("XDG_CONFIG_HOME", settings.c_str(), 1) != 0)
        return kExitFailed;
    std::map<std::string, std::vector<double>> quits, loads;
    bool ok = true;
    // A failed case ends the current run with the break and stops the outer loop before the next
    // run.
    for (int run = 1; ok && run <= runs; ++run)
        for (const std::string& name : kQuitCases)
        {
            std::vector<std::string> arguments = childArguments;
            arguments.insert(arguments.end(), {"--quit-child", name});
            Figures figures;
            int64_t ended = 0;
            // A child that ended with 0 but reported no close_ns still counts as failed, because
            // every time below is measured from it.
            ok = RunChild(arguments, figures, ended) && figures.count("close_ns");
            if (!ok)
            {
                std::fprintf(stderr, "case %s: the editor failed (%s)\n", name.c_str(),
                             figures.count("failed") ? figures["failed"].c_str() : "no figures");
                break;
            }
            // From the answer to the last question, or from the close when
            // nothing asked.
            const int64_t start = std::stoll(figures.count("answer_ns") ? figures["answer_ns"] : figures["close_ns"]);
            // Example: close_ns 1000000000, answer_ns 1200000000 and the parent's end at
            // 1700000000 give quit_s 0.5 and from_close_s 0.7.
            const double quit = static_cast<double>(ended - start) * 1e-9;
            const double fromClose = static_cast<double>(ended - std::stoll(figures["close_ns"])) * 1e-9;
            quits[name].push_back(quit);
            // A case whose child reports no load_s adds nothing here, so its load spread stays at
            // zeros.
            if (figures.count("load_s"))
                loads[name].push_back(Number(figures, "load_s"));
            std::printf("case=%s run=%d quit_s=%.4f from_close_s=%.4f questions=%d load_s=%.4f rss_mb=%.1f "
                        "found=%.0f edits=%.0f\n",
                        name.c_str(), run, quit, fromClose, static_cast<int>(Number(figures, "questions")),
                        Number(figures, "load_s"), Number(figures, "rss_mb"), Number(figures, "found"),
                        Number(figures, "edits"));
            std::fflush(stdout);
        }
    // The settings folder is removed whether or not every case succeeded.
    RemoveFolder(settings);
    if (!ok)
        return kExitFailed;
    for (const std::string& name : kQuitCases)
    {
        const Spread quit = SpreadOf(quits[name]);
        const Spread load = SpreadOf(loads[name]);
        std::printf("case=%s quit_min_s=%.4f quit_median_s=%.4f quit_max_s=%.4f load_min_s=%.4f "
                    "load_median_s=%.4f load_max_s=%.4f runs=%d\n",
                    name.c_str(), quit.least, quit.median, quit.largest, load.least, load.median, load.largest, runs);
    }
    return kExitDone;
}

bool TakeParentPipe()
{
    // Programs the toolkit starts must not hold it open after the end.
    return fcntl(kReportDescriptor, F_SETFD, FD_CLOEXEC) == 0;
}

// write may take fewer bytes than it was given, so the loop goes on from where it stopped. EINTR
// is retried, and any other error or a zero-byte write drops the rest of the line.
void ReportToParent(const std::string& line)
{
    const std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size())
    {
        const ssize_t count = write(kReportDescriptor, text.data() + done, text.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return;
        done += static_cast<size_t>(count);
    }
}

void ReportTimeToParent(const char* key)
{
    // The key and the time form one key=value word, which the parent splits at its first '='.
    ReportToParent(std::string(key) + "=" + std::to_string(NowNanoseconds()));
}
