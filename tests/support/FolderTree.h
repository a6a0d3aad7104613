// Everything below a folder as the disk holds it, for tests that show a
// folder kept byte for byte: each entry's kind and permission bits, a link's
// target and a regular file's bytes. No link is followed and nothing but a
// regular file is opened, so that a pipe never blocks the snapshot.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

class FolderTree
{
public:
    struct Entry
    {
        std::filesystem::file_type type = std::filesystem::file_type::none;
        std::filesystem::perms perms = std::filesystem::perms::none;
        // A link's target.
        std::string target;
        // A regular file's bytes.
        std::string bytes;

        bool operator==(const Entry& other) const
        {
            return type == other.type && perms == other.perms && target == other.target && bytes == other.bytes;
        }
        bool operator!=(const Entry& other) const { return !(*this == other); }
    };

    // The folder and everything below it, by path relative to it ("" for
    // the folder itself, which may be a link or missing too).
    static FolderTree Take(const std::filesystem::path& folder);

    // The entry at the relative path, or null.
    const Entry* Find(const std::string& relative) const;
    // Without the entry at the relative path and everything below it.
    FolderTree Without(const std::string& relative) const;
    // The entry at the relative path and everything below it, by path
    // relative to it, as a snapshot of that folder takes them.
    FolderTree Below(const std::string& relative) const;

    const std::map<std::string, Entry>& GetEntries() const { return m_entries; }

private:
    std::map<std::string, Entry> m_entries;
};

// One line for the entry: its kind, permission bits and a link's target or
// a file's size and first bytes.
std::string DescribeEntry(const FolderTree::Entry& entry);

// Success when both hold the same entries; else the failure lists each
// entry that differs, was added or went.
::testing::AssertionResult SameTree(const FolderTree& expected, const FolderTree& actual);

// The entry at the path itself, as the snapshot sees it.
std::filesystem::file_type EntryType(const std::filesystem::path& path);
