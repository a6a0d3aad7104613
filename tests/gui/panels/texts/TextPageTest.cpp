#include "gui/panels/texts/TextPageTest.h"

#include <wx/textctrl.h>

#include "application/EditorClientData.h"

DatabaseRecordPanel* TextPageTest::ShowPage(int kind, int sectionId)
{
    DatabaseRecordPanel* page = GetRecordPanelCache().GetRecordPanel(kind, sectionId, frame);
    EXPECT_NE(page, nullptr) << kind << " " << sectionId;
    if (!page)
        return nullptr;
    for (wxWindow* child : frame->GetChildren())
        child->Show(child == page);
    page->SetSize(frame->GetClientSize());
    page->Layout();
    return page;
}

void TextPageTest::ReloadDatabase()
{
    Database& db = *GetDatabase();
    EXPECT_TRUE(db.Save(Folder(), nullptr));
    for (BaseDatabaseTable* table : db.GetRecordTables())
        for (DatabaseRecord* record : table->Records())
            GetRecordPanelCache().ForgetRecord(record);
    db.Clear();
    db.loadAllLanguages = true;
    db.loadPlayingHistories = true;
    db.loadNonPlayingHistories = true;
    EXPECT_TRUE(db.Load(Folder(), nullptr));
}

void TextPageTest::AnswerLanguageDialog(Language* language, const wxString& text, int button)
{
    Dialogs().Add([this, language, text, button](wxDialog& dialog) {
        offered.clear();
        offeredTitle = dialog.GetTitle();
        for (wxWindow* child : dialog.GetChildren())
        {
            auto* edit = dynamic_cast<wxTextCtrl*>(child);
            auto* data = edit ? dynamic_cast<TemplateClientData<Language*>*>(edit->GetClientObject()) : nullptr;
            if (!data)
                continue;
            offered[data->GetData()] = edit->GetValue();
            if (data->GetData() == language)
                edit->SetValue(text);
        }
        return button;
    });
}
