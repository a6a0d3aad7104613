/*
 * Tests the database container: what it holds when built, what Clear empties and what it keeps,
 * the order in which owned objects are cleared and deleted, the shared instance from GetDatabase,
 * how many save stages a save takes, folder comparison, and turning stored ids into record
 * references. LoggingContainer writes each clear and delete into a log owned by the test, so order
 * can be checked after the database is gone. TestDatabase and LoggingDatabase register their own
 * objects through Own after the objects the base registers. TableOf builds the stored form of a
 * table, and ReadTable feeds it to a table's Read so tests can fill tables without files.
 */
#include "database/Database.h"
#include "support/RecordingProgress.h"
#include "support/StreamFixtures.h"
#include "support/TempFolder.h"
#include "support/TestRecords.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

// An owned object that notes when it is cleared and deleted.
class LoggingContainer : public StoredContainer
{
public:
    // The log is held by reference, so it must outlive the container; the order test declares it
    // outside the database's scope so the delete entries can be read after destruction.
    LoggingContainer(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}
    ~LoggingContainer() override { m_log.push_back("delete " + m_name); }
    void Clear() override { m_log.push_back("clear " + m_name); }
    // The stream methods report success without touching the stream, so this container adds
    // nothing to a load or save and only shows up through the log.
    bool Read(BufferedDataInputStream&) override { return true; }
    bool Write(BufferedDataOutputStream&) override { return true; }
    bool ReadWithProgress(BufferedDataInputStream&, DatabaseProgress*) override { return true; }
    bool WriteWithProgress(BufferedDataOutputStream&, DatabaseProgress*) override { return true; }

private:
    std::string m_name;
    Log& m_log;
};

using SectionList = DatabaseObjectArray<DatabaseRecordSection, CountWidth::U8>;

// A database with a few objects of its own, registered in order after those
// of the base.
class TestDatabase : public Database
{
public:
    TestDatabase()
    {
        // Read before any Own call, so it counts only the objects the Database base registered;
        // the tests find this class's objects by adding to it.
        baseCount = GetObjectCount();
        // Own hands back the pointer it was given, as the first test shows by comparing
        // GetObject(base) with this field.
        sections = Own(new SectionList());
        clubs = Own(new TestRecordTable(kKindClub));
        people = Own(new TestRecordTable(kKindPerson, true));
    }
    size_t baseCount;
    SectionList* sections;
    TestRecordTable* clubs;
    TestRecordTable* people;
};

class LoggingDatabase : public Database
{
public:
    explicit LoggingDatabase(Log& log)
    {
        // The return value is dropped because only the log needs to see this container.
        Own(new LoggingContainer("first", log));
        // The table sits between the two logging containers, so the order test sees whether a
        // table in the middle changes the order of the others.
        table = Own(new TestRecordTable());
        Own(new LoggingContainer("last", log));
    }
    TestRecordTable* table;
};

// The stored form is a 32-bit record count followed by one entry per record, so two records give a
// count of 2 and then two entries.
Bytes TableOf(const std::vector<TestRecordFields>& records)
{
    ByteBuilder b;
    b.u32(static_cast<uint32_t>(records.size()));
    for (const TestRecordFields& f : records)
        AppendTableEntry(b, 1, f);
    return b.bytes();
}

// Returns whatever the table's Read returns, so a test can ASSERT that the table accepted the
// bytes.
bool ReadTable(BaseDatabaseTable& table, const std::vector<TestRecordFields>& records)
{
    ByteInput input(TableOf(records));
    return table.Read(input.in);
}

wxFileName Folder(const std::filesystem::path& path)
{
    // DirName makes the whole path a folder rather than a folder plus a file name.
    return wxFileName::DirName(wxString(path.string()));
}
}

// ---------------------------------------------------------------------------
// Life cycle

