/*
 * Tests ShownSections, which maps a record to the section last shown for it. Get returns the value
 * Set for that record, or else the record's GetDefaultSectionId; a plain DatabaseRecord and null
 * both give -1. Setting -1, or calling Forget, drops the entry, and a null record is never stored.
 * ForgetDatabaseRecords keeps only the editor and search records.
 */
#include <gtest/gtest.h>

#include "application/ShownSections.h"
#include "database/DatabaseRecord.h"
#include "database/records/texts/EditorRecord.h"
#include "database/search/SearchRecord.h"

namespace
{

// Its default section is 3, so a Get of 3 shows that nothing stored was found and the default was
// used.
class SectionedRecord : public DatabaseRecord
{
public:
    int32_t GetDefaultSectionId() const override { return 3; }
};

TEST(ShownSections, LastShownSectionElseTheDefault)
{
    ShownSections sections;
    SectionedRecord record, other;
    DatabaseRecord plain;
    EXPECT_EQ(sections.Get(&record), 3);
    EXPECT_EQ(sections.Get(&plain), -1);
    EXPECT_EQ(sections.Get(nullptr), -1);

    sections.Set(&record, 7);
    sections.Set(&plain, 2);
    sections.Set(nullptr, 5);
    EXPECT_EQ(sections.Get(&record), 7);
    EXPECT_EQ(sections.Get(&plain), 2);
    EXPECT_EQ(sections.Get(&other), 3);
    // The count is 2, not 3, because the Set on null stored nothing. The other record still falls
    // back to 3, so entries are kept per record and not per type.
    EXPECT_EQ(sections.GetCount(), 2u);

    // Setting -1 removes the entry rather than storing it; together with the Forget below, this
    // brings the count to 0.
    sections.Set(&record, -1);
    EXPECT_EQ(sections.Get(&record), 3);
    sections.Forget(&plain);
    EXPECT_EQ(sections.Get(&plain), -1);
    EXPECT_EQ(sections.GetCount(), 0u);
}

TEST(ShownSections, DatabaseRecordsAreForgottenWhenTheDatabaseGoes)
{
    ShownSections sections;
    SectionedRecord person, club;
    EditorRecord* editor = GetEditorRecord("GS 2007 Data Editor");
    SearchRecord* search = GetSearchRecord();
    sections.Set(&person, 23);
    sections.Set(&club, 9);
    sections.Set(editor, 16);
    sections.Set(search, 2);

    // The two local records lose their sections and go back to their default of 3, while the
    // editor record and the search record keep theirs.
    sections.ForgetDatabaseRecords();
    EXPECT_EQ(sections.GetCount(), 2u);
    EXPECT_EQ(sections.Get(&person), 3);
    EXPECT_EQ(sections.Get(&club), 3);
    EXPECT_EQ(sections.Get(editor), 16);
    EXPECT_EQ(sections.Get(search), 2);
}

} // namespace
