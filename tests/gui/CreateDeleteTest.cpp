// Every kind the Edit menu makes, through the real main frame on the sample:
// made by its menu command, one field typed on its page, saved as a new
// database and loaded again; then shown in the search page's results, in a
// picker of another record and in the recent list, deleted through the menu,
// and gone from every page, list, picker and search, also after a save.
#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

#include <wx/filename.h>
#include <wx/listctrl.h>

#include "application/EditorClientData.h"
#include "application/EditorEvents.h"
#include "application/MainFrame.h"
#include "application/controls/DBRecordListBox.h"
#include "application/controls/DBRecordPanel.h"
#include "application/controls/EditorValueControls.h"
#include "application/controls/PropertiedListCtrl.h"
#include "application/controls/SectionControls.h"
#include "application/panels/RecordPanelCache.h"
#include "application/search/FilterDialog.h"
#include "application/search/SearchPanel.h"
#include "database/Database.h"
#include "database/RecordArrays.h"
#include "database/RecordSections.h"
#include "database/records/clubs/Club.h"
#include "database/records/teams/Team.h"
#include "database/search/FilterRules.h"
#include "database/search/SearchDataList.h"
#include "database/search/SearchRecord.h"
#include "gui/support/DialogButtons.h"
#include "gui/support/MainFrameFixture.h"

namespace
{

// One kind of the Edit menu: its command, a text or spin control of the
// page it opens on with the value typed into it, the search section that
// lists the kind, a picker of another record's page that can choose it, and
// a picker of another search section's filter dialog that can. A picker that
// lists teams chooses the record's first team.
struct CreatedKind
{
    const char* name;
    const char* menuItem;
    int kind;
    const char* control;
    const char* value;
    int searchSection;
    int referrerKind; // kKindNone: no other page picks it
    int referrerSection;
    const char* picker;
    int filterSection; // -1: no filter dialog picks it
    const char* filterPicker;
};

const CreatedKind kKinds[] = {
    {"Person", "CreatePersonMenuItem", kKindPerson, "CommonName", "Newcomer", kSectionSearchPeople, kKindClub,
     kSectionClubDetails, "MostGoalsPerson", -1, nullptr},
    {"Weather", "CreateWeatherMenuItem", kKindWeather, "Name", "Drizzle", kSectionSearchWeather, kKindCity,
     kSectionCityDetails, "Weather", kSectionSearchCities, "Weather"},
    {"Club", "CreateClubMenuItem", kKindClub, "Reputation", "5000", kSectionSearchClubs, kKindPerson,
     kSectionPersonContract, "ClubContracted", kSectionSearchPeople, "Club"},
    {"City", "CreateCityMenuItem", kKindCity, "Altitude", "250", kSectionSearchCities, kKindStadium,
     kSectionStadiumDetails, "City", kSectionSearchStadiums, "City"},
    {"Stadium", "CreateStadiumMenuItem", kKindStadium, "PitchLength", "105", kSectionSearchStadiums, kKindStadium,
     kSectionStadiumDetails, "NearByStadium", kSectionSearchClubs, "Stadium"},
    {"Injury", "CreateInjuryMenuItem", kKindInjury, "MinimumDays", "21", kSectionSearchInjuries, kKindNone, 0, nullptr,
     -1, nullptr},
    {"Award", "CreateAwardMenuItem", kKindAward, "NationalReputation", "300", kSectionSearchAwards, kKindNone, 0,
     nullptr, -1, nullptr},
    {"MediaSource", "CreateMediaSourceMenuItem", kKindMediaSource, "Url", "https://example.org/new",
     kSectionSearchMediaSources, kKindNone, 0, nullptr, -1, nullptr},
};

void PrintTo(const CreatedKind& row, std::ostream* out)
{
    *out << row.name;
}

std::vector<DatabaseRecord*> RecordsOf(int kind)
{
    std::vector<DatabaseRecord*> records;
    for (BaseDatabaseTable* table : GetDatabase()->GetRecordTables())
        if (table->GetKind() == kind)
            for (DatabaseRecord* record : table->Records())
                if (record)
                    records.push_back(record);
    return records;
}

DatabaseRecord* FindRecord(int kind, int32_t uniqueId)
{
    for (DatabaseRecord* record : RecordsOf(kind))
        if (record->GetUniqueId() == uniqueId)
            return record;
    return nullptr;
}

// What a picker chooses for the record: the record, or its first team
// when the picker lists teams.
DatabaseRecord* ChoiceFor(const DBRecordPanel& picker, DatabaseRecord* record)
{
    BaseDatabaseTable* table = picker.GetTable();
    auto* club = dynamic_cast<Club*>(record);
    if (table && table->GetKind() == kKindTeam && club)
        return club->GetFirstTeam();
    return record;
}

// A record of the kind that the picker can choose.
DatabaseRecord* AnyChoice(const DBRecordPanel& picker, int kind)
{
    for (DatabaseRecord* record : RecordsOf(kind))
        if (ChoiceFor(picker, record))
            return record;
    return nullptr;
}

// Types the value into the text or spin control and reports it as the
// control does when the focus leaves.
void Type(wxWindow* page, const char* name, const wxString& value)
{
    auto* control = FindControl<wxWindow>(page, name);
    if (auto* text = dynamic_cast<EditorTextCtrl*>(control))
    {
        text->ChangeValue(value);
        text->ReportValue();
    }
    else if (auto* spin = dynamic_cast<EditorSpinCtrl*>(control))
    {
        spin->SetValue(value);
        spin->ReportValue();
    }
    else
        ADD_FAILURE() << name << " is neither a text nor a spin control";
}

wxString Shown(wxWindow* page, const char* name)
{
    auto* control = FindControl<wxWindow>(page, name);
    if (auto* text = dynamic_cast<EditorTextCtrl*>(control))
        return text->GetValue();
    if (auto* spin = dynamic_cast<EditorSpinCtrl*>(control))
        return wxString::Format("%lld", spin->GetValue());
    return wxString();
}

class CreateDeleteTest : public MainFrameFixture, public ::testing::WithParamInterface<CreatedKind>
{
protected:
    wxWindow* ShownPage() { return Pages() ? Pages()->GetPage() : nullptr; }

