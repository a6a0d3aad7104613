// Club pages on the sample database: the person pages' fixture (its edits
// through the controls, its frame and its search answers) with the clubs
// the sample placed for the club pages, the rows of a table panel, and a
// save and reload that finds a club again.
#pragma once

#include <vector>

#include <wx/textctrl.h>

#include "application/controls/TablePanel.h"
#include "application/panels/PartTable.h"
#include "database/records/clubs/Club.h"
#include "gui/panels/people/PersonPageTest.h"

class ClubPageTest : public PersonPageTest
{
protected:
    // The club page of the section in the test's frame.
    DatabaseRecordPanel* ClubPage(int sectionId) { return Page(kKindClub, sectionId); }

    // The sample's clubs: the first has debts and clauses, the last with a
    // team has 300 alternative stadiums, the very last has no team.
    static Club* ClubAt(int32_t index);
    static Club* ClubWithoutTeam();
    static Club* ClubWithAlternativeStadiums();

    // Saves the database into its folder, loads it again and gives the
    // club of that unique id.
    Club* SaveAndReloadClub(int32_t uniqueId);

    // The part each row of the table shows, in row order.
    template <class Part>
    static std::vector<Part*> RowParts(TablePanel* table)
    {
        std::vector<Part*> parts;
        for (int row = 0; table && row < table->GetRowCount(); ++row)
        {
            wxCheckBox* box = table->FindRowBox(row);
            auto* data = box ? dynamic_cast<TemplateClientData<Part*>*>(box->GetClientObject()) : nullptr;
            parts.push_back(data ? data->GetData() : nullptr);
        }
        return parts;
    }

    // The cells of the column (its XRC name) of the table, in row order.
    template <class T>
    static std::vector<T*> Cells(TablePanel* table, const char* name)
    {
        std::vector<T*> cells;
        if (table)
            CollectCells(table, XRCID(name), cells);
        return cells;
    }

    // Edits of a table's cells, made as a user makes them.
    void TypeCell(EditorSpinCtrl* cell, int value);
    void ChooseCell(wxComboBox* cell, const wxString& label);
    void PickCell(DBRecordPanel* cell, DatabaseRecord* record);

    // Ticks the rows and presses the table's Delete button.
    static void DeleteRows(TablePanel* table, const std::vector<int>& rows);
    static void PressAdd(TablePanel* table);
    // The page's table of the layout name and how often it was rebuilt.
    static TablePanel* TableOf(DatabaseRecordPanel* page, const char* name);
    static int FillCount(DatabaseRecordPanel* page, const char* name);

private:
    template <class T>
    static void CollectCells(wxWindow* window, wxWindowID id, std::vector<T*>& cells)
    {
        for (wxWindow* child : window->GetChildren())
        {
            if (child->GetId() == id)
                if (T* cell = dynamic_cast<T*>(child))
                    cells.push_back(cell);
            CollectCells(child, id, cells);
        }
    }
};

// The fixture of the club page of one section, shown in the frame.
template <int Section>
class ClubSectionTest : public ClubPageTest
{
protected:
    void SetUp() override
    {
        ClubPageTest::SetUp();
        page = ClubPage(Section);
        ASSERT_NE(page, nullptr);
    }

    DBRecordPanel* Picker(const char* name) { return FindControl<DBRecordPanel>(page, name); }
    int Number(const char* name) { return FindControl<EditorSpinCtrl>(page, name)->GetValue(); }
    wxString Text(const char* name) { return FindControl<wxTextCtrl>(page, name)->GetValue(); }
    bool Enabled(const char* name) { return FindControl<wxWindow>(page, name)->IsEnabled(); }

    DatabaseRecordPanel* page = nullptr;
};
