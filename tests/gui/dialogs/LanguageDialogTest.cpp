/*
 * Drives EditLanguageTexts over a stage name with three language entries and answers each dialog
 * it shows from the Dialogs() queue. It then checks the round trip: one row per entry that has a
 * language, in entry order, with its name and text. OK writes every row back through the setter,
 * Cancel writes nothing, entries without a language keep their text, and a layout with no grid
 * writes nothing. Rows reads the dialog's children back, and written counts the setter's calls, so
 * a row written back unchanged still counts.
 */
#include <memory>
#include <vector>

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "application/EditorClientData.h"
#include "application/dialogs/LanguageDialog.h"
#include "database/records/texts/Language.h"
#include "database/records/texts/StageName.h"
#include "gui/support/DialogButtons.h"
#include "gui/support/WindowTest.h"
#include "support/SourcePaths.h"

namespace
{

// A stage name with its short name in three languages.
class LanguageDialogTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ChangeDirectory(SourceDir());
        ASSERT_TRUE(App().LoadResources());
        const char* names[] = {"English", "Deutsch", "Italiano"};
        const char* texts[] = {"Final", "Endspiel", "Finale"};
        for (int i = 0; i < 3; ++i)
        {
            languages.push_back(std::make_unique<Language>());
            languages.back()->SetName(names[i]);
            stage.AddLanguage(languages.back().get())->shortName = texts[i];
        }
    }

    // Edits the short names as a page does; counts the entries written.
    int Edit()
    {
        // The getter fills each row and the setter writes it back; the result is the dialog's
        // return code, wxID_OK or wxID_CANCEL in these tests.
        return EditLanguageTexts(
            nullptr, "Short Name", stage, [](const StageNameLang& entry) { return entry.shortName; },
            [this](StageNameLang& entry, const wxString& text) {
                entry.shortName = text;
                ++written;
            });
    }

    std::vector<wxString> ShortNames() const
    {
        std::vector<wxString> names;
        for (size_t i = 0; i < stage.GetLanguageCount(); ++i)
            names.push_back(stage.GetLanguageAt(i)->shortName);
        return names;
    }

    // The rows' language names and text controls, in order.
    static std::vector<std::pair<wxString, wxTextCtrl*>> Rows(wxDialog& dialog)
    {
        std::vector<std::pair<wxString, wxTextCtrl*>> rows;
        wxString label;
        // Children come in the order they were made, so each text control is paired with the label
        // of the last static text before it, or an empty label if none came yet.
        for (wxWindow* child : dialog.GetChildren())
        {
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                label = text->GetLabel();
            else if (auto* edit = dynamic_cast<wxTextCtrl*>(child))
                rows.emplace_back(label, edit);
        }
        return rows;
    }

    // Declared before stage so that stage, which holds pointers to these, is destroyed first,
    // since members go in reverse order of declaration.
    std::vector<std::unique_ptr<Language>> languages;
    StageName stage;
    int written = 0;
};

TEST_F(LanguageDialogTest, OkWritesEveryEntryBackFromItsRow)
{
    Dialogs().Add([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Short Name");
        const auto rows = Rows(dialog);
        EXPECT_EQ(rows.size(), 3u);
        // Stops at once on a wrong count so that the loop below never indexes past the end of
        // rows.
        if (rows.size() != 3u)
            return PressButton(dialog, wxID_CANCEL);
        const std::vector<std::pair<wxString, wxString>> expected = {
            {"English", "Final"}, {"Deutsch", "Endspiel"}, {"Italiano", "Finale"}};
        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(rows[i].first, expected[i].first);
            EXPECT_EQ(rows[i].second->GetValue(), expected[i].second);
            EXPECT_EQ(rows[i].second->GetName(), "text");
            EXPECT_GE(rows[i].second->GetSize().x, 250);
            // The row's client data must carry the entry's own Language pointer, which links the
            // row back to its entry.
            auto* data = dynamic_cast<TemplateClientData<Language*>*>(rows[i].second->GetClientObject());
            EXPECT_TRUE(data && data->GetData() == languages[i].get());
        }
        // Only the second row changes, yet written ends at 3, because OK writes every row whether
        // it changed or not.
        rows[1].second->SetValue("Finalspiel");
        return PressButton(dialog, wxID_OK);
    });
    EXPECT_EQ(Edit(), wxID_OK);
    EXPECT_EQ(ShortNames(), (std::vector<wxString>{"Final", "Finalspiel", "Finale"}));
    EXPECT_EQ(written, 3);
}

