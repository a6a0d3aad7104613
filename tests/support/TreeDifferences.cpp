/*
 * Compares and slices tree snapshots, which map a relative path with '/' separators to a text
 * describing its entry. SameTree gathers every difference into one failure message. Branch and
 * WithoutBranch split a snapshot at a path, and the entry helpers read the kind from the text's
 * first word.
 */
#include "support/TreeDifferences.h"

#include <sstream>

namespace
{

// True for strict descendants only: "a/b" is below "a", but "ab" and "a" itself are not.
bool IsBelow(const std::string& path, const std::string& relative)
{
    return path.size() > relative.size() && path.compare(0, relative.size(), relative) == 0 &&
           path[relative.size()] == '/';
}

} // namespace

::testing::AssertionResult SameTree(const TreeSnapshot& expected, const TreeSnapshot& actual)
{
    std::ostringstream differences;
    for (const auto& [path, entry] : expected)
    {
        const auto now = actual.find(path);
        if (now == actual.end())
            differences << "\n  \"" << path << "\" went: " << entry;
        else if (now->second != entry)
            differences << "\n  \"" << path << "\": " << entry << " became " << now->second;
    }
    // This loop reports only additions, so a changed path is reported once, by the first loop.
    for (const auto& [path, entry] : actual)
        if (!expected.count(path))
            differences << "\n  \"" << path << "\" came: " << entry;
    if (differences.str().empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the trees differ:" << differences.str();
}

TreeSnapshot WithoutBranch(const TreeSnapshot& tree, const std::string& relative)
{
    TreeSnapshot rest;
    for (const auto& [path, entry] : tree)
        if (path != relative && !IsBelow(path, relative))
            rest.emplace(path, entry);
    return rest;
}

TreeSnapshot Branch(const TreeSnapshot& tree, const std::string& relative)
{
    TreeSnapshot branch;
    for (const auto& [path, entry] : tree)
    {
        // For example, "a/b/c" under "a/b" becomes "c", and the branch root itself gets the empty
        // path.
        if (path == relative)
            branch.emplace("", entry);
        else if (IsBelow(path, relative))
            branch.emplace(path.substr(relative.size() + 1), entry);
    }
    return branch;
}

std::string EntryAt(const TreeSnapshot& tree, const std::string& relative)
{
    const auto it = tree.find(relative);
    return it == tree.end() ? std::string("missing") : it->second;
}

bool IsFileEntry(const std::string& entry)
{
    return entry.compare(0, 5, "file ") == 0;
}

bool IsFolderEntry(const std::string& entry)
{
    return entry.compare(0, 7, "folder ") == 0;
}
