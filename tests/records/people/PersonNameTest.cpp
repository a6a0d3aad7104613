/*
 * Tests PersonName entries, the PersonNameTable that shares and reference-counts them,
 * CommonNameLink records and the name sections of the main file. StoredName builds a name's stored
 * form: text, a u16 count, a reserved byte present from version 1019 on, then the nation id,
 * database id and unique id. StoredNameLink builds a link's nine bytes. The PersonNameTableTest
 * fixture owns a Database, and the tests drive its first, second and common name tables and its
 * link table through FindOrAdd, Release, RenumberRecords and link resolution. NameMainFileTest
 * loads whole main files at several versions and expects every save to be written in the newest
 * layout.
 */
#include "database/Database.h"
#include "database/records/people/CommonNameLink.h"
#include "database/records/people/PersonName.h"
#include "records/links/TeamLinkCases.h"
#include "records/MainFileBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace team_link_tests;
using record_tests::Input;
using record_tests::MainFile;
using record_tests::Prefix;
using record_tests::TableOf;
using record_tests::Written;

namespace
{
Bytes StoredName(const char16_t* text, uint16_t count, int32_t nation, int32_t databaseId = kDatabaseId,
                 int32_t uniqueId = kUniqueId, bool reserved = true, uint8_t reservedByte = 0)
{
    ByteBuilder b;
    b.text(std::u16string(text)).u16(count);
    // Without the reserved byte this is the version 1018 layout. reservedByte sets what a read
    // must meet.
    if (reserved)
        b.u8(reservedByte);
    return b.i32(nation).i32(databaseId).i32(uniqueId).bytes();
}

Bytes StoredNameLink(int32_t name, uint8_t isFirst, int32_t common)
{
    // The layout is name id, one flag byte, then common name id, 9 bytes in all.
    return ByteBuilder().i32(name).u8(isFirst).i32(common).bytes();
}

TEST(PersonName, StoredLayoutOnBothSidesOfTheReservedByte)
{
    const Bytes newest = StoredName(u"Jos\u00e9", 3, 5);
    auto check = [](const PersonName& name) {
        EXPECT_EQ(name.GetText(), wxString::FromUTF8("Jos\xc3\xa9"));
        EXPECT_EQ(name.GetCount(), 3);
        EXPECT_FALSE(name.GetNationRef().IsResolved());
        EXPECT_EQ(name.GetNationRef().GetRawId(), 5);
    };
    // Each case gives a name, a version, the stored bytes, the expected written bytes and a check.
    // The 1018 case expects the newest form, reserved byte included, when it is written.
    RunByteCases<PersonName>({
        {"newest", kCurrentFileVersion, newest, {}, check},
        {"1019 has the reserved byte", 1019, newest, {}, check},
        {"1018 has none", 1018, StoredName(u"Jos\u00e9", 3, 5, kDatabaseId, kUniqueId, false), newest, check},
        {"no nation, full count",
         kCurrentFileVersion,
         StoredName(u"Li", 0xFFFF, -1),
         {},
         [](const PersonName& name) { EXPECT_EQ(name.GetCount(), 0xFFFF); }},
    });
    // A non-zero reserved byte makes the read fail.
    for (uint8_t reserved : {1, 255})
    {
        Input input(StoredName(u"Ann", 1, 0, 1, 2, true, reserved));
        PersonName name;
        EXPECT_FALSE(name.Read(input.in)) << int(reserved);
    }
}

TEST(PersonName, NewEntryHasCountZeroAndNoNation)
{
    PersonName name;
    // The count of 4 set here must be reset to 0 by InitNew.
    name.SetCount(4);
    ASSERT_TRUE(name.InitNew());
    EXPECT_EQ(name.GetCount(), 0);
    EXPECT_EQ(name.GetNation(), nullptr);
    EXPECT_GE(name.GetUniqueId(), 0);
    wxString display;
    EXPECT_FALSE(name.GetName(display));
}

class PersonNameTableTest : public ::testing::Test
{
protected:
    // A link read from its stored form and resolved.
    CommonNameLink* AddLink(int32_t name, bool isFirst, int32_t common)
    {
        // The link is read, resolved against the fixture's database tables and handed to the link
        // table through Add.
        Input input(StoredNameLink(name, isFirst, common));
        auto* link = new CommonNameLink();
        EXPECT_TRUE(link->Read(input.in));
        link->ResolvePointers(db);
        EXPECT_TRUE(db.commonNameLinkTable->Add(link));
        return link;
    }