TEST(Database, StartsEmptyWithItsObjectsInDeclaredOrder)
{
    TestDatabase db;
    EXPECT_FALSE(db.loaded);
    EXPECT_FALSE(db.loadAllLanguages);
    EXPECT_FALSE(db.loadPlayingHistories);
    EXPECT_FALSE(db.loadNonPlayingHistories);
    EXPECT_FALSE(db.HasReadOnlyError());
    EXPECT_EQ(db.currentLanguage.Get(), nullptr);
    EXPECT_TRUE(db.sourceFolder.GetFullPath().empty());
    const size_t base = db.baseCount;
    // Exactly three objects follow the base's, in the order the constructor registered them.
    ASSERT_EQ(db.GetObjectCount(), base + 3);
    for (size_t i = 0; i < base; ++i)
        EXPECT_NE(db.GetObject(i), nullptr) << i;
    EXPECT_EQ(db.GetObject(base), db.sections);
    EXPECT_EQ(db.GetObject(base + 1), db.clubs);
    EXPECT_EQ(db.GetObject(base + 2), db.people);
    // An index one past the last object gives null rather than failing.
    EXPECT_EQ(db.GetObject(base + 3), nullptr);
    const auto& tables = db.GetRecordTables();
    // The two record tables are the last entries, in the order they were registered; the section
    // list does not take either of those places.
    ASSERT_GE(tables.size(), 2u);
    EXPECT_EQ(tables[tables.size() - 2], db.clubs);
    EXPECT_EQ(tables.back(), db.people);
}

TEST(Database, ClearEmptiesEveryObjectAndKeepsTheOptions)
{
    TestDatabase db;
    // The last field of each record is its unique id, which the unique-id tests look up.
    ASSERT_TRUE(ReadTable(*db.clubs, {{1, "a", -1, -1, 0, 401}, {2, "b", -1, -1, 1, 402}}));
    ASSERT_TRUE(ReadTable(*db.people, {{3, "c", -1, -1, 0, 403}}));
    ASSERT_TRUE(db.sections->Add(new DatabaseRecordSection("General", 1, 0)));
    RecordingProgress progress;
    db.loaded = true;
    db.loadAllLanguages = true;
    db.loadPlayingHistories = true;
    db.loadNonPlayingHistories = true;
    db.readOnlyError = true;
    db.progress = &progress;
    db.fileVersion = 1071;
    db.currentLanguage = FakeLanguage(1);
    TempFolder source;
    // HoldSource opens the source folder; the checks after Clear show that Clear closes it and
    // empties the path.
    ASSERT_TRUE(db.HoldSource(wxFileName::DirName(source.GetPath())));
    db.targetFolder = wxFileName::DirName("/tmp/target");

    // Clear resets what belongs to one load (loaded flag, language, folders, the contents of each
    // object) but leaves the load options, the read-only error, the progress sink and the file
    // version as they were.
    db.Clear();
    EXPECT_FALSE(db.loaded);
    // The language reference ends up resolved to null, not left unresolved.
    EXPECT_TRUE(db.currentLanguage.IsResolved());
    EXPECT_EQ(db.currentLanguage.Get(), nullptr);
    EXPECT_TRUE(db.sourceFolder.GetFullPath().empty());
    EXPECT_FALSE(db.GetSourceFolder().IsOpen());
    EXPECT_TRUE(db.targetFolder.GetFullPath().empty());
    EXPECT_EQ(db.clubs->GetCount(), 0);
    EXPECT_EQ(db.people->GetCount(), 0);
    EXPECT_FALSE(db.clubs->HasUniqueIdMap());
    EXPECT_EQ(db.sections->GetCount(), 0u);
    // The objects are emptied, not removed, so the count is still the base's plus three.
    EXPECT_EQ(db.GetObjectCount(), db.baseCount + 3);

    EXPECT_TRUE(db.loadAllLanguages);
    EXPECT_TRUE(db.loadPlayingHistories);
    EXPECT_TRUE(db.loadNonPlayingHistories);
    EXPECT_TRUE(db.HasReadOnlyError());
    EXPECT_EQ(db.progress, &progress);
    EXPECT_EQ(db.fileVersion, 1071);

    // Still usable after a clear.
    ASSERT_TRUE(ReadTable(*db.clubs, {{4, "d", -1, -1, 0, 404}}));
    EXPECT_EQ(db.clubs->GetCount(), 1);
}

