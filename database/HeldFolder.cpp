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

wxString SystemErrorText(int error)
{
    char buffer[256] = {};
    // The GNU form returns its text, perhaps not in the buffer.
    const char* text = ::strerror_r(error, buffer, sizeof buffer);
    return wxString::FromUTF8(text ? text : "");
}

HeldFolder::HeldFolder(HeldFolder&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_identity(other.m_identity), m_path(std::move(other.m_path)),
      m_error(other.m_error)
{
}

HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept
{
    if (this != &other)
    {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
        m_identity = other.m_identity;
        m_path = std::move(other.m_path);
        m_error = other.m_error;
    }
    return *this;
}

HeldFolder::~HeldFolder()
{
    Close();
}

void HeldFolder::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_identity = FolderIdentity();
}

bool HeldFolder::Take(int fd, const wxString& path)
{
    Close();
    struct stat status;
    if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISDIR(status.st_mode))
    {
        m_error = fd < 0 ? errno : ENOTDIR;
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    m_fd = fd;
    m_identity = IdentityOf(status);
    m_path = WithSeparator(path);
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
    const int fd = ::openat(parent.m_fd, entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return Take(fd, parent.m_path + name);
}

bool HeldFolder::Duplicate(const HeldFolder& other)
{
    if (!other.IsOpen())
    {
        Close();
        m_error = EBADF;
        return false;
    }
    return Take(::fcntl(other.m_fd, F_DUPFD_CLOEXEC, 0), other.m_path);
}

wxString HeldFolder::GetErrorText() const
{
    return SystemErrorText(m_error);
}

FolderIdentity GetFolderIdentity(const wxString& path)
{
    const std::string name = ToFsPath(path).string();
    return name.empty() ? FolderIdentity() : IdentityAt(AT_FDCWD, name, true);
}
