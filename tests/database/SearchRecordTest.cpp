/*
 * Checks the single search pseudo-record that GetSearchRecord hands out. It has a fixed identity
 * and thirteen sections, and maps each section id to one table of the database it is given. It
 * remembers one search per section, and each search is registered in the shared search data list.
 * Setting a database drops those searches and starts fresh ones. The last test checks that a
 * people search skips persons with no actual person.
 */
#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/people/Person.h"
#include "database/search/SearchDataList.h"
#include "database/search/SearchRecord.h"
#include "sample/SampleDatabase.h"
#include "support/TestRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Leaves the search record without a database after each test.
class SearchRecordTest : public ::testing::Test
{
protected:
    // Every test gets the same record, so clearing its database here keeps one test's database out
    // of the next.
    void TearDown() override { record->SetDatabase(nullptr); }

    SearchRecord* record = GetSearchRecord();
};
}

TEST_F(SearchRecordTest, IsOnePseudoRecordOfKindOne)
{
    EXPECT_EQ(GetSearchRecord(), record);
    wxString name;
    EXPECT_TRUE(record->GetName(name));
    EXPECT_EQ(name, "Search");
    EXPECT_EQ(record->GetType(), kKindSearchRecord);
    EXPECT_EQ(record->GetSubtype(), 0);
    // The record matches no name here, even its own title in lower case.
    EXPECT_FALSE(record->MatchesName("search"));
    EXPECT_TRUE(record->IsSearchable());
    EXPECT_FALSE(record->IsBookmarkRemovable());
    EXPECT_EQ(record->GetDeleteMode(), kDeleteNever);
    EXPECT_TRUE(record->IsBookmarkable());
    EXPECT_EQ(record->GetDefaultSectionId(), 0);
    EXPECT_EQ(record->GetImageIndex(), 0);
}

TEST_F(SearchRecordTest, ListsThirteenSections)
{
    DBSectionArray sections;
    ASSERT_TRUE(record->GetSections(sections));
    const char* const titles[] = {"People",       "Clubs",    "Nations",    "Continents", "Cities",
                                  "Competitions", "Stadiums", "Weather",    "Injuries",   "Media Sources",
                                  "Languages",    "Awards",   "Stage Names"};
    ASSERT_EQ(sections.GetCount(), 13u);
    // Section i has id i and picture i + 1, so "People" is id 0 with picture 1 and "Stage Names"
    // is id 12 with picture 13.
    for (int32_t i = 0; i < 13; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(sections.GetAt(i)->GetSectionId(), i);
        EXPECT_EQ(sections.GetAt(i)->GetPictureIndex(), i + 1);
        EXPECT_EQ(sections.GetAt(i)->GetTitle(), titles[i]);
    }
    wxString title;
    EXPECT_TRUE(record->GetSectionTitle(9, title));
    EXPECT_EQ(title, "Media Sources");
}

TEST_F(SearchRecordTest, AnswersTheTableOfEachSection)
{
    // With no database set, every section answers a null table.
    EXPECT_EQ(record->GetTable(0), nullptr);
    Database& db = *GetDatabase();
    record->SetDatabase(&db);
    const std::vector<BaseDatabaseTable*> tables = {
        db.personTable,      db.clubTable,    db.nationTable,   db.continentTable, db.cityTable,
        db.competitionTable, db.stadiumTable, db.weatherTable,  db.injuryTable,    db.mediaSourceTable,
        db.languageTable,    db.awardTable,   db.stageNameTable};
    for (int32_t i = 0; i < 13; ++i)
        EXPECT_EQ(record->GetTable(i), tables[static_cast<size_t>(i)]) << i;
    // Ids outside 0 to 12, on either side, answer null rather than failing.
    EXPECT_EQ(record->GetTable(13), nullptr);
    EXPECT_EQ(record->GetTable(-1), nullptr);
}

