/*
 * Keeps the list of known databases and reads, writes, creates and deletes each one's information
 * file and folder. Rescan fills the list from an installed data/db folder, either under the
 * working folder or under a "database" folder at it or above it, then from the user data folder's
 * "db" and a shared documents folder. AddFolder reads each candidate's information file and, for
 * installed ones, records every folder beneath them by device and inode, so later checks know
 * installed folders by identity, whatever path reaches them. CreateDatabase and Delete work on
 * held folder handles opened without following links, check those handles against the installed
 * identities and the edited database, and only then make or remove anything. DatabaseFolderState
 * counts the folders a save must make, so that a failed save can take them away again.
 */
#include "catalogue/DatabaseInfo.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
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
#include "database/DatabaseFolders.h"
#include "database/FileHelpers.h"
#include "database/StagedFiles.h"

namespace fs = std::filesystem;

namespace
{

const wxString kDataFolder = "data";
const wxString kDbFolder = "db";
const wxString kInstalledBase = "database";
const wxString kInfoExtension = ".xml";

// The information file's XML has a "properties" root whose "string" children each carry an id and
// either a value attribute or, for the description, text pieces with "return" elements between
// them.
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

// Optional callbacks, empty unless set: the first gets each candidate path before it is read, the
// second gets the folder path just before a deletion removes anything.
DatabaseInfoList::ScanHook g_scanHook;
DatabaseInfoList::DeleteHook g_deleteHook;

// The folder's path without its trailing separator.
fs::path FolderPath(const wxString& path)
{
    // DirName treats path as a folder, so "a/b" and "a/b/" both give a/b here.
    wxFileName dir = wxFileName::DirName(path);
    return ToFsPath(dir.GetPath());
}

bool IsLink(const fs::path& path)
{
    return LookAtEntry(path).kind == FileSystemEntry::Kind::Link;
}

wxString LastFolderName(const wxString& path)
{
    // The folder's own name, for example "Mine" for ".../db/Mine/"; it is empty for a path with no
    // folder parts.
    const wxFileName dir = wxFileName::DirName(path);
    return dir.GetDirCount() > 0 ? dir.GetDirs().Last() : wxString();
}

// The information file of the database folder at path.
wxString InfoFilePath(const wxString& path)
{
    const wxFileName dir = wxFileName::DirName(path);
    // For ".../db/Mine/" this gives ".../db/Mine/Mine.xml", because the file is named after its
    // folder.
    return dir.GetFullPath() + LastFolderName(path) + kInfoExtension;
}

// The files of a database folder as a save leaves them, the information
// file last.
std::vector<fs::path> DatabaseFolderFiles(const wxString& path)
{
    std::vector<fs::path> files;
    for (const wxString& name : GetDatabaseFileNames())
        files.push_back(ToFsPath(name));
    // The information file's name depends on the folder, while the other names are the same for
    // every database.
    files.push_back(ToFsPath(LastFolderName(path) + kInfoExtension));
    return files;
}

// A link at a name, as the reason a save refuses the name: where it leads;
// Good for anything but a link.
DatabaseNameCheck LinkCheck(LinkTarget target)
{
    switch (target)
    {
    case LinkTarget::NotALink:
        return DatabaseNameCheck::Good;
    case LinkTarget::Folder:
        return DatabaseNameCheck::LinkedFolder;
    case LinkTarget::Other:
        return DatabaseNameCheck::LinkedToFile;
    case LinkTarget::Nothing:
        return DatabaseNameCheck::LinkedToNothing;
    case LinkTarget::Loop:
        return DatabaseNameCheck::LinkedToItself;
    }
    // None of the listed values reaches this line; any other value is refused as a linked folder.
    return DatabaseNameCheck::LinkedFolder;
}

// Removes everything from the first '[' through the first ']' while both
// are there; a ']' before the first '[' makes the rest go from the '['.
void RemoveBracketedText(wxString& text)
{
    // Each round removes one bracketed part. "Name [x] more" becomes "Name  more". For "a]b[c" the
    // ']' comes first, so everything from the '[' is erased, giving "a]b", and the next round
    // finds no '[' and stops.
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

// A value attribute is used when there is one. Otherwise the text and CDATA children are trimmed
// and joined, with a line break for each "return" element, which reverses what AddDescription
// writes. The result is then trimmed again and bracketed text removed.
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
    // Each new element goes right after last, or is appended when there is none, so the file lists
    // the elements in the order of the calls.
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
    // An empty description leaves the element with no children, which reads back as an empty
    // value.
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
    // For "a\r\nb" this gives the text "a", two "return" elements and the text "b": a CR LF pair
    // counts as two breaks and reads back as "a\n\nb".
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
    // A null info gives an empty path.
    return info ? InfoFilePath(info->GetPath()) : wxString();
}

DatabaseFolderState::DatabaseFolderState(const wxString& path) : m_path(path)
{
    if (path.empty())
        return;
    // Counts the trailing folders of the path that do not exist yet, walking up until one does.
    // For ".../db/New" with ".../db" present the count is 1; if ".../db" is missing too, it is 2.
    for (fs::path folder = FolderPath(path); folder.has_relative_path(); folder = folder.parent_path())
    {
        if (LookAtEntry(folder).Exists())
            break;
        ++m_missingFolders;
    }
}

void DatabaseFolderState::Restore() const
{
    // Nothing was made when the count is zero, so there is nothing to take away.
    if (m_path.empty() || m_missingFolders == 0)
        return;
    fs::path folder = FolderPath(m_path);
    // A folder that was missing holds only what was written since; it is
    // emptied through its own handle, and only while it is the one made.
    HeldFolder parent;
    HeldFolder made;
    // The deepest missing folder is emptied only when it opens inside its parent and, if its
    // identity was recorded, still has that identity, so a folder someone else put in its place is
    // left alone.
    if (parent.Open(folder.parent_path(), true) && made.OpenInside(parent, folder.filename()) &&
        (!m_made.known || made.GetIdentity() == m_made))
    {
        // The save took back what it wrote; the sub-folders go when empty.
        RemoveDatabaseFolder(parent, made, DatabaseFolderFiles(m_path), false,
                             GetDatabaseInfoList().GetInstalledRefusal());
    }
    std::error_code error;
    // i starts at 1 because the deepest folder was handled above; the m_missingFolders - 1 parents
    // above it follow. fs::remove with an error code fails without throwing on a folder that is
    // not empty, so a parent that now holds other things stays.
    for (int i = 1; i < m_missingFolders; ++i)
    {
        folder = folder.parent_path();
        if (LookAtEntry(folder).IsRealFolder())
            fs::remove(folder, error);
    }
}

// Builds the file in memory only; writing it is left to the caller. The required version written
// is always the running editor's, whatever the file held before.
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

