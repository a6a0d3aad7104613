// Place and award pages on the sample database: the person pages' fixture
// and control helpers, a page of any kind, the record of a unique id after
// a save and a reload, and the language dialog answered as a user would.
#pragma once

#include <utility>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "gui/panels/people/PersonPageTest.h"

class PlacePageTest : public PersonPageTest
{
protected:
    // The page of the kind and section, alone in the test's frame.
    DatabaseRecordPanel* PageOf(int kind, int sectionId);

    // Saves the database, loads it again (with every language unless told
    // otherwise) and gives the record of the unique id in the table.
    template <class Table>
    auto Reloaded(Table* Database::*table, int32_t uniqueId, bool allLanguages = true)
        -> decltype(std::declval<Table&>().GetAt(0))
    {
        Reload(allLanguages, true);
        const Table& records = *(GetDatabase()->*table);
        for (int32_t i = 0; i < records.GetCount(); ++i)
            if (records.GetAt(i) && records.GetAt(i)->GetUniqueId() == uniqueId)
                return records.GetAt(i);
        ADD_FAILURE() << "no record " << uniqueId << " after the reload";
        return nullptr;
    }
    // Loads the database again from its folder, after a save when asked;
    // every page forgets its record and the cache starts anew.
    void Reload(bool allLanguages, bool save = false);

    // Presses the Edit button; the language dialog that opens gets the
    // prefix and a space in front of every text, then the button.
    void EditTexts(wxWindow* page, const char* button, const wxString& title, const wxString& prefix,
                   int answer = wxID_OK);

    static wxString Text(wxWindow* page, const char* name);
    static int Number(wxWindow* page, const char* name);
    static bool IsEnabled(wxWindow* page, const char* name);
    static DatabaseRecord* Picked(wxWindow* page, const char* name);
    // The code that the selected entry carries; -1000 when none is selected.
    static int SelectedCode(wxWindow* page, const char* name);
};
