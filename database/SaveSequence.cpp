// Saving the whole database into a folder: every file of one save is staged
// beside its final name and only renamed into place when all succeeded.
#include <algorithm>
#include <map>
#include <utility>
#include <wx/intl.h>

#include "database/Database.h"
#include "database/DatabaseFolders.h"
#include "database/RecordTables.h"
#include "database/FileHelpers.h"
#include "database/StagedFiles.h"
#include "database/records/people/Person.h"
#include "database/records/people/PersonLanguageLink.h"
#include "database/records/people/PersonName.h"

namespace
{
const char* const kHistorySuffixes[] = {"_index", "_id", "_dt"};

// A data file of a database folder.
struct DataFile
{
    wxString name;
    // Whether a save writes it; else a save into another folder copies it.
    bool written;
    // The stem of its history triple; empty for other files.
    wxString stem;
};

// Every data file.
std::vector<DataFile> DataFiles(bool languages, bool playing, bool nonPlaying)
{
    std::vector<DataFile> files = {{DataFileNames::kClientMainFile, true, {}},
                                   {DataFileNames::kMainFile, true, {}},
                                   {DataFileNames::kPeopleFile, true, {}},
                                   {DataFileNames::kLanguageFile, languages, {}}};
    for (const auto& [loaded, stem] : {std::pair{playing, DataFileNames::kPlayingHistoryStem},
                                       std::pair{nonPlaying, DataFileNames::kNonPlayingHistoryStem}})
        for (const wxString& name : GetHistoryFileNames(stem))
            files.push_back({name, loaded, stem});
    return files;
}

// The path of name (which may hold a sub-folder) inside the folder.
wxString InFolder(const wxFileName& folder, const wxString& name)
{
    return folder.GetPathWithSep() + name;
}

}

std::vector<wxString> GetHistoryFileNames(const wxString& stem)
{
    std::vector<wxString> names;
    for (const char* suffix : kHistorySuffixes)
        names.push_back(stem + suffix + DataFileNames::kExtension);
    return names;
}

bool IsUsableFolder(const wxFileName& folder)
{
    return folder.IsOk() && !folder.GetPath().empty() && !folder.HasName() && !folder.HasExt() && folder.DirExists();
}

std::vector<wxString> GetDatabaseFileNames()
{
    std::vector<wxString> names;
    for (const DataFile& file : DataFiles(true, true, true))
        names.push_back(file.name);
    return names;
}

std::vector<wxString> GetDatabaseFolderNames()
{
    std::vector<wxString> names;
    for (const SavedSubFolder& sub : GetSavedSubFolders())
        names.push_back(sub.name);
    return names;
}

std::vector<ReplacedEntry> FindReplacedEntries(const HeldFolder& folder, const std::vector<wxString>& files,
                                               const std::vector<wxString>& folders)
{
    std::vector<ReplacedEntry> found;
    if (!folder.IsOpen())
        return found;
    const auto add = [&found](const wxString& name, const FileSystemEntry& entry) {
        const bool known = std::any_of(found.begin(), found.end(),
                                       [&name](const ReplacedEntry& replaced) { return replaced.name == name; });
        if (entry.Exists() && !known)
            found.push_back({name, entry});
    };
    for (const wxString& name : folders)
    {
        const FileSystemEntry entry = LookAtEntryAt(folder.GetDescriptor(), ToFsPath(name).string());
        if (!entry.IsRealFolder())
            add(name, entry);
    }
    for (const wxString& name : files)
    {
        wxString replaced;
        const FileSystemEntry entry = LookAtEntryInside(folder.GetDescriptor(), name, &replaced);
        add(replaced, entry);
    }
    return found;
}

