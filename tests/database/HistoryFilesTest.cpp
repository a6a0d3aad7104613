/*
 * Tests writing and reading a playing-history triple of three files. The index file lists each
 * owner that has entries by unique id and an ordinal. The id file gives, per ordinal, the offsets
 * of the first and last entry of that owner's chain. The data file holds entries, each followed by
 * the offset of the next one, with 0xFFFFFFFF ending the chain and offsets counted from the end of
 * the file header. FakeAccess stands in for the owners on both sides, and HistoryFilesTest writes
 * through Database::WriteDataFiles into a temporary folder and reads back through SourceDataFile.
 * MemoryTriple writes into size-limited memory streams, and every expected layout is built
 * independently with ByteBuilder and compared byte for byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "database/Database.h"
#include "database/HistoryFiles.h"
#include "database/SourceFile.h"
#include "database/records/people/HistoryEntries.h"
#include "support/ByteBuilder.h"
#include "support/MemoryStreams.h"
#include "support/RecordingProgress.h"
#include "support/TempFolder.h"

namespace
{
using Bytes = std::vector<uint8_t>;

// Owners of playing histories in memory, standing in for persons.
struct FakeOwner
{
    uint32_t uniqueId = 0;
    std::vector<std::unique_ptr<PlayingHistoryEntry>> entries;
};

struct FakeAccess
{
    std::vector<FakeOwner> owners;

    int32_t GetCount() const { return static_cast<int32_t>(owners.size()); }
    // Returns the owner's entry count and puts its unique id in uniqueId; together with GetEntry
    // this lets the writer walk positions 0 to GetCount() - 1.
    int GetEntryCount(int32_t position, uint32_t& uniqueId) const
    {
        uniqueId = owners[position].uniqueId;
        return static_cast<int>(owners[position].entries.size());
    }
    PlayingHistoryEntry* GetEntry(int32_t position, int index) const { return owners[position].entries[index].get(); }
    // Linear search by unique id, giving null when no owner has it; the reader tests rely on such
    // owners being skipped.
    FakeOwner* Find(uint32_t uniqueId)
    {
        for (FakeOwner& owner : owners)
            if (owner.uniqueId == uniqueId)
                return &owner;
        return nullptr;
    }
    // Takes ownership of entries from the front of the list until the owner holds 255, then
    // returns whether the list was emptied. Anything left stays in the list, so a chain longer
    // than 255 entries makes Add report failure.
    bool Add(FakeOwner* owner, PointerList<PlayingHistoryEntry*>& entries)
    {
        while (!entries.empty() && owner->entries.size() < 255)
        {
            owner->entries.emplace_back(entries.front());
            entries.erase(entries.begin());
        }
        return entries.empty();
    }

    // Appends an owner whose entries carry only the given years, in order.
    FakeOwner& AddOwner(uint32_t uniqueId, std::vector<uint16_t> years)
    {
        owners.push_back({uniqueId, {}});
        for (uint16_t year : years)
        {
            auto entry = std::make_unique<PlayingHistoryEntry>();
            entry->SetYear(year);
            owners.back().entries.push_back(std::move(entry));
        }
        return owners.back();
    }
};

std::vector<uint16_t> Years(const FakeOwner& owner)
{
    std::vector<uint16_t> years;
    for (const auto& entry : owner.entries)
        years.push_back(entry->GetYear());
    return years;
}

// A playing entry of the newest layout (17 bytes), team and competition
// unique ids -1.
void AddEntry(ByteBuilder& b, uint16_t year)
{
    // A year, three single bytes and three 32-bit values: 2 + 3 + 12 = 17 bytes, the kEntrySize
    // used for every offset below.
    b.u16(year).u8(0).u8(255).u8(255).i32(-1).i32(-1).i32(-1);
}
constexpr uint32_t kEntrySize = 17;

struct Triple
{
    Bytes index;
    Bytes ids;
    Bytes data;
};

class HistoryFilesTest : public ::testing::Test
{
protected:
    // The index is written at kCurrentFileVersion and the other two files at version 1; the lambda
    // receives the outputs in the order the names are listed.
    bool Write(FakeAccess& access)
    {
        Database db;
        return db.WriteDataFiles(wxFileName::DirName(folder.GetPath()),
                                 {{"h_index.dat", kCurrentFileVersion}, {"h_id.dat", 1}, {"h_dt.dat", 1}},
                                 [&](std::vector<GSDataOutputFile*>& out) {
                                     return WriteHistoryTriple<PlayingHistoryEntry>(*out[0], *out[1], *out[2], access,
                                                                                    &progress);
                                 });
    }
    Triple Files() const
    {
        return {folder.ReadFile("h_index.dat"), folder.ReadFile("h_id.dat"), folder.ReadFile("h_dt.dat")};
    }
    // Overwrites the folder's files with the given bytes before opening them, so a test can read
    // damaged input. The index accepts any version from kOldestFileVersion to kCurrentFileVersion,
    // while the id and data files accept only 1.
    bool Read(const Triple& files, FakeAccess& access)
    {
        folder.WriteFile("h_index.dat", files.index);
        folder.WriteFile("h_id.dat", files.ids);
        folder.WriteFile("h_dt.dat", files.data);
        const HeldFolder dir(folder.GetFsPath(), false);
        SourceDataFile index, ids, data;
        if (!index.Open(dir, "h_index.dat", kOldestFileVersion, kCurrentFileVersion) ||
            !ids.Open(dir, "h_id.dat", 1, 1) || !data.Open(dir, "h_dt.dat", 1, 1))
            return false;
        return ReadHistoryTriple<PlayingHistoryEntry>(index.Input(), ids.Input(), data.Input(), access, &progress);
    }

    // The files read back give every owner of written its entries.
    void ExpectReadBack(const Triple& files, const FakeAccess& written)
    {
        // The reader gets the same owners in the same order with no entries, so each position can
        // be compared directly.
        FakeAccess reader;
        for (const FakeOwner& owner : written.owners)
            reader.AddOwner(owner.uniqueId, {});
        ASSERT_TRUE(Read(files, reader));
        for (size_t i = 0; i < written.owners.size(); ++i)
            EXPECT_EQ(Years(reader.owners[i]), Years(written.owners[i]));
    }

    // Two owners with 2 and 1 entries, and one without entries between them.
    static Triple TwoOwners()
    {
        // Each entry takes kEntrySize plus 4 bytes for its next offset. Owner 500's chain
        // therefore sits at 0 and 21, and owner 700's single entry at 42 = a + b + 8.
        const uint32_t a = kEntrySize;
        const uint32_t b = kEntrySize;
        ByteBuilder index, ids, data;
        // Count 2, then (unique id, ordinal) pairs; owner 600 has no entries and is not listed.
        index.header(kCurrentFileVersion).u32(2).u32(500).u32(0).u32(700).u32(1);
        // Per ordinal, the offsets of the first and last entry: (0, 21) and (42, 42).
        ids.header(1).u32(0).u32(a + 4).u32(a + b + 8).u32(a + b + 8);
        data.header(1);
        AddEntry(data, 2001);
        data.u32(a + 4);
        AddEntry(data, 2002);
        data.u32(0xFFFFFFFF);
        AddEntry(data, 2003);
        data.u32(0xFFFFFFFF);
        return {index.bytes(), ids.bytes(), data.bytes()};
    }

    TempFolder folder;
    RecordingProgress progress;
};

}

TEST_F(HistoryFilesTest, OwnersWithoutEntriesWriteOnlyTheHeadersAndACount)
{
    FakeAccess access;
    access.AddOwner(1, {});
    access.AddOwner(2, {});
    ASSERT_TRUE(Write(access));
    const Triple files = Files();
    // With nothing listed, the index holds only its header and a zero count (13 bytes), and the
    // other files hold only their 9-byte headers.
    EXPECT_EQ(files.index, ByteBuilder().header(kCurrentFileVersion).u32(0).bytes());
    EXPECT_EQ(files.ids, ByteBuilder().header(1).bytes());
    EXPECT_EQ(files.data, ByteBuilder().header(1).bytes());
    EXPECT_EQ(files.index.size(), 13u);
    EXPECT_EQ(files.ids.size(), 9u);

    FakeAccess reader;
    reader.AddOwner(1, {});
    EXPECT_TRUE(Read(files, reader));
    EXPECT_TRUE(reader.owners[0].entries.empty());
}

TEST_F(HistoryFilesTest, ChainsAreContiguousAndPointForward)
{
    FakeAccess access;
    access.AddOwner(500, {2001, 2002});
    access.AddOwner(600, {});
    access.AddOwner(700, {2003});
    ASSERT_TRUE(Write(access));
    const Triple files = Files();
    const Triple expected = TwoOwners();
    EXPECT_EQ(files.index, expected.index);
    EXPECT_EQ(files.ids, expected.ids);
    EXPECT_EQ(files.data, expected.data);
    // Listed owners report their position; the count is reported at the end.
    EXPECT_EQ(progress.CallsStartingWith("SetItem("),
              (std::vector<std::string>{"SetItem(1)", "SetItem(3)", "SetItem(3)"}));

    // Reading with the owners in a different order checks that chains are matched by unique id,
    // not by position.
    FakeAccess reader;
    reader.AddOwner(700, {});
    reader.AddOwner(500, {});
    ASSERT_TRUE(Read(files, reader));
    EXPECT_EQ(Years(reader.owners[0]), (std::vector<uint16_t>{2003}));
    EXPECT_EQ(Years(reader.owners[1]), (std::vector<uint16_t>{2001, 2002}));
}

TEST_F(HistoryFilesTest, UnknownOwnersAreSkippedAndTwiceListedOnesGetBothChains)
{
    Triple files = TwoOwners();
    // The second listing names owner 500 again.
    files.index =
        ByteBuilder().header(kCurrentFileVersion).u32(3).u32(500).u32(0).u32(999).u32(1).u32(500).u32(1).bytes();
    // Only owner 500 exists, so listing 999 is skipped. Both of 500's chains are appended in
    // listing order: 2001 and 2002 from ordinal 0, then 2003 from ordinal 1.
    FakeAccess reader;
    reader.AddOwner(500, {});
    ASSERT_TRUE(Read(files, reader));
    EXPECT_EQ(Years(reader.owners[0]), (std::vector<uint16_t>{2001, 2002, 2003}));
    EXPECT_EQ(progress.CallsStartingWith("SetItem("), (std::vector<std::string>{"SetItem(1)", "SetItem(3)"}));
}

TEST_F(HistoryFilesTest, EntriesAreReadWithTheIndexFilesVersion)
{
    // Version 1020 entries have no competition: 13 bytes each.
    ByteBuilder index, ids, data;
    // The index header's version decides the entry layout here. Each entry is 13 bytes, so the
    // first next-offset is 13 + 4 = 17.
    index.header(1020).u32(1).u32(42).u32(0);
    ids.header(1).u32(0).u32(17);
    data.header(1).u16(1999).u8(1).u8(3).u8(4).i32(5).i32(6).u32(17);
    data.u16(2000).u8(0).u8(7).u8(8).i32(9).i32(10).u32(0xFFFFFFFF);
    FakeAccess reader;
    reader.AddOwner(42, {});
    ASSERT_TRUE(Read({index.bytes(), ids.bytes(), data.bytes()}, reader));
    ASSERT_EQ(reader.owners[0].entries.size(), 2u);
    EXPECT_EQ(reader.owners[0].entries[1]->GetYear(), 2000);
    // Goals comes from the entry's third single byte, which is 8 in the second entry.
    EXPECT_EQ(reader.owners[0].entries[1]->GetGoals(), 8);
}

TEST_F(HistoryFilesTest, DamagedTriplesFail)
{
    struct Case
    {
        const char* name;
        void (*change)(Triple&);
    };
    // Offsets count from the 9-byte header. Index byte 9 is the count's low byte (2 becomes 3,
    // with only two listings). Index byte 25 is the second ordinal's low byte (1 becomes 2, with
    // only two id pairs). Data byte 9 + 17 is the first next-offset's low byte, so 21 becoming 0
    // loops back to the first entry. Setting the byte after it to 0x10 turns 21 into 4117, past
    // the data.
    const Case cases[] = {
        {"index version 1015",
         [](Triple& t) {
             t.index[6] = 0xF7;
             t.index[7] = 0x03;
         }},
        {"index version 1072",
         [](Triple& t) {
             t.index[6] = 0x30;
             t.index[7] = 0x04;
         }},
        {"id version 2", [](Triple& t) { t.ids[6] = 2; }},
        {"data version 2", [](Triple& t) { t.data[6] = 2; }},
        {"wrong tag", [](Triple& t) { t.ids[2] ^= 1; }},
        {"count past the index", [](Triple& t) { t.index[9] = 3; }},
        {"ordinal past the id file", [](Triple& t) { t.index[25] = 2; }},
        {"first offset past the data file",
         [](Triple& t) {
             // The length of the entries after the header, so the new first offset points exactly
             // at the data file's end; it goes into the low two bytes of owner 500's first offset.
             const uint32_t end = static_cast<uint32_t>(t.data.size() - 9);
             t.ids[9] = end & 0xFF;
             t.ids[10] = end >> 8;
         }},
        {"next offset past the data file", [](Triple& t) { t.data[9 + kEntrySize + 1] = 0x10; }},
        {"chain loops onto itself", [](Triple& t) { t.data[9 + kEntrySize] = 0; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Triple files = TwoOwners();
        c.change(files);
        FakeAccess reader;
        reader.AddOwner(500, {});
        reader.AddOwner(700, {});
        // Both owners exist, so only the damage can make the read fail.
        EXPECT_FALSE(Read(files, reader));
    }
}

TEST_F(HistoryFilesTest, AnOwnersTwoHundredFiftySixthEntryFails)
{
    // A chain of 256 entries for one owner must fail the read, while 255 entries must succeed.
    for (int entries : {255, 256})
    {
        SCOPED_TRACE(entries);
        ByteBuilder index, ids, data;
        index.header(kCurrentFileVersion).u32(1).u32(9).u32(0);
        // The last entry's offset, since entries sit at multiples of 21.
        ids.header(1).u32(0).u32((entries - 1) * (kEntrySize + 4));
        data.header(1);
        for (int i = 0; i < entries; ++i)
        {
            AddEntry(data, static_cast<uint16_t>(1800 + i));
            data.u32(i + 1 < entries ? (i + 1) * (kEntrySize + 4) : 0xFFFFFFFF);
        }
        FakeAccess reader;
        reader.AddOwner(9, {});
        EXPECT_EQ(Read({index.bytes(), ids.bytes(), data.bytes()}, reader), entries == 255);
    }
}

// Cutting any one file to any shorter length, even inside its header, must fail the read.
TEST_F(HistoryFilesTest, EveryTruncationFails)
{
    const Triple full = TwoOwners();
    Bytes Triple::*files[] = {&Triple::index, &Triple::ids, &Triple::data};
    for (Bytes Triple::*file : files)
    {
        for (size_t size = 0; size < (full.*file).size(); ++size)
        {
            SCOPED_TRACE(size);
            Triple cut = full;
            (cut.*file).resize(size);
            FakeAccess reader;
            reader.AddOwner(500, {});
            reader.AddOwner(700, {});
            EXPECT_FALSE(Read(cut, reader));
        }
    }
}

namespace
{
// The triple written into three streams in memory, each holding at most its
// limit of bytes; whether every write, flush and close succeeded.
struct MemoryTriple
{
    explicit MemoryTriple(size_t indexLimit = SIZE_MAX, size_t idLimit = SIZE_MAX, size_t dataLimit = SIZE_MAX)
        : index(indexLimit), ids(idLimit), data(dataLimit)
    {
    }

    // helper and blockOwners go straight to WriteHistoryTriple; with the defaults, owners are
    // written one by one.
    bool Write(FakeAccess& access, FakeAccess* helper = nullptr, int32_t blockOwners = 0,
               DatabaseProgress* progress = nullptr)
    {
        GSDataOutputFile indexFile(index, kDataFileTag, kCurrentFileVersion);
        GSDataOutputFile idFile(ids, kDataFileTag, 1);
        GSDataOutputFile dataFile(data, kDataFileTag, 1);
        const bool written = WriteHistoryTriple<PlayingHistoryEntry>(indexFile, idFile, dataFile, access, progress,
                                                                     helper, blockOwners);
        // Every file is finished, as a save does, whatever the others did.
        const bool finished[] = {indexFile.Finish(), idFile.Finish(), dataFile.Finish()};
        return written && finished[0] && finished[1] && finished[2];
    }
    Triple Files() const { return {index.bytes(), ids.bytes(), data.bytes()}; }

    MemoryOutput index;
    MemoryOutput ids;
    MemoryOutput data;
};
}

TEST_F(HistoryFilesTest, OffsetsAreTheDataFilesOwnWithoutAskingTheStreams)
{
    // Enough owners that every file passes its buffer several times.
    FakeAccess access;
    ByteBuilder index, ids, data;
    index.header(kCurrentFileVersion).u32(0);
    ids.header(1);
    data.header(1);
    uint32_t listed = 0;
    uint32_t offset = 0;
    for (uint32_t owner = 0; owner < 400; ++owner)
    {
        // Owners with owner % 7 == 3 have no entries and are left out of the index; the rest have
        // owner % 5 + 1 entries, e.g. owner 4 has 5 and owner 10 has 1.
        const int entries = owner % 7 == 3 ? 0 : static_cast<int>(owner % 5) + 1;
        std::vector<uint16_t> years;
        for (int j = 0; j < entries; ++j)
            years.push_back(static_cast<uint16_t>(1900 + owner % 100 + j));
        access.AddOwner(1000 + owner, years);
        if (entries == 0)
            continue;
        // Ordinals run consecutively over listed owners only, and offsets keep growing across
        // owners because each chain follows the previous one.
        index.u32(1000 + owner).u32(listed++);
        ids.u32(offset).u32(offset + (entries - 1) * (kEntrySize + 4));
        for (int j = 0; j < entries; ++j)
        {
            AddEntry(data, years[j]);
            offset += kEntrySize + 4;
            data.u32(j + 1 < entries ? offset : 0xFFFFFFFF);
        }
    }
    Bytes expectedIndex = index.bytes();
    const Bytes count = ByteBuilder().u32(listed).bytes();
    // The count is known only at the end, so the expected index gets 0 after the header and is
    // then patched with the real count, matching the writer's single seek back.
    std::copy(count.begin(), count.end(), expectedIndex.begin() + kDataFileHeaderSize);

    MemoryTriple written;
    ASSERT_TRUE(written.Write(access));
    EXPECT_EQ(written.index.bytes(), expectedIndex);
    EXPECT_EQ(written.ids.bytes(), ids.bytes());
    EXPECT_EQ(written.data.bytes(), data.bytes());
    // More than 8 KiB of data, so the streams' buffers are passed several times.
    ASSERT_GT(written.data.bytes().size(), 8 * 1024u);
    // Each stream is asked for its position at most once; only the index
    // goes back, once, for its count.
    for (const MemoryOutput* stream : {&written.index, &written.ids, &written.data})
        EXPECT_LE(stream->TellCount(), 1);
    EXPECT_EQ(written.index.SeekCount(), 1);
    EXPECT_EQ(written.ids.SeekCount(), 0);
    EXPECT_EQ(written.data.SeekCount(), 0);

    ExpectReadBack(written.Files(), access);
}

TEST_F(HistoryFilesTest, AShortWriteOfAnyFileFailsTheWrite)
{
    FakeAccess access;
    access.AddOwner(500, {2001, 2002});
    access.AddOwner(600, {});
    access.AddOwner(700, {2003});
    const Triple full = TwoOwners();
    Bytes Triple::*files[] = {&Triple::index, &Triple::ids, &Triple::data};
    for (size_t f = 0; f < 3; ++f)
    {
        // Limits run from 0 up to exactly the file's full size, and only the full size lets the
        // write succeed. A short write of any single file must therefore show up in the return
        // value.
        for (size_t limit = 0; limit <= (full.*files[f]).size(); ++limit)
        {
            SCOPED_TRACE(testing::Message() << "file " << f << ", limit " << limit);
            size_t limits[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};
            limits[f] = limit;
            MemoryTriple written(limits[0], limits[1], limits[2]);
            const bool whole = limit == (full.*files[f]).size();
            EXPECT_EQ(written.Write(access), whole);
            if (whole)
            {
                EXPECT_EQ(written.Files().*files[f], full.*files[f]);
            }
        }
    }
}

TEST_F(HistoryFilesTest, BlocksWrittenOnAnotherThreadGiveTheBytesOfOneByOne)
{
    // Owners with 0 to 6 entries, the same in both accesses.
    FakeAccess access, helper;
    for (FakeAccess* owners : {&access, &helper})
        for (uint32_t owner = 0; owner < 60; ++owner)
        {
            std::vector<uint16_t> years;
            // owner * 7 % 11 % 7 gives 0 to 6 entries, e.g. owner 5 gets 35 % 11 = 2 and owner 3
            // gets 21 % 11 % 7 = 3.
            for (uint32_t j = 0; j < owner * 7 % 11 % 7; ++j)
                years.push_back(static_cast<uint16_t>(1950 + owner + j));
            owners->AddOwner(3000 + owner, years);
        }
    MemoryTriple oneByOne;
    ASSERT_TRUE(oneByOne.Write(access));
    // Blocks of 1, a few, 7 (which does not divide 60), 59 (leaving a one-owner block) and all 60
    // must each reproduce the one-by-one bytes, and the last progress item is the owner count.
    for (int32_t blockOwners : {1, 2, 3, 7, 59, 60})
    {
        SCOPED_TRACE(blockOwners);
        MemoryTriple blocks;
        RecordingProgress counted;
        ASSERT_TRUE(blocks.Write(access, &helper, blockOwners, &counted));
        EXPECT_EQ(blocks.index.bytes(), oneByOne.index.bytes());
        EXPECT_EQ(blocks.ids.bytes(), oneByOne.ids.bytes());
        EXPECT_EQ(blocks.data.bytes(), oneByOne.data.bytes());
        EXPECT_EQ(counted.CallsStartingWith("SetItem(").back(), "SetItem(60)");
    }
    // An entry missing in a block written on the other thread fails.
    helper.owners[5].entries.resize(1);
    for (int32_t blockOwners : {1, 5})
    {
        SCOPED_TRACE(blockOwners);
        MemoryTriple blocks;
        helper.owners[5].entries.push_back(nullptr);
        EXPECT_FALSE(blocks.Write(access, &helper, blockOwners));
        helper.owners[5].entries.pop_back();
    }

    // The one-by-one bytes read back into the original years.
    ExpectReadBack(oneByOne.Files(), access);
}
