// Comparing snapshots of folder trees: what changed, by entry, and parts of
// a snapshot, for tests that show which folders a save left as they were.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "support/TreeSnapshot.h"

// Success when both hold the same entries; else the failure names each
// entry that changed, came or went.
::testing::AssertionResult SameTree(const TreeSnapshot& expected, const TreeSnapshot& actual);

// Without the entry at the relative path and everything below it.
TreeSnapshot WithoutBranch(const TreeSnapshot& tree, const std::string& relative);
// The entry at the relative path and everything below it, by path relative
// to it, as a snapshot of that folder names them.
TreeSnapshot Branch(const TreeSnapshot& tree, const std::string& relative);

// What the snapshot says of the entry at the relative path, or "missing".
std::string EntryAt(const TreeSnapshot& tree, const std::string& relative);
// Whether the snapshot's entry is a regular file, or a real folder (not a
// link).
bool IsFileEntry(const std::string& entry);
bool IsFolderEntry(const std::string& entry);
