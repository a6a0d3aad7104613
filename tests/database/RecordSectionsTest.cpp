/*
 * Checks the section table that FindSectionInfo searches, and AddSections, which appends the
 * sections of a list of ids to a DBSectionArray.
 */
#include "database/RecordArrays.h"
#include "database/RecordSections.h"

#include <gtest/gtest.h>

#include <set>

TEST(RecordSections, EveryNamedSectionHasOneEntryWithATitleAndAPicture)
{
    std::set<int32_t> pictures;
    // Each id of the closed range must find its own entry, with a title that is not empty and a
    // picture that no other entry uses.
    for (int32_t id = kSectionSearchPeople; id <= kSectionAwardDetails; ++id)
    {
        SCOPED_TRACE(id);
        const SectionInfo* info = FindSectionInfo(id);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->id, id);
        EXPECT_NE(info->title[0], '\0');
        EXPECT_TRUE(pictures.insert(info->picture).second) << "picture shared";
    }
    EXPECT_EQ(FindSectionInfo(kAnySection), nullptr);
    EXPECT_EQ(FindSectionInfo(kSectionAwardDetails + 1), nullptr);
}

TEST(RecordSections, AddSectionsAppendsInOrderAndRefusesAnIdWithoutAnEntry)
{
    DBSectionArray sections;
    ASSERT_TRUE(AddSections(sections, {kSectionKits, kSectionClubDetails}));
    ASSERT_EQ(sections.GetCount(), 2u);
    EXPECT_EQ(sections.GetAt(0)->GetSectionId(), kSectionKits);
    EXPECT_EQ(sections.GetAt(0)->GetTitle(), "Kits & Colours");
    EXPECT_EQ(sections.GetAt(0)->GetPictureIndex(), 37);
    EXPECT_EQ(sections.GetAt(1)->GetSectionId(), kSectionClubDetails);

    // An id with no entry makes the call return false and leaves the array's count at two.
    EXPECT_FALSE(AddSections(sections, {static_cast<SectionId>(50)}));
    EXPECT_EQ(sections.GetCount(), 2u);
}
