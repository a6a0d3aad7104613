/*
 * Tests the nine-byte PersonLanguageLink record, the ComparePersonLanguageLinks ordering function
 * and the PersonLanguageTable that holds links. StoredLanguageLink builds the stored form: an i32
 * person id, an i32 language id and one proficiency byte. ReadLink reads that form into a heap
 * link whose references stay raw ids until they are resolved. LinkFactory builds the links for the
 * comparison tests, using either a stored language id or a Language record set directly, and it
 * owns everything it makes for the length of a test. The table tests cover resolution against a
 * Database's language table with progress reporting, stable sorting, deletion, count checks, and a
 * full main-file load, save and truncation.
 */
#include "database/Database.h"
#include "database/records/people/PersonLanguageLink.h"
#include "database/records/texts/Language.h"
#include "records/RecordStreams.h"
#include "support/ByteBuilder.h"
#include "support/MainFileBytes.h"
#include "support/RecordingProgress.h"
#include "support/TempFolder.h"
#include "support/Sign.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

using namespace record_tests;

namespace
{
Bytes StoredLanguageLink(int32_t person, int32_t language, uint8_t proficiency)
{
    // 4 + 4 + 1 makes 9 bytes, with the ids written as signed values.
    return ByteBuilder().i32(person).i32(language).u8(proficiency).bytes();
}

// A link read from its stored form: its references stay unresolved ids.
PersonLanguageLink* ReadLink(int32_t person, int32_t language, uint8_t proficiency)
{
    Input input(StoredLanguageLink(person, language, proficiency));
    auto* link = new PersonLanguageLink();
    // This uses EXPECT rather than ASSERT because gtest's ASSERT macros only compile in functions
    // that return void. The caller owns the returned link and usually hands it to a table through
    // Add.
    EXPECT_TRUE(link->Read(input.in));
    return link;
}


TEST(PersonLanguageLink, StoresPersonLanguageAndProficiencyIn9Bytes)
{
    struct Case
    {
        int32_t person;
        int32_t language;
        uint8_t proficiency;
    };
    // The proficiency is an unsigned byte: 128 to 255 read as themselves.
    const Case cases[] = {{0, 0, 0}, {12, 3, 10}, {-1, -1, 0xFF}, {INT32_MAX, 7, 0x80}, {5, 6, 200}};
    for (const Case& c : cases)
    {
        const Bytes stored = StoredLanguageLink(c.person, c.language, c.proficiency);
        ASSERT_EQ(stored.size(), 9u);
        Input input(stored);
        PersonLanguageLink link;
        ASSERT_TRUE(link.Read(input.in));
        EXPECT_EQ(input.Left(), 0u);
        EXPECT_EQ(link.GetProficiency(), c.proficiency);
        // The raw ids are kept exactly as read, while GetPerson and GetLanguage stay null because
        // nothing has been resolved.
        EXPECT_EQ(link.GetPersonRef().GetRawId(), c.person);
        EXPECT_EQ(link.GetLanguageRef().GetRawId(), c.language);
        EXPECT_EQ(link.GetPerson(), nullptr);
        EXPECT_EQ(link.GetLanguage(), nullptr);
        EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return link.Write(out); }), stored);
    }
}

TEST(PersonLanguageLink, EveryTruncationFails)
{
    const Bytes stored = StoredLanguageLink(4, 5, 6);
    // Sizes 0 through 8 are every prefix shorter than the nine-byte record, and each must fail.
    for (size_t size = 0; size < stored.size(); ++size)
    {
        Input input(Prefix(stored, size));
        PersonLanguageLink link;
        EXPECT_FALSE(link.Read(input.in)) << size;
    }
}

TEST(PersonLanguageLink, NewLinkHasNoLanguageAndProficiencyZero)
{
    PersonLanguageLink link;
    EXPECT_EQ(link.GetPerson(), nullptr);
    EXPECT_EQ(link.GetLanguage(), nullptr);
    EXPECT_EQ(link.GetProficiency(), 0);
    // A default link writes -1 for both ids and 0 for proficiency.
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return link.Write(out); }), StoredLanguageLink(-1, -1, 0));

    Language language;
    language.SetDatabaseId(6);
    // A language record set directly makes Write store that record's database id, 6, as the
    // language id. The person id stays -1.
    link.SetLanguage(&language);
    link.SetProficiency(200);
    EXPECT_EQ(link.GetProficiency(), 200);
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return link.Write(out); }), StoredLanguageLink(-1, 6, 200));
}

