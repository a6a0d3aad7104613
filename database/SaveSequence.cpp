// Saving the whole database into a folder: every file of one save is staged
// beside its final name and only renamed into place when all succeeded.
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <wx/intl.h>

#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/FileHelpers.h"
#include "database/StagedFiles.h"
#include "database/records/people/Person.h"
#include "database/records/people/PersonLanguageLink.h"
#include "database/records/people/PersonName.h"

namespace
{
const char* const kHistorySuffixes[] = {"_index", "_id", "_dt"};

// The three file names of a history triple.
std::vector<wxString> HistoryFileNames(const wxString& stem)
{
    std::vector<wxString> names;
    for (const char* suffix : kHistorySuffixes)
        names.push_back(stem + suffix + DataFileNames::kExtension);
    return names;
}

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
        for (const wxString& name : HistoryFileNames(stem))
            files.push_back({name, loaded, stem});
    return files;
}

// The path of name (which may hold a sub-folder) inside the folder.
wxString InFolder(const wxFileName& folder, const wxString& name)
{
    return folder.GetPathWithSep() + name;
}

struct SubFolderCopy
{
    const char* name;
    std::initializer_list<const char*> patterns;
};
const SubFolderCopy kSubFolders[] = {{"edt", {"*.edt", "*.ddt"}}, {"lnc", {"*.lnc"}}};

// Whether any file of the history triple stands in the folder, in any form.
bool HasHistoryFiles(const wxFileName& folder, const wxString& stem)
{
    const std::vector<wxString> names = HistoryFileNames(stem);
    return std::any_of(names.begin(), names.end(),
                       [&folder](const wxString& name) { return LookAtEntry(InFolder(folder, name)).Exists(); });
}

// The files of the source's sub-folder that a save copies, in copy order.
std::vector<wxString> SubFolderFiles(const wxFileName& sourceFolder, const SubFolderCopy& sub)
{
    std::vector<wxString> all, files;
    const wxString folder = InFolder(sourceFolder, sub.name);
    if (!wxFileName::DirExists(folder))
        return all;
    for (const char* pattern : sub.patterns)
        if (ListMatchingFiles(folder, pattern, true, files))
            all.insert(all.end(), files.begin(), files.end());
    return all;
}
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
    for (const SubFolderCopy& sub : kSubFolders)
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

std::vector<ReplacedEntry> FindReplacedEntries(const wxFileName& folder, const std::vector<wxString>& files,
                                               const std::vector<wxString>& folders)
{
    HeldFolder held;
    held.Open(folder.GetPath(), true);
    return FindReplacedEntries(held, files, folders);
}

std::vector<Database::CopiedFile> Database::CopiedFiles() const
{
    std::vector<CopiedFile> files;
    // The language file always (a load needs it), and a history triple
    // whole when any file of it is there.
    for (const DataFile& file : DataFiles(loadAllLanguages, loadPlayingHistories, loadNonPlayingHistories))
        if (!file.written && (file.stem.empty() || HasHistoryFiles(sourceFolder, file.stem)))
            files.push_back({InFolder(sourceFolder, file.name), file.name});
    // The files of a sub-folder's sub-folders go into the sub-folder itself.
    for (const SubFolderCopy& sub : kSubFolders)
        for (const wxString& file : SubFolderFiles(sourceFolder, sub))
            files.push_back(
                {file, wxString(sub.name) + wxFileName::GetPathSeparator() + wxFileName(file).GetFullName()});
    return files;
}

FolderIdentity Database::GetSourceIdentity() const
{
    if (sourceHeld.IsOpen() && sourceIdentityPath == sourceFolder.GetPath())
        return sourceHeld.GetIdentity();
    if (sourceIdentity.known && sourceIdentityPath == sourceFolder.GetPath())
        return sourceIdentity;
    return GetFolderIdentity(sourceFolder.GetPath());
}

void Database::NoteSourceIdentity(const FolderIdentity& identity)
{
    sourceIdentity = identity;
    sourceIdentityPath = identity.known ? sourceFolder.GetPath() : wxString();
}

bool Database::IsSourceAtItsPath() const
{
    return sourceHeld.IsOpen() && !sourceFolder.GetPath().empty() &&
           GetFolderIdentity(sourceFolder.GetPath()) == sourceHeld.GetIdentity();
}

bool Database::IsSourceFolder(const HeldFolder& folder) const
{
    return !sourceFolder.GetPath().empty() && GetSourceIdentity() == folder.GetIdentity();
}