    void ShowSection(DatabaseRecord* record, int sectionId)
    {
        SectionClientData section(record, sectionId);
        SendEditorEvent(Tree(), SectionsTreeCtrlSelectedEvent, &section);
        Flush();
    }

    // Saves through the Save As command into a new catalogue entry and
    // loads that entry again.
    void SaveAsAndReload(const wxString& name)
    {
        Dialogs().Add(NameDatabase(name));
        Command("SaveDatabaseAsMenuItem");
        ASSERT_TRUE(wxFileName::FileExists(m_folders.UserDb() + name + "/server_db.dat")) << "not saved";
        Dialogs().Add(wxID_NO);
        Load(name);
        ASSERT_TRUE(GetDatabase()->loaded);
    }

    // The search section of the kind, searched for everything, with the
    // record selected in its list.
    void FindInSearchPage(int sectionId, DatabaseRecord* record)
    {
        ShowSection(GetSearchRecord(), sectionId);
        auto* page = dynamic_cast<SearchRecordPanel*>(ShownPage());
        ASSERT_NE(page, nullptr);
        wxCommandEvent enter(wxEVT_TEXT_ENTER);
        enter.SetString(wxString());
        SendToControl(page->GetSearchPanel(), "SearchBox", enter);
        Flush();
        auto* list = FindControl<DBRecordListCtrl>(page, "DBRecordListCtrl");
        ASSERT_NE(list, nullptr);
        ASSERT_GE(page->GetSearchPanel()->GetSearchData().GetResults().IndexOf(record), 0);
        list->SelectRecord(record);
        page->GetSearchPanel()->GetSearchData().SetSelectedRecord(record);
        Flush();
        EXPECT_EQ(list->GetSelectedRecord(), record);
    }

    // Nothing shows or holds the record any more. Pointers are compared,
    // never followed.
    void ExpectForgotten(const DatabaseRecord* record, const char* what)
    {
        SCOPED_TRACE(what);
        EXPECT_NE(frame->GetShownRecord(), record);
        EXPECT_NE(Tree()->GetRecord(), record);
        const std::vector<DatabaseRecord*>& recent = Recent()->GetRecords();
        EXPECT_EQ(std::count(recent.begin(), recent.end(), record), 0) << "the recent list keeps it";
        SearchDataList& searches = *GetSearchDataList();
        for (size_t i = 0; i < searches.GetCount(); ++i)
        {
            const SearchData& search = *searches.GetAt(i);
            EXPECT_LT(search.GetResults().IndexOf(record), 0) << "a search keeps it among its results";
            EXPECT_NE(search.GetSelectedRecord(), record) << "a search keeps it selected";
        }
        for (int kind = kKindNone; kind <= kKindRegion; ++kind)
            if (FilterDialog* dialog = GetFilterDialogCache().FindFilterDialog(uint32_t(kind)))
            {
                const Filter& filter = dialog->GetFilter();
                for (size_t i = 0; i < filter.GetRuleCount(); ++i)
                {
                    auto* rule = dynamic_cast<DBRecordFilterRule*>(filter.GetRule(int(i)));
                    EXPECT_TRUE(!rule || rule->GetRecord() != record) << "a filter dialog keeps it";
                }
            }
        for (const RecordPageEntry& entry : RecordPanelCache::GetPageTable())
        {
            DatabaseRecordPanel* page = GetRecordPanelCache().FindRecordPanel(entry.kind, entry.section);
            EXPECT_TRUE(!page || page->GetRecord() != record) << "the " << entry.layout << " page keeps it";
        }
    }

