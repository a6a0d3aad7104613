// One text of a record in every language of the database, each in a row of
// its own: the language's name beside a text control.
#pragma once

#include <wx/dialog.h>

class Language;

class LanguageDialog : public wxDialog
{
public:
    explicit LanguageDialog(wxWindow* parent);

    // Appends a row; nothing for a null language or when the layout's sizer
    // does not begin with a wxFlexGridSizer.
    void AddLanguage(Language* language, const wxString& text);
    // The text of the language's row; empty when it has none.
    wxString GetText(Language* language) const;
    bool HasRows() const;
};

// Edits one text of every entry of the record's language array: the title
// is translated, rows go in array order, and only OK on a dialog with rows
// stores the texts. Entries without a language are left out. Get takes an
// entry and gives the text; Set takes an entry and the new text. Returns the
// dialog's result.
template <class Record, class Get, class Set>
int EditLanguageTexts(wxWindow* parent, const wxString& title, const Record& record, Get get, Set set)
{
    LanguageDialog dialog(parent);
    dialog.SetTitle(wxGetTranslation(title));
    const size_t count = record.GetLanguageCount();
    for (size_t i = 0; i < count; ++i)
    {
        auto* entry = record.GetLanguageAt(i);
        if (entry && entry->GetLanguage())
            dialog.AddLanguage(entry->GetLanguage(), get(*entry));
    }
    const int result = dialog.ShowModal();
    if (result == wxID_OK && dialog.HasRows())
    {
        for (size_t i = 0; i < count; ++i)
        {
            auto* entry = record.GetLanguageAt(i);
            if (entry && entry->GetLanguage())
                set(*entry, dialog.GetText(entry->GetLanguage()));
        }
    }
    return result;
}
