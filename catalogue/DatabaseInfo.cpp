#include "catalogue/DatabaseInfo.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include "catalogue/EditorIdentity.h"
#include "catalogue/EditorOptions.h"
#include "database/Database.h"
#include "database/FileHelpers.h"
#include "database/StagedFiles.h"

namespace fs = std::filesystem;

namespace
{

const wxString kDataFolder = "data";
const wxString kDbFolder = "db";
const wxString kInstalledBase = "database";
const wxString kInfoExtension = ".xml";

const wxString kRootElement = "properties";
const wxString kVersionAttribute = "version";
const wxString kFileVersion = "1.0";
const wxString kStringElement = "string";
const wxString kIdAttribute = "id";
const wxString kValueAttribute = "value";
const wxString kNameId = "name";
const wxString kAuthorId = "author";
const wxString kDescriptionId = "description";
const wxString kVersionId = "version";
const wxString kRequiredVersionId = "required_version";
const wxString kReturnElement = "return";

// The largest information file read: the editor writes a few hundred
// bytes.
constexpr size_t kMaxInfoFileBytes = 64 * 1024;

DatabaseInfoList::ScanHook g_scanHook;

// The folder's path without its trailing separator.
fs::path FolderPath(const wxString& path)
{
    wxFileName dir = wxFileName::DirName(path);
    return ToFsPath(dir.GetPath());
}

bool IsLink(const fs::path& path)
{
    return LookAtEntry(path).kind == FileSystemEntry::Kind::Link;
}

wxString LastFolderName(const wxString& path)
{
    const wxFileName dir = wxFileName::DirName(path);
    return dir.GetDirCount() > 0 ? dir.GetDirs().Last() : wxString();
}

// The information file of the database folder at path.
wxString InfoFilePath(const wxString& path)
{
    const wxFileName dir = wxFileName::DirName(path);
    return dir.GetFullPath() + LastFolderName(path) + kInfoExtension;
}

// Removes the data files, the information file and the sub-folders a save
// makes (when they are left empty) from the folder, then the folder itself
// unless other files remain in it. Nothing is removed through a link, which
// leads elsewhere.
void RemoveDatabaseFolder(const fs::path& folder, const fs::path& infoFile)
{
    std::error_code error;
    if (!LookAtEntry(folder).IsRealFolder())
        return;
    for (const wxString& name : GetDatabaseFileNames())
        fs::remove(folder / ToFsPath(name), error);
    fs::remove(infoFile, error);
    for (const wxString& name : GetDatabaseFolderNames())
    {
        const fs::path sub = folder / ToFsPath(name);
        if (LookAtEntry(sub).IsRealFolder())
            fs::remove(sub, error);
    }
    fs::remove(folder, error);
}

// Removes everything from the first '[' through the first ']' while both
// are there; a ']' before the first '[' makes the rest go from the '['.
void RemoveBracketedText(wxString& text)
{
    for (;;)
    {
        const int open = text.Find('[');
        const int close = text.Find(']');
        if (open == wxNOT_FOUND || close == wxNOT_FOUND)
            return;
        if (close > open)
            text.erase(open, close - open + 1);
        else
            text.erase(open);
    }
}

wxString ReadDatabaseInfoValue(const wxXmlNode& element)
{
    wxString value;
    if (!element.GetAttribute(kValueAttribute, &value))
    {
        for (const wxXmlNode* child = element.GetChildren(); child; child = child->GetNext())
        {
            if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE)
                value += wxString(child->GetContent()).Trim(true).Trim(false);
            else if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == kReturnElement)
                value += '\n';
        }
    }
    value.Trim(true).Trim(false);
    RemoveBracketedText(value);
    return value;
}

wxXmlNode* AddString(wxXmlNode* root, wxXmlNode* last, const wxString& id)
{
    wxXmlNode* element = new wxXmlNode(wxXML_ELEMENT_NODE, kStringElement);
    element->AddAttribute(kIdAttribute, id);
    if (last)
        root->InsertChildAfter(element, last);
    else
        root->AddChild(element);
    return element;
}

