/*
 * Checks how StageName reads files before and after the three old texts were dropped: from version
 * 1042 on the bytes hold only the ids, while for 1041 and older cases the ids alone are passed as
 * a second byte string and only those cases run the check.
 */
#include "database/Database.h"
#include "database/records/texts/StageName.h"
#include "records/links/TeamLinkCases.h"

#include <gtest/gtest.h>

using namespace team_link_tests;

namespace
{
TEST(StageName, OldFilesCarryThreeTextsThatAreReadButNeverWritten)
{
    ByteBuilder idBuilder;
    const Bytes ids = Ids(idBuilder).bytes();
    ByteBuilder old;
    // Each text is followed by one byte; only the byte after the short text, 2, is expected back
    // as shortNameByte, while 1 and 3 are read past.
    old.text("Quarter-final").u8(1).text("QF").u8(2).text("Quarter-finals").u8(3).raw(ids);
    const auto check = [](const StageName& stage) {
        EXPECT_EQ(stage.GetOldTexts().name, "Quarter-final");
        EXPECT_EQ(stage.GetOldTexts().shortNameByte, 2);
        EXPECT_EQ(stage.GetOldTexts().pluralName, "Quarter-finals");
        EXPECT_EQ(stage.GetLanguageCount(), 0u);
    };
    RunByteCases<StageName>({
        {"newest", kCurrentFileVersion, ids, {}, nullptr},
        {"first without texts", 1042, ids, {}, nullptr},
        {"last with texts", 1041, old.bytes(), ids, check},
        {"oldest", 1016, old.bytes(), ids, check},
    });
}
}
