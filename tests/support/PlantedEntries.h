// Everything a test plants where a save writes: links (to a folder, to
// another database, to the loaded database's own entry, to nothing, to
// themselves), a file, a pipe and folders. One table serves every test that
// puts objects in a save's way.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/PipeWatchdog.h"

enum class PlantedKind
{
    LinkToFolder,
    LinkToListedDatabase,
    LinkToInstalledDatabase,
    // A link to the same name in the loaded database's folder.
    LinkToSource,
    DanglingLink,
    LinkLoop,
    File,
    Pipe,
    EmptyFolder,
    // A folder with "mine.txt" in it.
    FolderWithFiles,
};

struct PlantedEntry
{
    const char* label;
    PlantedKind kind;

    bool IsLink() const { return kind <= PlantedKind::LinkLoop; }
    bool IsFolder() const { return kind == PlantedKind::EmptyFolder || kind == PlantedKind::FolderWithFiles; }
};

// Every entry of the table.
const std::vector<PlantedEntry>& PlantedEntries();

// The folders the links lead to.
struct PlantTargets
{
    std::filesystem::path outside;
    std::filesystem::path listed;
    std::filesystem::path installed;
    std::filesystem::path source;
};

// Plants the entry at "at", which stands at place below the folder it is
// planted in; a pipe comes with its watchdog, kept in pipe. False when it
// could not be planted.
bool Plant(const PlantedEntry& entry, const std::filesystem::path& at, const std::string& place,
           const PlantTargets& targets, std::optional<PipeWatchdog>& pipe);
