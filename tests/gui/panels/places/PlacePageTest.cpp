/*
 * Implements the place pages' helpers. PageOf shows one cached page alone in the frame at full
 * size. Reload tears down every page before it clears and loads the database. EditTexts queues a
 * dialog handler and then clicks a button. The readers find a control by name and give a fallback
 * when it is missing.
 */
#include "gui/panels/places/PlacePageTest.h"

#include <vector>

#include "application/controls/CodeList.h"
#include "gui/support/DialogButtons.h"

DatabaseRecordPanel* PlacePageTest::PageOf(int kind, int sectionId)
{
    DatabaseRecordPanel* page = GetRecordPanelCache().GetRecordPanel(kind, sectionId, frame);
    EXPECT_NE(page, nullptr) << kind << " " << sectionId;
    if (!page)
        return nullptr;
    // Only the requested page stays shown, so the layout and any screenshot show that page alone.
    for (wxWindow* child : frame->GetChildren())
        child->Show(child == page);
    // Sizing the page to the client area and laying it out gives its controls real sizes.
    page->SetSize(frame->GetClientSize());
    page->Layout();
    return page;
}

void PlacePageTest::Reload(bool allLanguages, bool save)
{
    Database& db = *GetDatabase();
    if (save)
    {
        EXPECT_TRUE(db.Save(Folder(), nullptr));
    }
    // The pages go as after a load in the editor.
    GetRecordPanelCache().Clear();
    // Destroy takes each page out of the frame's child list, so the loop runs over a copy.
    const std::vector<wxWindow*> pages(frame->GetChildren().begin(), frame->GetChildren().end());
    for (wxWindow* page : pages)
        page->Destroy();
    // Pending events for the destroyed pages are handled before the records go.
    FlushEvents();
    db.Clear();
    db.loadAllLanguages = allLanguages;
    EXPECT_TRUE(db.Load(Folder(), nullptr));
}

void PlacePageTest::EditTexts(wxWindow* page, const char* button, const wxString& title, const wxString& prefix,
                              int answer)
{
    // The handler is queued before the click, since the dialog opens inside the button's event.
    Dialogs().Add([=](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), title);
        for (wxWindow* child : dialog.GetChildren())
            if (auto* edit = dynamic_cast<wxTextCtrl*>(child))
                edit->ChangeValue(prefix + " " + edit->GetValue());
        return PressButton(dialog, answer);
    });
    SendToControl(page, button, wxEVT_BUTTON);
}

wxString PlacePageTest::Text(wxWindow* page, const char* name)
{
    auto* text = FindControl<wxTextCtrl>(page, name);
    return text ? text->GetValue() : wxString();
}

int PlacePageTest::Number(wxWindow* page, const char* name)
{
    auto* spin = FindControl<EditorSpinCtrl>(page, name);
    return spin ? spin->GetValue() : -1;
}

bool PlacePageTest::IsEnabled(wxWindow* page, const char* name)
{
    wxWindow* window = FindControl<wxWindow>(page, name);
    return window && window->IsEnabled();
}

DatabaseRecord* PlacePageTest::Picked(wxWindow* page, const char* name)
{
    auto* picker = FindControl<DBRecordPanel>(page, name);
    return picker ? picker->GetRecord() : nullptr;
}

int PlacePageTest::SelectedCode(wxWindow* page, const char* name)
{
    auto* list = FindControl<wxComboBox>(page, name);
    // A missing list, no selection or a failed GetCode all give -1000.
    int code = -1000;
    if (list && !GetCode(*list, list->GetSelection(), code))
        code = -1000;
    return code;
}
