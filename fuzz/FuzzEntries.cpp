#include "fuzz/FuzzEntries.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "database/Database.h"
#include "database/records/people/BasePlayingData.h"
#include "sample/SampleDatabase.h"

const char kFuzzSplitMarker[] = "#gs-split#";

namespace
{
namespace fs = std::filesystem;

// Persons of the sample: one round of every person kind.
constexpr int32_t kSamplePersons = 20;
// Unique ids of the sample start here, so every process builds the same files.
constexpr int64_t kSampleFirstUniqueId = 7000;

// The files a load reads, in the order of the folder target's selector byte.
const char* const kLoadedFiles[] = {"server_db.dat",         "people_db.dat",      "lang_db.dat",
                                    "pl_hist_index.dat",     "pl_hist_id.dat",     "pl_hist_dt.dat",
                                    "non_pl_hist_index.dat", "non_pl_hist_id.dat", "non_pl_hist_dt.dat"};
constexpr size_t kLoadedFileCount = sizeof(kLoadedFiles) / sizeof(kLoadedFiles[0]);

bool WriteBytes(const fs::path& path, const uint8_t* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out.flush());
}

bool WriteBytes(const fs::path& path, const FuzzBytes& bytes)
{
    return WriteBytes(path, bytes.data(), bytes.size());
}

FuzzBytes ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return FuzzBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Scratch folders of this process: the sample, the folder a target loads
// from and the folder it saves into. Removed at exit.
class Scratch
{
public:
    Scratch()
    {
        std::error_code ec;
        fs::path base = fs::temp_directory_path(ec);
        if (ec)
            base = "/tmp";
        m_root = base / ("gs_fuzz_" + std::to_string(getpid()));
        fs::remove_all(m_root, ec);
        for (const char* name : {"sample", "work", "out", "again"})
            fs::create_directories(m_root / name, ec);
    }
    ~Scratch()
    {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    fs::path Path(const char* folder) const { return m_root / folder; }
    wxFileName Folder(const char* folder) const
    {
        return wxFileName::DirName(wxString::FromUTF8(Path(folder).string()));
    }

private:
    fs::path m_root;
};

Scratch& GetScratch()
{
    static Scratch scratch;
    return scratch;
}

FuzzFiles BuildSample()
{
    const Scratch& scratch = GetScratch();
    SampleOptions options;
    options.persons = kSamplePersons;
    const int64_t saved = ResetUniqueIdCounterForTests(kSampleFirstUniqueId);
    const bool ok = WriteSampleDatabase(scratch.Folder("sample"), options);
    ResetUniqueIdCounterForTests(saved);
    FuzzFiles files;
    if (!ok)
        return files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(scratch.Path("sample"), ec))
        files[entry.path().filename().string()] = ReadBytes(entry.path());
    return files;
}

// Remembers the step and item a load or save stood at, for the report of a
// fault.
class StepTracker : public DatabaseProgress
{
public:
    void SetMessage(const wxString& text) override
    {
        m_step = text.utf8_string();
        m_item = 0;
    }
    void SetStageCount(int) override {}
    void SetStage(int) override {}
    void StageDone() override {}
    void SetItemCount(int) override {}
    void SetItem(int i) override { m_item = i; }
    void NextItem() override { ++m_item; }
    std::string Where() const { return m_step + ", item " + std::to_string(m_item); }

private:
    std::string m_step;
    int m_item = 0;
};

StepTracker g_tracker;
std::string g_fault;

FuzzOutcome Fault(const char* what)
{
    g_fault = std::string(what) + " (at " + g_tracker.Where() + ")";
    return FuzzOutcome::Fault;
}

// The database the targets load into, emptied, with the loading options.
Database& Fresh(bool languages, bool playing, bool nonPlaying)
{
    // The sample is built in the same database, first.
    GetFuzzSample();
    Database& db = *GetDatabase();
    db.Clear();
    g_tracker = StepTracker();
    db.progress = &g_tracker;
    db.loadAllLanguages = languages;
    db.loadPlayingHistories = playing;
    db.loadNonPlayingHistories = nonPlaying;
    return db;
}

FuzzOutcome Refuse(Database& db)
{
    db.Clear();
    return FuzzOutcome::Refused;
}

FuzzOutcome Outcome(Database& db, bool ok, const char* what)
{
    db.Clear();
    return ok ? FuzzOutcome::Loaded : Fault(what);
}

// Loads the sample's main file (and people file) as the base of a target.
bool LoadSampleBase(Database& db, bool people)
{
    db.HoldSource(GetScratch().Folder("sample"));
    return db.LoadMainFile() && (!people || db.LoadPeopleFile());
}

// The damaged file is loaded from the work folder.
void UseWorkFolder(Database& db)
{
    db.HoldSource(GetScratch().Folder("work"));
}

// What a target loaded is resolved (as a load does, unless done already),
// saved into the out folder by save and loaded from there by load.
template <class Save, class Load>
FuzzOutcome SaveAndLoadAgain(Database& db, bool resolve, Save save, Load load)
{
    if (resolve)
        db.ResolveAllPointers();
    db.ReleaseUniqueIdMaps();
    db.targetFolder = GetScratch().Folder("out");
    if (!save())
        return Outcome(db, false, "what loaded did not save");
    db.Clear();
    db.HoldSource(GetScratch().Folder("out"));
    return Outcome(db, load(), "what saved did not load again");
}