TEST_F(SearchRecordTest, RemembersOneSearchPerSectionUntilTheNextDatabase)
{
    Database& db = *GetDatabase();
    // The list is shared with other code, so counts are checked against this starting value.
    const size_t listed = GetSearchDataList()->GetCount();

    // Without a database: a search without table, dropped by SetDatabase.
    SectionSearchData* early = record->GetSearchData(4);
    EXPECT_EQ(early->GetTable(), nullptr);
    EXPECT_EQ(early->GetFilter().GetRuleCount(), 0u);
    // Asking for a section's search creates it and adds one entry to the list, and SetDatabase
    // removes it again.
    EXPECT_EQ(GetSearchDataList()->GetCount(), listed + 1);
    record->SetDatabase(&db);
    EXPECT_EQ(GetSearchDataList()->GetCount(), listed);

    SectionSearchData* cities = record->GetSearchData(4);
    EXPECT_EQ(cities->GetSectionId(), 4);
    EXPECT_EQ(cities->GetTable(), db.cityTable);
    EXPECT_EQ(cities->GetFilter().GetRecordKind(), static_cast<uint32_t>(kKindCity));
    EXPECT_EQ(cities->GetFilter().GetRuleCount(), db.cityTable->CreateFilter().GetRuleCount());
    EXPECT_EQ(record->GetSearchData(4), cities);
    SectionSearchData* continents = record->GetSearchData(3);
    EXPECT_EQ(continents->GetTable(), db.continentTable);
    // The continents table gives a filter of kind 0, while cities carries kKindCity.
    EXPECT_EQ(continents->GetFilter().GetRecordKind(), 0u);
    // Id 13 still yields a search, just one without a table.
    EXPECT_EQ(record->GetSearchData(13)->GetTable(), nullptr);

    // A section's search becomes a copy; its section id stays.
    TestRecord found;
    SearchData given;
    given.SetTable(db.languageTable);
    given.AddResult(&found);
    given.SetSelectedRecord(&found);
    given.SetNameText("eng");
    // The data is copied into the search already held, so the pointer stays `cities` and section
    // id 4 is kept.
    record->SetSearchData(4, given);
    EXPECT_EQ(record->GetSearchData(4), cities);
    EXPECT_EQ(cities->GetSectionId(), 4);
    EXPECT_EQ(cities->GetTable(), db.languageTable);
    EXPECT_EQ(cities->GetSelectedRecord(), &found);
    EXPECT_EQ(cities->GetNameText(), "eng");
    record->SetSearchData(5, given);
    EXPECT_EQ(record->GetSearchData(5)->GetSelectedRecord(), &found);
    // Assigning section 5 its own search keeps its single result instead of clearing it first.
    record->SetSearchData(5, *record->GetSearchData(5));
    EXPECT_EQ(record->GetSearchData(5)->GetResults().GetCount(), 1u);

    // The remembered searches are live searches.
    GetSearchDataList()->ForgetRecord(&found);
    EXPECT_EQ(record->GetSearchData(4)->GetSelectedRecord(), nullptr);
    EXPECT_EQ(record->GetSearchData(5)->GetResults().GetCount(), 0u);

    // A new database: every section starts again with a fresh filter.
    cities->SetNameText("x");
    record->SetDatabase(&db);
    SectionSearchData* fresh = record->GetSearchData(4);
    EXPECT_EQ(fresh->GetTable(), db.cityTable);
    EXPECT_EQ(fresh->GetFilter().GetRecordKind(), static_cast<uint32_t>(kKindCity));
    EXPECT_EQ(fresh->GetResults().GetCount(), 0u);
    EXPECT_EQ(fresh->GetNameText(), "");
    record->SetDatabase(nullptr);
    EXPECT_EQ(record->GetTable(0), nullptr);
    // With no database, the section searches leave the list, and only the still-living `given`
    // remains above the start.
    EXPECT_EQ(GetSearchDataList()->GetCount(), listed + 1); // given
}

TEST_F(SearchRecordTest, PeopleSearchNeverFindsTheRetired)
{
    Database& db = *GetDatabase();
    SampleOptions options;
    options.persons = 60;
    ASSERT_TRUE(BuildSampleDatabase(db, options));
    record->SetDatabase(&db);
    SectionSearchData* people = record->GetSearchData(0);
    // The null argument runs the search with no progress target.
    people->RunSearch(nullptr);

    int retired = 0;
    for (int32_t i = 0; i < db.personTable->GetCount(); ++i)
        retired += db.GetPerson(i)->GetActualPerson() ? 0 : 1;
    EXPECT_GT(retired, 0);
    // If the table held 60 persons and 7 were retired, exactly 53 results are expected.
    EXPECT_EQ(static_cast<int>(people->GetResults().GetCount()), db.personTable->GetCount() - retired);
    for (size_t i = 0; i < people->GetResults().GetCount(); ++i)
    {
        auto* person = dynamic_cast<Person*>(people->GetResults().GetAt(i));
        ASSERT_NE(person, nullptr);
        EXPECT_NE(person->GetActualPerson(), nullptr);
    }
    // The record lets go of the database before it is cleared.
    record->SetDatabase(nullptr);
    db.Clear();
}
