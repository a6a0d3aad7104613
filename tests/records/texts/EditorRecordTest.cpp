/*
 * Checks the editor record: GetEditorRecord hands back one shared instance that each call renames,
 * with no database or unique id (both -1). The record is never found by a name search, even an
 * empty one, and cannot be bookmarked. It opens on section 13, and no record table of a fresh
 * Database holds it.
 */
#include "database/Database.h"
#include "database/records/texts/EditorRecord.h"

#include <gtest/gtest.h>

namespace
{
TEST(EditorRecord, OneInstanceNamedByTheLastCall)
{
    EditorRecord* first = GetEditorRecord("GS 2007 Data Editor");
    EditorRecord* second = GetEditorRecord("Other");
    EXPECT_EQ(first, second);
    wxString name;
    EXPECT_TRUE(second->GetName(name));
    EXPECT_EQ(name, "Other");
    PropertyValue value;
    EXPECT_TRUE(second->GetProperty(PropertyTag("name"), value));
    EXPECT_EQ(value.GetText(), "Other");
    EXPECT_EQ(second->GetDatabaseId(), -1);
    EXPECT_EQ(second->GetUniqueId(), -1);
}

TEST(EditorRecord, NeverFoundNorBookmarkedAndOpensOnAbout)
{
    EditorRecord* record = GetEditorRecord("GS 2007 Data Editor");
    EXPECT_FALSE(record->MatchesName(""));
    EXPECT_FALSE(record->MatchesName("gs"));
    EXPECT_TRUE(record->IsSearchable());
    EXPECT_TRUE(record->IsBookmarkRemovable());
    EXPECT_FALSE(record->IsBookmarkable());
    wxString title;
    EXPECT_TRUE(record->GetSectionTitle(16, title));
    EXPECT_EQ(title, "Help");
    EXPECT_EQ(record->GetDefaultSectionId(), 13);
}

TEST(EditorRecord, InNoTable)
{
    EditorRecord* record = GetEditorRecord("GS 2007 Data Editor");
    Database db;
    // IndexOf gives -1 for a record the table does not hold, so every table of a new Database must
    // answer -1.
    for (BaseDatabaseTable* table : db.GetRecordTables())
        EXPECT_EQ(table->IndexOf(record), -1);
}
}