TEST(Database, ClearsAndDeletesItsObjectsInDeclaredOrder)
{
    Log log;
    {
        LoggingDatabase db(log);
        ASSERT_TRUE(ReadTable(*db.table, {{1, "a", -1, -1, 0, 411}}));
        // The containers are cleared in registration order; the table between them writes nothing
        // to the log.
        db.Clear();
        EXPECT_EQ(db.table->GetCount(), 0);
        EXPECT_EQ(log, (Log{"clear first", "clear last"}));
        // The table is filled again so that destruction deletes a table holding a record.
        ASSERT_TRUE(ReadTable(*db.table, {{1, "a", -1, -1, 0, 411}}));
        // Clearing the log first leaves only the entries made by destruction.
        log.clear();
    }
    // Deletion runs in the same order as registration, first before last, not in reverse.
    EXPECT_EQ(log, (Log{"delete first", "delete last"}));
}

TEST(Database, GetDatabaseAnswersOneObjectUntilDeleted)
{
    Database* first = GetDatabase();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetDatabase(), first);
    first->loadAllLanguages = true;
    // After DeleteDatabase the next GetDatabase gives a new instance whose options are back at
    // their defaults.
    DeleteDatabase();
    Database* second = GetDatabase();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->loadAllLanguages);
    EXPECT_EQ(GetDatabase(), second);
    DeleteDatabase();
    // Calling DeleteDatabase again when no instance exists must be harmless.
    DeleteDatabase();
}

// ---------------------------------------------------------------------------
// Folders and save stages

TEST(Database, SaveStageCountFollowsTheFolderAndOptions)
{
    struct Case
    {
        const char* name;
        bool intoSource;
        // Languages, playing and non-playing histories, by bit.
        int options;
        int expected;
    };
    // The counts show the rule: 71 stages when saving into the source folder, one more for each
    // load option set (three more with all set, 74), and one more when saving elsewhere (72, or 75
    // with all options).
    const Case cases[] = {
        {"into the source", true, 0, 71},          {"into the source, languages", true, 1, 72},
        {"into the source, playing", true, 2, 72}, {"into the source, non-playing", true, 4, 72},
        {"into the source, all", true, 7, 74},     {"elsewhere", false, 0, 72},
        {"elsewhere, all", false, 7, 75},
    };
    for (const Case& c : cases)
    {
        Database db;
        db.loadAllLanguages = (c.options & 1) != 0;
        db.loadPlayingHistories = (c.options & 2) != 0;
        db.loadNonPlayingHistories = (c.options & 4) != 0;
        EXPECT_EQ(db.GetSaveStageCount(c.intoSource), c.expected) << c.name;
    }
}