    Database db;
};

TEST_F(PersonNameTableTest, FindOrAddSharesExactTextsAndCounts)
{
    PersonNameTable& names = *db.firstNameTable;
    // A new text enters the table with count 1. The same text then returns the same entry with its
    // count raised to 2.
    PersonName* john = names.FindOrAdd("John", nullptr);
    ASSERT_NE(john, nullptr);
    EXPECT_EQ(john->GetCount(), 1);
    EXPECT_EQ(names.FindOrAdd("John", nullptr), john);
    EXPECT_EQ(john->GetCount(), 2);

    // Case and accents count.
    PersonName* lower = names.FindOrAdd("john", nullptr);
    PersonName* accented = names.FindOrAdd(wxString::FromUTF8("J\xc3\xb3hn"), nullptr);
    PersonName* longer = names.FindOrAdd("Johnny", nullptr);
    EXPECT_NE(lower, john);
    EXPECT_NE(accented, john);
    EXPECT_NE(longer, john);
    EXPECT_EQ(names.GetCount(), 4);
    EXPECT_EQ(names.GetAt(3), longer);
    EXPECT_NE(lower->GetUniqueId(), john->GetUniqueId());
    // An entry added by FindOrAdd has database id -1 until the table is renumbered.
    EXPECT_EQ(lower->GetDatabaseId(), -1);
    // Only the first-name table changed.
    EXPECT_EQ(db.secondNameTable->GetCount(), 0);
    EXPECT_EQ(db.commonNameTable->GetCount(), 0);
}

TEST_F(PersonNameTableTest, CountsSaturateAndASaturatedEntryIsNeverReleased)
{
    PersonNameTable& names = *db.secondNameTable;
    PersonName* name = names.FindOrAdd("Smith", nullptr);
    // At 0xFFFE one more use reaches 0xFFFF, and further uses stay there. Release does not lower a
    // saturated count, so the entry is kept.
    name->SetCount(0xFFFE);
    EXPECT_EQ(names.FindOrAdd("Smith", nullptr), name);
    EXPECT_EQ(name->GetCount(), 0xFFFF);
    EXPECT_EQ(names.FindOrAdd("Smith", nullptr), name);
    EXPECT_EQ(name->GetCount(), 0xFFFF);
    names.Release(name);
    EXPECT_EQ(name->GetCount(), 0xFFFF);
    EXPECT_EQ(names.GetCount(), 1);
}

TEST_F(PersonNameTableTest, TheLastReleaseDeletesTheEntryAndOnlyItsLinks)
{
    PersonName* ann = db.firstNameTable->FindOrAdd("Ann", nullptr);
    PersonName* bob = db.firstNameTable->FindOrAdd("Bob", nullptr);
    PersonName* lee = db.secondNameTable->FindOrAdd("Lee", nullptr);
    PersonName* annie = db.commonNameTable->FindOrAdd("Annie", nullptr);
    PersonName* bobby = db.commonNameTable->FindOrAdd("Bobby", nullptr);
    // Renumbering gives database ids by position: Ann 0 and Bob 1 in the first-name table, Lee 0
    // in the second-name table, Annie 0 and Bobby 1 in the common-name table. The extra FindOrAdd
    // then raises Ann's count to 2.
    db.firstNameTable->RenumberRecords(nullptr);
    db.commonNameTable->RenumberRecords(nullptr);
    db.secondNameTable->RenumberRecords(nullptr);
    db.firstNameTable->FindOrAdd("Ann", nullptr);

    CommonNameLink* annLink = AddLink(0, true, 0); // Ann -> Annie
    CommonNameLink* bobLink = AddLink(1, true, 1); // Bob -> Bobby
    CommonNameLink* leeLink = AddLink(0, false, 0); // Lee -> Annie
    CommonNameLink* leeToBobby = AddLink(0, false, 1); // Lee -> Bobby
    ASSERT_EQ(annLink->GetName(), ann);
    ASSERT_EQ(leeLink->GetName(), lee);
    ASSERT_EQ(bobLink->GetCommonName(), bobby);

    // Ann's count drops from 2 to 1, so the entry and all four links remain.
    db.firstNameTable->Release(ann);
    EXPECT_EQ(ann->GetCount(), 1);
    EXPECT_EQ(db.commonNameLinkTable->GetCount(), 4u);

    // Releasing a name deletes links that name it on either side.
    db.commonNameTable->Release(annie);
    EXPECT_EQ(db.commonNameTable->GetCount(), 1);
    ASSERT_EQ(db.commonNameLinkTable->GetCount(), 2u);
    EXPECT_EQ(db.commonNameLinkTable->GetAt(size_t(0)), bobLink);
    EXPECT_EQ(db.commonNameLinkTable->GetAt(size_t(1)), leeToBobby);

    // Lee is deleted together with leeToBobby, the link that still names it.
    db.secondNameTable->Release(lee);
    EXPECT_EQ(db.secondNameTable->GetCount(), 0);
    ASSERT_EQ(db.commonNameLinkTable->GetCount(), 1u);
    EXPECT_EQ(db.commonNameLinkTable->GetAt(size_t(0)), bobLink);

    // Releasing null changes nothing. Releasing Bob deletes the entry and bobLink, which leaves
    // only Ann.
    db.firstNameTable->Release(nullptr);
    db.firstNameTable->Release(bob);
    EXPECT_EQ(db.firstNameTable->GetCount(), 1);
    EXPECT_EQ(db.commonNameLinkTable->GetCount(), 0u);
}

TEST_F(PersonNameTableTest, AnEntryAddedDuringALoadEntersTheUniqueIdMap)
{
    // Reading an empty table builds the unique id map, so an entry added afterwards can be found
    // through it.
    Input input(ByteBuilder().u32(0).bytes());
    ASSERT_TRUE(db.firstNameTable->Read(input.in));
    ASSERT_TRUE(db.firstNameTable->HasUniqueIdMap());
    PersonName* name = db.firstNameTable->FindOrAdd("Eve", nullptr);
    EXPECT_EQ(db.firstNameTable->FindByUniqueId(name->GetUniqueId()), name);
    db.firstNameTable->Release(name);
    EXPECT_EQ(db.firstNameTable->FindByUniqueId(name ? 0 : 1), nullptr);
    EXPECT_EQ(db.firstNameTable->GetCount(), 0);
}

TEST_F(PersonNameTableTest, CountsAreRaisedToTheirUsers)
{
    // E and F hold database ids that are not their positions.
    Input input(ByteBuilder()
                    .u32(6)
                    .u8(0)
                    .raw(StoredName(u"A", 0, -1, 0, 10))
                    .u8(0)
                    .raw(StoredName(u"B", 9, -1, 1, 11))
                    .u8(0)
                    .raw(StoredName(u"C", 2, -1, 2, 12))
                    .u8(0)
                    .raw(StoredName(u"D", 1, -1, 3, 13))
                    .u8(0)
                    .raw(StoredName(u"E", 0, -1, 9, 14))
                    .u8(0)
                    .raw(StoredName(u"F", 1, -1, 4, 15))
                    .bytes());
    PersonNameTable& names = *db.firstNameTable;
    ASSERT_TRUE(names.Read(input.in));
    NameUseCounts uses(names);
    uses.Add(names.GetAt(0), 1);
    uses.Add(names.GetAt(0), 2);
    uses.Add(names.GetAt(1), 4);
    uses.Add(names.GetAt(2), 2);
    uses.Add(names.GetAt(3), 70000);
    uses.Add(names.GetAt(4), 5);
    uses.Add(names.GetAt(5), 2);
    uses.Add(names.GetAt(5), 3);
    uses.Add(nullptr);
    // Each count becomes the larger of the stored count and the summed uses, capped at 0xFFFF. A
    // goes from 0 to 1 + 2 = 3. B keeps 9 against 4 uses. D's 70000 uses saturate at 0xFFFF. F
    // goes from 1 to 2 + 3 = 5.
    names.RaiseCounts(uses);
    EXPECT_EQ(names.GetAt(0)->GetCount(), 3); // raised to the uses added up
    EXPECT_EQ(names.GetAt(1)->GetCount(), 9); // higher stored count kept
    EXPECT_EQ(names.GetAt(2)->GetCount(), 2); // equal
    EXPECT_EQ(names.GetAt(3)->GetCount(), 0xFFFF); // saturated
    EXPECT_EQ(names.GetAt(4)->GetCount(), 5); // counted by the entry itself
    EXPECT_EQ(names.GetAt(5)->GetCount(), 5); // likewise, not as position 4's
}

TEST(ComparePersonNames, NoNationFirstThenNationThenMostUsed)
{
    struct Shape
    {
        int32_t nation;
        uint16_t count;
    };
    struct Case
    {
        const char* name;
        Shape a;
        Shape b;
        int expected;
    };
    // An entry with no nation (-1) sorts first, then entries go by ascending nation id, and within
    // the same nation the higher count comes first.
    const Case cases[] = {
        {"no nation first", {-1, 0}, {0, 50}, -1},
        {"lower nation first", {2, 0}, {3, 50}, -1},
        {"higher nation after", {30, 5}, {3, 5}, 1},
        {"no subtraction overflow", {INT32_MAX, 0}, {0, 0}, 1},
        {"same nation: more used first", {4, 9}, {4, 2}, -1},
        {"no nation: more used first", {-1, 1}, {-1, 0xFFFF}, 1},
        {"equal", {4, 9}, {4, 9}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Input inA(StoredName(u"X", c.a.count, c.a.nation));
        Input inB(StoredName(u"Y", c.b.count, c.b.nation));
        PersonName a, b;
        ASSERT_TRUE(a.Read(inA.in));
        ASSERT_TRUE(b.Read(inB.in));
        const int ab = ComparePersonNames(&a, &b);
        const int ba = ComparePersonNames(&b, &a);
        // (ab > 0) - (ab < 0) reduces the comparison result to -1, 0 or 1.
        EXPECT_EQ((ab > 0) - (ab < 0), c.expected);
        EXPECT_EQ((ba > 0) - (ba < 0), -c.expected);
    }
}

TEST(CommonNameLink, StoresNineBytesAndReadsAnyNonZeroFlagAsFirstName)
{
    struct Case
    {
        Bytes stored;
        bool first;
        Bytes written;
    };
    // A flag byte of 200 reads as a first name and is written back as 1.
    const Case cases[] = {
        {StoredNameLink(3, 1, 4), true, StoredNameLink(3, 1, 4)},
        {StoredNameLink(-1, 0, -1), false, StoredNameLink(-1, 0, -1)},
        {StoredNameLink(7, 200, 0), true, StoredNameLink(7, 1, 0)},
    };
    for (const Case& c : cases)
    {
        ASSERT_EQ(c.stored.size(), 9u);
        Input input(c.stored);
        CommonNameLink link;
        ASSERT_TRUE(link.Read(input.in));
        EXPECT_EQ(input.Left(), 0u);
        EXPECT_EQ(link.IsFirstName(), c.first);
        EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return link.Write(out); }), c.written);
        // Every prefix shorter than nine bytes must fail.
        for (size_t size = 0; size < c.stored.size(); ++size)
        {
            Input cut(Prefix(c.stored, size));
            CommonNameLink shortRead;
            EXPECT_FALSE(shortRead.Read(cut.in)) << size;
        }
    }
}