    // wxLogNull keeps toolkit log messages quiet while it is in scope.
    wxLogNull quiet;
    wxMemoryOutputStream out;
    if (!document.Save(out))
        return false;
    // Only the file name is set, named as InfoFilePath names it; the caller decides where the file
    // goes.
    file.name = LastFolderName(info->GetPath()) + kInfoExtension;
    file.bytes.resize(static_cast<size_t>(out.GetLength()));
    out.CopyTo(file.bytes.data(), file.bytes.size());
    return true;
}

bool SaveDatabaseInfo(const DatabaseInfo* info)
{
    Database::ExtraFile file;
    StagedFiles staged;
    // The file goes through StagedFiles and counts as saved only once Commit succeeds.
    return MakeDatabaseInfoFile(info, file) && staged.WriteFile(GetDatabaseInfoFilePath(info), file.bytes) &&
           staged.Commit();
}

// A field the file lacks keeps its old value, and unknown ids and children that are not "string"
// elements are skipped. A file that cannot be read or parsed changes nothing and gives false.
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
    // A file with no name, or with an empty one, falls back to the folder's name.
    if (info->GetName().empty())
        info->SetName(LastFolderName(info->GetPath()));
    return true;
}

DatabaseInfoList& GetDatabaseInfoList()
{
    // One list for the whole process, made on first use; refusals made by GetInstalledRefusal
    // point into it.
    static DatabaseInfoList list;
    return list;
}

