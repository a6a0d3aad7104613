// Loading a whole database folder and resolving its stored references.
#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>
#include <wx/intl.h>

#include "database/ChunkMemory.h"
#include "database/Database.h"
#include "database/HistoryFiles.h"
#include "database/RecordTables.h"

namespace
{
// Stages of a load without history files: 38 main tables, 4 of the people
// file, 32 resolving steps and the language file.
constexpr int kLoadStages = 75;

// Hands the load's progress on outside the arena: what the sink runs (a
// window's events among them) makes nothing of the database.
class ProgressOutsideArena : public DatabaseProgress
{
public:
    explicit ProgressOutsideArena(DatabaseProgress& sink) : m_sink(sink) {}

    void SetMessage(const wxString& text) override { Outside([&] { m_sink.SetMessage(text); }); }
    void SetStageCount(int n) override { Outside([&] { m_sink.SetStageCount(n); }); }
    void SetStage(int i) override { Outside([&] { m_sink.SetStage(i); }); }
    void StageDone() override { Outside([&] { m_sink.StageDone(); }); }
    void SetItemCount(int n) override { Outside([&] { m_sink.SetItemCount(n); }); }
    void SetItem(int i) override { Outside([&] { m_sink.SetItem(i); }); }
    void NextItem() override { Outside([&] { m_sink.NextItem(); }); }

private:
    template <class Call>
    static void Outside(Call call)
    {
        PoolArena::Scope none(nullptr);
        call();
    }

    DatabaseProgress& m_sink;
};
}

int Database::GetLoadStageCount() const
{
    return kLoadStages + (loadPlayingHistories ? 1 : 0) + (loadNonPlayingHistories ? 1 : 0);
}

bool Database::Load(const wxFileName& folder, DatabaseProgress* sink)
{
    Clear();
    failureReason.clear();
    sourceFolder = folder;
    bool ok = false;
    // The parts this load makes come from an arena of the database's own.
    m_arena = PoolArena::Create();
    {
        std::optional<ProgressOutsideArena> outside;
        if (sink)
            outside.emplace(*sink);
        progress = outside ? &*outside : nullptr;
        PoolArena::Scope scope(m_arena.get());
        // Nothing of a failed load may escape as an exception (an
        // allocation, on this thread or on one of the load's own): the load
        // fails.
        try
        {
            ok = LoadSteps();
        }
        catch (...)
        {
            FailOnException(std::current_exception());
        }
        progress = sink;
    }
    // Nothing may reach half-read records: a failed load leaves the
    // database empty.
    if (!ok)
        Clear();
    return ok;
}

bool Database::Fail(const wxString& reason)
{
    if (failureReason.empty())
        failureReason = reason;
    return false;
}

void Database::FailOnException(const std::exception_ptr& error) noexcept
{
    const char* what = "the load met an unexpected error";
    try
    {
        std::rethrow_exception(error);
    }
    catch (const std::bad_alloc&)
    {
        what = "there was not enough memory";
    }
    catch (...)
    {
    }
    // Short of memory even here, the load still fails, only unnamed.
    try
    {
        Fail(sourceFolder.GetFullPath() + ": " + what);
    }
    catch (...)
    {
    }
}

bool Database::HoldSource(const wxFileName& folder)
{
    sourceFolder = folder;
    // Held from here to the next load, through a link at its own name.
    if (sourceHeld.Open(ToFsPath(folder.GetPath())))
        return true;
    return Fail(folder.GetFullPath() + ": the folder could not be opened: " + sourceHeld.GetFolder().GetErrorText());
}

void Database::KeepUnreadFiles()
{
    for (const auto& [loadedKind, stem] : {std::pair{loadPlayingHistories, DataFileNames::kPlayingHistoryStem},
                                           std::pair{loadNonPlayingHistories, DataFileNames::kNonPlayingHistoryStem}})
    {
        if (loadedKind)
            continue;
        const std::vector<wxString> names = GetHistoryFileNames(stem);
        // A triple is this database's when any file of it is there at the
        // load; then each file is kept, or the reason it cannot be.
        const bool there = std::any_of(names.begin(), names.end(), [this](const wxString& name) {
            return LookAtEntryAt(sourceHeld.GetFolder().GetDescriptor(), ToFsPath(name).string()).Exists();
        });
        for (size_t i = 0; there && i < names.size(); ++i)
        {
            HeldFile file;
            file.OpenInside(sourceHeld.GetFolder(), ToFsPath(names[i]));
            sourceHeld.Keep(names[i], std::move(file));
        }
    }
    // The sub-folders' files are kept too, for a save elsewhere once the
    // folder has been removed.
    sourceHeld.HoldSubFolders();
}

bool Database::LoadSteps()
{
    if (!IsUsableFolder(sourceFolder))
        return Fail(sourceFolder.GetFullPath() + ": the folder does not exist");
    if (!HoldSource(sourceFolder))
        return false;
    KeepUnreadFiles();
    if (progress)
        progress->SetStageCount(GetLoadStageCount());
    if (!LoadDataFiles(true, true))
        return false;
    ChunkMemory::ReturnFreeHeapPages();
    ResolveAllPointers();
    ReleaseUniqueIdMapsBesideTexts();
    ChunkMemory::ReturnFreeHeapPages();
    if (!LoadLanguageFile())
        return false;
    ReleaseUniqueIdMaps();
    ChunkMemory::ReturnFreeHeapPages();
    loaded = true;
    return true;
}

