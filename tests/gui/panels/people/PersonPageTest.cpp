/*
 * Sets up and drives person pages for the GUI tests. SetUp writes and loads a 40-person sample
 * into a temporary folder, installs a search-dialog opener that answers with whatever record a
 * helper has queued, and opens the frame the pages are shown in. Pages come from the shared page
 * cache and are shown alone at frame size. Edit helpers put a value into a control and then send
 * the event or report a real user's action makes, while reader helpers give a fallback value when
 * a control is missing. SaveAndReloadRecord writes the database, makes cached pages forget their
 * records, reloads it and finds the record again by unique id.
 */
#include "gui/panels/people/PersonPageTest.h"

#include "application/controls/EditorDateCtrl.h"
#include "database/search/SearchData.h"
#include "support/SourcePaths.h"

void PersonPageTest::SetUp()
{
    WindowTest::SetUp();
    // Resources are loaded relative to the source folder, so the working folder changes first.
    ChangeDirectory(SourceDir());
    ASSERT_TRUE(App().LoadResources());
    ASSERT_TRUE(m_folder.IsOk());
    ASSERT_TRUE(WriteSampleDatabase(Folder(), Sample()));
    Database& db = *GetDatabase();
    // Every language and both kinds of history are loaded; SaveAndReloadRecord sets the same
    // flags, so a reload reads the same parts.
    db.loadAllLanguages = true;
    db.loadPlayingHistories = true;
    db.loadNonPlayingHistories = true;
    ASSERT_TRUE(db.Load(Folder(), nullptr));
    // Any search dialog a page opens is answered at once: the queued m_searchChoice becomes the
    // chosen record and the dialog counts as accepted. The previous opener is kept for TearDown.
    m_previousOpener = SetRecordSearchDialogOpener([this](wxWindow*, SearchData& search) {
        search.SetSelectedRecord(m_searchChoice);
        return true;
    });
    frame = new wxFrame(nullptr, wxID_ANY, "Person", wxDefaultPosition, wxSize(660, 600));
    frame->Show();
}

SampleOptions PersonPageTest::Sample() const
{
    SampleOptions options;
    options.persons = 40;
    return options;
}

void PersonPageTest::TearDown()
{
    // The cached pages are cleared first, then come the base teardown, the opener restore and the
    // database clear.
    GetRecordPanelCache().Clear();
    WindowTest::TearDown();
    SetRecordSearchDialogOpener(m_previousOpener);
    GetDatabase()->Clear();
}

DatabaseRecordPanel* PersonPageTest::Page(int kind, int sectionId)
{
    // The cache gives the same page for repeated calls with the same kind and section. A null page
    // is reported but passed on, so FillFrame returns null too.
    DatabaseRecordPanel* page = GetRecordPanelCache().GetRecordPanel(kind, sectionId, frame);
    EXPECT_NE(page, nullptr) << kind << " " << sectionId;
    return FillFrame(page);
}

DatabaseRecordPanel* PersonPageTest::FillFrame(DatabaseRecordPanel* page)
{
    if (!page)
        return nullptr;
    // The page fills the frame, alone, and is never smaller than it needs
    // to be (the editor scrolls a page larger than its room).
    for (wxWindow* child : frame->GetChildren())
        child->Show(child == page);
    wxSize size = frame->GetClientSize();
    // IncTo keeps the larger value of each dimension: a client width of 640 and a best width of
    // 700 give the page 700.
    size.IncTo(page->GetBestSize());
    page->SetSize(size);
    page->Layout();
    return page;
}

ActualPerson* PersonPageTest::PersonOfType(uint8_t type, size_t n)
{
    for (DatabaseRecord* record : GetDatabase()->personTable->Records())
    {
        auto* person = dynamic_cast<ActualPerson*>(record);
        // n drops only on persons of the right type, and the post-decrement tests it before
        // lowering it. With n = 1 the first match turns n to 0 and is skipped, and the second
        // match is returned.
        if (person && person->GetPersonType() == type && n-- == 0)
            return person;
    }
    ADD_FAILURE() << "the sample has no person " << n << " of type " << int(type);
    return nullptr;
}

