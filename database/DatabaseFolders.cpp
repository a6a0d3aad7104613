#include "database/DatabaseFolders.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

#include "database/FileHelpers.h"

#include <map>

#include "database/MountTable.h"

namespace fs = std::filesystem;

namespace
{

// The most entries of one folder a removal names as left.
constexpr size_t kMaxLeftListed = 1000;
// The most of them a reason names; the rest are counted.
constexpr size_t kMaxLeftNamed = 10;

// What an entry of a listing is: as the listing tells, else looked at.
FileSystemEntry::Kind KindOf(int folder, const FolderEntry& entry)
{
    using Kind = FileSystemEntry::Kind;
    switch (entry.type)
    {
    case DT_DIR:
        return Kind::Folder;
    case DT_REG:
        return Kind::File;
    case DT_LNK:
        return Kind::Link;
    case DT_UNKNOWN:
        return LookAt(folder, entry.name).kind;
    default:
        return Kind::Other;
    }
}

bool MatchesAny(const std::string& name, const std::vector<const char*>& patterns)
{
    return std::any_of(patterns.begin(), patterns.end(),
                       [&name](const char* pattern) { return MatchesFilePattern(name, pattern); });
}

// Adds what the folder fd (at relative below the sub-folder, on the mount
// of top) and the folders inside it hold to found.
void ListBelow(int top, int fd, const fs::path& relative, size_t depthLeft, const std::vector<const char*>& patterns,
               DatabaseFiles& found)
{
    using Kind = FileSystemEntry::Kind;
    std::vector<FolderEntry> entries;
    int error = 0;
    if (!ListFolder(fd, entries, std::numeric_limits<size_t>::max(), &error))
    {
        found.unread.push_back({relative, error});
        return;
    }
    // Every system lists them alike.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    for (const FolderEntry& entry : entries)
    {
        const fs::path path = relative / entry.name;
        const Kind kind = KindOf(fd, entry);
        if (kind == Kind::Folder)
        {
            if (depthLeft == 0)
            {
                found.unread.push_back({path, kNestedTooDeeply});
                continue;
            }
            const Descriptor inner(::openat(fd, entry.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (inner.Get() < 0)
            {
                found.unread.push_back({path, errno});
                continue;
            }
            // Another file system mounted there is not the database's.
            if (IsOnAnotherMount(top, inner.Get()))
            {
                found.unread.push_back({path, kOtherFileSystem});
                continue;
            }
            found.folders.push_back({path, IdentityAt(inner.Get(), std::string())});
            ListBelow(top, inner.Get(), path, depthLeft - 1, patterns, found);
            continue;
        }
        // Names match without regard to case, as data folders made
        // elsewhere may spell the extensions in capitals.
        if (!MatchesAny(entry.name, patterns))
            continue;
        if (kind == Kind::File && IsOnAnotherMount(top, fd, entry.name))
            found.unread.push_back({path, kOtherFileSystem, false});
        else if (kind == Kind::File || (kind == Kind::Link && LookAt(fd, entry.name, true).kind == Kind::File))
            found.files.push_back(path);
    }
}

// Removes the entry name of the folder unless it is a folder; a missing one
// counts as removed. False with the system's error for one that cannot go.
bool RemoveNonFolder(int folder, const fs::path& name, int& error)
{
    if (::unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT || errno == EISDIR)
        return true;
    error = errno;
    return false;
}

// A sub-folder of a database being removed, and its files.
struct RemovedSub
{
    fs::path name;
    HeldFolder held;
    DatabaseFiles found;
    // The folders listed, by their paths below it.
    std::map<fs::path, FolderIdentity> identities;
};

// Opens the folder at relative below top, each folder on the way below the
// one before, never through a link, and only while each is the folder the
// listing found there.
bool OpenListed(const RemovedSub& sub, const fs::path& relative, HeldFolder& held)
{
    if (!held.Duplicate(sub.held))
        return false;
    fs::path at;
    for (const fs::path& part : relative)
    {
        at /= part;
        const auto listed = sub.identities.find(at);
        HeldFolder next;
        if (listed == sub.identities.end() || !next.OpenInside(held, part) || next.GetIdentity() != listed->second)
            return false;
        held = std::move(next);
    }
    return true;
}

// Why a folder (or, unless folder, a file) of a database stays that could
// not be opened or read.
wxString UnreadReason(const wxString& path, int error, bool folder = true)
{
    return error == ELOOP ? LinkedFolderReason(path)
                          : (folder ? WithSeparator(path) : path) + ": " + SystemErrorText(error);
}

// The entries of the folder by paths below prefix, a folder with a
// trailing separator; the held sub-folders still there by their entries.
void ListLeft(const HeldFolder& folder, const wxString& prefix, const std::vector<RemovedSub>& subs,
              std::vector<wxString>& left)
{
    std::vector<FolderEntry> entries;
    ListFolder(folder.GetDescriptor(), entries, kMaxLeftListed);
    for (const FolderEntry& entry : entries)
    {
        const wxString name = prefix + FromFsPath(entry.name);
        const auto sub = std::find_if(subs.begin(), subs.end(), [&](const RemovedSub& held) {
            return held.name == entry.name && IdentityAt(folder.GetDescriptor(), entry.name) == held.held.GetIdentity();
        });
        const size_t before = left.size();
        if (sub != subs.end())
            ListLeft(sub->held, name + "/", {}, left);
        if (left.size() == before)
            left.push_back(KindOf(folder.GetDescriptor(), entry) == FileSystemEntry::Kind::Folder ? name + "/" : name);
    }
}

wxString NameLeft(const std::vector<wxString>& left)
{
    wxString text;
    for (size_t i = 0; i < left.size() && i < kMaxLeftNamed; ++i)
        text += (i > 0 ? ", " : "") + left[i];
    if (left.size() > kMaxLeftNamed)
        text += wxString::Format(" and %zu more", left.size() - kMaxLeftNamed);
    return text;
}

LinkTarget LookAtLinkAt(int folder, const std::string& name)
{
    if (name.empty() || LookAt(folder, name).kind != FileSystemEntry::Kind::Link)
        return LinkTarget::NotALink;
    const FileSystemEntry target = LookAt(folder, name, true);
    if (target.error == 0)
        return target.IsRealFolder() ? LinkTarget::Folder : LinkTarget::Other;
    if (target.error == ELOOP)
        return LinkTarget::Loop;
    // A link that cannot be followed for another reason counts as one to a
    // folder, which is refused alike.
    return target.kind == FileSystemEntry::Kind::Missing ? LinkTarget::Nothing : LinkTarget::Folder;
}

// Whether the folder above of a filesystem holds the folder below, at any
// depth (the table writes both without a trailing separator, "/" aside).
bool LiesAbove(const std::string& above, const std::string& below)
{
    if (above == "/")
        return below != "/";
    return below.size() > above.size() && below.compare(0, above.size(), above) == 0 && below[above.size()] == '/';
}

// Opens, through another mount of its filesystem whose root lies above it,
// the folder that the mount shows at its top, so that a walk up from there
// goes through the folders above it in its filesystem: each folder on the
// way opened below the one before on that mount, never through a link, and
// only the folder level itself, by its identity. -1 when no mount reaches
// it.
int OpenThroughAnotherMount(int level, const MountEntry& mount, const std::vector<MountEntry>& table)
{
    const FolderIdentity identity = IdentityAt(level, std::string());
    std::vector<const MountEntry*> others;
    for (const MountEntry& other : table)
        if (other.id != mount.id && other.major == mount.major && other.minor == mount.minor &&
            LiesAbove(other.root, mount.root))
            others.push_back(&other);
    // The widest first: the walk then goes furthest up its filesystem.
    std::stable_sort(others.begin(), others.end(),
                     [](const MountEntry* a, const MountEntry* b) { return a->root.size() < b->root.size(); });
    for (const MountEntry* other : others)
    {
        Descriptor at(::open(other->mountPoint.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (at.Get() < 0 || MountIdOf(at.Get()) != other->id)
            continue;
        bool reached = true;
        for (const fs::path& part : fs::path(mount.root).lexically_relative(other->root))
        {
            if (part == ".")
                continue;
            Descriptor next(::openat(at.Get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            reached = next.Get() >= 0 && MountIdOf(next.Get()) == other->id;
            if (!reached)
                break;
            at = std::move(next);
        }
        if (reached && IdentityAt(at.Get(), std::string()) == identity)
            return at.Release();
    }
    return -1;
}

} // namespace

const std::vector<SavedSubFolder>& GetSavedSubFolders()
{
    static const std::vector<SavedSubFolder> kSubFolders = {{"edt", {"*.edt", "*.ddt"}}, {"lnc", {"*.lnc"}}};
    return kSubFolders;
}

DatabaseFiles ListDatabaseFiles(const HeldFolder& folder, const SavedSubFolder& sub)
{
    DatabaseFiles found;
    if (!folder.IsOpen())
    {
        found.unread.push_back({fs::path(), folder.GetError() != 0 ? folder.GetError() : EBADF});
        return found;
    }
    found.folders.push_back({fs::path(), folder.GetIdentity()});
    ListBelow(folder.GetDescriptor(), folder.GetDescriptor(), fs::path(), kMaxDatabaseFileDepth, sub.patterns, found);
    std::sort(found.files.begin(), found.files.end());
    return found;
}

LinkTarget LookAtLink(const HeldFolder& folder, const fs::path& name)
{
    return folder.IsOpen() ? LookAtLinkAt(folder.GetDescriptor(), name.string()) : LinkTarget::NotALink;
}

LinkTarget LookAtLink(const fs::path& path)
{
    return LookAtLinkAt(AT_FDCWD, WithoutSeparator(path).string());
}

bool MatchesFilePattern(const std::string& name, const std::string& pattern)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The last '*' met and where in the name its match stands so far.
    size_t star = std::string::npos;
    size_t resume = 0;
    size_t n = 0;
    size_t p = 0;
    while (n < name.size())
    {
        if (p < pattern.size() && pattern[p] == '*')
        {
            star = p++;
            resume = n;
        }
        else if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n])))
        {
            ++p;
            ++n;
        }
        else if (star != std::string::npos)
        {
            p = star + 1;
            n = ++resume;
        }
        else
            return false;
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool IsOnAnotherMount(int on, int folder, const std::string& name)
{
    const uint64_t mount = MountIdOf(on);
    const uint64_t there = MountIdAt(folder, name);
    if (mount != 0 && there != 0)
        return there != mount;
    // Where the system names no mounts, another device is another one.
    const FolderIdentity a = IdentityAt(on, std::string());
    const FolderIdentity b = IdentityAt(folder, name);
    return a.known && b.known && a.device != b.device;
}

bool MakeFolders(const fs::path& folder, wxString& why)
{
    // Deeper than any path the system takes.
    constexpr size_t kMaxDepth = 4096;
    std::vector<fs::path> missing;
    struct stat status;
    for (fs::path path = folder; path.has_relative_path() && missing.size() < kMaxDepth; path = path.parent_path())
    {
        if (path.filename().empty())
            continue;
        if (::stat(path.c_str(), &status) == 0)
            break;
        missing.push_back(path);
    }
    for (auto path = missing.rbegin(); path != missing.rend(); ++path)
    {
        if (::mkdir(path->c_str(), 0777) == 0)
            continue;
        int error = errno;
        fs::path named = path->parent_path();
        if (error == EEXIST)
        {
            named = *path;
            error = ::stat(path->c_str(), &status) == 0 ? ENOTDIR : errno;
        }
        why = WithSeparator(FromFsPath(named)) + ": " + SystemErrorText(error);
        return false;
    }
    return true;
}

bool MakeFolderInside(const HeldFolder& parent, const fs::path& name, wxString& why)
{
    if (::mkdirat(parent.GetDescriptor(), name.c_str(), 0777) == 0 || errno == EEXIST)
        return true;
    why = parent.GetShownPath() + ": " + SystemErrorText(errno);
    return false;
}

int LevelsUpTo(const HeldFolder& folder, const std::function<bool(const FolderIdentity&)>& isTop)
{
    if (!folder.IsOpen() || !isTop)
        return -1;
    // Each level of a path takes a name and a separator; the bound holds
    // for every walk together.
    constexpr int kMaxLevels = PATH_MAX / 2;
    // The most mounts a walk goes on through, should their table lead
    // round in a loop.
    constexpr int kMaxMounts = 64;
    std::vector<MountEntry> table;
    bool tableRead = false;
    // Folders a walk starts from: the held one, then the folders that the
    // mounts met show inside their filesystems; and their levels.
    std::vector<std::pair<Descriptor, int>> starts;
    starts.emplace_back(Descriptor(::fcntl(folder.GetDescriptor(), F_DUPFD_CLOEXEC, 0)), 0);
    int steps = 0;
    int mounts = 0;
    while (!starts.empty())
    {
        Descriptor level = std::move(starts.back().first);
        int up = starts.back().second;
        starts.pop_back();
        FolderIdentity identity = level.Get() >= 0 ? IdentityAt(level.Get(), std::string()) : FolderIdentity();
        for (; identity.known && steps <= kMaxLevels; ++up, ++steps)
        {
            if (isTop(identity))
                return up;
            // Only looked at, so a folder that may not be read is passed
            // too.
            Descriptor above(::openat(level.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
            const FolderIdentity next = above.Get() >= 0 ? IdentityAt(above.Get(), std::string()) : FolderIdentity();
            // The root is its own "..".
            const bool root = !next.known || next == identity;
            const uint64_t mount = MountIdOf(level.Get());
            if (mount != 0 && mounts < kMaxMounts && (root || MountIdOf(above.Get()) != mount))
            {
                if (!tableRead)
                    table = ReadMountTable();
                tableRead = true;
                const auto entry = std::find_if(table.begin(), table.end(),
                                                [mount](const MountEntry& listed) { return listed.id == mount; });
                // The top of a mount that shows a folder deep in its
                // filesystem: the folders above that count too.
                Descriptor source(entry != table.end() && entry->root != "/"
                                      ? OpenThroughAnotherMount(level.Get(), *entry, table)
                                      : -1);
                if (source.Get() >= 0)
                {
                    ++mounts;
                    starts.emplace_back(std::move(source), up);
                }
            }
            if (root)
                break;
            level = std::move(above);
            identity = next;
        }
    }
    return -1;
}

wxString InstalledFolderReason(const wxString& folder, bool inside)
{
    return WithSeparator(folder) +
           (inside ? ": the folder is inside an installed database" : ": the folder is an installed database's");
}

wxString LinkedFolderReason(const wxString& folder)
{
    return WithSeparator(folder) + ": the folder is a link, which is never followed";
}

wxString EditedFolderReason(const wxString& folder, bool inside)
{
    return WithSeparator(folder) +
           (inside ? ": the folder is inside the database being edited" : ": the folder is the database being edited");
}

RemovedFolder RemoveFolderIfSame(const HeldFolder& parent, const fs::path& name, const FolderIdentity& identity)
{
    using Outcome = RemovedFolder::Outcome;
    if (!parent.IsOpen() || IdentityAt(parent.GetDescriptor(), name.string()) != identity)
        return {Outcome::NotThere, 0};
    // Only an empty folder goes, never a link: one put there since the look
    // above fails with ENOTDIR.
    if (::unlinkat(parent.GetDescriptor(), name.c_str(), AT_REMOVEDIR) == 0)
        return {Outcome::Removed, 0};
    const int error = errno;
    if (error == ENOTEMPTY || error == EEXIST)
        return {Outcome::NotEmpty, error};
    if (error == ENOENT || error == ENOTDIR)
        return {Outcome::NotThere, error};
    return {Outcome::Failed, error};
}

DatabaseFolderRemoval RemoveDatabaseFolder(const HeldFolder& parent, const HeldFolder& folder,
                                           const std::vector<fs::path>& files, bool subFolderFiles,
                                           const FolderRefusal& refuse, const FolderIdentity& edited)
{
    using Outcome = DatabaseFolderRemoval::Outcome;
    DatabaseFolderRemoval result;
    const wxString path = folder.GetShownPath();
    // What stays of the database and the system's reason, a line each.
    std::vector<wxString> reasons;
    const auto fail = [&result, &reasons](Outcome outcome, const wxString& why) {
        result.outcome = outcome;
        result.why = why;
        for (const wxString& reason : reasons)
            result.why += "\n" + reason;
        return result;
    };
    const auto shown = [](const RemovedSub& sub, const fs::path& below) {
        return FromFsPath(sub.held.GetPath() / below);
    };
    std::vector<RemovedSub> subs;
    for (const SavedSubFolder& saved : GetSavedSubFolders())
    {
        RemovedSub sub;
        sub.name = saved.name;
        if (!sub.held.OpenInside(folder, saved.name))
        {
            // A link stays, never followed; so does a file of that name,
            // named with what the folder still holds.
            const int error = LookAtLink(folder, saved.name) != LinkTarget::NotALink ? ELOOP : sub.held.GetError();
            if (error != ENOENT && error != ENOTDIR)
                reasons.push_back(UnreadReason(sub.held.GetShownPath(), error));
            continue;
        }
        // Another file system mounted there stays, and is named.
        if (IsOnAnotherMount(folder.GetDescriptor(), sub.held.GetDescriptor()))
        {
            reasons.push_back(UnreadReason(sub.held.GetShownPath(), kOtherFileSystem));
            continue;
        }
        if (subFolderFiles)
            sub.found = ListDatabaseFiles(sub.held, saved);
        else
            sub.found.folders.push_back({fs::path(), sub.held.GetIdentity()});
        for (const DatabaseFiles::Folder& inner : sub.found.folders)
        {
            if (refuse && refuse(inner.identity))
                return fail(Outcome::Refused, InstalledFolderReason(shown(sub, inner.path)));
            if (inner.identity == edited)
                return fail(Outcome::Refused, EditedFolderReason(shown(sub, inner.path)));
            sub.identities[inner.path] = inner.identity;
        }
        for (const DatabaseFiles::Unread& unread : sub.found.unread)
            reasons.push_back(UnreadReason(shown(sub, unread.path), unread.error, unread.folder));
        subs.push_back(std::move(sub));
    }
    int error = 0;
    for (const RemovedSub& sub : subs)
    {
        // The folder of the file before, for the files beside it.
        fs::path openPath;
        HeldFolder open;
        bool opened = false;
        for (const fs::path& file : sub.found.files)
        {
            if (!opened || file.parent_path() != openPath)
            {
                openPath = file.parent_path();
                opened = OpenListed(sub, openPath, open);
                if (!opened)
                    reasons.push_back(WithSeparator(shown(sub, openPath)) +
                                      ": the folder was moved or replaced while it was deleted");
            }
            if (opened && !RemoveNonFolder(open.GetDescriptor(), file.filename(), error))
                return fail(Outcome::Failed, shown(sub, file) + ": " + SystemErrorText(error));
        }
    }
    for (const fs::path& name : files)
    {
        if (IsOnAnotherMount(folder.GetDescriptor(), folder.GetDescriptor(), name.string()))
            reasons.push_back(UnreadReason(FromFsPath(folder.GetPath() / name), kOtherFileSystem, false));
        else if (!RemoveNonFolder(folder.GetDescriptor(), name, error))
            return fail(Outcome::Failed, FromFsPath(folder.GetPath() / name) + ": " + SystemErrorText(error));
    }
    // The emptied folders, deepest first; one that holds anything stays.
    const auto removeFolder = [&reasons](const HeldFolder& in, const fs::path& name, const FolderIdentity& identity,
                                         const wxString& named) {
        const RemovedFolder removed = RemoveFolderIfSame(in, name, identity);
        if (removed.outcome == RemovedFolder::Outcome::Failed)
            reasons.push_back(WithSeparator(named) + ": " + SystemErrorText(removed.error));
    };
    for (const RemovedSub& sub : subs)
    {
        for (auto inner = sub.found.folders.rbegin(); inner != sub.found.folders.rend(); ++inner)
        {
            HeldFolder holding;
            if (!inner->path.empty() && OpenListed(sub, inner->path.parent_path(), holding))
                removeFolder(holding, inner->path.filename(), inner->identity, shown(sub, inner->path));
        }
        removeFolder(folder, sub.name, sub.held.GetIdentity(), sub.held.GetShownPath());
    }

    const RemovedFolder removed = RemoveFolderIfSame(parent, folder.GetPath().filename(), folder.GetIdentity());
    switch (removed.outcome)
    {
    case RemovedFolder::Outcome::Removed:
        result.outcome = Outcome::Removed;
        return result;
    case RemovedFolder::Outcome::NotEmpty:
        ListLeft(folder, wxString(), subs, result.left);
        std::sort(result.left.begin(), result.left.end());
        return fail(Outcome::FolderLeft, path + ": the folder still holds " + NameLeft(result.left));
    case RemovedFolder::Outcome::NotThere:
        return fail(Outcome::FolderLeft, path + ": the folder was moved or replaced while it was deleted");
    case RemovedFolder::Outcome::Failed:
        break;
    }
    return fail(Outcome::FolderLeft, path + ": " + SystemErrorText(removed.error));
}

UnwrittenFiles FindUnwrittenFiles(const HeldFolder& folder, const std::vector<fs::path>& dataFiles,
                                  const std::function<bool(const fs::path&)>& written, const FolderIdentity& edited)
{
    UnwrittenFiles found;
    if (!folder.IsOpen())
        return found;
    for (const fs::path& name : dataFiles)
    {
        const FileSystemEntry entry = LookAt(folder.GetDescriptor(), name.string());
        if (entry.Exists() && !entry.IsRealFolder() && !written(name) &&
            !IsOnAnotherMount(folder.GetDescriptor(), folder.GetDescriptor(), name.string()))
            found.files.push_back(name);
    }
    for (const SavedSubFolder& saved : GetSavedSubFolders())
    {
        HeldFolder sub;
        // A link or a file at its name is replaced by the save, never
        // followed; another file system mounted there is not the
        // database's.
        if (!sub.OpenInside(folder, saved.name) || IsOnAnotherMount(folder.GetDescriptor(), sub.GetDescriptor()))
            continue;
        const DatabaseFiles files = ListDatabaseFiles(sub, saved);
        for (const DatabaseFiles::Folder& inner : files.folders)
            if (inner.identity == edited)
            {
                found.refused = EditedFolderReason(FromFsPath(sub.GetPath() / inner.path));
                return found;
            }
        for (const fs::path& below : files.files)
            if (!written(saved.name / below))
                found.files.push_back(saved.name / below);
        for (auto inner = files.folders.rbegin(); inner != files.folders.rend(); ++inner)
            if (!inner->path.empty())
                found.folders.push_back({saved.name / inner->path, inner->identity});
    }
    return found;
}