DatabaseInfo* DatabaseInfoList::GetAt(uint32_t index) const
{
    // An index past the end gives null rather than failing.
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
    // Unlike FindByPath, compares folders through IsSameFolder instead of by exact path text.
    const wxFileName folder = wxFileName::DirName(path);
    for (const auto& entry : m_entries)
        if (IsSameFolder(wxFileName::DirName(entry->GetPath()), folder))
            return entry.get();
    return nullptr;
}

void DatabaseInfoList::Rescan()
{
    // Clear also forgets the installed identities, so a database removed since the last scan is no
    // longer protected.
    Clear();
    const wxString cwd = wxGetCwd();
    // The upward search runs only when the working folder has no data/db of its own; it stops at
    // the first folder that has database/data/db.
    if (!ScanInstalledUnder(cwd))
        ScanInstalledUpward(cwd);

    // Installed databases are added first, so a user or shared folder that reaches the same
    // database is dropped by AddFolder's duplicate check.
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
    // The "db" folder itself is tried as a database before its subfolders, and it becomes an
    // installed top when it has an information file.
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
        // Stops at the root, where no folder is left to remove.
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
    // wxDIR_DIRS lists only folders, and without wxDIR_HIDDEN hidden ones are left out.
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more; more = dir.GetNext(&name))
        names.push_back(name);
    std::sort(names.begin(), names.end());
    // Each subfolder path ends with a separator, the form that InfoFilePath and LastFolderName
    // expect.
    const wxString base = wxFileName::DirName(folder).GetPath() + wxFileName::GetPathSeparator();
    for (const wxString& sub : names)
        AddFolder(base + sub + wxFileName::GetPathSeparator(), installed);
}

void DatabaseInfoList::Clear()
{
    m_entries.clear();
    m_installedFolders.clear();
    m_installedTops.clear();
}

bool DatabaseInfoList::IsInstalledFolder(const FolderIdentity& folder) const
{
    // An identity that could not be read never counts as installed.
    return folder.known && m_installedFolders.count({folder.device, folder.inode}) > 0;
}

DatabaseInfoList::InstalledPlace DatabaseInfoList::GetInstalledPlace(const HeldFolder& folder) const
{
    const auto isTop = [this](const FolderIdentity& identity) {
        return std::find(m_installedTops.begin(), m_installedTops.end(), identity) != m_installedTops.end();
    };
    // A handle that is not open is never treated as installed here.
    if (!folder.IsOpen())
        return InstalledPlace::None;
    if (isTop(folder.GetIdentity()))
        return InstalledPlace::Top;
    // Inside means the folder was recorded under an installed top, or LevelsUpTo gives a positive
    // count for the top test when walking up from it.
    return IsInstalledFolder(folder.GetIdentity()) || LevelsUpTo(folder, isTop) > 0 ? InstalledPlace::Inside
                                                                                    : InstalledPlace::None;
}

bool DatabaseInfoList::IsInstalledFolder(const HeldFolder& folder) const
{
    return GetInstalledPlace(folder) != InstalledPlace::None;
}

bool DatabaseInfoList::IsInstalledFolder(const wxString& path) const
{
    HeldFolder folder;
    // When the folder cannot be opened, the identity read from the path is checked instead.
    return folder.Open(ToFsPath(path), true) ? IsInstalledFolder(folder)
                                              : IsInstalledFolder(GetFolderIdentity(ToFsPath(path)));
}

FolderRefusal DatabaseInfoList::GetInstalledRefusal() const
{
    // The refusal captures this list, so it only stays valid while the list exists.
    return [this](const FolderIdentity& folder) { return IsInstalledFolder(folder); };
}

