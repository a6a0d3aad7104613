/*
 * Holds folders and files by descriptor, so that every step after the first open goes through what
 * was opened rather than through a path. HeldFolder opens a folder once, checks on the descriptor
 * that it is one and records its device and inode. Open, OpenInside and Duplicate all end in Take,
 * which first closes what was held and keeps the path and the system's reason for messages. A
 * HeldFile is opened below a held folder through OpenRegularFileAt, which opens each folder on the
 * way without following links and opens only a regular file.
 */
#include "database/HeldFolder.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "database/FileHelpers.h"

FolderIdentity IdentityOf(const struct stat& status)
{
    FolderIdentity identity;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    // known is set so that two identities compare equal only when both came from a look; a default
    // identity never equals anything, not even another default one.
    identity.known = true;
    return identity;
}

FolderIdentity IdentityAt(int folder, const std::string& name, bool followLink)
{
    return LookAt(folder, name, followLink).identity;
}

wxString WithSeparator(const wxString& path)
{
    // "a" gives "a/" and "a/" stays as it is; the empty path stays empty rather than becoming "/",
    // the root.
    return path.empty() || path.EndsWith("/") ? path : path + "/";
}

bool ListFolder(int folder, std::vector<FolderEntry>& entries, size_t limit, int* error)
{
    entries.clear();
    // A descriptor of its own: closedir closes it, and the caller's keeps
    // its place.
    const int copy = folder >= 0 ? ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : (errno = EBADF, -1);
    DIR* dir = copy >= 0 ? ::fdopendir(copy) : nullptr;
    // A failed openat and a failed fdopendir both arrive here with errno set; for a negative
    // folder EBADF was put into errno by hand. The copy is closed here only when fdopendir refused
    // it, since once fdopendir succeeds closedir owns it.
    if (!dir)
    {
        if (error)
            *error = errno;
        if (copy >= 0)
            ::close(copy);
        return false;
    }
    int readError = 0;
    // Reading stops once limit entries are kept; "." and ".." never count toward the limit because
    // they are never pushed.
    while (entries.size() < limit)
    {
        // readdir returns null both at the end and on an error, so errno is cleared first and only
        // a nonzero errno marks a failure.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry)
        {
            readError = errno;
            break;
        }
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            entries.push_back({name, entry->d_type});
    }
    ::closedir(dir);
    // On a read error the entries read so far stay in the vector, but false is returned.
    if (readError != 0)
    {
        if (error)
            *error = readError;
        return false;
    }
    return true;
}