// Each CR and each LF ends a piece; pieces are text nodes with an empty
// "return" element between two of them.
void AddDescription(wxXmlNode* element, const wxString& description)
{
    if (description.empty())
        return;
    wxXmlNode* last = nullptr;
    auto append = [&](wxXmlNode* node) {
        if (last)
            element->InsertChildAfter(node, last);
        else
            element->AddChild(node);
        last = node;
    };
    wxString piece;
    for (wxUniChar c : description)
    {
        if (c == '\r' || c == '\n')
        {
            if (!piece.empty())
                append(new wxXmlNode(wxXML_TEXT_NODE, wxString(), piece));
            piece.clear();
            append(new wxXmlNode(wxXML_ELEMENT_NODE, kReturnElement));
        }
        else
            piece += c;
    }
    if (!piece.empty())
        append(new wxXmlNode(wxXML_TEXT_NODE, wxString(), piece));
}

} // namespace

wxString GetDatabaseInfoFilePath(const DatabaseInfo* info)
{
    return info ? InfoFilePath(info->GetPath()) : wxString();
}

DatabaseFolderState::DatabaseFolderState(const wxString& path) : m_path(path)
{
    if (path.empty())
        return;
    for (fs::path folder = FolderPath(path); folder.has_relative_path(); folder = folder.parent_path())
    {
        if (LookAtEntry(folder).Exists())
            break;
        ++m_missingFolders;
    }
}

void DatabaseFolderState::Restore() const
{
    if (m_path.empty() || m_missingFolders == 0)
        return;
    fs::path folder = FolderPath(m_path);
    // A folder that was missing holds only what was written since.
    RemoveDatabaseFolder(folder, ToFsPath(InfoFilePath(m_path)));
    std::error_code error;
    for (int i = 1; i < m_missingFolders; ++i)
    {
        folder = folder.parent_path();
        if (LookAtEntry(folder).IsRealFolder())
            fs::remove(folder, error);
    }
}

bool MakeDatabaseInfoFile(const DatabaseInfo* info, Database::ExtraFile& file)
{
    if (!info)
        return false;
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, kRootElement);
    root->AddAttribute(kVersionAttribute, kFileVersion);
    wxXmlDocument document;
    document.SetVersion(kFileVersion);
    document.SetFileEncoding("UTF-8");
    document.SetRoot(root);

    wxXmlNode* last = AddString(root, nullptr, kNameId);
    last->AddAttribute(kValueAttribute, info->GetName());
    last = AddString(root, last, kAuthorId);
    last->AddAttribute(kValueAttribute, info->GetAuthor());
    last = AddString(root, last, kDescriptionId);
    AddDescription(last, info->GetDescription());
    last = AddString(root, last, kVersionId);
    last->AddAttribute(kValueAttribute, info->GetVersion());
    last = AddString(root, last, kRequiredVersionId);
    last->AddAttribute(kValueAttribute, GetEditorVersion());

    wxLogNull quiet;
    wxMemoryOutputStream out;
    if (!document.Save(out))
        return false;
    file.name = LastFolderName(info->GetPath()) + kInfoExtension;
    file.bytes.resize(static_cast<size_t>(out.GetLength()));
    out.CopyTo(file.bytes.data(), file.bytes.size());
    return true;
}

bool SaveDatabaseInfo(const DatabaseInfo* info)
{
    Database::ExtraFile file;
    StagedFiles staged;
    return MakeDatabaseInfoFile(info, file) && staged.WriteFile(GetDatabaseInfoFilePath(info), file.bytes) &&
           staged.Commit();
}

