// Builds a consistent sample database of every record kind the editor
// stores, through the records' own construction paths, and writes it with
// the file writers. Tests use it for whole-folder round trips, gs_bench for
// the load and save figures.
#pragma once

#include <cstdint>
#include <wx/filename.h>

class Database;

struct SampleOptions
{
    int32_t persons = 1000;
    uint32_t seed = 1;
    // Every person with the optional parts of a real database: names,
    // nation, more languages, relationships, longer histories, retirements.
    // Without it the sample is the same for the same seed.
    bool rich = false;
    // As dense as a real database in every part a person and a club can
    // hold, on top of the rich persons: a fourth language, many more cities,
    // stadiums, clubs and nations, every club, city and stadium named at
    // full length in every language, kits of past years, a club contract
    // with clauses for every player and member of staff, about two ties per
    // person, career counters and days in foreign nations for players.
    bool dense = false;
    // The numeric fields the pages show at the extremes of their stored
    // types, dates no date control shows, lone surrogates in names
    // (FillExtremeValues).
    bool extremes = false;
};

// Fills the empty process-wide database (GetDatabase(), where new persons
// put their role records); every reference points at a record of the
// sample. Tables are renumbered, so ids are positions. False when a record
// cannot be created or added.
bool BuildSampleDatabase(Database& db, const SampleOptions& options);

// Puts the extremes into the records of a built sample: references, counts
// and codes stay, so the database loads as before.
bool FillExtremeValues(Database& db);

// Writes every file of the database into the folder (which must exist):
// the histories, the language file, the client and main files and the
// people file. Sets all three loading options, since everything is in
// memory.
bool SaveSampleDatabase(Database& db, const wxFileName& folder);

// Writes the files of a database with the file writers, in the order of a
// save and under its loading options (histories and the language file only
// when they were loaded), without sorting or renumbering.
bool SaveDatabaseFiles(Database& db, const wxFileName& folder);

// Both, in the process-wide database, which is left empty.
bool WriteSampleDatabase(const wxFileName& folder, const SampleOptions& options);