Database::CopyPlan Database::PlanCopies(bool readThrough) const
{
    CopyPlan plan;
    const HeldFolder& from = sourceHeld.GetFolder();
    // The language file always (a load needs it), and a history triple
    // whole when any file of it was there at the load.
    for (const DataFile& file : DataFiles(loadAllLanguages, loadPlayingHistories, loadNonPlayingHistories))
    {
        const HeldFile* kept = sourceHeld.FindFile(file.name);
        if (file.written || (!kept && !file.stem.empty()))
            continue;
        CopiedFile copied;
        copied.name = file.name;
        copied.kept = kept;
        copied.shown = FromFsPath(from.GetPath() / ToFsPath(file.name));
        plan.copied.push_back(copied);
    }
    const auto uncopied = [&plan](const wxString& path, const wxString& why) {
        plan.uncopied.push_back({path, path + ": " + why});
    };
    for (const SavedSubFolder& sub : GetSavedSubFolders())
    {
        const HeldSource::SubFolder* held = sourceHeld.FindSubFolder(sub.name);
        // Nothing stood there at the load.
        if (!held)
            continue;
        const HeldFolder& folder = held->folder;
        if (!folder.IsOpen())
        {
            uncopied(folder.GetShownPath(), folder.GetError() == ELOOP
                                                ? wxString("the folder to be copied is a link")
                                                : "the folder to be copied could not be read: " + folder.GetErrorText());
            continue;
        }
        // The files of the sub-folders' folders go into the sub-folder
        // itself, one file to a name.
        std::vector<CopiedFile> files;
        const auto add = [&](const std::filesystem::path& below, const HeldFile* kept) {
            CopiedFile copied;
            copied.name = wxString(sub.name) + "/" + FromFsPath(below.filename());
            copied.kept = kept;
            copied.folder = kept ? nullptr : &folder;
            copied.below = below;
            copied.subFolder = sub.name;
            copied.shown = FromFsPath(folder.GetPath() / below);
            files.push_back(copied);
        };
        // What the held folder holds now; once it has been removed, the
        // files kept since the load.
        const bool removed = folder.IsRemoved();
        const DatabaseFiles now = removed ? DatabaseFiles() : ListDatabaseFiles(folder, sub);
        for (const DatabaseFiles::Unread& unread : removed ? held->unread : now.unread)
        {
            const wxString path = FromFsPath(folder.GetPath() / unread.path);
            uncopied(unread.folder ? WithSeparator(path) : path,
                     (unread.folder ? "the folder to be copied could not be read: "
                                    : "the file to be copied could not be read: ") +
                         SystemErrorText(unread.error));
        }
        for (const std::filesystem::path& below : now.files)
            add(below, nullptr);
        // One not kept open is gone with its folder; one that could not
        // be opened at the load keeps its own reason.
        for (size_t i = 0; removed && i < held->files.size(); ++i)
        {
            const auto& [below, file] = held->files[i];
            if (file.IsOpen())
                add(below, &file);
            else
                uncopied(FromFsPath(folder.GetPath() / below),
                         "the file to be copied could not be read: " +
                             SystemErrorText(file.GetError() != 0 ? file.GetError() : ENOENT));
        }
        // The file nearest the sub-folder, then the first in path order,
        // takes a name; any other of that name is named, never dropped.
        std::vector<size_t> order(files.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&files](size_t a, size_t b) {
            return std::distance(files[a].below.begin(), files[a].below.end()) <
                   std::distance(files[b].below.begin(), files[b].below.end());
        });
        std::map<wxString, size_t> taken;
        std::vector<bool> lost(files.size(), false);
        // A file that cannot be read, for whatever reason, is named like
        // one that is gone, and takes no name.
        for (size_t i = 0; readThrough && i < files.size(); ++i)
        {
            HeldFile opened;
            if (files[i].folder)
                opened.OpenInside(*files[i].folder, files[i].below);
            const int error = (files[i].kept ? *files[i].kept : opened).ReadThrough();
            lost[i] = error != 0;
            if (lost[i])
                uncopied(files[i].shown, "the file to be copied could not be read: " + SystemErrorText(error));
        }
        for (size_t i : order)
        {
            if (lost[i])
                continue;
            const auto [first, fresh] = taken.emplace(files[i].name, i);
            lost[i] = !fresh;
            if (lost[i])
                uncopied(files[i].shown,
                         files[first->second].shown + " is copied to the same name, " + files[i].name);
        }
        for (size_t i = 0; i < files.size(); ++i)
            if (!lost[i])
                plan.copied.push_back(files[i]);
    }
    return plan;
}

std::vector<Database::UncopiedFile> Database::GetUncopiedFiles(const HeldFolder& folder) const
{
    return IsSourceFolder(folder) ? std::vector<UncopiedFile>() : PlanCopies(true).uncopied;
}

bool Database::IsSourceAtItsPath() const
{
    return sourceHeld.IsOpen() && !sourceFolder.GetPath().empty() &&
           GetFolderIdentity(ToFsPath(sourceFolder.GetPath())) == sourceHeld.GetFolder().GetIdentity();
}

bool Database::IsSourceFolder(const HeldFolder& folder) const
{
    return sourceHeld.IsOpen() && folder.IsOpen() && sourceHeld.GetFolder().GetIdentity() == folder.GetIdentity();
}