TEST(Database, SameFolderComparesTheFoldersNotTheirSpelling)
{
    TempFolder temp;
    ASSERT_TRUE(temp.IsOk());
    const auto root = temp.GetFsPath();
    std::filesystem::create_directories(root / "a");
    std::filesystem::create_directories(root / "b");
    std::error_code error;
    // The error_code overload reports a failure instead of throwing, and the assertion stops the
    // test when links cannot be made.
    std::filesystem::create_directory_symlink(root / "a", root / "link", error);
    ASSERT_FALSE(error);
    struct Case
    {
        const char* name;
        wxFileName first;
        wxFileName second;
        bool same;
    };
    // Missing folders are compared by their normalized spelling, so n and n/. match while n and m
    // do not; two empty names match, but an empty name does not match the current folder.
    const Case cases[] = {
        {"identical", Folder(root / "a"), Folder(root / "a"), true},
        {"trailing separator", Folder(root / "a"), wxFileName::DirName(wxString((root / "a").string() + "/")), true},
        {"dots", Folder(root / "a"), Folder(root / "b" / ".." / "a"), true},
        {"link", Folder(root / "a"), Folder(root / "link"), true},
        {"different", Folder(root / "a"), Folder(root / "b"), false},
        {"missing, same spelling", Folder(root / "n"), Folder(root / "n" / "."), true},
        {"missing, different", Folder(root / "n"), Folder(root / "m"), false},
        {"both empty", wxFileName(), wxFileName(), true},
        {"one empty", wxFileName(), Folder(std::filesystem::current_path()), false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(IsSameFolder(c.first, c.second), c.same) << c.name;
        // Each case is also checked with the arguments swapped, so the comparison must give the
        // same answer both ways.
        EXPECT_EQ(IsSameFolder(c.second, c.first), c.same) << c.name;
    }
}

// ---------------------------------------------------------------------------
// Resolving stored ids

TEST(Database, ResolveByIdGivesTheRecordAtThatPositionOrNull)
{
    TestDatabase db;
    ASSERT_TRUE(ReadTable(*db.clubs, {{1, "a", -1, -1, 0, 421}, {2, "b", -1, -1, 1, 422}}));
    struct Case
    {
        int32_t id;
        int index; // -1 for null
    };
    // A raw id is a position in the table: 0 and 1 find the two records, while -1, positions past
    // the end and the 32-bit extremes give null.
    const Case cases[] = {{0, 0}, {1, 1}, {-1, -1}, {2, -1}, {5, -1}, {INT32_MIN, -1}, {INT32_MAX, -1}};
    for (const Case& c : cases)
    {
        RecordRef<TestRecord> ref;
        ref.SetRawId(c.id);
        Database::ResolveById(ref, *db.clubs);
        // A failed lookup still marks the reference resolved, with null as its value.
        EXPECT_TRUE(ref.IsResolved()) << c.id;
        EXPECT_EQ(ref.Get(), c.index < 0 ? nullptr : db.clubs->GetAt(c.index)) << c.id;
    }
    // A resolved reference is left alone.
    RecordRef<TestRecord> resolved(db.clubs->GetAt(1));
    Database::ResolveById(resolved, *db.clubs);
    EXPECT_EQ(resolved.Get(), db.clubs->GetAt(1));
}

TEST(Database, ResolveByUniqueIdUsesTheMapWhileTheLoadRuns)
{
    TestDatabase db;
    // The first record's stored database id differs from its position.
    ASSERT_TRUE(ReadTable(*db.clubs, {{1, "a", -1, -1, 5, 431}, {2, "b", -1, -1, 1, 432}}));
    ASSERT_TRUE(ReadTable(*db.people, {{3, "c", -1, -1, 0, 433}}));
    struct Case
    {
        int32_t uniqueId;
        TestRecord* expected;
    };
    // 433 belongs to the people table, so looking it up in clubs gives null: each table keeps its
    // own map.
    const Case cases[] = {
        {431, db.clubs->GetAt(0)}, {432, db.clubs->GetAt(1)}, {433, nullptr}, {-1, nullptr}, {0, nullptr},
    };
    for (const Case& c : cases)
    {
        RecordRef<TestRecord> ref;
        ref.SetRawId(c.uniqueId);
        Database::ResolveByUniqueId(ref, *db.clubs);
        EXPECT_TRUE(ref.IsResolved()) << c.uniqueId;
        EXPECT_EQ(ref.Get(), c.expected) << c.uniqueId;
    }

    // ReleaseUniqueIdMaps drops the map of every record table; after that even ids that exist
    // resolve to null.
    db.ReleaseUniqueIdMaps();
    for (BaseDatabaseTable* table : db.GetRecordTables())
        EXPECT_FALSE(table->HasUniqueIdMap());
    for (int32_t id : {431, 432, 433, -1})
    {
        RecordRef<TestRecord> ref;
        ref.SetRawId(id);
        Database::ResolveByUniqueId(ref, *db.clubs);
        EXPECT_EQ(ref.Get(), nullptr) << id;
        // The cast turns -1 into 4294967295, which is also not found.
        EXPECT_EQ(db.people->FindByUniqueId(static_cast<uint32_t>(id)), nullptr) << id;
    }
}

TEST(Database, ResolveByUniqueIdChecksTheTableClass)
{
    // A record of another class in the map is not handed out.
    TestRecordTable table;
    // Reading a count of zero leaves an empty table that the record is then added to.
    ByteInput input(ByteBuilder().u32(0).bytes());
    ASSERT_TRUE(table.Read(input.in));
    // A plain DatabaseRecord is not a TestRecord: the untyped FindRecordByUniqueId returns it, but
    // the typed FindByUniqueId returns null.
    auto* stranger = new DatabaseRecord();
    stranger->SetUniqueId(441);
    ASSERT_TRUE(table.AddRecord(stranger));
    EXPECT_EQ(table.FindRecordByUniqueId(441), stranger);
    EXPECT_EQ(table.FindByUniqueId(441), nullptr);
    RecordRef<TestRecord> ref;
    ref.SetRawId(441);
    Database::ResolveByUniqueId(ref, table);
    // The reference is still marked resolved, pointing at null.
    EXPECT_TRUE(ref.IsResolved());
    EXPECT_EQ(ref.Get(), nullptr);
}