int OpenRegularFileAt(int folder, const std::string& relative, int* error)
{
    const auto fail = [error](int reason) {
        if (error)
            *error = reason;
        return -1;
    };
    std::string name = relative;
    int at = folder;
    int own = -1;
    // Each folder on the way is opened below the one before, never through a
    // link.
    for (size_t slash; (slash = name.find('/')) != std::string::npos;)
    {
        // Example: "a/./b/c.txt" opens a, skips ".", opens b below a and leaves name as "c.txt";
        // the empty part of "a//b" is skipped too. O_NOFOLLOW makes a link among the parts fail
        // rather than be entered.
        const std::string part = name.substr(0, slash);
        name.erase(0, slash + 1);
        if (part.empty() || part == ".")
            continue;
        const int next = ::openat(at, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // errno is taken before the close below, which could change it.
        const int reason = errno;
        // Each folder opened replaces the one before, which is closed then, so at most one
        // descriptor of this call's own is held; the caller's folder is never closed.
        if (own >= 0)
            ::close(own);
        own = at = next;
        if (next < 0)
            return fail(reason);
    }
    struct stat status;
    int fd = -1;
    int reason = 0;
    // Looked at first, so that nothing but a file is ever opened; checked
    // again on the descriptor, should a pipe have taken its place since.
    const FileSystemEntry there = name.empty() ? FileSystemEntry() : LookAt(at, name, true);
    // A relative path ending in "/" leaves no name and is refused as a folder. The look follows a
    // link, so a link to a regular file is opened and a link to anything else is refused.
    if (name.empty())
        reason = EISDIR;
    else if (there.error != 0)
        reason = there.error;
    else if (there.IsRealFolder())
        reason = EISDIR;
    else if (there.kind != FileSystemEntry::Kind::File)
        reason = kNotARegularFile;
    else if ((fd = ::openat(at, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) < 0)
        reason = errno;
    else if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
    {
        reason = S_ISDIR(status.st_mode) ? EISDIR : kNotARegularFile;
        ::close(fd);
        fd = -1;
    }
    // The last folder opened on the way is closed whatever the outcome; the descriptor returned
    // stands on its own.
    if (own >= 0)
        ::close(own);
    return fd >= 0 ? fd : fail(reason);
}

wxString SystemErrorText(int error)
{
    // The negative numbers are this program's own and are answered before strerror_r, which knows
    // only the system's.
    if (error == kNotARegularFile)
        return "Not a regular file";
    if (error == kNestedTooDeeply)
        return "Folders nested too deeply";
    if (error == kOtherFileSystem)
        return "Another file system is mounted there";
    char buffer[256] = {};
    // The GNU form returns its text, perhaps not in the buffer.
    const char* text = ::strerror_r(error, buffer, sizeof buffer);
    return wxString::FromUTF8(text ? text : "");
}

bool Descriptor::Close()
{
    // A descriptor that is not held closes with success. The number is forgotten even when close
    // fails, since closing it again could reach a file opened later under the same number.
    const bool ok = m_fd < 0 || ::close(m_fd) == 0;
    m_fd = -1;
    return ok;
}

void HeldFolder::Close()
{
    m_fd.Close();
    // The identity is reset so that a closed folder matches no other.
    m_identity = FolderIdentity();
}

std::filesystem::path WithoutSeparator(const std::filesystem::path& path)
{
    std::string text = path.string();
    // Example: "a/b//" gives "a/b"; "/" stays because the loop needs more than one character.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

bool HeldFolder::Take(int fd, const std::filesystem::path& path, int error)
{
    // What was held goes first, so a failed take leaves nothing open.
    Close();
    // Known by its path even when it cannot be held, for messages.
    m_path = WithoutSeparator(path);
    struct stat status;
    if (fd < 0)
    {
        // A zero error becomes EBADF, so a failure never reports 0 from GetError.
        m_error = error != 0 ? error : EBADF;
        return false;
    }
    if (::fstat(fd, &status) != 0 || !S_ISDIR(status.st_mode))
    {
        // Take owns the descriptor it is given, so one that is not a folder is closed here.
        m_error = ENOTDIR;
        ::close(fd);
        return false;
    }
    m_fd.Reset(fd);
    m_identity = IdentityOf(status);
    m_error = 0;
    return true;
}

void HeldFolder::Fail(const std::filesystem::path& path, int error)
{
    Take(-1, path, error);
}

bool HeldFolder::Open(const std::filesystem::path& path, bool followLink)
{
    // "a/b/" would follow a link at b whatever the flags say.
    const std::string name = WithoutSeparator(path).string();
    if (name.empty())
    {
        Fail(path, ENOENT);
        return false;
    }
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW);
    const int fd = ::open(name.c_str(), flags);
    return Take(fd, path, fd < 0 ? errno : 0);
}

bool HeldFolder::OpenInside(const HeldFolder& parent, const std::filesystem::path& name)
{
    const std::string entry = name.string();
    // Only a single entry name is accepted: a slash, "." or ".." would lead the step outside the
    // parent or through folders that were never opened.
    if (!parent.IsOpen() || entry.empty() || entry.find('/') != std::string::npos || entry == "." || entry == "..")
    {
        Fail(parent.m_path / name, parent.IsOpen() ? EINVAL : EBADF);
        return false;
    }
    const int fd = ::openat(parent.GetDescriptor(), entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return Take(fd, parent.m_path / name, fd < 0 ? errno : 0);
}

bool HeldFolder::Duplicate(const HeldFolder& other, const std::filesystem::path& path)
{
    const std::filesystem::path named = path.empty() ? other.m_path : path;
    if (!other.IsOpen())
    {
        Fail(named, EBADF);
        return false;
    }
    // The copy refers to the same open folder but is closed on its own, and is not inherited
    // across exec.
    const int fd = ::fcntl(other.GetDescriptor(), F_DUPFD_CLOEXEC, 0);
    return Take(fd, named, fd < 0 ? errno : 0);
}

bool HeldFolder::IsRemoved() const
{
    struct stat status;
    // A link count of zero on the open descriptor means every name of the folder was removed while
    // the descriptor still held it.
    return IsOpen() && ::fstat(GetDescriptor(), &status) == 0 && status.st_nlink == 0;
}

wxString HeldFolder::GetShownPath() const
{
    return WithSeparator(FromFsPath(m_path));
}

wxString HeldFolder::GetErrorText() const
{
    return SystemErrorText(m_error);
}

bool HeldFile::OpenInside(const HeldFolder& folder, const std::filesystem::path& relative)
{
    int error = EBADF;
    // error keeps EBADF when the folder is not open, because OpenRegularFileAt is not called then.
    const int fd = folder.IsOpen() ? OpenRegularFileAt(folder.GetDescriptor(), relative.string(), &error) : -1;
    if (fd < 0)
    {
        Fail(folder.GetPath() / relative, error);
        return false;
    }
    Take(fd, folder.GetPath() / relative);
    return true;
}

bool HeldFile::Duplicate(int fd, const std::filesystem::path& path)
{
    const int copy = fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    if (copy < 0)
    {
        Fail(path, fd >= 0 ? errno : EBADF);
        return false;
    }
    Take(copy, path);
    return true;
}

void HeldFile::Take(int fd, const std::filesystem::path& path)
{
    m_fd.Reset(fd);
    m_path = path;
    m_error = 0;
}

void HeldFile::Fail(const std::filesystem::path& path, int error)
{
    Close();
    m_path = path;
    m_error = error;
}

int HeldFile::ReadThrough() const
{
    if (!IsOpen())
        return m_error != 0 ? m_error : EBADF;
    // pread at an explicit offset reads from the start without moving the descriptor's shared
    // position, which a duplicate would see.
    std::vector<char> buffer(1 << 16);
    for (off_t offset = 0;;)
    {
        const ssize_t got = ::pread(GetDescriptor(), buffer.data(), buffer.size(), offset);
        // An interrupted read is retried at the same offset; the end of the file (0) gives 0.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got < 0 ? errno : 0;
        offset += got;
    }
}

wxString HeldFile::GetShownPath() const
{
    return FromFsPath(m_path);
}

FolderIdentity GetFolderIdentity(const std::filesystem::path& path)
{
    const std::string name = path.string();
    // An empty path stays unknown, rather than being looked at as the working folder under
    // LookAt's empty-name rule.
    return name.empty() ? FolderIdentity() : IdentityAt(AT_FDCWD, name, true);
}
