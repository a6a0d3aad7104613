// Every page of the page table on records that list its section: the kinds
// with pages, the records of a kind, how much a record holds, and the file
// name of a page's picture.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "database/DatabaseRecord.h"

class ActualPerson;
class Database;

// The kinds that have a row in the page table, each once, in table order.
std::vector<int> KindsWithPages();
// The records of the kind: those of the database's tables, or the editor's
// own search and home-page records.
std::vector<DatabaseRecord*> RecordsOfKind(Database& database, int kind);
// The sections the record lists that have a page, in the record's order.
std::vector<int> SectionsWithPages(DatabaseRecord& record);
// The sections the record lists that have no page yet.
std::vector<int> SectionsWithoutPages(DatabaseRecord& record);
// How much the record holds: the sections it lists first, then the bytes it
// stores.
size_t RecordRichness(DatabaseRecord& record);
// The richest and the poorest of the records (the first of equals); nulls
// for none.
std::pair<DatabaseRecord*, DatabaseRecord*> RichestAndPoorest(const std::vector<DatabaseRecord*>& records);

// A part that the richest person may lack, shown on the page of a section.
struct PersonPart
{
    const char* what;
    int sectionId;
    bool (*holds)(const ActualPerson&);
};
// The parts that pages look at beside the richest person's own: bans,
// starting injuries, job preferences, an official's ratings.
const std::vector<PersonPart>& PersonParts();
// The first of the records that is a person holding the part; null for
// none.
DatabaseRecord* FirstHolder(const std::vector<DatabaseRecord*>& records, const PersonPart& part);

// A name in lower case with dashes for its words, which are runs of ASCII
// letters and digits: "Staff & Players" gives "staff-players".
wxString FileNameWords(const wxString& text);
// The kind's name for files ("person", "media-source"); empty for none.
wxString KindFileName(int kind);
// The picture's name of the kind's section: "person-details".
wxString PageFileName(int kind, int sectionId);