    // Chooses in the picker's search dialog as a user does: the dialog
    // shows the list it was handed, searches everything, and the row of the
    // choice is focused before OK. Gives what was chosen.
    DatabaseRecord* Choose(DBRecordPanel& picker, DatabaseRecord* record)
    {
        DatabaseRecord* choice = ChoiceFor(picker, record);
        EXPECT_NE(choice, nullptr);
        Dialogs().Add([choice](wxDialog& dialog) {
            auto* panel = FindControl<SearchPanel>(&dialog, "SearchPanel");
            auto* list = FindControl<DBRecordListCtrl>(&dialog, "DBRecordListCtrl");
            if (!panel || !list)
                return int(wxID_CANCEL);
            for (long row = 0; row < list->GetItemCount(); ++row)
                list->GetItemText(row, 0);
            wxCommandEvent enter(wxEVT_TEXT_ENTER);
            enter.SetString(wxString());
            SendToControl(panel, "SearchBox", enter);
            const int row = panel->GetSearchData().GetResults().IndexOf(choice);
            EXPECT_GE(row, 0) << "the search does not find the choice";
            wxListEvent selected(wxEVT_LIST_ITEM_SELECTED);
            selected.m_itemIndex = row;
            SendToControl(&dialog, "DBRecordListCtrl", selected);
            EXPECT_EQ(panel->GetSearchData().GetSelectedRecord(), choice);
            return PressButton(dialog, wxID_OK);
        });
        SendToControl(&picker, "SelectRecordButton", wxEVT_BUTTON);
        EXPECT_EQ(picker.GetRecord(), choice);
        EXPECT_GE(picker.GetSearchData().GetResults().IndexOf(choice), 0);
        return choice;
    }