void DatabaseInfoList::NoteInstalledFolders(const wxString& path)
{
    // An installed database holds a few folders; the bounds, each
    // database's own, keep a hostile tree from holding the scan. A folder
    // deeper or made since is found by the walk up from it.
    constexpr int kMaxDepth = 8;
    constexpr size_t kMaxFolders = 4096;
    size_t noted = 0;
    // note walks depth first. The insert also serves as a visited check, so a folder reached
    // twice, by a second path or through a loop, is walked only once. Counting stops at
    // kMaxFolders across the whole tree.
    const std::function<void(const HeldFolder&, int)> note = [&](const HeldFolder& folder, int depth) {
        if (noted >= kMaxFolders ||
            !m_installedFolders.insert({folder.GetIdentity().device, folder.GetIdentity().inode}).second)
            return;
        ++noted;
        std::vector<FolderEntry> entries;
        if (depth >= kMaxDepth || !ListFolder(folder.GetDescriptor(), entries, kMaxFolders))
            return;
        for (const FolderEntry& entry : entries)
        {
            // Entries of unknown type are tried too, because some filesystems do not report a
            // type; an entry that cannot be opened as a folder is skipped.
            if (entry.type != DT_DIR && entry.type != DT_UNKNOWN)
                continue;
            const std::string& name = entry.name;
            HeldFolder inner;
            if (inner.OpenInside(folder, name))
                note(inner, depth + 1);
        }
    };
    HeldFolder top;
    if (!top.Open(ToFsPath(path), true))
        return;
    // The top is recorded separately, so GetInstalledPlace can tell Top from Inside.
    m_installedTops.push_back(top.GetIdentity());
    // The top always, whatever was noted before.
    m_installedFolders.erase({top.GetIdentity().device, top.GetIdentity().inode});
    // Since the top's identity was just erased, the insert in note succeeds for it even if an
    // earlier scan had noted it inside another top.
    note(top, 0);
}

void DatabaseInfoList::SetScanHook(ScanHook hook)
{
    g_scanHook = std::move(hook);
}

void DatabaseInfoList::SetDeleteHook(DeleteHook hook)
{
    g_deleteHook = std::move(hook);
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
        HeldFolder folder;
        // The result of Open is not checked, because the identity falls back to the path when the
        // folder does not open.
        folder.Open(ToFsPath(path), true);
        entry->SetIdentity(folder.IsOpen() ? folder.GetIdentity() : GetFolderIdentity(ToFsPath(path)));
        // A folder without a readable information file is left out of the list.
        if (!LoadDatabaseInfo(entry.get()))
            return;
        // A folder reached twice is listed once, as installed; one inside an
        // installed database, at any depth, counts as installed.
        if (IsInstalledFolder(entry->GetIdentity()) || (!installed && IsInstalledFolder(folder)))
        {
            // When an installed entry with the same identity is already listed, this one is
            // dropped.
            if (std::any_of(m_entries.begin(), m_entries.end(), [&entry](const std::unique_ptr<DatabaseInfo>& listed) {
                    return listed->IsInstalled() && listed->GetIdentity() == entry->GetIdentity();
                }))
                return;
            // Otherwise the entry is listed as installed, whichever scan found it.
            entry->SetInstalled(true);
        }
        // A database inside an installed one is not one of their tops.
        if (installed)
            NoteInstalledFolders(path);
        // Entries keep the order they were found in, which starts with the installed databases.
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
    // Examples: "Mine" is Good, while "a/b" and ".hidden" are refused. The length counts UTF-8
    // bytes with ".xml" added, so a 251-byte name gives 255 and passes, but 252 bytes gives 256
    // and is TooLong.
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
    // wxTRANSLATE only marks these strings for extraction; they are stored untranslated.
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
        {DatabaseNameCheck::LinkedToFile,
         {wxTRANSLATE("The name is taken by a link to a file. A new database is saved only into a folder of its "
                      "own: please choose another name."),
          kNotMadeCaption}},
        {DatabaseNameCheck::LinkedToNothing,
         {wxTRANSLATE("The name is taken by a link to something that does not exist. A new database is saved only "
                      "into a folder of its own: please choose another name."),
          kNotMadeCaption}},
        {DatabaseNameCheck::LinkedToItself,
         {wxTRANSLATE("The name is taken by a link that leads back to itself. A new database is saved only into a "
                      "folder of its own: please choose another name."),
          kNotMadeCaption}},
        {DatabaseNameCheck::InstalledFolder,
         {wxTRANSLATE("A folder of that name is an installed database. An installed database is never replaced: "
                      "please choose another name."),
          kNotMadeCaption}},
        {DatabaseNameCheck::UserFolderInstalled,
         {wxTRANSLATE("The user data folder is inside an installed database, where nothing is ever written: "
                      "please choose another user data folder in Options."),
          wxTRANSLATE("Save Database")}},
        {DatabaseNameCheck::InfoFileIsFolder,
         {wxTRANSLATE("The folder of that name holds a folder with files in it where the database's information "
                      "file belongs, so the database cannot be replaced."),
          wxTRANSLATE("Save Database")}},
        {DatabaseNameCheck::NotMade, {kNotMade, kNotMadeCaption}},
    };
    // Good and Empty carry empty texts. A check missing from the table falls back to the last
    // entry, the not-made message.
    for (const Reason& reason : kReasons)
        if (reason.check == check)
            return reason.refusal;
    return kReasons[std::size(kReasons) - 1].refusal;
}