bool LoadDatabaseInfo(DatabaseInfo* info)
{
    if (!info)
        return false;
    std::string bytes;
    // A larger file than any the editor writes counts as broken, unread.
    if (!ReadRegularFile(GetDatabaseInfoFilePath(info), bytes, kMaxInfoFileBytes))
        return false;
    wxXmlDocument document;
    {
        wxLogNull quiet;
        wxMemoryInputStream in(bytes.data(), bytes.size());
        if (!document.Load(in, "UTF-8"))
            return false;
    }
    const wxXmlNode* root = document.GetRoot();
    if (!root || root->GetName() != kRootElement)
        return false;
    for (const wxXmlNode* child = root->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() != kStringElement)
            continue;
        const wxString id = child->GetAttribute(kIdAttribute);
        if (id == kNameId)
            info->SetName(ReadDatabaseInfoValue(*child));
        else if (id == kAuthorId)
            info->SetAuthor(ReadDatabaseInfoValue(*child));
        else if (id == kDescriptionId)
            info->SetDescription(ReadDatabaseInfoValue(*child));
        else if (id == kVersionId)
            info->SetVersion(ReadDatabaseInfoValue(*child));
    }
    if (info->GetName().empty())
        info->SetName(LastFolderName(info->GetPath()));
    return true;
}

DatabaseInfoList& GetDatabaseInfoList()
{
    static DatabaseInfoList list;
    return list;
}

DatabaseInfo* DatabaseInfoList::GetAt(uint32_t index) const
{
    return index < m_entries.size() ? m_entries[index].get() : nullptr;
}

DatabaseInfo* DatabaseInfoList::FindByPath(const wxString& path) const
{
    for (const auto& entry : m_entries)
        if (entry->GetPath() == path)
            return entry.get();
    return nullptr;
}

DatabaseInfo* DatabaseInfoList::FindByFolder(const wxString& path) const
{
    if (path.empty())
        return nullptr;
    const wxFileName folder = wxFileName::DirName(path);
    for (const auto& entry : m_entries)
        if (IsSameFolder(wxFileName::DirName(entry->GetPath()), folder))
            return entry.get();
    return nullptr;
}

void DatabaseInfoList::Rescan()
{
    Clear();
    const wxString cwd = wxGetCwd();
    if (!ScanInstalledUnder(cwd))
        ScanInstalledUpward(cwd);

    const wxString user = EditorOptions::Get().GetUserDataFolder();
    if (!user.empty())
    {
        wxFileName folder = wxFileName::DirName(user);
        folder.AppendDir(kDbFolder);
        if (folder.DirExists())
            ScanFolder(folder.GetFullPath(), false);
    }

    const wxString common = GetCommonDocumentsFolder();
    if (!common.empty())
    {
        wxFileName folder = wxFileName::DirName(common);
        folder.AppendDir(GetVendorName());
        folder.AppendDir(GetProductName());
        folder.AppendDir(kDbFolder);
        if (folder.DirExists())
            ScanFolder(folder.GetFullPath(), false);
    }
}

bool DatabaseInfoList::ScanInstalledUnder(const wxString& base)
{
    wxFileName folder = wxFileName::DirName(base);
    folder.AppendDir(kDataFolder);
    folder.AppendDir(kDbFolder);
    if (!folder.DirExists())
        return false;
    AddFolder(folder.GetFullPath(), true);
    ScanFolder(folder.GetFullPath(), true);
    return true;
}

void DatabaseInfoList::ScanInstalledUpward(const wxString& start)
{
    wxFileName dir = wxFileName::DirName(start);
    while (dir.IsOk() && dir.DirExists())
    {
        if (ScanInstalledUnder(dir.GetFullPath() + kInstalledBase))
            return;
        if (dir.GetDirCount() == 0)
            return;
        dir.RemoveLastDir();
    }
}

void DatabaseInfoList::ScanFolder(const wxString& folder, bool installed)
{
    wxLogNull quiet;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return;
    // Sorted, so that every filesystem lists the databases alike.
    std::vector<wxString> names;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more; more = dir.GetNext(&name))
        names.push_back(name);
    std::sort(names.begin(), names.end());
    const wxString base = wxFileName::DirName(folder).GetPath() + wxFileName::GetPathSeparator();
    for (const wxString& sub : names)
        AddFolder(base + sub + wxFileName::GetPathSeparator(), installed);
}

