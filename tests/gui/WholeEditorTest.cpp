// The whole editor on the sample database: every page of every kind shows
// the richest and the poorest record of its kind in turn, through the page
// cache in a frame; an unedited save into a new folder keeps every file
// byte for byte, and so does a save of the reloaded database. The gallery
// draws every page of the sample into the folder named by
// GS_GALLERY_FOLDER (scripts/screenshots.sh), and the people search with
// the results of a name search.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <iterator>
#include <set>

#include <wx/dir.h>
#include <wx/textctrl.h>

#include "application/search/SearchPanel.h"
#include "database/search/SearchRecord.h"
#include "gui/panels/people/PersonPageTest.h"
#include "gui/support/PageGallery.h"
#include "support/DatabaseFolder.h"

namespace
{

const wxString kStale = "\x01stale";

// Every file below the folder by its path relative to the folder.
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
        files[name.GetFullPath()] = std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

size_t FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    return std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin()).first - a.begin();
}

void ExpectSameFiles(const FolderFiles& expected, const FolderFiles& actual)
{
    std::set<wxString> names;
    for (const auto& file : expected)
        names.insert(file.first);
    for (const auto& file : actual)
        names.insert(file.first);
    for (const wxString& name : names)
    {
        const auto wanted = expected.find(name), got = actual.find(name);
        if (wanted == expected.end() || got == actual.end())
            ADD_FAILURE() << name << (got == actual.end() ? " is missing" : " is new");
        else if (wanted->second != got->second)
            ADD_FAILURE() << name << " changed at byte " << FirstDifference(wanted->second, got->second);
    }
}

// Every text box of the window, its own and those of its children.
void ForEachTextBox(wxWindow* window, const std::function<void(wxTextCtrl&)>& visit)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* text = dynamic_cast<wxTextCtrl*>(child))
            visit(*text);
        ForEachTextBox(child, visit);
    }
}

class WholeEditorTest : public PersonPageTest
{
protected:
    void SetUp() override
    {
        PersonPageTest::SetUp();
        GetSearchRecord()->SetDatabase(GetDatabase());
    }
    void TearDown() override
    {
        GetSearchRecord()->SetDatabase(nullptr);
        PersonPageTest::TearDown();
    }

    static wxString Describe(int kind, int sectionId, DatabaseRecord& record)
    {
        wxString name;
        record.GetName(name);
        return PageFileName(kind, sectionId) + " of \"" + name + "\" (" +
               wxString::Format("%d", int(record.GetUniqueId())) + ")";
    }

    // Shows the record's section in the frame. A page that showed another
    // record before must show this one: no text box keeps what it showed.
    DatabaseRecordPanel* Show(DatabaseRecord& record, int sectionId)
    {
        const int kind = record.GetType();
        SCOPED_TRACE(Describe(kind, sectionId, record));
        DatabaseRecordPanel* page = Page(kind, sectionId);
        if (!page)
            return nullptr;
        EXPECT_EQ(page->GetRecordType(), kind);
        // The editor's own records show pages that are not filled from them.
        const bool checkRefill =
            page->GetRecord() && page->GetRecord() != &record && kind != kKindSearchRecord && kind != kKindEditorRecord;
        if (checkRefill)
            ForEachTextBox(page, [](wxTextCtrl& text) { text.ChangeValue(kStale); });
        page->SetRecord(&record);
        EXPECT_EQ(page->GetRecord(), &record);
        frame->Update();
        FlushEvents();
        EXPECT_TRUE(page->IsShownOnScreen());
        if (checkRefill)
            ForEachTextBox(page, [](wxTextCtrl& text) {
                EXPECT_TRUE(text.GetValue() != kStale) << "text box \"" << text.GetName() << "\" was not filled again";
            });
        EditThroughControls(*page, record);
        return page;
    }

    // Edits of each kind of control through the control itself join here,
    // with the files they change; until then nothing is edited and every
    // file must save back unchanged.
    void EditThroughControls(DatabaseRecordPanel& /*page*/, DatabaseRecord& /*record*/) {}

    // The richest and then the poorest record of every kind with pages, each
    // on every section it lists that has a page.
    void ShowEveryKind()
    {
        for (int kind : KindsWithPages())
        {
            SCOPED_TRACE(KindFileName(kind));
            EXPECT_FALSE(KindFileName(kind).empty()) << "kind " << kind << " has no file name";
            const auto [richest, poorest] = RichestAndPoorest(RecordsOfKind(*GetDatabase(), kind));
            if (!richest)
            {
                ADD_FAILURE() << "the sample has no record of kind " << kind;
                continue;
            }
            for (DatabaseRecord* record : {richest, poorest, richest})
                for (int sectionId : SectionsWithPages(*record))
                    Show(*record, sectionId);
        }
    }