FuzzOutcome RunMain(const uint8_t* data, size_t size)
{
    Database& db = Fresh(false, false, false);
    if (!WriteBytes(GetScratch().Path("work") / "server_db.dat", data, size))
        return Fault("input not written");
    UseWorkFolder(db);
    if (!db.LoadMainFile())
        return Refuse(db);
    return SaveAndLoadAgain(
        db, true, [&] { return db.SaveMainFile(true) && db.SaveMainFile(false); }, [&] { return db.LoadMainFile(); });
}

// The version of a data file's header (the people file must carry the main
// file's version); zero when the header is cut short.
uint16_t HeaderVersion(const uint8_t* data, size_t size)
{
    if (size < 8)
        return 0;
    const bool bigEndian = data[1] == 0;
    return bigEndian ? static_cast<uint16_t>(data[6] << 8 | data[7]) : static_cast<uint16_t>(data[7] << 8 | data[6]);
}

FuzzOutcome RunPeople(const uint8_t* data, size_t size)
{
    Database& db = Fresh(false, false, false);
    if (!LoadSampleBase(db, false) || !WriteBytes(GetScratch().Path("work") / "people_db.dat", data, size))
        return Outcome(db, false, "sample or input not ready");
    // Every version of the people file is reached, not only the main file's.
    db.fileVersion = HeaderVersion(data, size);
    UseWorkFolder(db);
    if (!db.LoadPeopleFile())
        return Refuse(db);
    return SaveAndLoadAgain(
        db, true, [&] { return db.SaveMainFile(false) && db.SavePeopleFile(); },
        [&] { return db.LoadMainFile() && db.LoadPeopleFile(); });
}

FuzzOutcome RunLanguages(const uint8_t* data, size_t size, bool all)
{
    Database& db = Fresh(all, false, false);
    if (!LoadSampleBase(db, false) || !WriteBytes(GetScratch().Path("work") / "lang_db.dat", data, size))
        return Outcome(db, false, "sample or input not ready");
    db.ResolveAllPointers();
    UseWorkFolder(db);
    if (!db.LoadLanguageFile())
        return Refuse(db);
    // Only a load of all languages writes the language file; the languages
    // keep their blocks' offsets, so the main file follows it.
    if (!all)
        return Outcome(db, true, "");
    return SaveAndLoadAgain(
        db, false, [&] { return db.SaveLanguageFile() && db.SaveMainFile(false); },
        [&] {
            if (!db.LoadMainFile())
                return false;
            db.ResolveAllPointers();
            return db.LoadLanguageFile();
        });
}

FuzzOutcome RunAllLanguages(const uint8_t* data, size_t size)
{
    return RunLanguages(data, size, true);
}

FuzzOutcome RunCurrentLanguage(const uint8_t* data, size_t size)
{
    return RunLanguages(data, size, false);
}

FuzzOutcome RunHistory(const uint8_t* data, size_t size, bool playing)
{
    Database& db = Fresh(false, playing, !playing);
    if (!LoadSampleBase(db, true))
        return Outcome(db, false, "sample not loaded");
    const std::string stem = playing ? "pl_hist" : "non_pl_hist";
    const std::vector<FuzzBytes> parts = SplitFuzzInput(data, size, 3);
    const char* suffixes[] = {"_index.dat", "_id.dat", "_dt.dat"};
    for (size_t i = 0; i < 3; ++i)
        if (!WriteBytes(GetScratch().Path("work") / (stem + suffixes[i]), parts[i]))
            return Outcome(db, false, "input not written");
    UseWorkFolder(db);
    if (!db.LoadHistories())
        return Refuse(db);
    return SaveAndLoadAgain(
        db, true, [&] { return db.SaveHistories() && db.SaveMainFile(false) && db.SavePeopleFile(); },
        [&] { return db.LoadMainFile() && db.LoadPeopleFile() && db.LoadHistories(); });
}

FuzzOutcome RunPlayingHistory(const uint8_t* data, size_t size)
{
    return RunHistory(data, size, true);
}

FuzzOutcome RunNonPlayingHistory(const uint8_t* data, size_t size)
{
    return RunHistory(data, size, false);
}

// Not loaded, every table empty without a unique-id map.
bool IsEmpty(const Database& db)
{
    if (db.loaded || db.currentLanguage.Get() || db.languageIndexArray->GetCount() != 0 ||
        db.positionWeightings->GetCount() != 0)
        return false;
    for (BaseDatabaseTable* table : db.GetRecordTables())
        if (table->GetCount() != 0 || table->HasUniqueIdMap())
            return false;
    return true;
}