bool DatabaseInfoList::IsInstalledFolder(const wxString& path) const
{
    const wxFileName folder = wxFileName::DirName(path);
    return std::any_of(m_entries.begin(), m_entries.end(), [&folder](const std::unique_ptr<DatabaseInfo>& entry) {
        return entry->IsInstalled() && IsSameFolder(wxFileName::DirName(entry->GetPath()), folder);
    });
}

void DatabaseInfoList::SetScanHook(ScanHook hook)
{
    g_scanHook = std::move(hook);
}

void DatabaseInfoList::AddFolder(const wxString& path, bool installed)
{
    // Whatever the folder holds, even what makes its reading throw (an
    // allocation), the scan goes on without it.
    try
    {
        if (g_scanHook)
            g_scanHook(path);
        auto entry = std::make_unique<DatabaseInfo>();
        entry->SetInstalled(installed);
        entry->SetPath(path);
        if (LoadDatabaseInfo(entry.get()))
            m_entries.push_back(std::move(entry));
    }
    catch (...)
    {
    }
}

DatabaseNameCheck CheckDatabaseName(const wxString& name)
{
    // The longest file name the system takes, in bytes.
    constexpr size_t kMaxFileNameBytes = 255;
    if (name.empty())
        return DatabaseNameCheck::Empty;
    // One plain folder name, so that the folder stays inside "db".
    if (name.find_first_of("/\\") != wxString::npos || name.find(wxUniChar(0)) != wxString::npos)
        return DatabaseNameCheck::NotOneFolder;
    if (name.StartsWith("."))
        return DatabaseNameCheck::LeadingDot;
    if ((name + kInfoExtension).utf8_string().size() > kMaxFileNameBytes)
        return DatabaseNameCheck::TooLong;
    return DatabaseNameCheck::Good;
}

const DatabaseNameRefusal& GetDatabaseNameRefusal(DatabaseNameCheck check)
{
    static const char* const kNotMade = wxTRANSLATE("Unable to create the folder for the new database.");
    static const char* const kNotMadeCaption = wxTRANSLATE("Error Creating New Folder");
    static const char* const kInvalidName = wxTRANSLATE("Invalid Database Name");
    struct Reason
    {
        DatabaseNameCheck check;
        DatabaseNameRefusal refusal;
    };
    static const Reason kReasons[] = {
        {DatabaseNameCheck::Good, {"", ""}},
        {DatabaseNameCheck::Empty, {"", ""}},
        {DatabaseNameCheck::LeadingDot, {wxTRANSLATE("A database name cannot start with a dot."), kInvalidName}},
        {DatabaseNameCheck::TooLong, {wxTRANSLATE("The name is too long."), kInvalidName}},
        {DatabaseNameCheck::NotOneFolder, {kNotMade, kNotMadeCaption}},
        {DatabaseNameCheck::LinkedFolder,
         {wxTRANSLATE("A folder of that name is a link to another folder. A new database is saved only into a "
                      "folder of its own: please choose another name."),
          kNotMadeCaption}},
        {DatabaseNameCheck::InstalledFolder,
         {wxTRANSLATE("A folder of that name is an installed database. An installed database is never replaced: "
                      "please choose another name."),
          kNotMadeCaption}},
        {DatabaseNameCheck::InfoFileIsFolder,
         {wxTRANSLATE("The folder of that name holds a folder with files in it where the database's information "
                      "file belongs, so the database cannot be replaced."),
          wxTRANSLATE("Save Database")}},
        {DatabaseNameCheck::NotMade, {kNotMade, kNotMadeCaption}},
    };
    for (const Reason& reason : kReasons)
        if (reason.check == check)
            return reason.refusal;
    return kReasons[std::size(kReasons) - 1].refusal;
}

