/*
 * Finds the mounts this process sees by parsing the system's mount table line by line, and asks
 * the kernel for the mount id of an open file or folder. Each line is split on blanks into fields,
 * and the id, parent, device, root and mount point are taken from it; the paths have their octal
 * escapes undone. Limits on the table size, the line length and the number of entries bound the
 * work.
 */
#include "database/MountTable.h"

#include <charconv>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>

#include "database/FileHelpers.h"

namespace
{
// The most a table is read of, and the most lines taken from it: far more
// than the mounts of any system.
constexpr size_t kMaxTableBytes = 16 << 20;
constexpr size_t kMaxEntries = 100000;
// The longest line taken: two paths of PATH_MAX, escaped, and the rest.
constexpr size_t kMaxLineBytes = 64 * 1024;

bool ReadNumber(std::string_view text, uint64_t& value)
{
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // Rejects an empty field, a sign, trailing characters and overflow, so "12a" and "-1" both
    // fail.
    return !text.empty() && error == std::errc() && at == end;
}

// "8:1".
bool ReadDevice(std::string_view text, unsigned& major, unsigned& minor)
{
    const size_t colon = text.find(':');
    uint64_t first = 0;
    uint64_t second = 0;
    // E.g. "8:1" gives 8 and 1; a part above 32 bits, a missing colon or an empty side fails.
    if (colon == std::string_view::npos || !ReadNumber(text.substr(0, colon), first) ||
        !ReadNumber(text.substr(colon + 1), second) || first > 0xFFFFFFFFu || second > 0xFFFFFFFFu)
        return false;
    major = static_cast<unsigned>(first);
    minor = static_cast<unsigned>(second);
    return true;
}

// A path as the table writes it: absolute, a blank, tab, line end or
// backslash as three octal digits after a backslash.
bool ReadPath(std::string_view text, std::string& path)
{
    if (text.empty() || text.front() != '/')
        return false;
    path.clear();
    for (size_t i = 0; i < text.size(); ++i)
    {
        const auto octal = [&text](size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '7'; };
        // A backslash is decoded only when three octal digits follow; otherwise it is kept as it
        // is.
        if (text[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3))
        {
            const int value = (text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0');
            // "\040" gives 32, a blank; "\000" and "\777" (511) are refused.
            if (value == 0 || value > 255)
                return false;
            path.push_back(static_cast<char>(value));
            i += 3;
        }
        else
            path.push_back(text[i]);
    }
    return true;
}

// One line: id, parent id, device, root, mount point, options, optional
// fields, "-", filesystem type, source, superblock options.
bool ReadEntry(std::string_view line, MountEntry& entry)
{
    std::vector<std::string_view> fields;
    for (size_t start = 0; start < line.size();)
    {
        // Runs of blanks give no empty fields.
        const size_t blank = line.find(' ', start);
        const size_t end = blank == std::string_view::npos ? line.size() : blank;
        if (end > start)
            fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    // The optional fields start after the sixth field, so the "-" is searched for from there. Only
    // the type and source must follow it; the superblock options are not checked.
    size_t separator = 6;
    while (separator < fields.size() && fields[separator] != "-")
        ++separator;
    return separator + 3 <= fields.size() && ReadNumber(fields[0], entry.id) && ReadNumber(fields[1], entry.parent) &&
           ReadDevice(fields[2], entry.major, entry.minor) && ReadPath(fields[3], entry.root) &&
           ReadPath(fields[4], entry.mountPoint);
}
}

std::vector<MountEntry> ParseMountTable(const std::string& text)
{
    std::vector<MountEntry> entries;
    for (size_t start = 0; start < text.size() && entries.size() < kMaxEntries;)
    {
        const size_t newline = text.find('\n', start);
        const size_t end = newline == std::string::npos ? text.size() : newline;
        MountEntry entry;
        // An over-long line is skipped, but parsing goes on with the next one.
        if (end - start <= kMaxLineBytes && ReadEntry(std::string_view(text).substr(start, end - start), entry))
            entries.push_back(std::move(entry));
        start = end + 1;
    }
    return entries;
}

std::vector<MountEntry> ReadMountTable()
{
    std::string text;
    if (!ReadRegularFile("/proc/self/mountinfo", text, kMaxTableBytes))
        return {};
    return ParseMountTable(text);
}

uint64_t MountIdOf(int fd)
{
    return MountIdAt(fd, std::string());
}

uint64_t MountIdAt(int folder, const std::string& name)
{
    struct statx status = {};
    // With an empty name, AT_EMPTY_PATH makes statx describe the descriptor itself.
    const int flags = AT_SYMLINK_NOFOLLOW | (name.empty() ? AT_EMPTY_PATH : 0);
    // Zero also covers a kernel that leaves STATX_MNT_ID out of the returned mask.
    if (folder < 0 || ::statx(folder, name.c_str(), flags, STATX_MNT_ID, &status) != 0 ||
        (status.stx_mask & STATX_MNT_ID) == 0)
        return 0;
    return status.stx_mnt_id;
}
