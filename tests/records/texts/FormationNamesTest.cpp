/*
 * Pins the formation name lookup: GetFormationCount reports 31, and values 0 to 30 each give a
 * non-empty text that differs from every other. Anything outside that range, down to INT_MIN and
 * up to INT_MAX, returns false and leaves the output string as it was.
 */
#include "database/records/texts/FormationNames.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
TEST(FormationNames, KnowsValuesZeroToThirty)
{
    struct Case
    {
        int value;
        bool known;
        const char* text;
    };
    const Case cases[] = {
        {INT_MIN, false, nullptr},
        {-1, false, nullptr},
        {0, true, "<Not Set>"},
        {1, true, "5-3-2 Sweeper"},
        {3, true, "4-4-2"},
        {21, true, "4-2-3-1 Denmark"},
        {29, true, "4-2-3-1 Defensive Midfielder"},
        {30, true, "5-3-2 Serbia & Montenegro"},
        {31, false, nullptr},
        {INT_MAX, false, nullptr},
    };
    EXPECT_EQ(GetFormationCount(), 31);
    for (const Case& c : cases)
    {
        // The string is seeded so that an unknown value can be seen to leave it untouched.
        wxString text = "unchanged";
        EXPECT_EQ(GetFormationName(c.value, text), c.known) << c.value;
        EXPECT_EQ(text, c.known ? wxString(c.text) : wxString("unchanged")) << c.value;
    }
}

TEST(FormationNames, EveryKnownValueHasADistinctText)
{
    std::vector<wxString> texts;
    for (int value = 0; value < GetFormationCount(); ++value)
    {
        wxString text;
        ASSERT_TRUE(GetFormationName(value, text)) << value;
        EXPECT_FALSE(text.empty()) << value;
        for (const wxString& other : texts)
            EXPECT_NE(text, other) << value;
        texts.push_back(text);
    }
}
}
