// Pages of single records (texts, injuries, media sources) on the sample
// database: the page of the cache alone in the test's frame, the language
// dialog answered, and a save and reload that finds the record again by
// its unique id.
#pragma once

#include <map>
#include <utility>

#include "gui/panels/people/PersonPageTest.h"

class Language;

class TextPageTest : public PersonPageTest
{
protected:
    // The cache's page of the kind and section, alone in the frame.
    DatabaseRecordPanel* ShowPage(int kind, int sectionId);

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

    // Saves the database, loads it again with every language and gives the
    // record of the table with that unique id.
    template <class Table>
    auto SaveAndReload(Table* Database::*table, int32_t uniqueId)
    {
        ReloadDatabase();
        return Find(table, [uniqueId](const auto& record) { return record.GetUniqueId() == uniqueId; });
    }

    // Answers the next language dialog: the language's row gets the text
    // and the dialog ends with the button. The texts the dialog offered,
    // by language, and its title go into offered and offeredTitle.
    void AnswerLanguageDialog(Language* language, const wxString& text, int button = wxID_OK);

    std::map<Language*, wxString> offered;
    wxString offeredTitle;

private:
    void ReloadDatabase();
};