DatabaseInfo* DatabaseInfoList::CreateDatabase(const wxString& name, DatabaseFolderState* before, const Database* saved,
                                               DatabaseNameCheck* check, wxString* reason, HeldFolder* held)
{
    // All outputs are reset first, so after a refusal they hold only what refuse set, and held is
    // closed unless a database is returned.
    if (check)
        *check = DatabaseNameCheck::Good;
    if (reason)
        reason->clear();
    if (held)
        held->Close();
    const auto refuse = [check, reason](DatabaseNameCheck why, const wxString& detail = wxString()) -> DatabaseInfo* {
        if (check)
            *check = why;
        if (reason)
            *reason = detail;
        return nullptr;
    };
    // The checks run in a fixed order: the name, the user folder's place, a link at the name, an
    // installed folder, then the held handles. The first check that fails decides the refusal.
    const DatabaseNameCheck nameCheck = CheckDatabaseName(name);
    if (nameCheck != DatabaseNameCheck::Good)
        return refuse(nameCheck);
    const wxString user = EditorOptions::Get().GetUserDataFolder();
    // Without a user data folder there is nowhere to make the database.
    if (user.empty())
        return refuse(DatabaseNameCheck::NotMade);
    wxFileName dbFolder = wxFileName::DirName(user);
    dbFolder.AppendDir(kDbFolder);
    wxFileName folder = dbFolder;
    if (!folder.AppendDir(name))
        return refuse(DatabaseNameCheck::NotMade);
    const wxString path = folder.GetFullPath();
    const wxString dbPath = dbFolder.GetFullPath();
    // Where a folder lies among the installed databases, as the refusal
    // names it: the user data folder's "db", the new database's own.
    const auto installedAt = [this](const HeldFolder& held, const wxString& named, DatabaseNameCheck why,
                                    wxString& detail) {
        const InstalledPlace place = GetInstalledPlace(held);
        if (place == InstalledPlace::None)
            return DatabaseNameCheck::Good;
        detail = InstalledFolderReason(named, place == InstalledPlace::Inside);
        return why;
    };

    // Nothing is made inside an installed database, however deep, whenever
    // its folders were made: "db", or the nearest folder above it there is,
    // is looked at before anything else.
    for (fs::path nearest = FolderPath(dbPath); nearest.has_relative_path(); nearest = nearest.parent_path())
    {
        HeldFolder there;
        if (!there.Open(nearest, true))
        {
            // A missing level moves the look up to its parent. Any other failure to open ends the
            // look without refusing, and hold reports the problem later.
            if (there.GetError() == ENOENT)
                continue;
            break;
        }
        wxString detail;
        if (installedAt(there, FromFsPath(nearest), DatabaseNameCheck::UserFolderInstalled, detail) !=
            DatabaseNameCheck::Good)
            return refuse(DatabaseNameCheck::UserFolderInstalled, detail);
        break;
    }
    // The name's own entry comes next, before anything follows a link: a
    // save writes only into a real folder of its own.
    const DatabaseNameCheck linked = LinkCheck(LookAtLink(ToFsPath(path)));
    // A link at the name is refused whether it points to a folder, a file, nothing or itself, as
    // LinkCheck maps it.
    if (linked != DatabaseNameCheck::Good)
        return refuse(linked);
    // An installed database is never replaced, by whatever path it is
    // reached ("db" itself may be a link).
    {
        HeldFolder named;
        wxString detail;
        // An open folder is judged by its place among the installed databases; one that cannot be
        // opened is judged by the identity read from its path.
        if (named.Open(ToFsPath(path), true)
                ? installedAt(named, path, DatabaseNameCheck::InstalledFolder, detail) != DatabaseNameCheck::Good
                : IsInstalledFolder(GetFolderIdentity(ToFsPath(path))))
            return refuse(DatabaseNameCheck::InstalledFolder, detail.empty() ? InstalledFolderReason(path) : detail);
    }

    // The folder is opened once inside "db", never through a link, and
    // checked on that handle; a save writes into what was checked.
    HeldFolder db;
    HeldFolder own;
    wxString detail;
    // make decides whether the folder is created inside "db". Either way, own ends up opened
    // relative to the db handle rather than by path, and it is checked on that handle.
    const auto hold = [&](bool make) {
        if (!db.Open(FolderPath(dbPath), true))
        {
            detail = WithSeparator(dbPath) + ": " + db.GetErrorText();
            return DatabaseNameCheck::NotMade;
        }
        // Made since the look above, or moved there meanwhile.
        if (installedAt(db, dbPath, DatabaseNameCheck::UserFolderInstalled, detail) != DatabaseNameCheck::Good)
            return DatabaseNameCheck::UserFolderInstalled;
        if (make && !MakeFolderInside(db, ToFsPath(name), detail))
            return DatabaseNameCheck::NotMade;
        if (!own.OpenInside(db, ToFsPath(name)))
        {
            // When the open fails, a link at the name is given as the reason instead of the bare
            // error.
            const DatabaseNameCheck link = LinkCheck(LookAtLink(db, ToFsPath(name)));
            detail = WithSeparator(path) + ": " + own.GetErrorText();
            return link != DatabaseNameCheck::Good ? link : DatabaseNameCheck::NotMade;
        }
        return installedAt(own, path, DatabaseNameCheck::InstalledFolder, detail);
    };

    // A listed database of that folder, unless it is listed through a link
    // of its own.
    DatabaseInfo* existing = FindByPath(path);
    // The exact path is looked up first, then any listed path that reaches the same folder.
    if (!existing)
        existing = FindByFolder(path);
    if (existing && existing->IsInstalled())
        return refuse(DatabaseNameCheck::InstalledFolder, InstalledFolderReason(path));
    // An existing entry that is not a link is reused without making anything. before records the
    // folder as it stands, and held gets the checked handle.
    if (existing && !IsLink(FolderPath(existing->GetPath())))
    {
        const DatabaseNameCheck holding = hold(false);
        if (holding != DatabaseNameCheck::Good)
            return refuse(holding, detail);
        if (before)
            *before = DatabaseFolderState(existing->GetPath());
        if (held)
            *held = std::move(own);
        return existing;
    }

    // state counts the missing folders before anything is made, so Restore in fail removes just
    // those.
    DatabaseFolderState state(path);
    const auto fail = [&state, &refuse](DatabaseNameCheck why, const wxString& detail) {
        state.Restore();
        return refuse(why, detail);
    };
    // The folders down to "db" are made first, and every failure from here on goes through fail.
    if (!MakeFolders(FolderPath(dbPath), detail))
        return fail(DatabaseNameCheck::NotMade, detail);
    const DatabaseNameCheck holding = hold(true);
    if (holding != DatabaseNameCheck::Good)
        return fail(holding, detail);
    // Recording the identity lets Restore remove only the folder made here.
    state.SetMadeFolder(own.GetIdentity());

    const wxString infoName = LastFolderName(path) + kInfoExtension;
    // The save puts the information file in place by a rename, which takes
    // the place of anything but a folder with files in it.
    const FileSystemEntry infoFile = LookAtEntryAt(own.GetDescriptor(), ToFsPath(infoName).string());
    // An empty folder at the information file's name is let through, because the rename can
    // replace it.
    if (infoFile.IsRealFolder() && !infoFile.empty)
        return fail(DatabaseNameCheck::InfoFileIsFolder,
                    WithSeparator(path) + infoName + "/: " + SystemErrorText(ENOTEMPTY));
    auto entry = std::make_unique<DatabaseInfo>();
    entry->SetPath(path);
    entry->SetName(name);
    entry->SetIdentity(own.GetIdentity());
    // Whatever a save would replace is replaced only once the user says so.
    std::vector<wxString> files = saved ? std::vector<wxString>() : GetDatabaseFileNames();
    files.push_back(infoName);
    const std::vector<ReplacedEntry> replaced =
        saved ? saved->GetReplacedEntries(own, files) : FindReplacedEntries(own, files, GetDatabaseFolderNames());
    // The database counts as created only when nothing in the folder would be replaced.
    entry->SetCreated(replaced.empty());
    if (before)
        *before = state;
    if (held)
        *held = std::move(own);
    m_entries.push_back(std::move(entry));
    return m_entries.back().get();
}