std::vector<wxString> Database::SavedFileNames(bool intoSource) const
{
    std::vector<wxString> names;
    for (const DataFile& file : DataFiles(loadAllLanguages, loadPlayingHistories, loadNonPlayingHistories))
        if (file.written)
            names.push_back(file.name);
    if (!intoSource)
        for (const CopiedFile& file : PlanCopies().copied)
            names.push_back(file.name);
    return names;
}

std::vector<wxString> Database::GetSavedFileNames(const HeldFolder& folder) const
{
    return SavedFileNames(IsSourceFolder(folder));
}

std::vector<ReplacedEntry> Database::ReplacedEntries(const HeldFolder& folder, bool intoSource,
                                                     const std::vector<wxString>& extraNames) const
{
    std::vector<wxString> files = SavedFileNames(intoSource);
    files.insert(files.end(), extraNames.begin(), extraNames.end());
    return FindReplacedEntries(folder, files, intoSource ? std::vector<wxString>() : GetDatabaseFolderNames());
}

std::vector<ReplacedEntry> Database::GetReplacedEntries(const HeldFolder& folder,
                                                        const std::vector<wxString>& extraNames) const
{
    const bool intoSource = IsSourceFolder(folder);
    std::vector<ReplacedEntry> replaced = ReplacedEntries(folder, intoSource, extraNames);
    if (intoSource)
        return replaced;
    // Into another folder, the files of a database there that the save
    // does not write go too.
    std::vector<std::filesystem::path> written;
    for (const wxString& name : SavedFileNames(false))
        written.push_back(ToFsPath(name));
    for (const wxString& name : extraNames)
        written.push_back(ToFsPath(name));
    const UnwrittenFiles unwritten = FindUnwrittenFiles(
        folder, DataFilePaths(), [&written](const std::filesystem::path& name) {
            return std::find(written.begin(), written.end(), name) != written.end();
        },
        GetSourceFolder().GetIdentity());
    for (const std::filesystem::path& name : unwritten.files)
        replaced.push_back({FromFsPath(name), LookAtEntryInside(folder.GetDescriptor(), FromFsPath(name))});
    return replaced;
}

std::vector<std::filesystem::path> Database::DataFilePaths()
{
    std::vector<std::filesystem::path> paths;
    for (const wxString& name : GetDatabaseFileNames())
        paths.push_back(ToFsPath(name));
    return paths;
}

bool Database::RemoveUnwrittenFiles(const HeldFolder& folder, StagedFiles& staged)
{
    const UnwrittenFiles unwritten = FindUnwrittenFiles(
        folder, DataFilePaths(),
        [&](const std::filesystem::path& name) { return staged.IsStaged(InFolder(targetFolder, FromFsPath(name))); },
        GetSourceFolder().GetIdentity());
    if (!unwritten.refused.empty())
        return Fail(unwritten.refused);
    for (const std::filesystem::path& name : unwritten.files)
        if (!staged.RemoveFile(InFolder(targetFolder, FromFsPath(name))))
            return false;
    for (const DatabaseFiles::Folder& emptied : unwritten.folders)
        if (!staged.RemoveEmptyFolder(InFolder(targetFolder, FromFsPath(emptied.path)), emptied.identity))
            return false;
    return true;
}

bool Database::Save(const wxFileName& folder, DatabaseProgress* sink, const std::vector<ExtraFile>& extraFiles)
{
    readOnlyError = false;
    failureReason.clear();
    if (!IsUsableFolder(folder))
        return Fail(folder.GetFullPath() + ": the folder does not exist");
    // A link at the folder's own name is followed: a database loaded
    // through one is saved back there. Below it nothing is followed.
    const HeldFolder held(ToFsPath(folder.GetPath()), true);
    if (!held.IsOpen())
        return Fail(folder.GetFullPath() + ": the folder could not be opened: " + held.GetErrorText());
    return Save(held, sink, extraFiles);
}

