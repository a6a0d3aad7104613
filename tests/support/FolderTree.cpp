/*
 * Snapshots a folder without following links, as a map from relative path to each entry's type,
 * permission bits, link target and regular-file bytes, and then slices and compares such
 * snapshots. Take walks the tree once, LookAt classifies each path by its own status, and
 * ReadWithoutWaiting opens only what is still a regular file. Without and Below filter the map by
 * path prefix, and SameTree reports every path that differs, went or was added, in the words of
 * DescribeEntry.
 */
#include "support/FolderTree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace
{

// A regular file's bytes, opened without waiting, should a pipe have taken
// its place since it was looked at.
std::string ReadWithoutWaiting(const fs::path& path)
{
    std::string bytes;
    // O_NONBLOCK keeps open from blocking on a pipe that took the file's place, and O_NOFOLLOW
    // makes it fail rather than follow a link.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return "(could not be opened)";
    struct stat st;
    // fstat checks the object actually opened, not the path, so an entry swapped after LookAt saw
    // it yields a marker text instead of a read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        ::close(fd);
        return "(not a regular file)";
    }
    char buffer[65536];
    for (;;)
    {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // Stops at end of file or on any read error; the bytes read so far are kept.
        if (got <= 0)
            break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return bytes;
}

FolderTree::Entry LookAt(const fs::path& path)
{
    FolderTree::Entry entry;
    std::error_code error;
    // symlink_status describes a link itself; with the error_code form a path that is gone gives
    // not_found instead of throwing.
    const fs::file_status status = fs::symlink_status(path, error);
    entry.type = status.type();
    if (entry.type == fs::file_type::not_found)
        return entry;
    // A link's own bits say nothing.
    if (entry.type != fs::file_type::symlink)
        entry.perms = status.permissions();
    if (entry.type == fs::file_type::symlink)
        entry.target = fs::read_symlink(path, error).string();
    else if (entry.type == fs::file_type::regular)
        entry.bytes = ReadWithoutWaiting(path);
    return entry;
}

const char* TypeName(fs::file_type type)
{
    switch (type)
    {
    case fs::file_type::not_found:
        return "missing";
    case fs::file_type::regular:
        return "file";
    case fs::file_type::directory:
        return "folder";
    case fs::file_type::symlink:
        return "link";
    case fs::file_type::fifo:
        return "pipe";
    case fs::file_type::socket:
        return "socket";
    case fs::file_type::block:
    case fs::file_type::character:
        return "device";
    default:
        return "unknown";
    }
}

} // namespace

FolderTree FolderTree::Take(const fs::path& folder)
{
    FolderTree tree;
    const Entry top = LookAt(folder);
    tree.m_entries[""] = top;
    if (top.type != fs::file_type::directory)
        return tree;
    // Appending an empty part adds a trailing separator, so prefix covers the folder plus "/" and
    // substr leaves paths such as "a/b.dat".
    const fs::path root = folder / "";
    const size_t prefix = root.generic_string().size();
    std::error_code error;
    // The iterator does not enter linked folders by default, and the error_code form ends the walk
    // at the first failure instead of throwing.
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::end(it); it.increment(error))
        tree.m_entries[it->path().generic_string().substr(prefix)] = LookAt(it->path());
    // The failure is kept as an entry of its own, so comparing this tree with another shows it as
    // a difference.
    if (error)
        tree.m_entries["(listing failed)"].target = error.message();
    return tree;
}

const FolderTree::Entry* FolderTree::Find(const std::string& relative) const
{
    const auto it = m_entries.find(relative);
    return it == m_entries.end() ? nullptr : &it->second;
}

FolderTree FolderTree::Without(const std::string& relative) const
{
    FolderTree tree;
    // The "/" keeps "ab" from counting as below "a": with relative "a", "a/x" is dropped and "ab"
    // kept.
    const std::string below = relative + "/";
    for (const auto& [path, entry] : m_entries)
        if (path != relative && path.compare(0, below.size(), below) != 0)
            tree.m_entries.emplace(path, entry);
    return tree;
}

FolderTree FolderTree::Below(const std::string& relative) const
{
    FolderTree tree;
    const std::string below = relative + "/";
    for (const auto& [path, entry] : m_entries)
    {
        if (path == relative)
            tree.m_entries.emplace("", entry);
        else if (path.compare(0, below.size(), below) == 0)
            tree.m_entries.emplace(path.substr(below.size()), entry);
    }
    return tree;
}

std::string DescribeEntry(const FolderTree::Entry& entry)
{
    std::ostringstream out;
    out << TypeName(entry.type);
    if (entry.type != fs::file_type::symlink && entry.type != fs::file_type::not_found)
    {
        // Permission bits as four octal digits, so owner read-write and others read give " 0644";
        // the space, four digits and terminator fit the buffer.
        char mode[8];
        std::snprintf(mode, sizeof mode, " %04o", static_cast<unsigned>(entry.perms));
        out << mode;
    }
    if (entry.type == fs::file_type::symlink)
        out << " -> " << entry.target;
    if (entry.type == fs::file_type::regular)
    {
        out << ", " << entry.bytes.size() << " bytes";
        // Contents of up to 40 bytes are shown whole; longer ones only by size and the std::hash
        // of the bytes.
        if (entry.bytes.size() <= 40)
            out << " \"" << entry.bytes << "\"";
        else
            out << ", hash " << std::hash<std::string>()(entry.bytes);
    }
    return out.str();
}

::testing::AssertionResult SameTree(const FolderTree& expected, const FolderTree& actual)
{
    std::ostringstream differences;
    // Described for a path that actual lacks, so the message reads "became missing".
    FolderTree::Entry missing;
    missing.type = fs::file_type::not_found;
    for (const auto& [path, entry] : expected.GetEntries())
    {
        const FolderTree::Entry* now = actual.Find(path);
        // Entries compare by all four fields, so a change of permission bits alone counts as a
        // difference.
        if (!now || *now != entry)
            differences << "\n  \"" << path << "\": " << DescribeEntry(entry) << " became "
                        << DescribeEntry(now ? *now : missing);
    }
    // The second pass catches paths found only in actual.
    for (const auto& [path, entry] : actual.GetEntries())
        if (!expected.Find(path))
            differences << "\n  \"" << path << "\": added, " << DescribeEntry(entry);
    if (differences.str().empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the folders differ:" << differences.str();
}

// Type of the path itself without following a link; with the error_code form a missing path gives
// not_found.
fs::file_type EntryType(const fs::path& path)
{
    std::error_code error;
    return fs::symlink_status(path, error).type();
}
