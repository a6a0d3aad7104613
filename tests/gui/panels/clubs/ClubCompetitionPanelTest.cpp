/*
 * Tests the club competitions page: record pickers for the divisions and the continental cup, and
 * number fields for last position and continental seeding, in a ClubSectionTest for that section.
 * Tests show clubs in turn, check that a club without a team has disabled, empty pickers and takes
 * no edits, and check that edits survive a save and reload.
 */
#include "application/panels/clubs/ClubCompetitionPanel.h"
#include "database/RecordSections.h"
#include "database/records/competitions/Competition.h"
#include "gui/panels/clubs/ClubPageTest.h"

namespace
{

// The page's competition pickers, all of which must be empty and disabled for a club without a
// team.
const char* const kPickers[] = {"Division", "LastDivision", "OtherDivision", "ContinentalCup"};

class ClubCompetitionPanelTest : public ClubSectionTest<kSectionClubCompetitions>
{
protected:
    // A competition by its index in the competition table.
    static Competition* CompetitionAt(int32_t index) { return GetDatabase()->competitionTable->GetAt(index); }
};

TEST_F(ClubCompetitionPanelTest, TwoClubsInTurnShowTheirOwnCompetitions)
{
    Club* first = ClubAt(0);
    Club* second = ClubAt(1);
    ASSERT_TRUE(first && second);
    second->SetContinentalCup(CompetitionAt(4));
    second->SetLastPosition(17);
    // Seeding is held in a uint8_t, so -2 is stored as 254; the page later shows it as -2, reading
    // the byte as signed.
    second->SetContinentalSeeding(static_cast<uint8_t>(-2));
    for (Club* club : {first, second})
    {
        SCOPED_TRACE(club->GetUniqueId());
        page->SetRecord(club);
        EXPECT_EQ(Picker("Division")->GetRecord(), club->GetDivision());
        EXPECT_EQ(Picker("ContinentalCup")->GetRecord(), club->GetContinentalCup());
        EXPECT_EQ(Number("LastPosition"), club->GetLastPosition());
    }
    // The loop ends on the second club, so these checks apply to it.
    EXPECT_NE(Picker("Division")->GetRecord(), nullptr);
    EXPECT_EQ(Picker("ContinentalCup")->GetRecord(), CompetitionAt(4));
    EXPECT_EQ(Number("ContinentalSeeding"), -2);
    Screenshot("ClubCompetitionPanel");
}

TEST_F(ClubCompetitionPanelTest, AClubWithoutATeamShowsNothingAndKeepsNoEdit)
{
    Club* club = ClubWithoutTeam();
    ASSERT_NE(club, nullptr);
    // Another club is shown first, so the empty controls must come from clearing rather than from
    // a fresh page.
    page->SetRecord(ClubAt(1));
    page->SetRecord(club);
    for (const char* name : kPickers)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(Picker(name)->GetRecord(), nullptr);
        EXPECT_FALSE(Picker(name)->IsEnabled());
    }
    EXPECT_EQ(Number("LastPosition"), 0);
    EXPECT_EQ(Number("ContinentalSeeding"), 0);
    // The pick and the typed number are attempted on disabled controls and must leave the club
    // unchanged.
    PickRecord(page, "Division", CompetitionAt(2));
    TypeNumber(page, "LastPosition", 4);
    EXPECT_EQ(club->GetDivision(), nullptr);
    EXPECT_EQ(club->GetLastPosition(), 0);
}

TEST_F(ClubCompetitionPanelTest, EditsThroughEachKindOfControlAreKeptThroughASave)
{
    Club* club = ClubAt(2);
    ASSERT_NE(club, nullptr);
    const int32_t id = club->GetUniqueId();
    page->SetRecord(club);
    PickRecord(page, "OtherDivision", CompetitionAt(3));
    // Picking null clears the division.
    PickRecord(page, "Division", nullptr);
    TypeNumber(page, "LastPosition", 255);
    TypeNumber(page, "ContinentalSeeding", -100);
    EXPECT_EQ(club->GetOtherDivision(), CompetitionAt(3));
    EXPECT_EQ(club->GetDivision(), nullptr);

    club = SaveAndReloadClub(id);
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(club->GetOtherDivision(), CompetitionAt(3));
    EXPECT_EQ(club->GetDivision(), nullptr);
    EXPECT_EQ(club->GetLastPosition(), 255);
    // -100 typed into the byte field is saved as 156 (256 - 100).
    EXPECT_EQ(club->GetContinentalSeeding(), 156);
    page->SetRecord(club);
    // The reloaded 156 is shown as -100 again.
    EXPECT_EQ(Number("ContinentalSeeding"), -100);
}

} // namespace