DatabaseInfo* DatabaseInfoList::CreateDatabase(const wxString& name, DatabaseFolderState* before, const Database* saved,
                                               DatabaseNameCheck* check)
{
    if (check)
        *check = DatabaseNameCheck::Good;
    const auto refuse = [check](DatabaseNameCheck why) -> DatabaseInfo* {
        if (check)
            *check = why;
        return nullptr;
    };
    const DatabaseNameCheck nameCheck = CheckDatabaseName(name);
    if (nameCheck != DatabaseNameCheck::Good)
        return refuse(nameCheck);
    const wxString user = EditorOptions::Get().GetUserDataFolder();
    if (user.empty())
        return refuse(DatabaseNameCheck::NotMade);
    wxFileName dbFolder = wxFileName::DirName(user);
    dbFolder.AppendDir(kDbFolder);
    wxFileName folder = dbFolder;
    if (!folder.AppendDir(name))
        return refuse(DatabaseNameCheck::NotMade);
    const wxString path = folder.GetFullPath();

    // The name's own entry comes first, before anything follows a link: a
    // save writes only into a real folder of its own.
    const fs::path made = FolderPath(path);
    if (IsLink(made))
        return refuse(DatabaseNameCheck::LinkedFolder);
    // An installed database is never replaced, by whatever path it is
    // reached ("db" itself may be a link).
    if (IsInstalledFolder(path))
        return refuse(DatabaseNameCheck::InstalledFolder);
    // A listed database of that folder, unless it is listed through a link
    // of its own.
    DatabaseInfo* existing = FindByPath(path);
    if (!existing)
        existing = FindByFolder(path);
    if (existing && existing->IsInstalled())
        return refuse(DatabaseNameCheck::InstalledFolder);
    if (existing && !IsLink(FolderPath(existing->GetPath())))
    {
        if (before)
            *before = DatabaseFolderState(existing->GetPath());
        return existing;
    }

    const DatabaseFolderState state(path);
    const auto fail = [&state, &refuse](DatabaseNameCheck why) {
        state.Restore();
        return refuse(why);
    };
    {
        wxLogNull quiet;
        if (!wxFileName::Mkdir(path, 0777, wxPATH_MKDIR_FULL))
            return fail(DatabaseNameCheck::NotMade);
    }
    // The folder made (or found) must be a real folder directly inside "db".
    std::error_code error;
    if (!LookAtEntry(made).IsRealFolder() ||
        !fs::equivalent(made.parent_path(), FolderPath(dbFolder.GetFullPath()), error) || error)
        return fail(DatabaseNameCheck::NotMade);

    const wxString infoName = LastFolderName(path) + kInfoExtension;
    // The save puts the information file in place by a rename, which takes
    // the place of anything but a folder with files in it.
    const FileSystemEntry infoFile = LookAtEntry(made / ToFsPath(infoName));
    if (infoFile.IsRealFolder() && !infoFile.empty)
        return fail(DatabaseNameCheck::InfoFileIsFolder);
    auto entry = std::make_unique<DatabaseInfo>();
    entry->SetPath(path);
    entry->SetName(name);
    // Whatever a save would replace is replaced only once the user says so.
    const wxFileName target = wxFileName::DirName(path);
    std::vector<wxString> files = saved ? std::vector<wxString>() : GetDatabaseFileNames();
    files.push_back(infoName);
    const std::vector<ReplacedEntry> replaced =
        saved ? saved->GetReplacedEntries(target, files) : FindReplacedEntries(target, files, GetDatabaseFolderNames());
    entry->SetCreated(replaced.empty());
    if (before)
        *before = state;
    m_entries.push_back(std::move(entry));
    return m_entries.back().get();
}

bool DatabaseInfoList::IsLinkedFolder(const DatabaseInfo* info)
{
    return info && IsLink(FolderPath(info->GetPath()));
}

bool DatabaseInfoList::Delete(DatabaseInfo* info)
{
    // A folder that is a link leads elsewhere: nothing is deleted through
    // it, and the entry stays.
    if (!info || IsLinkedFolder(info))
        return false;
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [info](const std::unique_ptr<DatabaseInfo>& entry) { return entry.get() == info; });
    RemoveDatabaseFolder(FolderPath(info->GetPath()), ToFsPath(GetDatabaseInfoFilePath(info)));
    if (it != m_entries.end())
        m_entries.erase(it);
    return true;
}