ActualPerson* PersonPageTest::SaveAndReload(int32_t uniqueId)
{
    // A record with that id that is not an ActualPerson gives null.
    return dynamic_cast<ActualPerson*>(SaveAndReloadRecord(kKindPerson, uniqueId));
}

DatabaseRecord* PersonPageTest::SaveAndReloadRecord(int kind, int32_t uniqueId)
{
    Database& db = *GetDatabase();
    // A failed save is reported, but the reload still goes on.
    EXPECT_TRUE(db.Save(Folder(), nullptr));
    // While the old records still exist, every cached page is told to forget each of them, since
    // Clear and the load replace all record objects.
    for (BaseDatabaseTable* table : db.GetRecordTables())
        for (DatabaseRecord* record : table->Records())
            GetRecordPanelCache().ForgetRecord(record);
    db.Clear();
    db.loadAllLanguages = true;
    db.loadPlayingHistories = true;
    db.loadNonPlayingHistories = true;
    EXPECT_TRUE(db.Load(Folder(), nullptr));
    // Only tables of the requested kind are searched, and the first record with the id is
    // returned.
    for (BaseDatabaseTable* table : db.GetRecordTables())
        if (table->GetKind() == kind)
            for (DatabaseRecord* record : table->Records())
                if (record && record->GetUniqueId() == uniqueId)
                    return record;
    ADD_FAILURE() << "no record " << uniqueId << " of kind " << kind << " after the reload";
    return nullptr;
}

void PersonPageTest::TypeText(wxWindow* page, const char* name, const wxString& text)
{
    if (auto* control = FindControl<EditorTextCtrl>(page, name))
    {
        // ChangeValue sets the text without sending a text event, so the page learns of it only
        // through ReportValue, as when focus leaves.
        control->ChangeValue(text);
        control->ReportValue();
    }
}

void PersonPageTest::TypeNumber(wxWindow* page, const char* name, int value)
{
    if (auto* control = FindControl<EditorSpinCtrl>(page, name))
    {
        // The number goes in as text, as when typed; how it is stored depends on the field, as the
        // tests' expectations for out-of-range values show.
        control->SetValue(wxString::Format("%d", value));
        control->ReportValue();
    }
}

void PersonPageTest::TypeOptionalNumber(wxWindow* page, const char* name, int value, bool unset)
{
    auto* panel = FindControl<SpinCtrlPanel>(page, name);
    if (!panel)
        return;
    // Unsetting only unticks the box; the spin keeps whatever it holds.
    if (unset)
    {
        Tick(panel, "Enable", false);
        return;
    }
    // The box is ticked only when it is off, so a number that is already enabled gets no extra box
    // event before the new value.
    if (auto* box = FindControl<wxCheckBox>(panel, "Enable"); box && !box->IsChecked())
        Tick(panel, "Enable", true);
    TypeNumber(panel, "Spin", value);
}

void PersonPageTest::Tick(wxWindow* page, const char* name, bool on)
{
    auto* box = FindControl<wxCheckBox>(page, name);
    if (!box)
        return;
    // wxCheckBox::SetValue sends no event, so a checkbox event with the new state is sent by name
    // to reach the page's handler.
    box->SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX);
    event.SetInt(on);
    SendToControl(page, name, event);
}

void PersonPageTest::PickDate(wxWindow* page, const char* name, const ShortDate& date)
{
    auto* panel = FindControl<DatePanel>(page, name);
    if (!panel)
        return;
    // An empty date unticks the date box instead of typing anything.
    if (date.IsEmpty())
    {
        Tick(panel, "EnableDate", false);
        return;
    }
    // The box is ticked first, so the date control is enabled when the value goes in.
    Tick(panel, "EnableDate", true);
    if (auto* control = FindControl<EditorDateCtrl>(panel, "Date"))
    {
        control->SetValue(date.ToDateTime());
        control->ReportValue();
    }
}

void PersonPageTest::Choose(wxWindow* page, const char* name, const wxString& label)
{
    auto* list = FindControl<wxComboBox>(page, name);
    if (!list)
        return;
    // Labels match case-sensitively; a missing label fails and returns before the selection
    // changes.
    const int row = list->FindString(label, true);
    ASSERT_NE(row, wxNOT_FOUND) << name << ": " << label;
    // SetSelection sends no event, so a combobox event with the row is sent as a user's choice
    // would send it.
    list->SetSelection(row);
    wxCommandEvent event(wxEVT_COMBOBOX);
    event.SetInt(row);
    SendToControl(page, name, event);
}