bool DatabaseInfoList::IsLinkedFolder(const DatabaseInfo* info)
{
    return info && IsLink(FolderPath(info->GetPath()));
}

wxString DatabaseInfoList::LinkedFolderReason(const DatabaseInfo* info)
{
    return info ? ::LinkedFolderReason(info->GetPath()) : wxString();
}

DatabaseInfoList::Deletion DatabaseInfoList::Delete(DatabaseInfo* info)
{
    // A refusal returns the default outcome with only why set. A null info returns the default
    // result with nothing set.
    Deletion result;
    const auto fail = [&result](const wxString& why) {
        result.why = why;
        return result;
    };
    if (!info)
        return result;
    const wxString path = WithSeparator(info->GetPath());
    // The folder is opened once, never through a link, checked on that
    // handle, and emptied and removed relative to it.
    const fs::path own = FolderPath(path);
    HeldFolder parent;
    if (!parent.Open(own.parent_path(), true))
        return fail(parent.GetShownPath() + ": " + parent.GetErrorText());
    HeldFolder folder;
    if (!folder.OpenInside(parent, own.filename()))
        return fail(LookAtLink(parent, own.filename()) != LinkTarget::NotALink ? LinkedFolderReason(info)
                                                                                : path + ": " + folder.GetErrorText());
    const InstalledPlace place = GetInstalledPlace(folder);
    // An installed database, or a folder inside one, is never deleted, whether the entry says
    // installed or the handle's place does.
    if (info->IsInstalled() || place != InstalledPlace::None)
        return fail(InstalledFolderReason(path, place == InstalledPlace::Inside));
    // The database being edited stays, under whatever name it is listed,
    // and so does a folder inside it.
    const FolderIdentity edited = GetDatabase()->GetSourceFolder().GetIdentity();
    if (folder.GetIdentity() == edited)
        return fail(EditedFolderReason(path));
    // A folder anywhere beneath the edited database is refused too.
    if (LevelsUpTo(folder, [&edited](const FolderIdentity& identity) { return identity == edited; }) > 0)
        return fail(EditedFolderReason(path, true));
    // When the listed identity no longer matches the opened folder, something else now sits at
    // that path.
    if (info->GetIdentity().known && folder.GetIdentity() != info->GetIdentity())
        return fail(path + ": the folder is no longer the one listed");
    if (g_deleteHook)
        g_deleteHook(path);
    const DatabaseFolderRemoval removal =
        RemoveDatabaseFolder(parent, folder, DatabaseFolderFiles(path), true, GetInstalledRefusal(), edited);
    switch (removal.outcome)
    {
    case DatabaseFolderRemoval::Outcome::Removed:
        result.outcome = Deletion::Outcome::Deleted;
        break;
    // FolderLeft still takes the entry off the list, with why saying what stayed.
    case DatabaseFolderRemoval::Outcome::FolderLeft:
        result.outcome = Deletion::Outcome::FolderLeft;
        result.why = removal.why;
        break;
    case DatabaseFolderRemoval::Outcome::Refused:
    case DatabaseFolderRemoval::Outcome::Failed:
        return fail(removal.why);
    }
    // Erasing the entry frees info, so callers must not use it once this returns.
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [info](const std::unique_ptr<DatabaseInfo>& entry) { return entry.get() == info; });
    if (it != m_entries.end())
        m_entries.erase(it);
    return result;
}