    // Opens the filter dialog of the search section; the answer works the
    // dialog's picker and says how to end it.
    void UseFilterDialog(int sectionId, const char* pickerName, std::function<int(DBRecordPanel&, wxDialog&)> work)
    {
        ShowSection(GetSearchRecord(), sectionId);
        auto* page = dynamic_cast<SearchRecordPanel*>(ShownPage());
        ASSERT_NE(page, nullptr);
        const size_t shown = Dialogs().GetShown().size();
        Dialogs().Add([pickerName, work](wxDialog& dialog) {
            auto* picker = FindControl<DBRecordPanel>(&dialog, pickerName);
            return picker ? work(*picker, dialog) : int(wxID_CANCEL);
        });
        SendToControl(page->GetSearchPanel(), "Filter", wxEVT_BUTTON);
        Flush();
        ASSERT_GT(Dialogs().GetShown().size(), shown) << "no filter dialog";
    }
};

TEST_P(CreateDeleteTest, MadeFilledSavedThenDeletedEverywhere)
{
    const CreatedKind& row = GetParam();
    Load("Sample");
    Database* database = GetDatabase();
    ASSERT_TRUE(database->loaded);
    ASSERT_TRUE(IsMenuEnabled(row.menuItem));
    const size_t before = RecordsOf(row.kind).size();

    // Made and shown on its first page, where the field is typed.
    Command(row.menuItem);
    DatabaseRecord* created = frame->GetShownRecord();
    ASSERT_NE(created, nullptr);
    ASSERT_EQ(created->GetType(), row.kind);
    EXPECT_EQ(RecordsOf(row.kind).size(), before + 1);
    EXPECT_EQ(Tree()->GetRecord(), created);
    const int32_t uniqueId = created->GetUniqueId();
    const int fillSection = frame->GetShownSections().Get(created);
    Type(ShownPage(), row.control, row.value);
    EXPECT_EQ(Shown(ShownPage(), row.control), row.value);
    EXPECT_FALSE(SaveScreenshot(frame, wxString("Created") + row.name).empty());

    ASSERT_NO_FATAL_FAILURE(SaveAsAndReload("Created"));
    DatabaseRecord* record = FindRecord(row.kind, uniqueId);
    ASSERT_NE(record, nullptr) << "the saved record is not found again";
    EXPECT_EQ(RecordsOf(row.kind).size(), before + 1);
    Open(record);
    ASSERT_EQ(frame->GetShownRecord(), record);
    EXPECT_EQ(Shown(ShownPage(), row.control), row.value);

    // Chosen in a picker of another record's page, through its search, and
    // in a picker of another search's filter dialog.
    DatabaseRecord* referrer = nullptr;
    DBRecordPanel* picker = nullptr;
    DatabaseRecord* picked = record;
    if (row.referrerKind != kKindNone)
    {
        for (DatabaseRecord* other : RecordsOf(row.referrerKind))
            if (other != record)
            {
                referrer = other;
                break;
            }
        ASSERT_NE(referrer, nullptr);
        frame->GetShownSections().Set(referrer, row.referrerSection);
        Open(referrer);
        ASSERT_EQ(frame->GetShownRecord(), referrer);
        picker = FindControl<DBRecordPanel>(ShownPage(), row.picker);
        ASSERT_NE(picker, nullptr);
        picked = Choose(*picker, record);
        Flush();
        ASSERT_EQ(picker->GetRecord(), picked);
    }
    if (row.filterSection >= 0)
    {
        ASSERT_NO_FATAL_FAILURE(
            UseFilterDialog(row.filterSection, row.filterPicker, [&](DBRecordPanel& inFilter, wxDialog& dialog) {
                Choose(inFilter, record);
                return PressButton(dialog, wxID_OK);
            }));
    }

    // Found in the search page, then shown and deleted.
    ASSERT_NO_FATAL_FAILURE(FindInSearchPage(row.searchSection, record));
    // Every page of the record holds it, the typed one shown last.
    DBSectionArray sections;
    ASSERT_TRUE(record->GetSections(sections));
    for (size_t i = 0; i < sections.GetCount(); ++i)
        ShowSection(record, sections.GetAt(i)->GetSectionId());
    ShowSection(record, fillSection);
    ASSERT_EQ(frame->GetShownRecord(), record);
    ASSERT_EQ(Shown(ShownPage(), row.control), row.value);
    const std::vector<DatabaseRecord*>& recent = Recent()->GetRecords();
    EXPECT_NE(std::find(recent.begin(), recent.end(), record), recent.end());
    DatabaseRecordPanel* recordPage = dynamic_cast<DatabaseRecordPanel*>(ShownPage());
    ASSERT_NE(recordPage, nullptr);
    ASSERT_TRUE(IsMenuEnabled("DeleteItemMenuItem"));
    const size_t shown = Dialogs().GetShown().size();
    Dialogs().Add(wxID_YES);
    Command("DeleteItemMenuItem");
    ASSERT_EQ(Dialogs().GetShown().size(), shown + 1);
    EXPECT_EQ(Dialogs().GetShown()[shown].title, "Delete Item");
    EXPECT_EQ(RecordsOf(row.kind).size(), before);
    EXPECT_EQ(FindRecord(row.kind, uniqueId), nullptr);
    ExpectForgotten(record, "the record");
    if (picked != record)
        ExpectForgotten(picked, "what went with it");

    // The search page shows its search without the record, row for row.
    auto* searchPage = dynamic_cast<SearchRecordPanel*>(ShownPage());
    ASSERT_NE(searchPage, nullptr);
    EXPECT_EQ(Tree()->GetRecord(), GetSearchRecord());
    auto* list = FindControl<DBRecordListCtrl>(searchPage, "DBRecordListCtrl");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetItemCount(), int(searchPage->GetSearchPanel()->GetSearchData().GetResults().GetCount()));
    EXPECT_NE(list->GetSelectedRecord(), record);
    for (long i = 0; i < list->GetItemCount(); ++i)
        EXPECT_NE(list->GetItemAt(i), record);
    EXPECT_FALSE(SaveScreenshot(frame, wxString("Deleted") + row.name).empty());

    // The page that showed it keeps nothing of it: a late report of its
    // control reaches no record.
    EXPECT_NE(recordPage->GetRecord(), record);
    Type(recordPage, row.control, "1");
    Flush();

    // The filter dialog opens again with nothing chosen, and its picker's
    // search dialog opens on a list without the record.
    if (row.filterSection >= 0)
    {
        ASSERT_NO_FATAL_FAILURE(
            UseFilterDialog(row.filterSection, row.filterPicker, [&](DBRecordPanel& inFilter, wxDialog&) {
                EXPECT_EQ(inFilter.GetRecord(), nullptr);
                Choose(inFilter, AnyChoice(inFilter, row.kind));
                return int(wxID_CANCEL);
            }));
    }

    // The other record's picker shows nothing, and its search dialog opens
    // on a list without the record.
    if (referrer)
    {
        Open(referrer);
        ASSERT_EQ(frame->GetShownRecord(), referrer);
        EXPECT_EQ(picker->GetRecord(), nullptr);
        ExpectForgotten(picked, "the referrer shown again");
        Choose(*picker, AnyChoice(*picker, row.kind));
        Flush();
    }

    // Saved and loaded again without it.
    ASSERT_NO_FATAL_FAILURE(SaveAsAndReload("Deleted"));
    EXPECT_EQ(RecordsOf(row.kind).size(), before);
    EXPECT_EQ(FindRecord(row.kind, uniqueId), nullptr);
}

INSTANTIATE_TEST_SUITE_P(CreateDelete, CreateDeleteTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<CreatedKind>& info) { return info.param.name; });

} // namespace