TEST(PersonLanguageLink, ResolvesTheLanguageByDatabaseIdAndStaysInTheTable)
{
    Database db;
    std::vector<Language*> languages;
    // The language records take database ids 0, 1 and 2, matching their positions in the table.
    for (int i = 0; i < 3; ++i)
    {
        languages.push_back(new Language());
        languages.back()->SetDatabaseId(i);
        ASSERT_TRUE(db.languageTable->AddRecord(languages.back()));
    }
    struct Case
    {
        int32_t person;
        int32_t language;
        Language* resolved;
        int32_t writtenLanguage;
    };
    // Language ids 0, 1 and 2 resolve to records and are written back unchanged. The ids 3, -1 and
    // -7 find no record and are written as -1. Every person id is written as -1 because the
    // database holds no person records.
    const Case cases[] = {
        {0, 1, languages[1], 1}, {-1, 0, languages[0], 0}, {5, 2, languages[2], 2},
        {1, 3, nullptr, -1},     {2, -1, nullptr, -1},     {3, -7, nullptr, -1},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(db.personLanguageTable->Add(ReadLink(c.person, c.language, 4)));

    RecordingProgress progress;
    // The progress object receives SetItemCount with the link count first, then one SetItem for
    // each link, numbered from 1.
    db.personLanguageTable->ResolvePointers(db, &progress);

    const std::vector<std::string> expectedCalls = {"SetItemCount(6)", "SetItem(1)", "SetItem(2)", "SetItem(3)",
                                                    "SetItem(4)",      "SetItem(5)", "SetItem(6)"};
    EXPECT_EQ(progress.Calls(), expectedCalls);
    // Links whose references resolve to nothing stay in the table; none are removed.
    ASSERT_EQ(db.personLanguageTable->GetCount(), 6u);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        PersonLanguageLink* link = db.personLanguageTable->GetAt(i);
        // No person record resolves here: the link is kept, attached nowhere.
        EXPECT_EQ(link->GetPerson(), nullptr);
        // The person reference counts as resolved even though it resolved to null.
        EXPECT_TRUE(link->GetPersonRef().IsResolved());
        EXPECT_EQ(link->GetLanguage(), c.resolved);
        EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return link->Write(out); }),
                  StoredLanguageLink(-1, c.writtenLanguage, 4));
    }

    // Resolving again changes nothing.
    db.personLanguageTable->ResolvePointers(db, nullptr);
    EXPECT_EQ(db.personLanguageTable->GetAt(size_t(0))->GetLanguage(), languages[1]);
}

// Description of one side of a comparison.
struct LinkShape
{
    int32_t person; // stored person id
    int32_t language; // stored language id, or with resolvedLanguage set the
        // database id of a language record (-1: null)
    int8_t proficiency;
    bool resolvedLanguage = false;
};

class LinkFactory
{
public:
    PersonLanguageLink* Make(const LinkShape& shape)
    {
        // With resolvedLanguage set, the link is read with language id -1 and then given a record
        // directly. For example, {3, 4, 0, true} reads (3, -1, 0) and then sets a Language whose
        // database id is 4.
        m_links.emplace_back(ReadLink(shape.person, shape.resolvedLanguage ? -1 : shape.language,
                                      static_cast<uint8_t>(shape.proficiency)));
        PersonLanguageLink* link = m_links.back().get();
        if (shape.resolvedLanguage)
        {
            Language* language = nullptr;
            // A negative id with resolvedLanguage set gives a null language record.
            if (shape.language >= 0)
            {
                m_languages.push_back(std::make_unique<Language>());
                language = m_languages.back().get();
                language->SetDatabaseId(shape.language);
            }
            link->SetLanguage(language);
        }
        return link;
    }

private:
    // The factory owns both the links and the languages, so the raw pointers it returns stay valid
    // until the factory is destroyed.
    std::vector<std::unique_ptr<PersonLanguageLink>> m_links;
    std::vector<std::unique_ptr<Language>> m_languages;
};