TEST_F(PersonNameTableTest, LinksResolveInTheTableTheirFlagNames)
{
    // Each table gets a single entry, which takes database id 0 after renumbering. A link's name
    // id resolves in the first-name table when its flag is set and in the second-name table
    // otherwise. The common id always resolves in the common-name table.
    PersonName* first = db.firstNameTable->FindOrAdd("First", nullptr);
    PersonName* second = db.secondNameTable->FindOrAdd("Second", nullptr);
    PersonName* common = db.commonNameTable->FindOrAdd("Common", nullptr);
    for (PersonNameTable* table : {db.firstNameTable, db.secondNameTable, db.commonNameTable})
        table->RenumberRecords(nullptr);
    CommonNameLink* toSecond = AddLink(0, false, 0);
    CommonNameLink* toFirst = AddLink(0, true, 0);
    CommonNameLink* dangling = AddLink(1, true, -1);
    EXPECT_EQ(toSecond->GetName(), second);
    EXPECT_EQ(toFirst->GetName(), first);
    EXPECT_EQ(toSecond->GetCommonName(), common);
    EXPECT_EQ(dangling->GetName(), nullptr);
    EXPECT_EQ(dangling->GetCommonName(), nullptr);
    // Name id 1 finds no entry, so the link writes -1 for it. Its flag is still written as 1.
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return dangling->Write(out); }), StoredNameLink(-1, 1, -1));
}