    // Every cached page drops its record before the database is emptied.
    void ForgetEveryRecord()
    {
        for (BaseDatabaseTable* table : GetDatabase()->GetRecordTables())
            for (DatabaseRecord* record : table->Records())
                GetRecordPanelCache().ForgetRecord(record);
    }

    void Reload(const wxString& folder)
    {
        ForgetEveryRecord();
        Database& db = *GetDatabase();
        db.Clear();
        db.loadAllLanguages = true;
        db.loadPlayingHistories = true;
        db.loadNonPlayingHistories = true;
        ASSERT_TRUE(db.Load(wxFileName::DirName(folder), nullptr)) << db.GetFailureReason();
    }
};

TEST_F(WholeEditorTest, EveryPageShowsItsOwnRecordAndAnUneditedSaveKeepsEveryFile)
{
    // A save sorts and renumbers the tables; the files of a first save, with
    // no page shown, are those that every later unedited save must write.
    TempFolder plain;
    ASSERT_TRUE(GetDatabase()->Save(Dir(plain), nullptr)) << GetDatabase()->GetFailureReason();
    const FolderFiles unedited = ReadAllFiles(plain.GetPath());
    ASSERT_FALSE(unedited.empty());
    Reload(plain.GetPath());

    ShowEveryKind();
    TempFolder saved;
    ASSERT_TRUE(GetDatabase()->Save(Dir(saved), nullptr)) << GetDatabase()->GetFailureReason();
    {
        SCOPED_TRACE("saved as a new database");
        ExpectSameFiles(unedited, ReadAllFiles(saved.GetPath()));
    }

    // The reloaded database shows on the pages that showed the old one, and
    // saves back unchanged too.
    Reload(saved.GetPath());
    ShowEveryKind();
    TempFolder again;
    ASSERT_TRUE(GetDatabase()->Save(Dir(again), nullptr)) << GetDatabase()->GetFailureReason();
    SCOPED_TRACE("reloaded and saved again");
    ExpectSameFiles(unedited, ReadAllFiles(again.GetPath()));
}

// A picture of every page with a record that lists its section (the
// richest of them), named after the kind and the section.
TEST_F(WholeEditorTest, Gallery)
{
    const char* folder = std::getenv("GS_GALLERY_FOLDER");
    if (!folder || !*folder)
        GTEST_SKIP() << "GS_GALLERY_FOLDER names no folder";
    frame->SetSize(860, 680);
    size_t drawn = 0;
    for (int kind : KindsWithPages())
    {
        std::vector<std::pair<size_t, DatabaseRecord*>> records;
        for (DatabaseRecord* record : RecordsOfKind(*GetDatabase(), kind))
            records.emplace_back(RecordRichness(*record), record);
        std::stable_sort(records.begin(), records.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        std::set<int> done;
        for (const auto& entry : records)
        {
            DatabaseRecord& record = *entry.second;
            for (int sectionId : SectionsWithoutPages(record))
                if (done.insert(sectionId).second)
                    std::printf("no page yet: %s\n", PageFileName(kind, sectionId).utf8_str().data());
            for (int sectionId : SectionsWithPages(record))
            {
                if (!done.insert(sectionId).second)
                    continue;
                if (!Show(record, sectionId))
                    continue;
                const wxFileName file(wxString::FromUTF8(folder), PageFileName(kind, sectionId), "png");
                EXPECT_FALSE(SaveDrawnScreenshot(frame, file).empty()) << file.GetFullPath();
                ++drawn;
            }
        }
    }
    // The people search with the results of a name search ("First ..." names).
    auto* search = dynamic_cast<SearchRecordPanel*>(Page(kKindSearchRecord, kSectionSearchPeople));
    ASSERT_NE(search, nullptr);
    search->SetRecord(GetSearchRecord());
    frame->Update();
    FlushEvents();
    wxTextCtrl* box = dynamic_cast<wxTextCtrl*>(search->FindWindow(XRCID("SearchBox")));
    ASSERT_NE(box, nullptr);
    box->ChangeValue("irst");
    wxCommandEvent enter(wxEVT_TEXT_ENTER);
    enter.SetString(box->GetValue());
    EXPECT_TRUE(SendToControl(search->GetSearchPanel(), "SearchBox", enter));
    FlushEvents();
    EXPECT_FALSE(search->GetSearchPanel()->GetSearchData().GetResults().IsEmpty());
    const wxFileName results(wxString::FromUTF8(folder), "search-results", "png");
    EXPECT_FALSE(SaveDrawnScreenshot(frame, results).empty()) << results.GetFullPath();
    ++drawn;
    std::printf("%zu pages drawn into %s\n", drawn, folder);
    EXPECT_GT(drawn, 0u);
}

} // namespace
