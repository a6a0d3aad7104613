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
    identity.known = true;
    return identity;
}

FolderIdentity IdentityAt(int folder, const std::string& name, bool followLink)
{
    struct stat status;
    const int flags = (followLink ? 0 : AT_SYMLINK_NOFOLLOW) | (name.empty() ? AT_EMPTY_PATH : 0);
    if (::fstatat(folder, name.c_str(), &status, flags) != 0)
        return FolderIdentity();
    return IdentityOf(status);
}

wxString WithSeparator(const wxString& path)
{
    return path.empty() || path.EndsWith("/") ? path : path + "/";
}

bool ListFolder(int folder, std::vector<FolderEntry>& entries, size_t limit, int* error)
{
    entries.clear();
    // A descriptor of its own: closedir closes it, and the caller's keeps
    // its place.
    const int copy = folder >= 0 ? ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : (errno = EBADF, -1);
    DIR* dir = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (!dir)
    {
        if (error)
            *error = errno;
        if (copy >= 0)
            ::close(copy);
        return false;
    }
    int readError = 0;
    while (entries.size() < limit)
    {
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
        const std::string part = name.substr(0, slash);
        name.erase(0, slash + 1);
        if (part.empty() || part == ".")
            continue;
        const int next = ::openat(at, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int reason = errno;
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
    if (name.empty())
        reason = EISDIR;
    else if (::fstatat(at, name.c_str(), &status, 0) != 0)
        reason = errno;
    else if (S_ISDIR(status.st_mode))
        reason = EISDIR;
    else if (!S_ISREG(status.st_mode))
        reason = kNotARegularFile;
    else if ((fd = ::openat(at, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) < 0)
        reason = errno;
    else if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
    {
        reason = S_ISDIR(status.st_mode) ? EISDIR : kNotARegularFile;
        ::close(fd);
        fd = -1;
    }
    if (own >= 0)
        ::close(own);
    return fd >= 0 ? fd : fail(reason);
}

wxString SystemErrorText(int error)
{
    if (error == kNotARegularFile)
        return "Not a regular file";
    if (error == kNestedTooDeeply)
        return "Folders nested too deeply";
    char buffer[256] = {};
    // The GNU form returns its text, perhaps not in the buffer.
    const char* text = ::strerror_r(error, buffer, sizeof buffer);
    return wxString::FromUTF8(text ? text : "");
}

bool Descriptor::Close()
{
    const bool ok = m_fd < 0 || ::close(m_fd) == 0;
    m_fd = -1;
    return ok;
}

void HeldFolder::Close()
{
    m_fd.Close();
    m_identity = FolderIdentity();
}

bool HeldFolder::Take(int fd, const wxString& path)
{
    const int openError = errno;
    Close();
    // Known by its path even when it cannot be held, for messages.
    m_path = WithSeparator(path);
    struct stat status;
    if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISDIR(status.st_mode))
    {
        m_error = fd < 0 ? openError : ENOTDIR;
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    m_fd.Reset(fd);
    m_identity = IdentityOf(status);
    m_error = 0;
    return true;
}

bool HeldFolder::Open(const wxString& path, bool followLink)
{
    std::string name = ToFsPath(path).string();
    // "a/b/" would follow a link at b whatever the flags say.
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW);
    return Take(name.empty() ? (errno = ENOENT, -1) : ::open(name.c_str(), flags), path);
}

bool HeldFolder::OpenInside(const HeldFolder& parent, const wxString& name)
{
    const std::string entry = ToFsPath(name).string();
    if (!parent.IsOpen() || entry.empty() || entry.find('/') != std::string::npos || entry == "." || entry == "..")
    {
        Close();
        m_error = parent.IsOpen() ? EINVAL : EBADF;
        return false;
    }
    const int fd = ::openat(parent.GetDescriptor(), entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return Take(fd, parent.m_path + name);
}

bool HeldFolder::Duplicate(const HeldFolder& other, const wxString& path)
{
    if (!other.IsOpen())
    {
        Close();
        m_error = EBADF;
        return false;
    }
    return Take(::fcntl(other.GetDescriptor(), F_DUPFD_CLOEXEC, 0), path.empty() ? other.m_path : path);
}

bool HeldFolder::IsRemoved() const
{
    struct stat status;
    return IsOpen() && ::fstat(GetDescriptor(), &status) == 0 && status.st_nlink == 0;
}

wxString HeldFolder::GetErrorText() const
{
    return SystemErrorText(m_error);
}

bool HeldFile::OpenInside(const HeldFolder& folder, const wxString& name)
{
    int error = EBADF;
    const int fd = folder.IsOpen() ? OpenRegularFileAt(folder.GetDescriptor(), ToFsPath(name).string(), &error) : -1;
    if (fd < 0)
    {
        Fail(folder.GetPath() + name, error);
        return false;
    }
    Take(fd, folder.GetPath() + name);
    return true;
}

bool HeldFile::Duplicate(int fd, const wxString& path)
{
    const int copy = fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : (errno = EBADF, -1);
    if (copy < 0)
    {
        Fail(path, errno);
        return false;
    }
    Take(copy, path);
    return true;
}

void HeldFile::Take(int fd, const wxString& path)
{
    m_fd.Reset(fd);
    m_path = path;
    m_error = 0;
}

void HeldFile::Fail(const wxString& path, int error)
{
    Close();
    m_path = path;
    m_error = error;
}

FolderIdentity GetFolderIdentity(const wxString& path)
{
    const std::string name = ToFsPath(path).string();
    return name.empty() ? FolderIdentity() : IdentityAt(AT_FDCWD, name, true);
}
