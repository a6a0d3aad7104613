// A folder held from the check to the last step: opened once, its identity
// read on the handle, and every later step taken relative to it, so that a
// folder swapped meanwhile is never written through.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>
#include <wx/string.h>

// A folder by device and inode.
struct FolderIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    bool known = false;

    bool operator==(const FolderIdentity& other) const
    {
        return known && other.known && device == other.device && inode == other.inode;
    }
    bool operator!=(const FolderIdentity& other) const { return !(*this == other); }
};

// Asked of a folder a save or a delete is about to write into or remove:
// true refuses it (an installed database's folder, or one inside it).
using FolderRefusal = std::function<bool(const FolderIdentity&)>;

// A descriptor owned: closed when it goes, moved but never copied.
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : m_fd(other.Release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    ~Descriptor() { Close(); }

    int Get() const { return m_fd; }
    // Closes the one held and holds fd.
    void Reset(int fd = -1)
    {
        Close();
        m_fd = fd;
    }
    // Gives the descriptor up to the caller, who closes it.
    int Release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    // False when the system's close failed.
    bool Close();

private:
    int m_fd = -1;
};

class HeldFolder
{
public:
    HeldFolder() = default;
    // Opens the folder at path (Open).
    HeldFolder(const std::filesystem::path& path, bool followLink) { Open(path, followLink); }

    // Opens the folder at path. Without followLink a link at its own name,
    // whatever it leads to, is refused; the folders above it are reached as
    // the system reaches them. False, with the system's reason kept, when
    // nothing there is a folder or it cannot be opened.
    bool Open(const std::filesystem::path& path, bool followLink);
    // Opens the entry name of parent, never following a link.
    bool OpenInside(const HeldFolder& parent, const std::filesystem::path& name);
    // Holds the folder other holds, by a descriptor of its own, known by
    // path when one is given.
    bool Duplicate(const HeldFolder& other, const std::filesystem::path& path = {});
    // Holds the folder fd (taken over), known by path; a descriptor of -1
    // fails for the reason error.
    bool Take(int fd, const std::filesystem::path& path, int error = 0);
    // Holds nothing, known by path as a folder that could not be held for
    // the reason error.
    void Fail(const std::filesystem::path& path, int error);
    void Close();

    bool IsOpen() const { return m_fd.Get() >= 0; }
    int GetDescriptor() const { return m_fd.Get(); }
    const FolderIdentity& GetIdentity() const { return m_identity; }
    // Whether the folder held has been removed from every name it had.
    bool IsRemoved() const;
    // The path it was opened by, without a trailing separator: for
    // messages, never for a step.
    const std::filesystem::path& GetPath() const { return m_path; }
    // The same as failures name it, with a trailing separator.
    wxString GetShownPath() const;
    // The system's error number of the last failed open; 0 after success.
    int GetError() const { return m_error; }
    // The system's text for it: "Permission denied".
    wxString GetErrorText() const;

private:
    Descriptor m_fd;
    FolderIdentity m_identity;
    std::filesystem::path m_path;
    int m_error = 0;
};

// A regular file opened once and held: read from its start through the
// descriptor, whatever stands at its name since.
class HeldFile
{
public:
    // Opens relative (a path below folder, its folders never reached
    // through a link): a regular file or a link to one, never waiting on a
    // pipe. False, with the reason kept, for anything else.
    bool OpenInside(const HeldFolder& folder, const std::filesystem::path& relative);
    // Holds a descriptor of its own of the file fd, known by path.
    bool Duplicate(int fd, const std::filesystem::path& path);
    // Holds the file fd (taken over), known by path.
    void Take(int fd, const std::filesystem::path& path);
    // Known by path as a file that could not be opened, for the reason
    // error.
    void Fail(const std::filesystem::path& path, int error);
    void Close() { m_fd.Close(); }

    bool IsOpen() const { return m_fd.Get() >= 0; }
    int GetDescriptor() const { return m_fd.Get(); }
    // The path it was opened by: for messages, never for a step.
    const std::filesystem::path& GetPath() const { return m_path; }
    // The same as failures name it.
    wxString GetShownPath() const;
    // The system's error number of the failed open; 0 while open.
    int GetError() const { return m_error; }
    // Reads the file through from its start, wherever a read left it: 0,
    // or the system's error number of the open or the read that failed.
    int ReadThrough() const;

private:
    Descriptor m_fd;
    std::filesystem::path m_path;
    int m_error = 0;
};

// The identity a look at an entry gave.
FolderIdentity IdentityOf(const struct stat& status);
// The identity of the entry name of the folder fd (AT_FDCWD: the working
// folder; an empty name: the folder itself), a link at name followed only
// with followLink; unknown when nothing there can be looked at.
FolderIdentity IdentityAt(int folder, const std::string& name, bool followLink = false);
// The identity of what stands at path, following links; unknown when
// nothing there can be looked at.
FolderIdentity GetFolderIdentity(const std::filesystem::path& path);
// The path with a trailing separator; an empty path stays empty.
wxString WithSeparator(const wxString& path);
// The path without the trailing separators that name no entry ("/" stays).
std::filesystem::path WithoutSeparator(const std::filesystem::path& path);

// One entry of a folder: its name and its type as the listing gives it
// (DT_DIR, DT_REG, DT_LNK, ...; DT_UNKNOWN where the system cannot tell).
struct FolderEntry
{
    std::string name;
    unsigned char type;
};
// Lists the entries of the folder fd, "." and ".." left out, at most limit
// of them, from its start; fd stays open and is not moved. False, with the
// system's error number in error when given, when it cannot be read.
bool ListFolder(int folder, std::vector<FolderEntry>& entries,
                size_t limit = std::numeric_limits<size_t>::max(), int* error = nullptr);
// Opens relative (a path below the folder fd, each folder on the way opened
// without following a link) for reading when it is a regular file or a link
// to one, without waiting should a pipe stand there. The caller closes it.
// -1 for anything else, with the system's error number in error
// (kNotARegularFile for a pipe, a device or a socket).
int OpenRegularFileAt(int folder, const std::string& relative, int* error = nullptr);

// The error of an entry that is there but no regular file, of folders
// nested deeper than a walk goes, and of the mount point of another file
// system, which a walk never enters.
constexpr int kNotARegularFile = -1;
constexpr int kNestedTooDeeply = -2;
constexpr int kOtherFileSystem = -3;
// The system's text for an error number, in the user's language where the
// system has one: "Permission denied"; "Not a regular file" for
// kNotARegularFile, "Folders nested too deeply" for kNestedTooDeeply,
// "Another file system is mounted there" for kOtherFileSystem.
wxString SystemErrorText(int error);
