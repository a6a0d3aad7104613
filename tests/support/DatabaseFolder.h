// Whole database folders in tests: files by name, written, loaded, saved
// back and compared.
#pragma once

#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "database/Database.h"
#include "database/records/people/BasePlayingData.h"
#include "sample/SampleDatabase.h"
#include "support/TempFolder.h"

using FolderFiles = std::map<wxString, std::vector<uint8_t>>;

// The files of a whole database folder.
inline const wxString kDatabaseFiles[] = {
    "server_db.dat",  "client_db.dat",  "people_db.dat",         "lang_db.dat",        "pl_hist_index.dat",
    "pl_hist_id.dat", "pl_hist_dt.dat", "non_pl_hist_index.dat", "non_pl_hist_id.dat", "non_pl_hist_dt.dat"};

// The folder as the database's load and save take it.
inline wxFileName Dir(const TempFolder& folder)
{
    return wxFileName::DirName(folder.GetPath());
}

// Every part a load can read: all languages and both histories.
inline void SetEveryLoadOption(Database& db)
{
    db.loadAllLanguages = db.loadPlayingHistories = db.loadNonPlayingHistories = true;
}

// Writes a sample database into the folder and saves it there once, so
// that its files stand in saved order.
inline bool WriteSavedSample(const wxFileName& folder, const SampleOptions& options)
{
    if (!WriteSampleDatabase(folder, options))
        return false;
    Database first;
    SetEveryLoadOption(first);
    return first.Load(folder, nullptr) && first.Save(folder, nullptr);
}

inline void WriteFolder(const TempFolder& folder, const FolderFiles& files)
{
    for (const auto& file : files)
        EXPECT_TRUE(folder.WriteFile(file.first, file.second));
}

// Saves the database with the file writers into a new folder and expects
// every file of files back byte for byte.
inline void ExpectSavesBack(Database& db, const FolderFiles& files)
{
    TempFolder copy;
    ASSERT_TRUE(SaveDatabaseFiles(db, wxFileName::DirName(copy.GetPath())));
    for (const auto& file : files)
    {
        SCOPED_TRACE(file.first.ToStdString());
        EXPECT_EQ(copy.ReadFile(file.first), file.second);
    }
}

// Not loaded, and every record table empty without a unique-id map.
inline void ExpectEmptyDatabase(const Database& db)
{
    EXPECT_FALSE(db.loaded);
    EXPECT_EQ(db.currentLanguage.Get(), nullptr);
    for (BaseDatabaseTable* table : db.GetRecordTables())
    {
        EXPECT_EQ(table->GetCount(), 0);
        EXPECT_FALSE(table->HasUniqueIdMap());
    }
    EXPECT_EQ(db.languageIndexArray->GetCount(), 0u);
    EXPECT_EQ(db.positionWeightings->GetCount(), 0u);
}