void PersonPageTest::PickRecord(wxWindow* page, const char* name, DatabaseRecord* record)
{
    auto* picker = FindControl<DBRecordPanel>(page, name);
    if (!picker)
        return;
    if (!record)
    {
        // A null record unticks the picker's Enabled box, clearing it without a dialog.
        Tick(picker, "Enabled", false);
        return;
    }
    // The opener installed in SetUp hands back the queued record when the button opens the search
    // dialog. It is cleared afterwards, so later dialogs choose nothing.
    m_searchChoice = record;
    SendToControl(picker, "SelectRecordButton", wxEVT_BUTTON);
    m_searchChoice = nullptr;
}

void PersonPageTest::AddRecord(wxWindow* page, const char* name, DatabaseRecord* record)
{
    // The record list is found as a plain window, since only its AddButton child is used.
    wxWindow* list = FindControl<wxWindow>(page, name);
    if (!list)
        return;
    m_searchChoice = record;
    SendToControl(list, "AddButton", wxEVT_BUTTON);
    m_searchChoice = nullptr;
}

DatabaseRecord* PersonPageTest::Picked(wxWindow* page, const char* name)
{
    auto* picker = FindControl<DBRecordPanel>(page, name);
    return picker ? picker->GetRecord() : nullptr;
}

int PersonPageTest::Number(wxWindow* page, const char* name)
{
    auto* spin = FindControl<EditorSpinCtrl>(page, name);
    // -1 stands for a missing control.
    return spin ? spin->GetValue() : -1;
}

wxString PersonPageTest::Text(wxWindow* page, const char* name)
{
    auto* text = FindControl<wxTextCtrl>(page, name);
    return text ? text->GetValue() : wxString();
}

bool PersonPageTest::IsEnabled(wxWindow* page, const char* name)
{
    wxWindow* window = FindControl<wxWindow>(page, name);
    return window && window->IsEnabled();
}

int PersonPageTest::Selected(wxWindow* page, const char* name)
{
    auto* list = FindControl<wxComboBox>(page, name);
    return list ? list->GetSelection() : wxNOT_FOUND;
}

wxString PersonPageTest::SelectedLabel(wxWindow* page, const char* name)
{
    auto* list = FindControl<wxComboBox>(page, name);
    // Gives an empty string when nothing is selected, so an unknown type reads as empty rather
    // than as some label.
    return list && list->GetSelection() != wxNOT_FOUND ? list->GetString(list->GetSelection()) : wxString();
}

bool PersonPageTest::IsTicked(wxWindow* page, const char* name)
{
    auto* box = FindControl<wxCheckBox>(page, name);
    return box && box->IsChecked();
}

ShortDate PersonPageTest::ShownDate(wxWindow* page, const char* name)
{
    auto* panel = FindControl<DatePanel>(page, name);
    // An unticked box reads as an empty date even when the greyed control still holds one.
    if (!panel || !IsTicked(panel, "EnableDate"))
        return ShortDate();
    auto* control = FindControl<EditorDateCtrl>(panel, "Date");
    return control ? ShortDate::ShortDateFromDateTime(control->GetValue()) : ShortDate();
}

int PersonPageTest::ShownOptionalNumber(wxWindow* page, const char* name, int invalid)
{
    auto* panel = FindControl<SpinCtrlPanel>(page, name);
    // An unticked box gives the caller's invalid value, -1 unless another is passed.
    if (!panel || !IsTicked(panel, "Enable"))
        return invalid;
    auto* spin = FindControl<EditorSpinCtrl>(panel, "Spin");
    return spin ? spin->GetValue() : invalid;
}

void PersonPageTest::Screenshot(const wxString& name)
{
    // A non-empty result from SaveDrawnScreenshot counts as a saved screenshot.
    EXPECT_FALSE(SaveDrawnScreenshot(frame, wxFileName(ScreenshotDir(), name, "png")).empty()) << name;
}
