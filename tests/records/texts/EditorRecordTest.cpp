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

TEST(EditorRecord, SlotAnswersAndPages)
{
    EditorRecord* record = GetEditorRecord("GS 2007 Data Editor");
    EXPECT_EQ(record->GetType(), kKindEditorRecord);
    EXPECT_FALSE(record->MatchesName(""));
    EXPECT_FALSE(record->MatchesName("gs"));
    EXPECT_TRUE(record->IsSearchable());
    EXPECT_TRUE(record->IsBookmarkRemovable());
    EXPECT_FALSE(record->IsBookmarkable());
    EXPECT_EQ(record->GetDeleteMode(), kDeleteNever);
    EXPECT_EQ(record->GetDefaultSectionId(), 13);
    EXPECT_EQ(record->GetImageIndex(), 14);
    EXPECT_EQ(record->GetSubtype(), 0);

    DBSectionArray sections;
    EXPECT_TRUE(record->GetSections(sections));
    struct Page
    {
        const char* title;
        int32_t id;
        int32_t picture;
    };
    const Page pages[] = {{"About", 13, 15}, {"Disclaimer", 14, 16}, {"Legal Notices", 15, 17}, {"Help", 16, 18}};
    ASSERT_EQ(sections.GetCount(), std::size(pages));
    for (size_t i = 0; i < std::size(pages); ++i)
    {
        SCOPED_TRACE(pages[i].title);
        EXPECT_EQ(sections.GetAt(i)->GetTitle(), pages[i].title);
        EXPECT_EQ(sections.GetAt(i)->GetSectionId(), pages[i].id);
        EXPECT_EQ(sections.GetAt(i)->GetPictureIndex(), pages[i].picture);
    }
    wxString title;
    EXPECT_TRUE(record->GetSectionTitle(16, title));
    EXPECT_EQ(title, "Help");
    EXPECT_EQ(record->GetCurrentSectionId(), 13);
}

TEST(EditorRecord, InNoTable)
{
    EditorRecord* record = GetEditorRecord("GS 2007 Data Editor");
    Database db;
    for (BaseDatabaseTable* table : db.GetRecordTables())
        EXPECT_EQ(table->IndexOf(record), -1);
}
}
