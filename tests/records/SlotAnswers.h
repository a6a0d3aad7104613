// The slot answers of a browsable record with one page.
#pragma once

#include <cstdint>

#include <gtest/gtest.h>

#include "database/DatabaseRecord.h"
#include "database/RecordArrays.h"

namespace record_tests
{
// Expected values for ExpectOnePageSlots: sectionId is checked twice, as the record's default
// section id and as the id of its one section, while pictureIndex is checked on that section and
// imageIndex on the record.
struct SlotAnswers
{
    int32_t kind;
    int32_t deleteMode;
    int32_t sectionId;
    int32_t pictureIndex;
    int32_t imageIndex;
};

// Kind, delete mode, image and the one "Details" page.
inline void ExpectOnePageSlots(DatabaseRecord& record, const SlotAnswers& expected)
{
    EXPECT_EQ(record.GetType(), expected.kind);
    EXPECT_EQ(record.GetDeleteMode(), expected.deleteMode);
    EXPECT_EQ(record.GetDefaultSectionId(), expected.sectionId);
    EXPECT_EQ(record.GetImageIndex(), expected.imageIndex);
    EXPECT_EQ(record.GetSubtype(), 0);
    DBSectionArray sections;
    EXPECT_TRUE(record.GetSections(sections));
    // ASSERT, not EXPECT, so that GetAt(0) below is never reached when the array is empty.
    ASSERT_EQ(sections.GetCount(), 1u);
    EXPECT_EQ(sections.GetAt(0)->GetTitle(), "Details");
    EXPECT_EQ(sections.GetAt(0)->GetSectionId(), expected.sectionId);
    EXPECT_EQ(sections.GetAt(0)->GetPictureIndex(), expected.pictureIndex);
}
}
