// The loaders of the database core as fuzz targets: each target runs outside
// bytes through one loader, and what it accepts must save and load again.
// The libFuzzer programs and the replay tests share these entry points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

using FuzzBytes = std::vector<uint8_t>;
// Files of a database folder by name.
using FuzzFiles = std::map<std::string, FuzzBytes>;

enum class FuzzOutcome
{
    Refused, // the load failed cleanly
    Loaded, // the load succeeded, and the database saved and loaded again
    Fault, // a broken rule no sanitizer sees (half-loaded after a failure, no save or reload)
};

struct FuzzTarget
{
    const char* name;
    FuzzOutcome (*run)(const uint8_t* data, size_t size);
    // The target's inputs made from the files of the sample database.
    std::vector<FuzzBytes> (*seeds)(const FuzzFiles& sample);
};

const std::vector<FuzzTarget>& GetFuzzTargets();
// What the last Fault outcome found.
const char* GetFuzzFault();
// Null when no target has that name.
const FuzzTarget* FindFuzzTarget(const std::string& name);

// The small sample database of every record kind the targets start from,
// built once per process with the same unique ids each time.
const FuzzFiles& GetFuzzSample();

// Splits the input of a history target into its three files at the marker.
std::vector<FuzzBytes> SplitFuzzInput(const uint8_t* data, size_t size, size_t parts);
FuzzBytes JoinFuzzInput(const std::vector<FuzzBytes>& parts);
extern const char kFuzzSplitMarker[];