using NameMainFileTest = record_tests::MainFileTestBase;

std::map<int, Bytes> NameTables(uint16_t version)
{
    // Versions 1019 and later carry the reserved byte, so every name is built in the layout that
    // matches the version.
    const bool reserved = version >= 1019;
    ByteBuilder links;
    // There are three links. The second has flag 0, so its name id 1 refers to the second-name
    // table, and the third has no name.
    links.u32(3).raw(StoredNameLink(0, 1, 0)).raw(StoredNameLink(1, 0, 0)).raw(StoredNameLink(-1, 1, 0));
    return {
        {record_tests::kMainFirstNames,
         TableOf({StoredName(u"Ann", 2, -1, 0, 100, reserved), StoredName(u"\xd800x", 1, 3, 1, 101, reserved)})},
        {record_tests::kMainSecondNames,
         TableOf({StoredName(u"Lee", 1, 0, 0, 102, reserved), StoredName(u"Kim", 7, -1, 1, 103, reserved)})},
        {record_tests::kMainCommonNames, TableOf({StoredName(u"Annie", 1, -1, 0, 104, reserved)})},
        {record_tests::kMainCommonNameLinks, links.bytes()},
    };
}

TEST_F(NameMainFileTest, NameTablesAndLinksLoadAndSaveBack)
{
    for (uint16_t version : {kCurrentFileVersion, uint16_t(1019), uint16_t(1018)})
    {
        SCOPED_TRACE(version);
        // The unique id map is built during the load, so FindByUniqueId(101) finds the second
        // first name.
        ASSERT_TRUE(Load(MainFile(version, NameTables(version))));
        EXPECT_EQ(db.firstNameTable->GetCount(), 2);
        EXPECT_EQ(db.secondNameTable->GetCount(), 2);
        EXPECT_EQ(db.commonNameTable->GetCount(), 1);
        EXPECT_EQ(db.commonNameLinkTable->GetCount(), 3u);
        EXPECT_EQ(db.secondNameTable->GetAt(1)->GetText(), "Kim");
        EXPECT_EQ(db.firstNameTable->FindByUniqueId(101), db.firstNameTable->GetAt(1));
        db.commonNameLinkTable->ResolvePointers(db, nullptr);
        // Link 1 has flag 0 and name id 1, so it resolves to Kim in the second-name table.
        EXPECT_EQ(db.commonNameLinkTable->GetAt(size_t(1))->GetName(), db.secondNameTable->GetAt(1));

        ASSERT_TRUE(Save(false));
        // Whatever version was loaded, the save is written in the newest layout.
        const Bytes newest = MainFile(kCurrentFileVersion, NameTables(kCurrentFileVersion));
        EXPECT_EQ(folder.ReadFile(DataFileNames::kMainFile), newest);
    }
}

