/*
 * Builds a TreeSnapshot by walking a folder with lstat, so a link is described by its target and
 * never entered. DescribeEntry turns each entry into its text, and a failed walk is recorded under
 * the key "?" instead of being thrown.
 */
#include "support/TreeSnapshot.h"

#include <functional>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{
std::string DescribeEntry(const fs::path& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return "unreadable";
    std::ostringstream text;
    // Keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    const unsigned mode = static_cast<unsigned>(st.st_mode & 07777);
    if (S_ISLNK(st.st_mode))
    {
        std::error_code error;
        text << "link -> " << fs::read_symlink(path, error).string();
    }
    else if (S_ISDIR(st.st_mode))
        text << "folder " << std::oct << mode;
    else if (S_ISREG(st.st_mode))
    {
        std::string bytes(static_cast<size_t>(st.st_size), '\0');
        std::ifstream in(path, std::ios::binary);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Trims to the bytes actually read, so a file that shrank after lstat is not padded with
        // zeros.
        bytes.resize(static_cast<size_t>(in.gcount()));
        text << "file " << std::oct << mode << std::dec << " " << bytes.size() << " ";
        // A 100-byte file with mode 0644 reads "file 644 100 #" plus a hex hash.
        if (bytes.size() <= 64)
            text << "'" << bytes << "'";
        else
            text << "#" << std::hex << std::hash<std::string>()(bytes);
    }
    else
        text << "other " << std::oct << mode;
    return text.str();
}
}

TreeSnapshot TakeTreeSnapshot(const fs::path& root)
{
    TreeSnapshot snapshot;
    snapshot[""] = DescribeEntry(root);
    std::error_code error;
    // Stops at the first error, keeping entries already read.
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::end(it); it.increment(error))
        snapshot[it->path().lexically_relative(root).generic_string()] = DescribeEntry(it->path());
    if (error)
        snapshot["?"] = "the tree could not be read: " + error.message();
    return snapshot;
}

bool IsPlainFile(const fs::path& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