TEST_F(LanguageDialogTest, CancelChangesNothing)
{
    Dialogs().Add([&](wxDialog& dialog) {
        for (auto& row : Rows(dialog))
            row.second->SetValue("changed");
        return PressButton(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(Edit(), wxID_CANCEL);
    EXPECT_EQ(ShortNames(), (std::vector<wxString>{"Final", "Endspiel", "Finale"}));
    EXPECT_EQ(written, 0);
}

TEST_F(LanguageDialogTest, EntriesWithoutALanguageGetNoRowAndKeepTheirText)
{
    // A fourth entry with a null language gets no row, so OK writes three entries and leaves
    // "orphan" as it was.
    stage.AddLanguage(nullptr)->shortName = "orphan";
    Dialogs().Add([&](wxDialog& dialog) {
        EXPECT_EQ(Rows(dialog).size(), 3u);
        return PressButton(dialog, wxID_OK);
    });
    EXPECT_EQ(Edit(), wxID_OK);
    EXPECT_EQ(ShortNames(), (std::vector<wxString>{"Final", "Endspiel", "Finale", "orphan"}));
    EXPECT_EQ(written, 3);
}

TEST_F(LanguageDialogTest, TextOfALanguageWithoutARowIsEmpty)
{
    auto* dialog = new LanguageDialog(nullptr);
    dialog->AddLanguage(languages[0].get(), "Final");
    // A null language gets no row, so GetText(nullptr) stays empty despite the text given and Rows
    // finds one row; languages[1] was never added, so its text is empty too.
    dialog->AddLanguage(nullptr, "none");
    EXPECT_EQ(dialog->GetText(languages[0].get()), "Final");
    EXPECT_EQ(dialog->GetText(languages[1].get()), "");
    EXPECT_EQ(dialog->GetText(nullptr), "");
    EXPECT_EQ(Rows(*dialog).size(), 1u);
    dialog->Destroy();
}

// A layout whose sizer does not begin with the grid gets no rows; OK then
// must not empty the record's texts.
TEST_F(LanguageDialogTest, OkWithoutRowsWritesNothing)
{
    // Set returns the resource object it replaces, which is deleted here, so only the one-button
    // layout below is known under LanguageDialog.
    delete wxXmlResource::Set(new wxXmlResource);
    wxXmlResource::Get()->InitAllHandlers();
    ASSERT_TRUE(LoadLayoutText(R"(<?xml version="1.0"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxDialog" name="LanguageDialog">
    <object class="wxBoxSizer">
      <orient>wxVERTICAL</orient>
      <object class="sizeritem"><object class="wxButton" name="wxID_OK"/></object>
    </object>
  </object>
</resource>)",
                               "LanguageDialog"));
    Dialogs().Add([&](wxDialog& dialog) {
        EXPECT_TRUE(Rows(dialog).empty());
        return PressButton(dialog, wxID_OK);
    });
    EXPECT_EQ(Edit(), wxID_OK);
    EXPECT_EQ(ShortNames(), (std::vector<wxString>{"Final", "Endspiel", "Finale"}));
    EXPECT_EQ(written, 0);
}

TEST_F(LanguageDialogTest, Screenshot)
{
    auto* dialog = new LanguageDialog(nullptr);
    dialog->SetTitle("Edit Short Name");
    for (size_t i = 0; i < stage.GetLanguageCount(); ++i)
        dialog->AddLanguage(languages[i].get(), stage.GetLanguageAt(i)->shortName);
    dialog->Show();
    EXPECT_FALSE(SaveScreenshot(dialog, "LanguageDialog").empty());
    dialog->Destroy();
}

} // namespace