TEST_F(NameMainFileTest, ClientFileKeepsTheNamesButNotTheLinks)
{
    ASSERT_TRUE(Load(MainFile(kCurrentFileVersion, NameTables(kCurrentFileVersion))));
    // Saving with true writes the client main file, which keeps the three name tables but leaves
    // out the links section.
    ASSERT_TRUE(Save(true));
    std::map<int, Bytes> client = NameTables(kCurrentFileVersion);
    client.erase(record_tests::kMainCommonNameLinks);
    EXPECT_EQ(folder.ReadFile(DataFileNames::kClientMainFile), MainFile(kCurrentFileVersion, client, true));
}

TEST_F(NameMainFileTest, DamagedNameTablesFail)
{
    const Bytes file = MainFile(kCurrentFileVersion, NameTables(kCurrentFileVersion));
    // Every prefix of the file must make the load fail.
    for (size_t size = 0; size < file.size(); ++size)
    {
        SCOPED_TRACE(size);
        EXPECT_FALSE(Load(record_tests::Prefix(file, size)));
    }
    std::map<int, Bytes> reserved = NameTables(kCurrentFileVersion);
    // A single non-zero reserved byte in the common names makes the whole load fail.
    reserved[record_tests::kMainCommonNames] = TableOf({StoredName(u"Annie", 1, -1, 0, 104, true, 1)});
    EXPECT_FALSE(Load(MainFile(kCurrentFileVersion, reserved)));
}
}
