/*
 * Compares a database's files byte for byte and walks the editor's pages over the sample's
 * records. ReadAllFiles maps each file below a folder, by relative path, to its bytes.
 * WrittenFiles saves the process-wide database into a temporary folder and reads that back.
 * DifferentFiles turns two such maps into readable differences, which ExpectSameFiles and
 * ExpectNothingWritten report as failures. EveryPageTest ties the process-wide search record to
 * the database for each test, reloads a folder with every part, and shows the richest and poorest
 * record of each kind on every section that has a page.
 */
#include "gui/support/EveryPageFixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <wx/dir.h>

#include "application/controls/EditorValueControls.h"
#include "database/search/SearchRecord.h"
#include "gui/support/PageGallery.h"

FolderFiles ReadAllFiles(const wxString& folder)
{
    FolderFiles files;
    wxArrayString paths;
    wxDir::GetAllFiles(folder, &paths);
    for (const wxString& path : paths)
    {
        wxFileName name(path);
        name.MakeRelativeTo(folder);
        std::ifstream in(path.fn_str(), std::ios::binary);
        // Read in binary so the bytes are compared as written; an empty file gives an empty
        // vector.
        files[name.GetFullPath()] = std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

FolderFiles WrittenFiles()
{
    TempFolder folder;
    EXPECT_TRUE(SaveDatabaseFiles(*GetDatabase(), Dir(folder)));
    return ReadAllFiles(folder.GetPath());
}

size_t FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    // Only the common length is compared. For a = {1,2,3} and b = {1,2} no mismatch is found and 2
    // is returned; for a = {1,5} and b = {1,6,7} the result is 1.
    return std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin()).first - a.begin();
}

std::vector<wxString> DifferentFiles(const FolderFiles& expected, const FolderFiles& actual)
{
    // The union of both sides' names, in sorted order, so each file is reported once.
    std::set<wxString> names;
    for (const auto& file : expected)
        names.insert(file.first);
    for (const auto& file : actual)
        names.insert(file.first);
    std::vector<wxString> differences;
    for (const wxString& name : names)
    {
        const auto wanted = expected.find(name), got = actual.find(name);
        if (wanted == expected.end() || got == actual.end())
            differences.push_back(name + (got == actual.end() ? " is missing" : " is new"));
        else if (wanted->second != got->second)
            differences.push_back(
                name + wxString::Format(" changed at byte %zu", FirstDifference(wanted->second, got->second)));
    }
    return differences;
}

void ExpectSameFiles(const FolderFiles& expected, const FolderFiles& actual, const std::set<wxString>& mayDiffer)
{
    for (const wxString& difference : DifferentFiles(expected, actual))
        if (!mayDiffer.count(difference.BeforeFirst(' ')) || !difference.Contains(" changed at byte "))
            ADD_FAILURE() << difference;
}

void ExpectNothingWritten(wxWindow* window, const InputReports& reports, const FolderFiles& expected)
{
    // Commits the value still being typed, as a save would, and flushes the events this fires so
    // that any report reaches reports before the files are compared.
    CommitFocusedValueControl(window);
    FlushEvents();
    for (const auto& report : reports.reports)
        ADD_FAILURE() << report.from << " reported " << report.number;
    for (const wxString& difference : DifferentFiles(expected, WrittenFiles()))
        ADD_FAILURE() << "the database changed: " << difference;
}

void EveryPageTest::SetUp()
{
    PersonPageTest::SetUp();
    GetSearchRecord()->SetDatabase(GetDatabase());
}

void EveryPageTest::TearDown()
{
    // Cleared before the base teardown, so the search record no longer refers to the database when
    // it is torn down.
    GetSearchRecord()->SetDatabase(nullptr);
    PersonPageTest::TearDown();
}

wxString EveryPageTest::Describe(int kind, int sectionId, DatabaseRecord& record)
{
    wxString name;
    record.GetName(name);
    return PageFileName(kind, sectionId) + " of \"" + name + "\" (" +
           wxString::Format("%d", int(record.GetUniqueId())) + ")";
}

void EveryPageTest::ForgetEveryRecord()
{
    for (BaseDatabaseTable* table : GetDatabase()->GetRecordTables())
        for (DatabaseRecord* record : table->Records())
            GetRecordPanelCache().ForgetRecord(record);
}

void EveryPageTest::Reload(const wxString& folder)
{
    // Cached pages must drop their records before Clear frees them.
    ForgetEveryRecord();
    Database& db = *GetDatabase();
    db.Clear();
    // The flags are set before Load so that languages and both kinds of history are read too.
    db.loadAllLanguages = true;
    db.loadPlayingHistories = true;
    db.loadNonPlayingHistories = true;
    ASSERT_TRUE(db.Load(wxFileName::DirName(folder), nullptr)) << db.GetFailureReason();
}

FolderFiles EveryPageTest::SaveAndRead(const wxString& folder)
{
    Database& db = *GetDatabase();
    EXPECT_TRUE(db.Save(wxFileName::DirName(folder), nullptr)) << db.GetFailureReason();
    return ReadAllFiles(folder);
}

void EveryPageTest::ForEveryPage(bool richestAgain, const std::function<void(DatabaseRecord&, int)>& show)
{
    for (int kind : KindsWithPages())
    {
        SCOPED_TRACE(KindFileName(kind));
        EXPECT_FALSE(KindFileName(kind).empty()) << "kind " << kind << " has no file name";
        // A kind with no records fails and the loop moves on to the next kind.
        const auto [richest, poorest] = RichestAndPoorest(RecordsOfKind(*GetDatabase(), kind));
        if (!richest)
        {
            ADD_FAILURE() << "the sample has no record of kind " << kind;
            continue;
        }
        std::vector<DatabaseRecord*> shown{richest, poorest};
        // With richestAgain, the richest record is shown again after the poorest, on pages the
        // cache already holds.
        if (richestAgain)
            shown.push_back(richest);
        for (DatabaseRecord* record : shown)
            for (int sectionId : SectionsWithPages(*record))
                show(*record, sectionId);
    }
}
