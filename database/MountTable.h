// The mounts this process sees, as the system's mount table tells them
// (/proc/self/mountinfo). The table is read like any file from outside:
// a line that does not parse is left out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MountEntry
{
    uint64_t id = 0;
    uint64_t parent = 0;
    // The device of its filesystem.
    unsigned major = 0;
    unsigned minor = 0;
    // The folder of its filesystem that it shows ("/" for the whole
    // filesystem; deeper for a bind mount).
    std::string root;
    // Where it is mounted, as this process reaches folders.
    std::string mountPoint;
};

// The entries of the table's text, in its order. A path's escapes ("\040"
// for a blank) are undone; a line without every field, with a field that
// is not what it must be, or longer than any the system writes, is left
// out, and so are the lines after the most a table is taken to hold.
std::vector<MountEntry> ParseMountTable(const std::string& text);
// The table of this process; empty when it cannot be read.
std::vector<MountEntry> ReadMountTable();
// The id of the mount the open file or folder fd lies on, as the table
// names it; 0 when the system does not tell.
uint64_t MountIdOf(int fd);
// The same for the entry name of the open folder fd, never following a
// link (an empty name: the folder itself).
uint64_t MountIdAt(int folder, const std::string& name);