TEST(ComparePersonLanguageLinks, OrdersByPersonThenLanguageThenHigherProficiency)
{
    struct Case
    {
        const char* name;
        LinkShape a;
        LinkShape b;
        int expected; // sign of compare(a, b)
    };
    // Links order by person id first, and any negative person id counts as none and sorts last.
    // Next comes language, where none also sorts last and a resolved record compares by its
    // database id exactly like a stored id. Last comes proficiency, read as a signed byte with the
    // higher value first, so 0xFF (-1) comes after 0.
    const Case cases[] = {
        {"lower person first", {1, 0, 0}, {2, 0, 0}, -1},
        {"person decides before language", {1, 9, 0}, {2, 0, 0}, -1},
        {"null person last", {-1, 0, 0}, {0, 5, 0}, 1},
        {"any negative person id is none", {-2, 0, 0}, {-1, 0, 0}, 0},
        {"no subtraction overflow", {INT32_MAX, 0, 0}, {0, 0, 0}, 1},
        {"lower language first", {3, 1, 0}, {3, 2, 0}, -1},
        {"null language last", {3, -1, 5}, {3, 0, 0}, 1},
        {"both without person, by language", {-1, 2, 0}, {-1, 1, 0}, 1},
        {"resolved null language last", {3, -1, 0, true}, {3, 4, 0, true}, 1},
        {"resolved language by database id", {3, 4, 0, true}, {3, 3, 0}, 1},
        {"resolved and stored ids agree", {3, 4, 1, true}, {3, 4, 1}, 0},
        {"higher proficiency first", {3, 1, 5}, {3, 1, 3}, -1},
        {"equal person and language, lower proficiency after", {3, 1, 0}, {3, 1, 10}, 1},
        {"signed proficiency: -1 below 0", {3, 1, -1}, {3, 1, 0}, 1},
        {"signed extremes", {3, 1, 127}, {3, 1, -128}, -1},
        {"everything equal", {3, 1, 7}, {3, 1, 7}, 0},
        {"everything none", {-1, -1, 0}, {-1, -1, 0}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LinkFactory factory;
        PersonLanguageLink* a = factory.Make(c.a);
        PersonLanguageLink* b = factory.Make(c.b);
        // Both argument orders are checked, and Sign reduces each result to -1, 0 or 1, so the
        // comparison must be antisymmetric.
        EXPECT_EQ(Sign(ComparePersonLanguageLinks(a, b)), c.expected);
        EXPECT_EQ(Sign(ComparePersonLanguageLinks(b, a)), -c.expected);
        EXPECT_EQ(ComparePersonLanguageLinks(a, a), 0);
    }

    LinkFactory factory;
    PersonLanguageLink* link = factory.Make({0, 0, 0});
    // A null link pointer sorts after any real link, and two nulls compare equal.
    EXPECT_EQ(Sign(ComparePersonLanguageLinks(link, nullptr)), -1);
    EXPECT_EQ(Sign(ComparePersonLanguageLinks(nullptr, link)), 1);
    EXPECT_EQ(ComparePersonLanguageLinks(nullptr, nullptr), 0);
}

TEST(ComparePersonLanguageLinks, IsAStrictWeakOrdering)
{
    LinkFactory factory;
    std::vector<PersonLanguageLink*> links;
    // 3 persons × 6 languages × 4 proficiencies make 72 links, and the innermost loop checks 72 ×
    // 72 × 72 = 373,248 triples.
    for (int32_t person : {-1, 0, INT32_MAX})
        for (int language : {-1, 0, 2, INT32_MAX, 100, 102})
            for (int8_t proficiency : {int8_t(-128), int8_t(-1), int8_t(0), int8_t(127)})
            {
                // 100 and 102 stand for resolved records of ids -1 and 2.
                const bool resolved = language >= 100;
                // A language value of 100 becomes the resolved id 100 - 101 = -1, which gives a
                // null record. Values below 100 are stored ids as they stand.
                links.push_back(factory.Make({person, resolved ? language - 101 : language, proficiency, resolved}));
            }
    // less is a result below zero, and two links are equivalent when neither is less than the
    // other.
    auto less = [](PersonLanguageLink* a, PersonLanguageLink* b) { return ComparePersonLanguageLinks(a, b) < 0; };
    auto equiv = [&](PersonLanguageLink* a, PersonLanguageLink* b) { return !less(a, b) && !less(b, a); };
    for (PersonLanguageLink* a : links)
    {
        // These checks cover irreflexivity, antisymmetry, transitivity of less and transitivity of
        // equivalence, which are the strict weak ordering requirements that std::sort relies on.
        ASSERT_FALSE(less(a, a));
        for (PersonLanguageLink* b : links)
        {
            ASSERT_EQ(Sign(ComparePersonLanguageLinks(a, b)), -Sign(ComparePersonLanguageLinks(b, a)));
            for (PersonLanguageLink* c : links)
            {
                if (less(a, b) && less(b, c))
                {
                    ASSERT_TRUE(less(a, c));
                }
                if (equiv(a, b) && equiv(b, c))
                {
                    ASSERT_TRUE(equiv(a, c));
                }
            }
        }
    }
}

TEST(PersonLanguageTable, SortIsStableAndDecidesTheWrittenOrder)
{
    PersonLanguageTable table;
    PersonLanguageLink* first = ReadLink(1, 1, 5);
    PersonLanguageLink* noPerson = ReadLink(-1, 0, 9);
    PersonLanguageLink* twin = ReadLink(1, 1, 5);
    PersonLanguageLink* lowerPerson = ReadLink(0, 3, 0);
    PersonLanguageLink* higherProficiency = ReadLink(1, 1, 6);
    for (PersonLanguageLink* link : {first, noPerson, twin, lowerPerson, higherProficiency})
        ASSERT_TRUE(table.Add(link));

    // first and twin compare equal, and a stable sort keeps them in insertion order. Person 0
    // comes first. Person 1 with proficiency 6 comes before proficiency 5. The link with no person
    // comes last.
    table.Sort();
    const std::vector<PersonLanguageLink*> expected = {lowerPerson, higherProficiency, first, twin, noPerson};
    EXPECT_EQ(std::vector<PersonLanguageLink*>(table.begin(), table.end()), expected);
    // Write emits the u32 count and then the links in the table's current order, so the sort
    // decides the file order.
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return table.Write(out); }), ByteBuilder()
                                                                                            .u32(5)
                                                                                            .raw(StoredLanguageLink(0, 3, 0))
                                                                                            .raw(StoredLanguageLink(1, 1, 6))
                                                                                            .raw(StoredLanguageLink(1, 1, 5))
                                                                                            .raw(StoredLanguageLink(1, 1, 5))
                                                                                            .raw(StoredLanguageLink(-1, 0, 9))
                                                                                            .bytes());
}

