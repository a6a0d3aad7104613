#include "database/records/texts/StageName.h"
#include "gui/panels/texts/TextPageTest.h"

namespace
{

class StageNamePanelTest : public TextPageTest
{
protected:
    static StageName* Named(size_t n = 0)
    {
        return Find(&Database::stageNameTable, [&n](StageName& s) { return s.GetCurrentLanguage() && n-- == 0; });
    }
    static StageName* Unnamed()
    {
        return Find(&Database::stageNameTable, [](StageName& s) { return !s.GetCurrentLanguage(); });
    }
};

TEST_F(StageNamePanelTest, OnePageServesEverySectionTheRecordLists)
{
    StageName* stage = Named();
    ASSERT_NE(stage, nullptr);
    DBSectionArray sections;
    ASSERT_TRUE(stage->GetSections(sections));
    ASSERT_GT(sections.GetCount(), 0u);
    DatabaseRecordPanel* first = nullptr;
    for (const DatabaseRecordSection* section : sections)
    {
        DatabaseRecordPanel* page = ShowPage(kKindStageName, section->GetSectionId());
        ASSERT_NE(page, nullptr) << section->GetSectionId();
        first = first ? first : page;
        EXPECT_EQ(page, first);
        EXPECT_EQ(page->GetSectionId(), -1);
        page->SetRecord(stage);
        EXPECT_EQ(page->GetRecord(), stage);
    }
    EXPECT_EQ(ShowPage(kKindStageName, stage->GetDefaultSectionId()), first);
}

} // namespace
