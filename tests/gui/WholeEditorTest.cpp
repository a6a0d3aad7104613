// The whole editor on the sample database: every page of every kind shows
// the richest and the poorest record of its kind in turn, through the page
// cache in a frame, and an unedited save into a new folder keeps every file
// byte for byte. The reloaded database shows on the same pages, where one
// control of each kind is edited through the control itself; a save keeps
// every file of the kinds not edited byte for byte, and the reloaded
// records show every edit on the same controls. The gallery draws every
// tab of every page of the sample into the folder named by
// GS_GALLERY_FOLDER (set by the test run and by scripts/screenshots.sh),
// and the people search with the results of a name search.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

#include <wx/filename.h>
#include <wx/textctrl.h>

#include "application/search/SearchPanel.h"
#include "database/search/SearchRecord.h"
#include "gui/support/ControlEdits.h"
#include "gui/support/EveryPageFixture.h"
#include "gui/support/PageGallery.h"
#include "gui/support/WholeWindows.h"

namespace
{

const wxString kStale = "\x01stale";

// The files that hold records of the kind: a person in the people file and
// the history files, every other record in the main files; the texts of
// all in the language file.
std::vector<wxString> FilesOfKind(int kind)
{
    if (kind != kKindPerson)
        return {"server_db.dat", "client_db.dat", "lang_db.dat"};
    std::vector<wxString> files{"people_db.dat", "lang_db.dat"};
    for (const char* stem : {"pl_hist", "non_pl_hist"})
        for (const char* suffix : {"_index", "_id", "_dt"})
            files.push_back(wxString(stem) + suffix + ".dat");
    return files;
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

class WholeEditorTest : public EveryPageTest
{
protected:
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
        EXPECT_TRUE(WaitFor([page] { return page->IsShownOnScreen(); }));
        if (checkRefill)
            ForEachTextBox(page, [](wxTextCtrl& text) {
                EXPECT_TRUE(text.GetValue() != kStale) << "text box \"" << text.GetName() << "\" was not filled again";
            });
        EditThroughControls(*page, record, sectionId);
        return page;
    }

    // An edit made on a page, and the record it was made on.
    struct PageEdit
    {
        int kind;
        int32_t uniqueId;
        int sectionId;
        wxString page;
        ControlEdit edit;
    };

    // While editing, the first showing of each section of a record edits
    // one control of each kind on its page; the editor's own records are
    // never saved and are left alone.
    void EditThroughControls(DatabaseRecordPanel& page, DatabaseRecord& record, int sectionId)
    {
        const int kind = record.GetType();
        if (!m_editing || kind == kKindSearchRecord || kind == kKindEditorRecord ||
            !m_editedPages.insert({&record, sectionId}).second)
            return;
        // The record must be found again after the reload by its unique id.
        const auto records = RecordsOfKind(*GetDatabase(), kind);
        if (std::count_if(records.begin(), records.end(), [&record](DatabaseRecord* other) {
                return other->GetUniqueId() == record.GetUniqueId();
            }) != 1)
        {
            ADD_FAILURE() << "unique id " << record.GetUniqueId() << " is not unique in its kind";
            return;
        }
        PickAnotherRecord picks;
        const auto leftAlone = [kind](wxWindow& control) { return IsLeftAlone(kind, control); };
        const auto refill = [&page, &record] {
            page.SetRecord(&record);
            FlushEvents();
        };
        for (ControlEdit& edit : EditEachKindOfControl(page, leftAlone, refill))
        {
            EXPECT_EQ(edit.refilled, edit.typed)
                << "the " << ControlKindName(edit.kind) << (edit.inRow ? " of a list row" : "") << " \"" << edit.name
                << "\" lost its edit on " << Describe(kind, sectionId, record);
            m_editedKinds.insert(kind);
            m_edits.push_back({kind, record.GetUniqueId(), sectionId, Describe(kind, sectionId, record), edit});
        }
        FlushEvents();
    }

    // Controls that no generic edit goes through: their edits do more than
    // set a field (a person's type remakes the person's parts).
    static bool IsLeftAlone(int kind, wxWindow& control)
    {
        static const std::pair<int, const char*> kLeftAlone[] = {{kKindPerson, "PersonType"}};
        for (const auto& [leftKind, name] : kLeftAlone)
            if (leftKind == kind && control.GetName() == name)
                return true;
        return false;
    }

    // Every edit shows on the same control of the same page of the record
    // with the same unique id.
    void ExpectEveryEdit()
    {
        ASSERT_FALSE(m_edits.empty());
        std::map<std::pair<int, int32_t>, DatabaseRecord*> records;
        for (int kind : m_editedKinds)
            for (DatabaseRecord* record : RecordsOfKind(*GetDatabase(), kind))
                records[{kind, record->GetUniqueId()}] = record;
        std::pair<DatabaseRecord*, int> shown{nullptr, -1};
        DatabaseRecordPanel* page = nullptr;
        for (const PageEdit& edit : m_edits)
        {
            SCOPED_TRACE(edit.page);
            const auto found = records.find({edit.kind, edit.uniqueId});
            if (found == records.end())
            {
                ADD_FAILURE() << "the record is gone";
                continue;
            }
            if (shown != std::make_pair(found->second, edit.sectionId))
            {
                shown = {found->second, edit.sectionId};
                page = Page(edit.kind, edit.sectionId);
                if (page)
                {
                    page->SetRecord(found->second);
                    FlushEvents();
                }
            }
            if (!page)
                continue;
            wxWindow* control = WindowAt(*page, edit.edit.path);
            ControlKind kind;
            const char* what = ControlKindName(edit.edit.kind);
            if (!control || !GetControlKind(*control, kind) || kind != edit.edit.kind ||
                control->GetName() != edit.edit.name)
                ADD_FAILURE() << "the " << what << " \"" << edit.edit.name << "\" is not where it was";
            else
                EXPECT_EQ(ShownValue(*control, kind), edit.edit.value)
                    << "the " << what << (edit.edit.inRow ? " of a list row" : "") << " \"" << edit.edit.name
                    << "\" lost its edit";
        }
    }

    // The files that hold records of the edited kinds.
    std::set<wxString> FilesOfEditedKinds() const
    {
        std::set<wxString> files;
        for (int kind : m_editedKinds)
            for (const wxString& file : FilesOfKind(kind))
                files.insert(file);
        return files;
    }

    bool m_editing = false;
    std::set<std::pair<DatabaseRecord*, int>> m_editedPages;
    std::vector<PageEdit> m_edits;
    std::set<int> m_editedKinds;

    // The richest and then the poorest record of every kind with pages, each
    // on every section it lists that has a page. The richest again shows
    // that a page fills every text box anew; the editing pass, after an
    // unedited one, shows each record once.
    void ShowEveryKind()
    {
        ForEveryPage(!m_editing, [this](DatabaseRecord& record, int sectionId) { Show(record, sectionId); });
    }
};

TEST_F(WholeEditorTest, EveryPageShowsItsOwnRecordAndKeepsEveryEditThroughASave)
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
    // there one control of each kind on every page is edited. The files of
    // the kinds not edited save back unchanged, and the reloaded records show
    // every edit.
    Reload(saved.GetPath());
    m_editing = true;
    ShowEveryKind();
    m_editing = false;
    TempFolder edited;
    ASSERT_TRUE(GetDatabase()->Save(Dir(edited), nullptr)) << GetDatabase()->GetFailureReason();
    {
        SCOPED_TRACE("edited and saved");
        ExpectSameFiles(unedited, ReadAllFiles(edited.GetPath()), FilesOfEditedKinds());
    }
    Reload(edited.GetPath());
    ExpectEveryEdit();
}

// A picture of every tab of every page with a record that lists its
// section (the richest of them), named after the kind and the section, and
// the tab for each tab but the one a page shows first.
TEST_F(WholeEditorTest, Gallery)
{
    const char* folder = std::getenv("GS_GALLERY_FOLDER");
    if (!folder || !*folder)
        GTEST_SKIP() << "GS_GALLERY_FOLDER names no folder";
    ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(folder), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    // About the room a page has in the editor at its opening size.
    frame->SetClientSize(915, 655);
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
                DatabaseRecordPanel* page = Show(record, sectionId);
                if (!page)
                    continue;
                // The page's first tabs, then each other tab after the page's name.
                ForEveryTab(*page, [&](const wxString& tab) {
                    const wxString name = PageFileName(kind, sectionId) + (tab.empty() ? "" : "-" + FileNameWords(tab));
                    const wxFileName file(wxString::FromUTF8(folder), name, "png");
                    EXPECT_FALSE(SaveDrawnScreenshot(frame, file).empty()) << file.GetFullPath();
                    ++drawn;
                });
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
    box->ChangeValue("First");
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