TEST(PersonLanguageTable, ReadsAU32CountOfLinksAndRefusesShortOnes)
{
    // The stored table is a 4-byte count plus two nine-byte links, 22 bytes in all.
    const Bytes stored = ByteBuilder().u32(2).raw(StoredLanguageLink(0, 1, 2)).raw(StoredLanguageLink(3, 4, 5)).bytes();
    {
        Input input(stored);
        PersonLanguageTable table;
        RecordingProgress progress;
        ASSERT_TRUE(table.ReadWithProgress(input.in, &progress));
        // ReadWithProgress reports the count once and then each link numbered from 1. The links it
        // reads stay unresolved.
        ASSERT_EQ(table.GetCount(), 2u);
        EXPECT_EQ(table.GetAt(size_t(1))->GetProficiency(), 5);
        EXPECT_EQ(table.GetAt(size_t(1))->GetPerson(), nullptr);
        const std::vector<std::string> calls = {"SetItemCount(2)", "SetItem(1)", "SetItem(2)"};
        EXPECT_EQ(progress.Calls(), calls);
        EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return table.Write(out); }), stored);
    }
    // Every prefix fails, including prefixes that cut the count itself.
    for (size_t size = 0; size < stored.size(); ++size)
    {
        Input input(Prefix(stored, size));
        PersonLanguageTable table;
        EXPECT_FALSE(table.Read(input.in)) << size;
    }
    // A count far beyond the bytes left is refused before anything is read.
    Input huge(ByteBuilder().u32(0xFFFFFFF0u).raw(StoredLanguageLink(0, 1, 2)).bytes());
    PersonLanguageTable table;
    EXPECT_FALSE(table.Read(huge.in));
}

