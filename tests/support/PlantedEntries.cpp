/*
 * Lists every kind of entry a test can put in a save's way, each with a label, and creates one at
 * a given path. Plant reports failures through a std::error_code rather than exceptions. It then
 * checks that something stands at the path without following links, so a dangling link or a loop
 * still counts as planted. A pipe is handed to a PipeWatchdog held in the caller's optional, which
 * lives as long as the caller keeps it.
 */
#include "support/PlantedEntries.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

const std::vector<PlantedEntry>& PlantedEntries()
{
    // Built once, on the first call, and shared by reference afterwards.
    static const std::vector<PlantedEntry> entries = {
        {"a link to a folder elsewhere", PlantedKind::LinkToFolder},
        {"a link to a listed database", PlantedKind::LinkToListedDatabase},
        {"a link to an installed database", PlantedKind::LinkToInstalledDatabase},
        {"a link to the loaded database's own", PlantedKind::LinkToSource},
        {"a dangling link", PlantedKind::DanglingLink},
        {"a link loop", PlantedKind::LinkLoop},
        {"a file", PlantedKind::File},
        {"a pipe", PlantedKind::Pipe},
        {"an empty folder", PlantedKind::EmptyFolder},
        {"a folder with files", PlantedKind::FolderWithFiles},
    };
    return entries;
}

bool Plant(const PlantedEntry& entry, const fs::path& at, const std::string& place, const PlantTargets& targets,
           std::optional<PipeWatchdog>& pipe)
{
    std::error_code error;
    switch (entry.kind)
    {
    case PlantedKind::LinkToFolder:
        fs::create_symlink(targets.outside, at, error);
        break;
    case PlantedKind::LinkToListedDatabase:
        fs::create_symlink(targets.listed, at, error);
        break;
    case PlantedKind::LinkToInstalledDatabase:
        fs::create_symlink(targets.installed, at, error);
        break;
    case PlantedKind::LinkToSource:
        fs::create_symlink(targets.source / place, at, error);
        break;
    case PlantedKind::DanglingLink:
        fs::create_symlink(targets.outside / "gone", at, error);
        break;
    case PlantedKind::LinkLoop:
        // The link names itself, so resolving it loops.
        fs::create_symlink(at, at, error);
        break;
    case PlantedKind::File:
        std::ofstream(at) << "mine";
        break;
    case PlantedKind::Pipe:
        // Returns before the existence check; IsOk tells whether the pipe could be made.
        return pipe.emplace(at.string()).IsOk();
    case PlantedKind::EmptyFolder:
        fs::create_directory(at, error);
        break;
    case PlantedKind::FolderWithFiles:
        fs::create_directory(at, error);
        std::ofstream(at / "mine.txt") << "mine";
        break;
    }
    return !error && fs::exists(fs::symlink_status(at));
}
