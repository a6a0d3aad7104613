// The system's mount table read as outside input: every field checked, a
// path's escapes undone, and a line that is not what the system writes left
// out rather than read wrong.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "database/HeldFolder.h"
#include "database/MountTable.h"

namespace
{
struct MountCase
{
    const char* label;
    std::string text;
    // The entries read: id, parent, device, root and mount point.
    std::vector<MountEntry> entries;
};
}

// Beside MountEntry, where the comparisons of the test's framework find
// them.
static bool operator==(const MountEntry& a, const MountEntry& b)
{
    return a.id == b.id && a.parent == b.parent && a.major == b.major && a.minor == b.minor && a.root == b.root &&
           a.mountPoint == b.mountPoint;
}

static void PrintTo(const MountEntry& entry, std::ostream* out)
{
    *out << entry.id << " " << entry.parent << " " << entry.major << ":" << entry.minor << " '" << entry.root << "' '"
         << entry.mountPoint << "'";
}

TEST(MountTable, EachLineIsReadWholeOrLeftOut)
{
    const std::string good = "28 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n";
    const MountEntry whole{28, 1, 254, 0, "/", "/"};
    const MountCase cases[] = {
        {"a whole filesystem", good, {whole}},
        {"a bind mount with optional fields",
         "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 shared:2 - ext3 /dev/root rw,errors=continue\n",
         {{36, 35, 98, 0, "/mnt1", "/mnt2"}}},
        {"escaped blanks, tab, line end and backslash",
         "40 28 8:1 /a\\040b /c\\011d\\012e\\134f rw - ext4 /dev/sda1 rw\n",
         {{40, 28, 8, 1, "/a b", "/c\td\ne\\f"}}},
        {"a backslash that escapes nothing", "41 28 8:1 /a\\9b /c\\04 rw - ext4 s rw\n", {{41, 28, 8, 1, "/a\\9b", "/c\\04"}}},
        {"no line end after the last line", "28 1 254:0 / / rw - ext4 /dev/vda rw", {whole}},
        {"no separator", "41 28 8:1 / /x rw ext4 /dev/sda1 rw\n" + good, {whole}},
        {"too few fields after the separator", "42 28 8:1 / /x rw - ext4\n" + good, {whole}},
        {"an id that is no number", "4x 28 8:1 / /x rw - e s o\n" + good, {whole}},
        {"a negative id", "-4 28 8:1 / /x rw - e s o\n" + good, {whole}},
        {"an id past 64 bits", "99999999999999999999 28 8:1 / /x rw - e s o\n" + good, {whole}},
        {"a device without its minor", "43 28 8 / /x rw - e s o\n" + good, {whole}},
        {"a device past 32 bits", "43 28 4294967296:0 / /x rw - e s o\n" + good, {whole}},
        {"a relative root", "44 28 8:1 x /x rw - e s o\n" + good, {whole}},
        {"a relative mount point", "44 28 8:1 / x rw - e s o\n" + good, {whole}},
        {"an escaped nul", "45 28 8:1 /\\000 /x rw - e s o\n" + good, {whole}},
        {"an escape past a byte", "45 28 8:1 /\\777 /x rw - e s o\n" + good, {whole}},
        {"a line cut short", "46 28 8:1 /\n" + good, {whole}},
        {"empty lines", "\n\n" + good + "\n", {whole}},
        {"a line longer than any the system writes", "47 28 8:1 /" + std::string(70000, 'a') + " /x rw - e s o\n" + good,
         {whole}},
        {"nothing", "", {}},
        {"bytes that are no text", std::string("\0\xff\n", 3) + good, {whole}},
    };
    for (const MountCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ParseMountTable(c.text), c.entries);
    }
}

// The table of this process holds the mount of its root folder, by the id
// the system gives the folder.
TEST(MountTable, TheSystemsTableHoldsTheRootsMount)
{
    const std::vector<MountEntry> table = ReadMountTable();
    ASSERT_FALSE(table.empty());
    const Descriptor root(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    const uint64_t id = MountIdOf(root.Get());
    ASSERT_NE(id, 0u);
    bool found = false;
    for (const MountEntry& entry : table)
        found = found || (entry.id == id && entry.mountPoint == "/");
    EXPECT_TRUE(found);
    EXPECT_EQ(MountIdOf(-1), 0u);
}
