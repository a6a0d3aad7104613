// The whole editor on the sample database: every page of the page table in
// a frame through the page cache, the files of a saved database, and the
// reload of a folder into the process-wide database.
#pragma once

#include <functional>
#include <set>
#include <vector>

#include <wx/string.h>

#include "gui/panels/people/PersonPageTest.h"
#include "gui/support/InputReports.h"
#include "support/DatabaseFolder.h"

// Every file below the folder by its path relative to the folder.
FolderFiles ReadAllFiles(const wxString& folder);
// The files the process-wide database writes as they are, without a
// save's sorting.
FolderFiles WrittenFiles();
// The first byte at which the two differ (the shorter one's size when one
// begins the other).
size_t FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);
// The files that differ, are missing or are new, each with where; empty
// when all are the same.
std::vector<wxString> DifferentFiles(const FolderFiles& expected, const FolderFiles& actual);
// The files named in mayDiffer may differ; all others are the same.
void ExpectSameFiles(const FolderFiles& expected, const FolderFiles& actual, const std::set<wxString>& mayDiffer = {});
// With the value control focused inside the window committed as before a
// save: no control reported, and the database writes the files expected.
void ExpectNothingWritten(wxWindow* window, const InputReports& reports, const FolderFiles& expected);

class EveryPageTest : public PersonPageTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // "<kind>-<section> of "<name>" (<unique id>)".
    static wxString Describe(int kind, int sectionId, DatabaseRecord& record);
    // Every cached page drops its record before the database is emptied.
    void ForgetEveryRecord();
    // Empties the database and loads the folder with every part.
    void Reload(const wxString& folder);
    // Shows, for every kind with pages, the richest and then the poorest
    // record (then the richest again when asked) on every section it lists
    // that has a page; a kind without records fails.
    void ForEveryPage(bool richestAgain, const std::function<void(DatabaseRecord&, int)>& show);
    // Saves the database as the editor does into the folder and reads back
    // its files.
    FolderFiles SaveAndRead(const wxString& folder);
};
