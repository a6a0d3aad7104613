// Main-file tests of record tables: the shared main-file builder and a
// fixture that loads and saves main files.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "database/Database.h"
#include "records/RecordStreams.h"
#include "support/ByteBuilder.h"
#include "support/MainFileBytes.h"
#include "support/TempFolder.h"

namespace record_tests
{
using namespace main_file;

// Loads main files from a temporary folder and saves them back there.
class MainFileTestBase : public ::testing::Test
{
protected:
    bool Load(const Bytes& bytes)
    {
        EXPECT_TRUE(folder.WriteFile(DataFileNames::kMainFile, bytes));
        db.Clear();
        db.HoldSource(wxFileName::DirName(folder.GetPath()));
        return db.LoadMainFile();
    }
    bool Save(bool client)
    {
        db.targetFolder = wxFileName::DirName(folder.GetPath());
        return db.SaveMainFile(client);
    }
    Bytes Saved(bool client)
    {
        return folder.ReadFile(client ? DataFileNames::kClientMainFile : DataFileNames::kMainFile);
    }

    TempFolder folder;
    Database db;
};
}
