/*
 * Runs the data file writer and reader on real files. A written people file must read back byte
 * for byte and value for value. Output must wait in a buffer until it grows large. A device with
 * no space must make Finish fail. TempFolder must delete its folder when it goes out of scope.
 */
#include "database/DataStream.h"
#include "support/ByteBuilder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>

namespace
{
TEST(DataFileOnDisk, WrittenFileReadsBack)
{
    TempFolder folder;
    ASSERT_TRUE(folder.IsOk());
    const wxString path = folder.GetFilePath(DataFileNames::kPeopleFile);
    {
        wxFileOutputStream stream(path);
        ASSERT_TRUE(stream.IsOk());
        GSDataOutputFile file(stream, kDataFileTag, kCurrentFileVersion);
        ASSERT_TRUE(file.WriteString("Ronaldo") && file.WriteInt32(-1));
        // Finish flushes and closes the file. The bytes are compared only after the scope has also
        // destroyed the stream.
        ASSERT_TRUE(file.Finish());
    }
    EXPECT_EQ(folder.ReadFile(DataFileNames::kPeopleFile), ByteBuilder().header(1071).text("Ronaldo").i32(-1).bytes());

    wxFileInputStream stream(path);
    ASSERT_TRUE(stream.IsOk());
    GSDataInputFile file(stream);
    ASSERT_TRUE(file.Accepts(1016, 1071));
    // BytesLeft counts from the end of the header: a 4-byte unit count, seven UTF-16 units of 2
    // bytes each (14), a 2-byte terminator and the 4-byte int32.
    EXPECT_EQ(file.BytesLeft(), 4u + 14u + 2u + 4u);
    wxString name;
    int32_t id = 0;
    ASSERT_TRUE(file.ReadString(name) && file.ReadInt32(id));
    EXPECT_EQ(name, "Ronaldo");
    EXPECT_EQ(id, -1);
    EXPECT_EQ(file.BytesLeft(), 0u);
}

TEST(DataFileOnDisk, FileOutputIsBufferedInLargeBlocks)
{
    TempFolder folder;
    ASSERT_TRUE(folder.IsOk());
    const wxString path = folder.GetFilePath(DataFileNames::kMainFile);
    std::vector<uint8_t> small(200 * 1024);
    std::vector<uint8_t> large(3 * 1024 * 1024);
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<uint8_t>(i * 31 + i / 4096);
    {
        wxFileOutputStream stream(path);
        ASSERT_TRUE(stream.IsOk());
        GSDataOutputFile file(stream, kDataFileTag, kCurrentFileVersion);
        ASSERT_TRUE(file.WriteBytes(small.data(), small.size()));
        // Small writes wait in the buffer.
        EXPECT_TRUE(folder.ReadFile(DataFileNames::kMainFile).empty());
        ASSERT_TRUE(file.WriteBytes(large.data(), large.size()) && file.WriteUInt32(7));
        ASSERT_TRUE(file.Finish());
    }
    EXPECT_EQ(folder.ReadFile(DataFileNames::kMainFile),
              ByteBuilder().header(1071).raw(small).raw(large).u32(7).bytes());
}

TEST(DataFileOnDisk, FullDeviceFailsTheFinish)
{
    // On /dev/full every write fails for want of space. Systems without it skip the test.
    if (!wxFileName::FileExists("/dev/full") && !wxFileName::Exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    wxLogNull noLog;
    wxFileOutputStream stream("/dev/full");
    ASSERT_TRUE(stream.IsOk());
    GSDataOutputFile file(stream, kDataFileTag, kCurrentFileVersion);
    EXPECT_TRUE(file.WriteUInt32(1));
    // A single uint32 fits in the buffer, so the write succeeds. The failure shows only when
    // Finish flushes.
    EXPECT_FALSE(file.Finish());
}

TEST(TempFolderTest, RemovesItsFolder)
{
    wxString path;
    {
        TempFolder folder;
        ASSERT_TRUE(folder.IsOk());
        path = folder.GetPath();
        ASSERT_TRUE(folder.WriteFile("a.dat", {1, 2, 3}));
        EXPECT_EQ(folder.ReadFile("a.dat"), std::vector<uint8_t>({1, 2, 3}));
        EXPECT_TRUE(wxFileName::DirExists(path));
    }
    // Once the folder object is destroyed, its folder is gone, even though a file was written into
    // it.
    EXPECT_FALSE(wxFileName::DirExists(path));
}
}