std::vector<wxString> Database::SavedFileNames(bool intoSource) const
{
    std::vector<wxString> names;
    for (const DataFile& file : DataFiles(loadAllLanguages, loadPlayingHistories, loadNonPlayingHistories))
        if (file.written)
            names.push_back(file.name);
    if (!intoSource)
        for (const CopiedFile& file : CopiedFiles())
            names.push_back(file.name);
    return names;
}

std::vector<wxString> Database::GetSavedFileNames(const wxFileName& folder) const
{
    return SavedFileNames(IsSameFolder(folder, sourceFolder));
}

std::vector<wxString> Database::GetSavedFolderNames(const wxFileName& folder) const
{
    return IsSameFolder(folder, sourceFolder) ? std::vector<wxString>() : GetDatabaseFolderNames();
}

std::vector<ReplacedEntry> Database::ReplacedEntries(const HeldFolder& folder, bool intoSource,
                                                     const std::vector<wxString>& extraNames) const
{
    std::vector<wxString> files = SavedFileNames(intoSource);
    files.insert(files.end(), extraNames.begin(), extraNames.end());
    return FindReplacedEntries(folder, files, intoSource ? std::vector<wxString>() : GetDatabaseFolderNames());
}

std::vector<ReplacedEntry> Database::GetReplacedEntries(const wxFileName& folder,
                                                        const std::vector<wxString>& extraNames) const
{
    HeldFolder held;
    held.Open(folder.GetPath(), true);
    return ReplacedEntries(held, IsSameFolder(folder, sourceFolder), extraNames);
}

std::vector<ReplacedEntry> Database::GetReplacedEntries(const HeldFolder& folder,
                                                        const std::vector<wxString>& extraNames) const
{
    return ReplacedEntries(folder, IsSourceFolder(folder), extraNames);
}

bool Database::Save(const wxFileName& folder, DatabaseProgress* sink, const std::vector<ExtraFile>& extraFiles)
{
    readOnlyError = false;
    failureReason.clear();
    if (!IsUsableFolder(folder))
        return Fail(folder.GetFullPath() + ": the folder does not exist");
    // A link at the folder's own name is followed: a database loaded
    // through one is saved back there. Below it nothing is followed.
    HeldFolder held;
    if (!held.Open(folder.GetPath(), true))
        return Fail(folder.GetFullPath() + ": the folder could not be opened: " + held.GetErrorText());
    return Save(held, sink, extraFiles);
}

bool Database::Save(const HeldFolder& folder, DatabaseProgress* sink, const std::vector<ExtraFile>& extraFiles,
                    const FolderRefusal& refuse)
{
    readOnlyError = false;
    failureReason.clear();
    if (!folder.IsOpen())
        return Fail(folder.GetPath() + ": the folder could not be opened");
    if (refuse && refuse(folder.GetIdentity()))
        return Fail(folder.GetPath() + ": the folder is an installed database's");
    targetFolder = wxFileName::DirName(folder.GetPath());
    progress = sink;
    const bool intoSource = IsSourceFolder(folder);
    if (!CheckReadOnlyFiles(folder, intoSource, extraFiles))
        return false;
    if (progress)
        progress->SetStageCount(SaveStageCount(intoSource));

    // Failures name the files as the save lists them ("edt/kit1.edt").
    StagedFiles staged(folder, refuse);
    m_staged = &staged;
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
        ok = ok && staged.Commit();
    }
    catch (...)
    {
        ok = false;
        staged.NoteException(std::current_exception());
    }
    m_staged = nullptr;
    // A failed save removes every staged file and leaves the folder as it was.
    if (!ok)
    {
        staged.Discard();
        return Fail(staged.GetFailure());
    }
    sourceFolder = targetFolder;
    sourceHeld.Duplicate(folder);
    NoteSourceIdentity(folder.GetIdentity());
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
            return Fail(replaced.name + ": the file is read only");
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
    const std::vector<CopiedFile> copied = CopiedFiles();
    if (progress)
    {
        progress->SetMessage(wxGetTranslation("Copying Missing Files"));
        progress->SetItemCount(static_cast<int>(copied.size()));
    }
    StagedFiles own;
    StagedFiles& files = m_staged ? *m_staged : own;
    bool ok = true;
    for (const SubFolderCopy& sub : kSubFolders)
        ok = ok && files.MakeFolder(InFolder(targetFolder, sub.name));
    for (const CopiedFile& file : copied)
    {
        ok = ok && files.CopyFile(file.source, InFolder(targetFolder, file.name));
        if (progress)
            progress->NextItem();
    }
    if (!ok || (!m_staged && !own.Commit()))
        return false;
    if (progress)
        progress->StageDone();
    return true;
}