TEST(PersonLanguageTable, DeleteLinkRemovesOnlyLinksItHolds)
{
    PersonLanguageTable table;
    PersonLanguageLink* kept = ReadLink(0, 0, 1);
    PersonLanguageLink* removed = ReadLink(1, 1, 1);
    ASSERT_TRUE(table.Add(kept));
    ASSERT_TRUE(table.Add(removed));

    // DeleteLink returns true for a held link and removes it, so kept moves to position 0.
    EXPECT_TRUE(table.DeleteLink(removed));
    ASSERT_EQ(table.GetCount(), 1u);
    EXPECT_EQ(table.GetAt(size_t(0)), kept);

    std::unique_ptr<PersonLanguageLink> stranger(ReadLink(2, 2, 2));
    // A link the table does not hold, or a null pointer, gives false and leaves the table
    // unchanged. stranger stays readable because its unique_ptr still owns it.
    EXPECT_FALSE(table.DeleteLink(stranger.get()));
    EXPECT_FALSE(table.DeleteLink(nullptr));
    EXPECT_EQ(table.GetCount(), 1u);
    EXPECT_EQ(stranger->GetProficiency(), 2);
}

// A main file whose tables are empty except the person-language links.
Bytes MainFileWithLinks(const Bytes& links)
{
    // MainFile builds a main file at the current version in which only the person-language section
    // has content.
    return main_file::MainFile(kCurrentFileVersion, {{main_file::kMainPersonLanguages, links}});
}

TEST(PersonLanguageTable, MainFileRoundTripKeepsTheLinks)
{
    // 4 + 3 × 9 makes 31 bytes, and the links use -1, 0xFF, 0x80 and an id above 16 bits.
    const Bytes links = ByteBuilder()
                            .u32(3)
                            .raw(StoredLanguageLink(4, 0, 10))
                            .raw(StoredLanguageLink(-1, 2, 0xFF))
                            .raw(StoredLanguageLink(0x12345, -1, 0x80))
                            .bytes();
    const Bytes file = MainFileWithLinks(links);
    TempFolder folder;
    ASSERT_TRUE(folder.WriteFile(DataFileNames::kMainFile, file));

    Database db;
    // HoldSource sets the folder that LoadMainFile reads from.
    db.HoldSource(wxFileName::DirName(folder.GetPath()));
    ASSERT_TRUE(db.LoadMainFile());
    ASSERT_EQ(db.personLanguageTable->GetCount(), 3u);
    EXPECT_EQ(db.personLanguageTable->GetAt(size_t(1))->GetProficiency(), 0xFF);

    TempFolder target;
    db.targetFolder = wxFileName::DirName(target.GetPath());
    // With false, SaveMainFile writes the main file into targetFolder, and the bytes must equal
    // the file that was loaded.
    ASSERT_TRUE(db.SaveMainFile(false));
    EXPECT_EQ(target.ReadFile(DataFileNames::kMainFile), file);

    // Cut anywhere inside the links, the load fails and clearing leaves
    // nothing behind.
    const size_t linksStart = file.size() - 12 - links.size();
    for (size_t size = linksStart; size < linksStart + links.size(); ++size)
    {
        SCOPED_TRACE(size);
        ASSERT_TRUE(folder.WriteFile(DataFileNames::kMainFile, Prefix(file, size)));
        // Clearing before each load makes every attempt start from an empty database, and clearing
        // after the failed load must leave no links behind.
        db.Clear();
        EXPECT_FALSE(db.LoadMainFile());
        db.Clear();
        EXPECT_EQ(db.personLanguageTable->GetCount(), 0u);
    }
}
}