bool Database::Save(const HeldFolder& folder, DatabaseProgress* sink, const std::vector<ExtraFile>& extraFiles,
                    const FolderRefusal& refuse, const std::vector<wxString>& leftOut)
{
    readOnlyError = false;
    failureReason.clear();
    if (!folder.IsOpen())
        return Fail(folder.GetShownPath() + ": the folder could not be opened: " + folder.GetErrorText());
    if (refuse && refuse(folder.GetIdentity()))
        return Fail(InstalledFolderReason(folder.GetShownPath()));
    targetFolder = wxFileName::DirName(folder.GetShownPath());
    progress = sink;
    const bool intoSource = IsSourceFolder(folder);
    if (!CheckReadOnlyFiles(folder, intoSource, extraFiles))
        return false;
    if (progress)
        progress->SetStageCount(GetSaveStageCount(intoSource));

    // Failures name the files by the folder's path as it was held by.
    std::vector<std::string> subFolders;
    for (const SavedSubFolder& sub : GetSavedSubFolders())
        subFolders.push_back(sub.name);
    StagedFiles staged(folder, refuse, subFolders);
    m_staged = &staged;
    // What the folder holds once the save is done, when it is another
    // folder: the copies are its kept files.
    HeldSource saved;
    if (!intoSource && !saved.Duplicate(folder))
        return Fail(folder.GetShownPath() + ": the folder could not be opened: " + saved.GetFolder().GetErrorText());
    m_savedSource = intoSource ? nullptr : &saved;
    m_leftOut = &leftOut;
    bool ok = false;
    // Nothing of a failed save may escape as an exception (an allocation):
    // the save fails, and the staged files put every name back.
    try
    {
        SortPeople();
        ok = SaveHistories();
        if (ok)
        {
            SortTables();
            ok = SaveLanguageFile() && SaveMainFile(true) && SaveMainFile(false) && SavePeopleFile();
        }
        if (ok && !intoSource)
            ok = CopyMissingFiles();
        for (const ExtraFile& file : extraFiles)
            ok = ok && staged.WriteFile(InFolder(targetFolder, file.name), file.bytes);
        // A database there before goes with the commit: the folder holds
        // what the save writes and nothing else of a database.
        ok = ok && (intoSource || RemoveUnwrittenFiles(folder, staged));
        ok = ok && staged.Commit();
    }
    catch (...)
    {
        ok = false;
        staged.NoteException(std::current_exception());
    }
    m_staged = nullptr;
    m_savedSource = nullptr;
    m_leftOut = nullptr;
    // A failed save removes every staged file, leaves the folder as it was
    // and changes nothing of what the source holds.
    if (!ok)
    {
        staged.Discard();
        return Fail(staged.GetFailure());
    }
    sourceFolder = targetFolder;
    if (!intoSource)
        sourceHeld = std::move(saved);
    return true;
}

bool Database::CheckReadOnlyFiles(const HeldFolder& folder, bool intoSource, const std::vector<ExtraFile>& extraFiles)
{
    readOnlyError = false;
    std::vector<wxString> extraNames;
    for (const ExtraFile& file : extraFiles)
        extraNames.push_back(file.name);
    // Only a regular file is written over; a link is replaced, never
    // written, whatever it leads to.
    for (const ReplacedEntry& replaced : ReplacedEntries(folder, intoSource, extraNames))
        if (replaced.entry.kind == FileSystemEntry::Kind::File && replaced.entry.readOnly)
        {
            readOnlyError = true;
            return Fail(folder.GetShownPath() + replaced.name + ": the file is read only");
        }
    return true;
}

void Database::SortPeople()
{
    if (progress)
        progress->SetMessage(wxGetTranslation("Sorting People"));
    personTable->SortByUniqueId();
    personTable->RenumberRecords(progress);
    if (progress)
        progress->StageDone();
}

