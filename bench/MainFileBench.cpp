// gs_bench mainfile: writes a large main file with the editor's own writers,
// then times a raw read of its bytes, the load, the save and resolving.
#include <algorithm>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/filename.h>

#include "BenchCommands.h"
#include "BenchSupport.h"
#include "database/Database.h"
#include "database/RecordTables.h"

namespace
{
// Record counts of a file of about 118 MB; scaled to the size asked for.
struct Mix
{
    // These are the record counts per table at scale 1, and the language links dominate at
    // 3,000,000. WriteMainFile multiplies every count by the same scale, so the proportions hold
    // at any size.
    double personLanguages = 3000000;
    double clubHistories = 800000;
    double loans = 400000;
    double teams = 60000;
    double clubDebts = 60000;
    double averagePoints = 60000;
    double confidences = 50000;
    double competitionHistories = 20000;
    double awardHistories = 20000;
    double stadiumChanges = 20000;
    double futureTransfers = 20000;
    double bans = 20000;
    double startingInjuries = 20000;
    double retirements = 20000;
    double managerHOF = 5000;
    double internationalFriendlies = 2000;
    double installments = 2000;
    double currencies = 200;
};

// Truncates base times scale and never returns less than one, so every table gets at least one
// record. Scaled(200, 0.001) gives 0.2, which truncates to 0 and is raised to 1; Scaled(3000000,
// 0.02) gives 60000.
size_t Scaled(double base, double scale)
{
    return std::max<size_t>(1, static_cast<size_t>(base * scale));
}

// Adds count new records to a table; fill sets the fields of the i-th.
template <class R, class Table, class Fill>
bool AddRecords(Table& table, size_t count, Fill fill)
{
    // Stops at the first failure and returns false, and records added before it stay in the table.
    // A record that fails InitNew or AddRecord is deleted here, while one that is added is not.
    for (size_t i = 0; i < count; ++i)
    {
        R* record = new R();
        if (!record->InitNew())
        {
            delete record;
            return false;
        }
        // The index is passed as int32_t, so fill sees 0, 1, 2 and so on in the order the records
        // are added.
        fill(*record, static_cast<int32_t>(i));
        if (!table.AddRecord(record))
        {
            delete record;
            return false;
        }
    }
    return true;
}

// Writes "server_db.dat" into the folder with the mix scaled.
bool WriteMainFile(const std::string& folder, double scale)
{
    Database db;
    const Mix mix;
    // Scaled makes teams at least one, so the modulo in team never divides by zero. At scale 1
    // teams is 60000, and team(70000) gives 10000.
    const int32_t teams = static_cast<int32_t>(Scaled(mix.teams, scale));
    auto team = [teams](int32_t i) { return i % teams; };
    bool ok = AddRecords<Team>(*db.teamTable, teams, [](Team& t, int32_t i) {
        t.SetOwnName(wxString::Format("Team %d", i));
        t.SetSecondName(wxString::Format("T%d", i));
        t.SetReputation(static_cast<uint16_t>(i % 10000));
    });
    // The language links go in through Add without InitNew, unlike the tables filled through
    // AddRecords. A link that fails to be added is deleted, and the loop ends through ok.
    for (size_t i = 0, n = Scaled(mix.personLanguages, scale); ok && i < n; ++i)
    {
        auto* link = new PersonLanguageLink();
        link->SetProficiency(static_cast<uint8_t>(i % 20));
        ok = db.personLanguageTable->Add(link);
        if (!ok)
            delete link;
    }
    // From here on each call runs only while ok holds, so the first table that fails skips all
    // later ones.
    ok = ok && AddRecords<ClubHistory>(*db.clubHistoryTable, Scaled(mix.clubHistories, scale),
                                       [&](ClubHistory& h, int32_t i) {
                                           h.team.SetRawId(team(i));
                                           h.competition.SetRawId(i % 200);
                                           // Years cycle from 1990 to 2006, since i % 17 ranges
                                           // from 0 to 16.
                                           h.seasonYear = static_cast<uint16_t>(1990 + i % 17);
                                       });
    ok = ok && AddRecords<Loan>(*db.loanTable, Scaled(mix.loans, scale), [&](Loan& l, int32_t i) {
             l.person.SetRawId(i);
             // Multiplying by 7 gives loans a different team than club histories with the same
             // index: at scale 1, loan 1 goes to team 7 and history 1 to team 1.
             l.loanTeam.SetRawId(team(i * 7));
             l.squadNumber = static_cast<uint8_t>(i % 40);
         });
    ok = ok && AddRecords<ClubDebt>(*db.clubDebtTable, Scaled(mix.clubDebts, scale), [&](ClubDebt& d, int32_t i) {
             d.team.SetRawId(team(i));
             d.amount = static_cast<uint32_t>(i) * 1000;
         });
    ok = ok && AddRecords<AveragePoints>(*db.averagePointsTable, Scaled(mix.averagePoints, scale),
                                         [&](AveragePoints& p, int32_t i) { p.team.SetRawId(team(i)); });
    ok = ok && AddRecords<Confidence>(*db.confidenceTable, Scaled(mix.confidences, scale),
                                      [](Confidence& c, int32_t i) { c.person.SetRawId(i); });
    ok = ok && AddRecords<CompetitionHistory>(*db.competitionHistoryTable, Scaled(mix.competitionHistories, scale),
                                              [&](CompetitionHistory& h, int32_t i) {
                                                  h.team1.SetRawId(team(i));
                                                  // team2 is the next team along and wraps back to 0
                                                  // after the last: with 60000 teams, record 59999
                                                  // pairs team 59999 with team 0.
                                                  h.team2.SetRawId(team(i + 1));
                                                  h.year = static_cast<uint16_t>(1990 + i % 17);
                                              });
    ok = ok && AddRecords<AwardHistory>(*db.awardHistoryTable, Scaled(mix.awardHistories, scale),
                                        [](AwardHistory& h, int32_t i) { h.person1.SetRawId(i); });
    ok = ok && AddRecords<StadiumChange>(*db.stadiumChangeTable, Scaled(mix.stadiumChanges, scale),
                                         [&](StadiumChange& c, int32_t i) { c.team.SetRawId(team(i)); });
    ok = ok && AddRecords<FutureTransfer>(*db.futureTransferTable, Scaled(mix.futureTransfers, scale),
                                          [&](FutureTransfer& f, int32_t i) {
                                              f.person.SetRawId(i);
                                              f.newTeam.SetRawId(team(i));
                                          });
    ok = ok && AddRecords<Ban>(*db.banTable, Scaled(mix.bans, scale), [](Ban& b, int32_t i) { b.person.SetRawId(i); });
    ok = ok && AddRecords<StartingInjury>(*db.startingInjuryTable, Scaled(mix.startingInjuries, scale),
                                          [](StartingInjury& s, int32_t i) { s.person.SetRawId(i); });
    ok = ok && AddRecords<Retirement>(*db.retirementTable, Scaled(mix.retirements, scale),
                                      [](Retirement& r, int32_t i) { r.person.SetRawId(i); });
    ok = ok && AddRecords<ManagerHOFRecord>(*db.managerHOFTable, Scaled(mix.managerHOF, scale),
                                            [&](ManagerHOFRecord& m, int32_t i) {
                                                m.person.SetRawId(i);
                                                m.team.SetRawId(team(i));
                                            });
    ok = ok &&
         AddRecords<InternationalFriendly>(*db.internationalFriendlyTable, Scaled(mix.internationalFriendlies, scale),
                                           [](InternationalFriendly&, int32_t) {});
    ok = ok && AddRecords<MonthlyInstallments>(*db.monthlyInstallmentsTable, Scaled(mix.installments, scale),
                                               [](MonthlyInstallments& m, int32_t i) { m.person.SetRawId(i); });
    ok = ok && AddRecords<Currency>(*db.currencyTable, Scaled(mix.currencies, scale), [](Currency& c, int32_t i) {
             c.texts[0] = wxString::Format("Currency %d", i);
             c.texts[1] = "C";
         });
    if (!ok)
        return false;
    for (BaseDatabaseTable* table : db.GetRecordTables())
        table->RenumberRecords(nullptr);
    db.targetFolder = wxFileName::DirName(folder);
    return db.SaveMainFile(false);
}

// Writes the file in a child process, so that building it does not count in
// this process's peak memory: first small to learn the bytes per unit of
// scale, then at the size asked for.
bool WriteMainFileInChild(const std::string& folder, double megabytes)
{
    // The child gets its own copy of this process, builds and saves its databases, and exits. The
    // parent only waits, so none of those records are ever held in the parent's memory.
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
    {
        // The probe scale writes a small file, and the second scale follows from its size. If the
        // probe were 2,360,000 bytes and 100 MB were asked for, 0.02 * 100e6 / 2360000 gives about
        // 0.847. A megabyte here is 1e6 bytes, while file_mb in the report divides by 1024 * 1024.
        const double probe = 0.02;
        bool ok = WriteMainFile(folder, probe);
        const double bytes = static_cast<double>(FileSize(folder + "/server_db.dat"));
        ok = ok && bytes > 0 && WriteMainFile(folder, probe * megabytes * 1e6 / bytes);
        // _exit skips stdio flushing and atexit handlers, so pending output is written here first.
        std::fflush(nullptr);
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    // Success needs the child to end normally with status 0; a child killed by a signal, or one
    // exiting with 1, counts as failure.
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}

int RunMainFileBench(const BenchArgs& args)
{
    BenchOptions options;
    if (!options.Parse(args, {"mb", "dir"}))
    {
        std::fprintf(stderr, "%s\n", options.Error().c_str());
        return kExitUsage;
    }
    const double megabytes = options.GetNumber("mb", 100);
    // Written as !(megabytes > 0) so that NaN, for which every comparison is false, is turned away
    // along with zero and negative values.
    if (!(megabytes > 0))
    {
        std::fprintf(stderr, "--mb wants a positive number\n");
        return kExitUsage;
    }
    // An empty dir lets MakeWorkFolder choose where to put the folder; every later failure path
    // removes the folder again.
    const std::string work = MakeWorkFolder(options.Get("dir", std::string()), "gs_bench");
    if (work.empty())
    {
        std::fprintf(stderr, "cannot make a work folder\n");
        return kExitFailed;
    }
    const std::string source = work + "/source";
    const std::string target = work + "/target";
    const std::string sourceFile = source + "/server_db.dat";
    const std::string targetFile = target + "/server_db.dat";
    if (!wxFileName::Mkdir(source) || !wxFileName::Mkdir(target))
    {
        RemoveFolder(work);
        return kExitFailed;
    }

    std::fprintf(stderr, "writing a main file of about %.0f MB in %s\n", megabytes, source.c_str());
    if (!WriteMainFileInChild(source, megabytes))
    {
        std::fprintf(stderr, "writing the main file failed\n");
        RemoveFolder(work);
        return kExitFailed;
    }
    const uint64_t fileBytes = FileSize(sourceFile);

    // The best of three raw reads into newly allocated memory.
    double raw = 1e30, rawCpu = 1e30;
    // Wall and CPU minima are kept apart, so they may come from different passes. The size check
    // comes after the timing and is not counted in it.
    for (int i = 0; i < 3; ++i)
    {
        Stopwatch watch;
        const uint64_t read = ReadWholeFile(sourceFile);
        raw = std::min(raw, watch.Seconds());
        rawCpu = std::min(rawCpu, watch.CpuSeconds());
        if (read != fileBytes)
        {
            std::fprintf(stderr, "raw read failed\n");
            RemoveFolder(work);
            return kExitFailed;
        }
    }

    bool ok = true;
    double load = 0, resolve = 0, save = 0, loadCpu = 0, saveCpu = 0;
    {
        Database db;
        db.HoldSource(wxFileName::DirName(source));
        Stopwatch loadWatch;
        ok = db.LoadMainFile();
        load = loadWatch.Seconds();
        loadCpu = loadWatch.CpuSeconds();

        db.targetFolder = wxFileName::DirName(target);
        Stopwatch saveWatch;
        // The save comes first in the && so it runs and is timed even when the load failed; ok
        // then holds only if both succeeded.
        ok = db.SaveMainFile(false) && ok;
        save = saveWatch.Seconds();
        saveCpu = saveWatch.CpuSeconds();

        // Resolving turns ids of records this database does not hold into
        // null, so it comes after the save that is compared.
        Stopwatch resolveWatch;
        for (BaseDatabaseTable* table : db.GetRecordTables())
            table->ResolveTable(db, nullptr);
        // The language links are resolved apart from the record tables. The unique-id maps are
        // released inside the timed span, so resolve_s covers both.
        db.personLanguageTable->ResolvePointers(db, nullptr);
        db.ReleaseUniqueIdMaps();
        resolve = resolveWatch.Seconds();
    }
    // db was destroyed at the end of the block above, so the comparison and the peak reading come
    // after its teardown. A failed load or save gives identical 0 without comparing the files.
    const bool identical = ok && SameFileContents(sourceFile, targetFile);
    const double peak = static_cast<double>(PeakResidentBytes());
    const double mb = 1024.0 * 1024.0;

    FigureLine line;
    line.Add("file_mb", fileBytes / mb, 1);
    line.Add("raw_read_s", raw);
    line.Add("load_s", load);
    line.Add("resolve_s", resolve);
    line.Add("save_s", save);
    // Each ratio falls back to 0 when its divisor is zero. With a 0.10 s raw read and a 0.80 s
    // load, load_over_raw is 8.00.
    line.Add("load_over_raw", raw > 0 ? load / raw : 0, 2);
    line.Add("save_over_raw", raw > 0 ? save / raw : 0, 2);
    line.Add("raw_read_cpu_s", rawCpu);
    line.Add("load_cpu_s", loadCpu);
    line.Add("save_cpu_s", saveCpu);
    line.Add("load_cpu_over_raw_cpu", rawCpu > 0 ? loadCpu / rawCpu : 0, 2);
    line.Add("load_mb_per_s", load > 0 ? fileBytes / mb / load : 0, 1);
    line.Add("peak_rss_mb", peak / mb, 1);
    // This divides bytes by bytes: a 400 MB peak over a 118 MB file gives about 3.39.
    line.Add("peak_over_file", fileBytes > 0 ? peak / fileBytes : 0, 2);
    line.Add("identical", identical ? "1" : "0");
    std::printf("%s\n", line.Text().c_str());
    RemoveFolder(work);
    // kExitDone needs both a successful load and save and byte-identical files.
    return ok && identical ? kExitDone : kExitFailed;
}
