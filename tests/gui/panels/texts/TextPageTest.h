// Pages of single records (texts, injuries, competitions) on the sample
// database: the place pages' fixture, a record found by a test, and the
// language dialog answered for one language.
#pragma once

#include <map>
#include <utility>

#include "gui/panels/places/PlacePageTest.h"

class Language;

class TextPageTest : public PlacePageTest
{
protected:
    // The first record of the table (a member such as
    // &Database::injuryTable) that passes the test.
    template <class Table, class Test>
    static auto Find(Table* Database::*table, Test test) -> decltype(std::declval<Table&>().GetAt(0))
    {
        const Table& records = *(GetDatabase()->*table);
        for (int32_t i = 0; i < records.GetCount(); ++i)
            if (auto* record = records.GetAt(i); record && test(*record))
                return record;
        ADD_FAILURE() << "no such record in the sample";
        return nullptr;
    }

    // Answers the next language dialog: the language's row gets the text
    // and the dialog ends with the button. The texts the dialog offered,
    // by language, and its title go into offered and offeredTitle.
    void AnswerLanguageDialog(Language* language, const wxString& text, int button = wxID_OK);

    std::map<Language*, wxString> offered;
    wxString offeredTitle;
};