bool Database::LoadDataFiles(bool withMainFile, bool withPeopleFile)
{
    // The history entries need only the teams and competitions of the main
    // file: with the people file, their files are read on threads of their
    // own while the rest of the main file and the people file load. Nothing
    // changes those tables meanwhile.
    HistoryLinkedList<PlayingHistoryEntry> playing(DataFileNames::kPlayingHistoryStem, DataFileNames::kExtension, this);
    HistoryLinkedList<NonPlayingHistoryEntry> nonPlaying(DataFileNames::kNonPlayingHistoryStem,
                                                         DataFileNames::kExtension, this);
    bool begun = false;
    const auto begin = [&] {
        begun = true;
        if (loadPlayingHistories)
            playing.BeginLoad(sourceHeld.GetFolder(), withPeopleFile);
        if (loadNonPlayingHistories)
            nonPlaying.BeginLoad(sourceHeld.GetFolder(), withPeopleFile);
    };
    if (withMainFile && !LoadMainFile(begin))
        return false;
    if (!begun)
        begin();
    return (!withPeopleFile || LoadPeopleFile()) &&
           EndHistoryLoad(loadPlayingHistories, playing, "Loading Playing Histories") &&
           EndHistoryLoad(loadNonPlayingHistories, nonPlaying, "Loading Non Playing Histories");
}

template <class T>
bool Database::EndHistoryLoad(bool wanted, HistoryLinkedList<T>& list, const char* text)
{
    if (!wanted)
        return true;
    if (progress)
        progress->SetMessage(wxGetTranslation(text));
    if (!list.EndLoad(progress))
        return false;
    if (progress)
        progress->StageDone();
    return true;
}

template <class Table>
void Database::ResolveStep(Table& table, const char* text)
{
    if (progress)
        progress->SetMessage(wxGetTranslation(text));
    // A person's resolving changes nothing but the person and its parts.
    if constexpr (std::is_same_v<Table, PersonTable>)
        table.ResolveTable(*this, progress, threadTunings.personResolveSplit);
    else if constexpr (std::is_base_of_v<BaseDatabaseTable, Table>)
        table.ResolveTable(*this, progress);
    else
        table.ResolvePointers(*this, progress);
    if (progress)
        progress->StageDone();
}

void Database::ResolveAllPointers()
{
    ResolveLanguage(currentLanguage);
    ResolveStep(*awardTable, "Resolving Award Pointers");
    ResolveStep(*cityTable, "Resolving City Pointers");
    ResolveStep(*clubTable, "Resolving Club Pointers");
    ResolveStep(*competitionTable, "Resolving Competition Pointers");
    ResolveStep(*mediaSourceTable, "Resolving Media Pointers");
    ResolveStep(*languageTable, "Resolving Language Pointers");
    ResolveStep(*nationTable, "Resolving Nation Pointers");
    ResolveStep(*firstNameTable, "Resolving First Name Pointers");
    ResolveStep(*secondNameTable, "Resolving Second Name Pointers");
    ResolveStep(*commonNameTable, "Resolving Common Name Pointers");
    ResolveStep(*stadiumTable, "Resolving Stadium Pointers");
    ResolveStep(*stadiumChangeTable, "Resolving Stadium Change Pointers");
    ResolveStep(*teamTable, "Resolving Team Pointers");
    ResolveStep(*awardHistoryTable, "Resolving Award History Pointers");
    ResolveStep(*competitionHistoryTable, "Resolving Competition History Pointers");
    ResolveStep(*loanTable, "Resolving Loan Pointers");
    ResolveStep(*startingInjuryTable, "Resolving Starting Injury Pointers");
    ResolveStep(*confidenceTable, "Resolving Confidence Pointers");
    ResolveStep(*futureTransferTable, "Resolving Future Transfer Pointers");
    ResolveStep(*clubDebtTable, "Resolving Club Debt Pointers");
    ResolveStep(*managerHOFTable, "Resolving Hall Of Fame Pointers");
    ResolveStep(*clubHistoryTable, "Resolving Club History Pointers");
    ResolveStep(*banTable, "Resolving Ban Pointers");
    ResolveStep(*averagePointsTable, "Resolving Average Point Pointers");
    ResolveStep(*internationalFriendlyTable, "Resolving International Friendly Pointers");
    ResolveStep(*retirementTable, "Resolving Retirement Pointers");
    ResolveStep(*monthlyInstallmentsTable, "Resolving Monthly Installment Pointers");
    ResolveStep(*clubRecordTable, "Resolving Club Record Pointers");
    ResolveStep(*personLanguageTable, "Resolving Person Language Pointers");
    ResolveStep(*commonNameLinkTable, "Resolving Common Name Link Pointers");
    ResolveStep(*clubLinkTable, "Resolving Club Link Pointers");
    ResolveStep(*personTable, "Resolving Person Pointers");
    RaiseNameCounts();
}

void Database::RaiseNameCounts()
{
    NameUseCounts first(*firstNameTable), second(*secondNameTable), common(*commonNameTable);
    personTable->CountNameUses(first, second, common);
    firstNameTable->RaiseCounts(first);
    secondNameTable->RaiseCounts(second);
    commonNameTable->RaiseCounts(common);
}
