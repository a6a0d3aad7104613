/*
 * Queues an answer for the next dialog that records its title and the value of each direct child
 * text control whose client object holds a Language pointer, writes the text into that language's
 * control, and returns the button.
 */
#include "gui/panels/texts/TextPageTest.h"

#include <wx/textctrl.h>

#include "application/EditorClientData.h"

void TextPageTest::AnswerLanguageDialog(Language* language, const wxString& text, int button)
{
    Dialogs().Add([this, language, text, button](wxDialog& dialog) {
        // offered is cleared each time, so it holds only the rows of the latest dialog.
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
