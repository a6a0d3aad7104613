/*
 * Builds the language dialog's rows at run time inside the grid its layout provides, and finds
 * them again by the language each text control carries as client data. AddLanguage appends a name
 * label and a text control to the grid, then refits and recentres the dialog. GetText and HasRows
 * scan the dialog's children for text controls holding such data, so a row is recognised by its
 * data and not by its position.
 */
#include "application/dialogs/LanguageDialog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "application/EditorClientData.h"
#include "application/EditorLayout.h"
#include "database/records/texts/Language.h"

namespace
{

using LanguageClientData = TemplateClientData<Language*>;

// The grid that holds the rows: the first item of the dialog's sizer.
wxFlexGridSizer* GetRowGrid(const wxDialog& dialog)
{
    wxSizer* sizer = dialog.GetSizer();
    if (!sizer || sizer->GetItemCount() == 0)
        return nullptr;
    // Null when the first item is a window or a sizer of another kind; AddLanguage then adds
    // nothing.
    return dynamic_cast<wxFlexGridSizer*>(sizer->GetItem(size_t(0))->GetSizer());
}

} // namespace

LanguageDialog::LanguageDialog(wxWindow* parent)
{
    LoadLayout(this, parent, "LanguageDialog");
}

void LanguageDialog::AddLanguage(Language* language, const wxString& text)
{
    wxFlexGridSizer* grid = GetRowGrid(*this);
    if (!grid || !language)
        return;
    wxString name;
    language->GetName(name);
    grid->Add(new wxStaticText(this, wxID_ANY, name), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    auto* edit = new wxTextCtrl(this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "text");
    edit->SetMinSize(wxSize(250, -1));
    // The control owns this data; GetText matches a row by the language pointer kept here.
    edit->SetClientObject(new LanguageClientData(language));
    grid->Add(edit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    // Refitting after each row lets the dialog grow with every row added.
    Fit();
    Layout();
    Centre();
}

wxString LanguageDialog::GetText(Language* language) const
{
    if (!language)
        return wxString();
    for (wxWindow* child : GetChildren())
    {
        auto* edit = dynamic_cast<wxTextCtrl*>(child);
        auto* data = edit ? dynamic_cast<LanguageClientData*>(edit->GetClientObject()) : nullptr;
        // The first matching control wins, so with two rows for one language only the first row's
        // text is returned.
        if (data && data->GetData() == language)
            return edit->GetValue();
    }
    return wxString();
}

bool LanguageDialog::HasRows() const
{
    for (wxWindow* child : GetChildren())
    {
        auto* edit = dynamic_cast<wxTextCtrl*>(child);
        if (edit && dynamic_cast<LanguageClientData*>(edit->GetClientObject()))
            return true;
    }
    return false;
}
