/*
 * Helpers of the club page fixture: they find the sample clubs the tests rely on, save and reload
 * a club by unique id, edit table cells as a user would by each cell's own name, press a table's
 * Add and Delete buttons, and look up a table and its fill count. The finders report through
 * EXPECT, so a sample that lacks the club fails the test while the pointer, possibly null, is
 * still returned.
 */
#include "gui/panels/clubs/ClubPageTest.h"

Club* ClubPageTest::ClubAt(int32_t index)
{
    Club* club = GetDatabase()->GetClub(index);
    EXPECT_NE(club, nullptr) << "the sample has no club " << index;
    return club;
}

Club* ClubPageTest::ClubWithoutTeam()
{
    Database& db = *GetDatabase();
    // The last club in the table must have no team.
    Club* club = db.GetClub(db.clubTable->GetCount() - 1);
    EXPECT_TRUE(club && club->GetFirstTeam() == nullptr) << "the sample's last club has a team";
    return club;
}

Club* ClubPageTest::ClubWithAlternativeStadiums()
{
    Database& db = *GetDatabase();
    // The second-to-last club must carry 300 alternative stadiums.
    Club* club = db.GetClub(db.clubTable->GetCount() - 2);
    EXPECT_TRUE(club && club->GetAlternativeStadiumCount() == 300) << "the sample's club lacks its stadiums";
    return club;
}

Club* ClubPageTest::SaveAndReloadClub(int32_t uniqueId)
{
    // The cast gives null if the record with that id is not a club.
    return dynamic_cast<Club*>(SaveAndReloadRecord(kKindClub, uniqueId));
}

// The cells are found by their own names, which the table gives them.
void ClubPageTest::TypeCell(EditorSpinCtrl* cell, int value)
{
    ASSERT_NE(cell, nullptr);
    TypeNumber(cell, cell->GetName().utf8_str(), value);
}

void ClubPageTest::ChooseCell(wxComboBox* cell, const wxString& label)
{
    ASSERT_NE(cell, nullptr);
    Choose(cell, cell->GetName().utf8_str(), label);
}

void ClubPageTest::PickCell(DBRecordPanel* cell, DatabaseRecord* record)
{
    ASSERT_NE(cell, nullptr);
    PickRecord(cell, cell->GetName().utf8_str(), record);
}

void ClubPageTest::DeleteRows(TablePanel* table, const std::vector<int>& rows)
{
    ASSERT_NE(table, nullptr);
    for (int row : rows)
    {
        // An ASSERT inside this helper only returns from the helper, so the caller goes on unless
        // it checks for a fatal failure.
        wxCheckBox* box = table->FindRowBox(row);
        ASSERT_NE(box, nullptr) << row;
        box->SetValue(true);
    }
    // One Delete press removes every ticked row at once.
    SendToControl(table, "Delete", wxEVT_BUTTON);
}

void ClubPageTest::PressAdd(TablePanel* table)
{
    ASSERT_NE(table, nullptr);
    SendToControl(table, "Add", wxEVT_BUTTON);
}

TablePanel* ClubPageTest::TableOf(DatabaseRecordPanel* page, const char* name)
{
    return FindControl<TablePanel>(page, name);
}

int ClubPageTest::FillCount(DatabaseRecordPanel* page, const char* name)
{
    // Only a TablePage<ClubPanel, Club> has part tables, so any other page, or a table name it
    // lacks, gives a failure and -1.
    auto* tables = dynamic_cast<TablePage<ClubPanel, Club>*>(page);
    const PartTableBase* table = tables ? tables->GetPartTable(name) : nullptr;
    EXPECT_NE(table, nullptr) << name;
    return table ? table->GetFillCount() : -1;
}
