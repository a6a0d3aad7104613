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

#include <wx/filefn.h>

#include "database/FileHelpers.h"

namespace
{

// The most entries of one folder a removal names as left.
constexpr size_t kMaxLeftListed = 1000;
// The most of them a reason names; the rest are counted.
constexpr size_t kMaxLeftNamed = 10;

bool IsFolderAt(int folder, const FolderEntry& entry)
{
    if (entry.type != DT_UNKNOWN)
        return entry.type == DT_DIR;
    struct stat status;
    return ::fstatat(folder, entry.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode);
}

// Removes the entry name of the folder unless it is a folder; a missing one
// counts as removed. False with the system's error for one that cannot go.
bool RemoveNonFolder(int folder, const std::string& name, int& error)
{
    if (::unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT || errno == EISDIR)
        return true;
    error = errno;
    return false;
}

bool MatchesAny(const std::string& name, const std::vector<const char*>& patterns)
{
    const wxString lower = LowerCase(FromFsPath(name));
    return std::any_of(patterns.begin(), patterns.end(),
                       [&lower](const char* pattern) { return wxMatchWild(LowerCase(pattern), lower, false); });
}

// Removes the entries of the folder that match a pattern and are not
// folders; false with the name and the error of one that cannot go.
bool RemoveMatching(const HeldFolder& folder, const std::vector<const char*>& patterns, std::string& failed, int& error)
{
    std::vector<FolderEntry> entries;
    if (!ListFolder(folder.GetDescriptor(), entries, std::numeric_limits<size_t>::max(), &error))
        return false;
    for (const FolderEntry& entry : entries)
        if (MatchesAny(entry.name, patterns) && !IsFolderAt(folder.GetDescriptor(), entry) &&
            !RemoveNonFolder(folder.GetDescriptor(), entry.name, error))
        {
            failed = entry.name;
            return false;
        }
    return true;
}

// The entries of the folder by paths below prefix, a folder with a
// trailing separator; the held sub-folders still there by their entries.
void ListLeft(const HeldFolder& folder, const wxString& prefix,
              const std::vector<std::pair<std::string, HeldFolder>>& subs, std::vector<wxString>& left)
{
    std::vector<FolderEntry> entries;
    ListFolder(folder.GetDescriptor(), entries, kMaxLeftListed);
    for (const FolderEntry& entry : entries)
    {
        const wxString name = prefix + FromFsPath(entry.name);
        const auto sub = std::find_if(subs.begin(), subs.end(), [&](const auto& held) {
            return held.first == entry.name &&
                   IdentityAt(folder.GetDescriptor(), entry.name) == held.second.GetIdentity();
        });
        const size_t before = left.size();
        if (sub != subs.end())
            ListLeft(sub->second, name + "/", {}, left);
        if (left.size() == before)
            left.push_back(IsFolderAt(folder.GetDescriptor(), entry) ? name + "/" : name);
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

// The folder's own name in its parent.
std::string OwnName(const HeldFolder& folder)
{
    std::string path = ToFsPath(folder.GetPath()).string();
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

LinkTarget LookAtLinkAt(int folder, const std::string& name)
{
    struct stat status;
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(status.st_mode))
        return LinkTarget::NotALink;
    if (::fstatat(folder, name.c_str(), &status, 0) == 0)
        return S_ISDIR(status.st_mode) ? LinkTarget::Folder : LinkTarget::Other;
    if (errno == ELOOP)
        return LinkTarget::Loop;
    // A link that cannot be followed for another reason counts as one to a
    // folder, which is refused alike.
    return errno == ENOENT || errno == ENOTDIR ? LinkTarget::Nothing : LinkTarget::Folder;
}

} // namespace

LinkTarget LookAtLink(const HeldFolder& folder, const wxString& name)
{
    return folder.IsOpen() ? LookAtLinkAt(folder.GetDescriptor(), ToFsPath(name).string()) : LinkTarget::NotALink;
}

LinkTarget LookAtLink(const wxString& path)
{
    std::string name = ToFsPath(path).string();
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    return LookAtLinkAt(AT_FDCWD, name);
}

bool MakeFolders(const wxString& folder, wxString& why)
{
    namespace fs = std::filesystem;
    // Deeper than any path the system takes.
    constexpr size_t kMaxDepth = 4096;
    std::vector<fs::path> missing;
    struct stat status;
    for (fs::path path = ToFsPath(folder); path.has_relative_path() && missing.size() < kMaxDepth;
         path = path.parent_path())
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

bool MakeFolderInside(const HeldFolder& parent, const wxString& name, wxString& why)
{
    if (::mkdirat(parent.GetDescriptor(), ToFsPath(name).c_str(), 0777) == 0 || errno == EEXIST)
        return true;
    why = parent.GetPath() + ": " + SystemErrorText(errno);
    return false;
}

const std::vector<SavedSubFolder>& GetSavedSubFolders()
{
    static const std::vector<SavedSubFolder> kSubFolders = {{"edt", {"*.edt", "*.ddt"}}, {"lnc", {"*.lnc"}}};
    return kSubFolders;
}

bool ListSavedFiles(const HeldFolder& folder, const SavedSubFolder& sub, std::vector<std::string>& files,
                    wxString& failure)
{
    // How deep below a sub-folder its files are looked for.
    constexpr size_t kMaxDepth = 16;
    files.clear();
    for (const char* pattern : sub.patterns)
    {
        std::vector<std::string> found;
        std::string failed;
        int error = 0;
        if (!ListMatchingFilesAt(folder.GetDescriptor(), pattern, kMaxDepth, found, &failed, &error))
        {
            failure = WithSeparator(folder.GetPath() + FromFsPath(failed)) +
                      ": the folder to be copied could not be read: " + SystemErrorText(error);
            return false;
        }
        files.insert(files.end(), found.begin(), found.end());
    }
    // A folder removed since it was held lists as empty.
    if (folder.IsRemoved())
    {
        failure = folder.GetPath() + ": the folder to be copied could not be read: " + SystemErrorText(ENOENT);
        return false;
    }
    return true;
}

int LevelsUpTo(const HeldFolder& folder, const std::function<bool(const FolderIdentity&)>& isTop)
{
    if (!folder.IsOpen() || !isTop)
        return -1;
    // Each level of a path takes a name and a separator.
    constexpr int kMaxLevels = PATH_MAX / 2;
    FolderIdentity identity = folder.GetIdentity();
    // The folder of the level reached, once the walk has opened one; only
    // looked at, so a folder that may not be read is passed too.
    int level = -1;
    int found = -1;
    for (int up = 0; up <= kMaxLevels; ++up)
    {
        if (isTop(identity))
        {
            found = up;
            break;
        }
        const int above = ::openat(level >= 0 ? level : folder.GetDescriptor(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (level >= 0)
            ::close(level);
        level = above;
        const FolderIdentity next = level >= 0 ? IdentityAt(level, std::string()) : FolderIdentity();
        // The root is its own "..".
        if (!next.known || next == identity)
            break;
        identity = next;
    }
    if (level >= 0)
        ::close(level);
    return found;
}

wxString InstalledFolderReason(const wxString& folder, bool inside)
{
    return WithSeparator(folder) +
           (inside ? ": the folder is inside an installed database" : ": the folder is an installed database's");
}

RemovedFolder RemoveFolderIfSame(const HeldFolder& parent, const std::string& name, const FolderIdentity& identity)
{
    using Outcome = RemovedFolder::Outcome;
    if (!parent.IsOpen() || IdentityAt(parent.GetDescriptor(), name) != identity)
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
                                           const std::vector<wxString>& files,
                                           const std::vector<SavedSubFolder>& subFolders, const FolderRefusal& refuse)
{
    using Outcome = DatabaseFolderRemoval::Outcome;
    DatabaseFolderRemoval result;
    const wxString path = folder.GetPath();
    const auto fail = [&result](Outcome outcome, const wxString& why) {
        result.outcome = outcome;
        result.why = why;
        return result;
    };
    std::vector<std::pair<std::string, HeldFolder>> subs;
    std::vector<const SavedSubFolder*> kinds;
    for (const SavedSubFolder& saved : subFolders)
    {
        HeldFolder sub;
        if (!sub.OpenInside(folder, saved.name))
            continue;
        if (refuse && refuse(sub.GetIdentity()))
            return fail(Outcome::Refused, InstalledFolderReason(sub.GetPath()));
        subs.emplace_back(saved.name, std::move(sub));
        kinds.push_back(&saved);
    }
    int error = 0;
    for (size_t i = 0; i < subs.size(); ++i)
    {
        std::string failed;
        if (!RemoveMatching(subs[i].second, kinds[i]->patterns, failed, error))
            return fail(Outcome::Failed, subs[i].second.GetPath() + FromFsPath(failed) + ": " + SystemErrorText(error));
    }
    for (const wxString& name : files)
        if (!RemoveNonFolder(folder.GetDescriptor(), ToFsPath(name).string(), error))
            return fail(Outcome::Failed, path + name + ": " + SystemErrorText(error));
    for (const auto& [name, sub] : subs)
        RemoveFolderIfSame(folder, name, sub.GetIdentity());

    const RemovedFolder removed = RemoveFolderIfSame(parent, OwnName(folder), folder.GetIdentity());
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