// The first byte picks the file of the sample that the rest replaces.
FuzzOutcome RunFolder(const uint8_t* data, size_t size)
{
    const FuzzFiles& sample = GetFuzzSample();
    const Scratch& scratch = GetScratch();
    const size_t replaced = size > 0 ? data[0] % kLoadedFileCount : 0;
    for (size_t i = 0; i < kLoadedFileCount; ++i)
    {
        const fs::path path = scratch.Path("work") / kLoadedFiles[i];
        const bool ok = i == replaced ? WriteBytes(path, size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0)
                                      : WriteBytes(path, sample.at(kLoadedFiles[i]));
        if (!ok)
            return Fault("input not written");
    }
    Database& db = Fresh(true, true, true);
    if (!db.Load(scratch.Folder("work"), &g_tracker))
        return IsEmpty(db) ? FuzzOutcome::Refused : Fault("failed load left records");
    if (!db.Save(scratch.Folder("out"), &g_tracker))
        return Outcome(db, false, "loaded folder not saved");
    if (!db.Load(scratch.Folder("out"), &g_tracker))
        return Outcome(db, false, "saved folder not loaded");
    // A saved database is sorted and numbered: saving it again after a load
    // gives the same bytes.
    if (!db.Save(scratch.Folder("again"), &g_tracker))
        return Outcome(db, false, "reloaded folder not saved");
    for (const char* name : kLoadedFiles)
        if (ReadBytes(scratch.Path("out") / name) != ReadBytes(scratch.Path("again") / name))
            return Outcome(db, false, "second save differs from the first");
    return Outcome(db, true, "");
}

std::vector<FuzzBytes> SeedFile(const FuzzFiles& sample, const char* name)
{
    auto it = sample.find(name);
    return it == sample.end() ? std::vector<FuzzBytes>{} : std::vector<FuzzBytes>{it->second};
}

std::vector<FuzzBytes> SeedTriple(const FuzzFiles& sample, const std::string& stem)
{
    std::vector<FuzzBytes> parts;
    for (const char* suffix : {"_index.dat", "_id.dat", "_dt.dat"})
    {
        auto it = sample.find(stem + suffix);
        if (it == sample.end())
            return {};
        parts.push_back(it->second);
    }
    return {JoinFuzzInput(parts)};
}

std::vector<FuzzBytes> SeedsOfFolder(const FuzzFiles& sample)
{
    std::vector<FuzzBytes> seeds;
    for (size_t i = 0; i < kLoadedFileCount; ++i)
    {
        auto it = sample.find(kLoadedFiles[i]);
        if (it == sample.end())
            continue;
        FuzzBytes seed{static_cast<uint8_t>(i)};
        seed.insert(seed.end(), it->second.begin(), it->second.end());
        seeds.push_back(std::move(seed));
    }
    return seeds;
}
}

std::vector<FuzzBytes> SplitFuzzInput(const uint8_t* data, size_t size, size_t parts)
{
    std::vector<FuzzBytes> result;
    const size_t markerSize = std::strlen(kFuzzSplitMarker);
    const uint8_t* begin = data;
    const uint8_t* end = data + size;
    while (result.size() + 1 < parts)
    {
        const uint8_t* at = std::search(begin, end, kFuzzSplitMarker, kFuzzSplitMarker + markerSize);
        result.emplace_back(begin, at);
        begin = at == end ? end : at + markerSize;
    }
    result.emplace_back(begin, end);
    return result;
}

FuzzBytes JoinFuzzInput(const std::vector<FuzzBytes>& parts)
{
    FuzzBytes joined;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        if (i > 0)
            joined.insert(joined.end(), kFuzzSplitMarker, kFuzzSplitMarker + std::strlen(kFuzzSplitMarker));
        joined.insert(joined.end(), parts[i].begin(), parts[i].end());
    }
    return joined;
}

const char* GetFuzzFault()
{
    return g_fault.c_str();
}

const FuzzFiles& GetFuzzSample()
{
    static const FuzzFiles sample = BuildSample();
    return sample;
}

const std::vector<FuzzTarget>& GetFuzzTargets()
{
    static const std::vector<FuzzTarget> targets = {
        {"main_server", RunMain, [](const FuzzFiles& s) { return SeedFile(s, "server_db.dat"); }},
        // Nothing reads the client form: the main loader must refuse it
        // cleanly, or take what it can and write it in both forms.
        {"main_client", RunMain, [](const FuzzFiles& s) { return SeedFile(s, "client_db.dat"); }},
        {"people", RunPeople, [](const FuzzFiles& s) { return SeedFile(s, "people_db.dat"); }},
        {"lang_all", RunAllLanguages, [](const FuzzFiles& s) { return SeedFile(s, "lang_db.dat"); }},
        {"lang_current", RunCurrentLanguage, [](const FuzzFiles& s) { return SeedFile(s, "lang_db.dat"); }},
        {"pl_hist", RunPlayingHistory, [](const FuzzFiles& s) { return SeedTriple(s, "pl_hist"); }},
        {"non_pl_hist", RunNonPlayingHistory, [](const FuzzFiles& s) { return SeedTriple(s, "non_pl_hist"); }},
        {"folder", RunFolder, SeedsOfFolder},
    };
    return targets;
}

const FuzzTarget* FindFuzzTarget(const std::string& name)
{
    for (const FuzzTarget& target : GetFuzzTargets())
        if (name == target.name)
            return &target;
    return nullptr;
}