void Database::SortTables()
{
    auto step = [this](const char* text, bool stageDone, auto&& action) {
        if (progress)
            progress->SetMessage(wxGetTranslation(text));
        action();
        if (stageDone && progress)
            progress->StageDone();
    };
    auto renumber = [&](const char* text, BaseDatabaseTable& table, bool stageDone = false) {
        step(text, stageDone, [&] { table.RenumberRecords(progress); });
    };
    // Every table's ids become positions, so that no reference is written
    // with an id read from the file; the steps below report their own
    // tables, the others (continents, competitions, nations, ...) go silently.
    for (BaseDatabaseTable* table : m_tables)
        table->RenumberRecords(nullptr);
    renumber("Sorting Awards", *awardTable);
    renumber("Sorting Cities", *cityTable);
    renumber("Sorting Clubs", *clubTable);
    renumber("Sorting Currencies", *currencyTable);
    renumber("Sorting Injuries", *injuryTable);
    renumber("Sorting Media", *mediaSourceTable, true);
    step("Sorting First Names", true, [&] { firstNameTable->SortNames(progress); });
    step("Sorting Second Names", true, [&] { secondNameTable->SortNames(progress); });
    step("Sorting Common Names", true, [&] { commonNameTable->SortNames(progress); });
    renumber("Sorting Stadiums", *stadiumTable);
    renumber("Sorting Stadium Changes", *stadiumChangeTable);
    renumber("Sorting Teams", *teamTable, true);
    renumber("Sorting Weather", *weatherTable);
    renumber("Sorting Award Histories", *awardHistoryTable);
    renumber("Sorting Competition Histories", *competitionHistoryTable);
    renumber("Sorting Loans", *loanTable);
    renumber("Sorting Player Injuries", *startingInjuryTable);
    renumber("Sorting Confidence", *confidenceTable);
    renumber("Sorting Future Transfers", *futureTransferTable);
    renumber("Sorting Debts", *clubDebtTable);
    renumber("Sorting Hall Of Fame", *managerHOFTable);
    renumber("Sorting Club Histories", *clubHistoryTable);
    renumber("Sorting Bans", *banTable);
    renumber("Sorting Average Points", *averagePointsTable);
    renumber("Sorting International Friendlies", *internationalFriendlyTable);
    renumber("Sorting Retirements", *retirementTable);
    renumber("Sorting Monthly Installments", *monthlyInstallmentsTable);
    renumber("Sorting Club Records", *clubRecordTable, true);
    step("Sorting Person Languages", true, [&] { personLanguageTable->Sort(); });
    renumber("Sorting Person Data", *personDataTable);
    renumber("Sorting Playing Data", *playingDataTable);
    renumber("Sorting Non Playing Data", *nonPlayingDataTable);
    step("Updating Nation Names", true, [&] { nationTable->UpdateNationNames(*this, progress); });
    step("Sorting People", true, [&] {
        personTable->RenumberRecords(progress);
        personTable->SortByNation();
    });
}

bool Database::CopyMissingFiles()
{
    const CopyPlan plan = PlanCopies();
    // Only what the user agreed to is left out.
    for (const UncopiedFile& file : plan.uncopied)
        if (!m_leftOut || std::find(m_leftOut->begin(), m_leftOut->end(), file.path) == m_leftOut->end())
            return Fail(file.why);
    if (progress)
    {
        progress->SetMessage(wxGetTranslation("Copying Missing Files"));
        progress->SetItemCount(static_cast<int>(plan.copied.size()));
    }
    StagedFiles own;
    StagedFiles& files = m_staged ? *m_staged : own;
    HeldSource* saved = m_savedSource;
    bool ok = true;
    for (const SavedSubFolder& sub : GetSavedSubFolders())
    {
        const wxString path = InFolder(targetFolder, sub.name);
        ok = ok && files.MakeFolder(path);
        // Held as the folder it becomes at its name.
        const HeldFolder* made = ok ? files.FindFolder(path) : nullptr;
        HeldFolder held;
        if (!made || !saved)
            continue;
        if (held.Duplicate(*made, ToFsPath(path)))
            saved->HoldSubFolder(sub.name, std::move(held));
        else
            ok = Fail(held.GetShownPath() + ": the folder could not be opened: " + held.GetErrorText());
    }
    for (const CopiedFile& file : plan.copied)
    {
        if (m_leftOut && std::find(m_leftOut->begin(), m_leftOut->end(), file.shown) != m_leftOut->end())
        {
            if (progress)
                progress->NextItem();
            continue;
        }
        const wxString target = InFolder(targetFolder, file.name);
        HeldFile source;
        if (file.folder)
            source.OpenInside(*file.folder, file.below);
        else if (!file.kept)
            source.Fail(ToFsPath(file.shown), ENOENT);
        const HeldFile& from = file.kept ? *file.kept : source;
        // The copies are what the saved folder keeps, as the load would
        // keep them.
        const bool keep = saved && (file.subFolder ? saved->HasRoomToKeepOpen() : file.kept != nullptr);
        HeldFile copy;
        ok = ok && files.CopyFile(from, target, keep ? &copy : nullptr);
        if (ok && saved && file.subFolder)
            saved->KeepSubFolderFile(file.subFolder, ToFsPath(file.name).filename(), std::move(copy));
        else if (ok && keep)
            saved->Keep(file.name, std::move(copy));
        if (progress)
            progress->NextItem();
    }
    if (!ok || (!m_staged && !own.Commit()))
        return false;
    if (progress)
        progress->StageDone();
    return true;
}
