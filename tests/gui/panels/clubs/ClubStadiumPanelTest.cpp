/*
 * These tests cover the club stadium page. They show two clubs in turn, give a teamless club a
 * home stadium picker that is disabled and ignored, fill a table of 300 alternative stadiums and
 * delete it all at once, and keep edits made through a picker, a spin, a tick box and table cells
 * through a save and reload. The alternative stadiums table is reached by its layout name through
 * Stadiums(), and its rows are added, edited and deleted with the shared fixture's PressAdd,
 * PickCell and DeleteRows.
 */
#include <wx/button.h>

#include "application/panels/clubs/ClubStadiumPanel.h"
#include "database/RecordSections.h"
#include "database/records/places/Stadium.h"
#include "gui/panels/clubs/ClubPageTest.h"

namespace
{

class ClubStadiumPanelTest : public ClubSectionTest<kSectionClubStadium>
{
protected:
    TablePanel* Stadiums() { return TableOf(page, "AlternativeStadiums"); }
};

TEST_F(ClubStadiumPanelTest, TwoClubsInTurnShowTheirOwnValues)
{
    Club* first = ClubAt(0);
    Club* second = ClubAt(1);
    ASSERT_TRUE(first && second);
    // Training is stored as the byte of -3, so the page must show it as a signed number; the loop
    // reads the club's byte back through int8_t the same way.
    second->SetTraining(static_cast<uint8_t>(-3));
    // A reserve stadium is set on the second club so that the check after the loop sees that
    // club's own values.
    second->SetReserveStadium(GetDatabase()->stadiumTable->GetAt(5));
    for (Club* club : {first, second})
    {
        SCOPED_TRACE(club->GetUniqueId());
        page->SetRecord(club);
        EXPECT_EQ(Picker("Stadium")->GetRecord(), club->GetStadium());
        EXPECT_NE(club->GetStadium(), nullptr);
        EXPECT_EQ(Picker("ReserveStadium")->GetRecord(), club->GetReserveStadium());
        EXPECT_EQ(Number("Attendance"), int(club->GetAttendance()));
        EXPECT_EQ(Number("MinimumAttendance"), int(club->GetMinimumAttendance()));
        EXPECT_EQ(Number("MaximumAttendance"), int(club->GetMaximumAttendance()));
        EXPECT_EQ(Number("Training"), int(int8_t(club->GetTraining())));
        EXPECT_EQ(IsTicked(page, "YouthAcademy"), club->GetYouthAcademy());
        // Neither of the first two sample clubs has any alternative stadiums.
        EXPECT_EQ(Stadiums()->GetRowCount(), 0);
    }
    // After the loop the page shows the second club, with its training of -3 and the reserve
    // stadium set above.
    EXPECT_EQ(Number("Training"), -3);
    EXPECT_EQ(Picker("ReserveStadium")->GetRecord(), GetDatabase()->stadiumTable->GetAt(5));
    PressAdd(Stadiums());
    PressAdd(Stadiums());
    // Two presses give the second club two alternative stadiums, and each one is linked back to
    // that club.
    ASSERT_EQ(second->GetAlternativeStadiumCount(), 2);
    EXPECT_EQ(second->GetAlternativeStadium(0)->GetClub(), second);
    // Picks in row 1's stadium cell and row 0's competition cell land only on the matching part.
    PickCell(Cells<DBRecordPanel>(Stadiums(), "ASStadium").at(1), GetDatabase()->stadiumTable->GetAt(2));
    PickCell(Cells<DBRecordPanel>(Stadiums(), "ASCompetition").at(0), GetDatabase()->competitionTable->GetAt(1));
    EXPECT_EQ(second->GetAlternativeStadium(1)->GetStadium(), GetDatabase()->stadiumTable->GetAt(2));
    EXPECT_EQ(second->GetAlternativeStadium(0)->GetCompetition(), GetDatabase()->competitionTable->GetAt(1));
    Screenshot("ClubStadiumPanel");
}

TEST_F(ClubStadiumPanelTest, AClubWithoutATeamIgnoresAHomeStadiumButKeepsItsReserveStadium)
{
    Club* club = ClubWithoutTeam();
    ASSERT_NE(club, nullptr);
    page->SetRecord(ClubAt(0));
    page->SetRecord(club);
    // For the teamless club the home stadium picker is empty and disabled, while the reserve
    // stadium shows the sample's first stadium.
    EXPECT_EQ(Picker("Stadium")->GetRecord(), nullptr);
    EXPECT_FALSE(Picker("Stadium")->IsEnabled());
    EXPECT_EQ(Picker("ReserveStadium")->GetRecord(), GetDatabase()->stadiumTable->GetAt(0));

    Stadium* stadium = GetDatabase()->stadiumTable->GetAt(3);
    // A home stadium picked anyway leaves the club's stadium null, while the reserve stadium pick
    // is both stored and shown.
    PickRecord(page, "Stadium", stadium);
    EXPECT_EQ(club->GetStadium(), nullptr);
    PickRecord(page, "ReserveStadium", stadium);
    EXPECT_EQ(club->GetReserveStadium(), stadium);
    EXPECT_EQ(Picker("ReserveStadium")->GetRecord(), stadium);
}

TEST_F(ClubStadiumPanelTest, ThreeHundredAlternativeStadiumsFillAndGoAgain)
{
    Club* club = ClubWithAlternativeStadiums();
    ASSERT_NE(club, nullptr);
    page->SetRecord(club);
    // All 300 parts are shown in order: the front, the back and row 256 each map to the matching
    // part.
    ASSERT_EQ(Stadiums()->GetRowCount(), 300);
    const std::vector<AlternativeStadium*> rows = RowParts<AlternativeStadium>(Stadiums());
    EXPECT_EQ(rows.front(), club->GetAlternativeStadium(0));
    EXPECT_EQ(rows.back(), club->GetAlternativeStadium(299));
    EXPECT_EQ(Cells<DBRecordPanel>(Stadiums(), "ASStadium").at(299)->GetRecord(),
              club->GetAlternativeStadium(299)->GetStadium());
    // Row 256 is the first row past a byte's range of 0 to 255.
    EXPECT_EQ(rows[256], club->GetAlternativeStadium(256));

    // Every row, past a byte's count too, goes in one delete.
    std::vector<int> all;
    for (int row = 0; row < 300; ++row)
        all.push_back(row);
    // All 300 rows are ticked and taken by a single Delete press, which leaves the club with none.
    DeleteRows(Stadiums(), all);
    EXPECT_EQ(club->GetAlternativeStadiumCount(), 0);
    EXPECT_EQ(Stadiums()->GetRowCount(), 0);
    // The header row stays: the grid's first line of labels.
    EXPECT_FALSE(FindControl<wxWindow>(Stadiums(), "ScrolledWindow")->GetChildren().empty());
}

TEST_F(ClubStadiumPanelTest, EditsThroughEachKindOfControlAreKeptThroughASave)
{
    Club* club = ClubAt(1);
    ASSERT_NE(club, nullptr);
    const int32_t id = club->GetUniqueId();
    Stadium* reserve = GetDatabase()->stadiumTable->GetAt(4);
    Stadium* other = GetDatabase()->stadiumTable->GetAt(6);
    page->SetRecord(club);
    PickRecord(page, "ReserveStadium", reserve);
    TypeNumber(page, "MaximumAttendance", 81000);
    // Typing -20 stores 236, the unsigned byte 256 - 20, and after the reload the page shows -20
    // again.
    TypeNumber(page, "HardcoreFansPercentage", -20);
    Tick(page, "YouthAcademy", !club->GetYouthAcademy());
    const bool academy = club->GetYouthAcademy();
    PressAdd(Stadiums());
    PickCell(Cells<DBRecordPanel>(Stadiums(), "ASStadium").at(0), other);
    EXPECT_EQ(club->GetMaximumAttendance(), 81000u);
    EXPECT_EQ(club->GetHardcoreFansPercentage(), 236);

    // The reload gives a new club object, and the old pointer is not used after this.
    club = SaveAndReloadClub(id);
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(club->GetReserveStadium(), GetDatabase()->stadiumTable->GetAt(4));
    EXPECT_EQ(club->GetMaximumAttendance(), 81000u);
    EXPECT_EQ(club->GetHardcoreFansPercentage(), 236);
    EXPECT_EQ(club->GetYouthAcademy(), academy);
    ASSERT_EQ(club->GetAlternativeStadiumCount(), 1);
    EXPECT_EQ(club->GetAlternativeStadium(0)->GetStadium(), GetDatabase()->stadiumTable->GetAt(6));
    // The reloaded alternative stadium links back to the reloaded club, not to the old object.
    EXPECT_EQ(club->GetAlternativeStadium(0)->GetClub(), club);

    page->SetRecord(club);
    EXPECT_EQ(Number("HardcoreFansPercentage"), -20);
    EXPECT_EQ(Cells<DBRecordPanel>(Stadiums(), "ASStadium").at(0)->GetRecord(), GetDatabase()->stadiumTable->GetAt(6));
}

} // namespace
