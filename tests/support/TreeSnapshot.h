// Whole folder trees in tests, looked at without following a link: what a
// test compares to show that nothing below a folder changed.
#pragma once

#include <filesystem>
#include <map>
#include <string>

// Every entry below root (root itself as ""), by its path relative to root:
// its kind and mode, a link's target, a file's size and a hash of its
// bytes ("file 644 12 #…"; a file of at most 64 bytes with its bytes
// themselves). Only regular files are opened; a link is never followed.
using TreeSnapshot = std::map<std::string, std::string>;
TreeSnapshot TakeTreeSnapshot(const std::filesystem::path& root);

// Whether path is a regular file, looked at without following a link.
bool IsPlainFile(const std::filesystem::path& path);
