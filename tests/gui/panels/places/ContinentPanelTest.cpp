/*
 * Tests the continent details page: its five texts in the shown language, and the Edit buttons
 * that open a dialog for every language. The edits are checked on the record and after a save and
 * a reload. Loading without all languages leaves the texts visible but the buttons disabled. A
 * continent without the current language shows only its unique id.
 */
#include "application/panels/places/ContinentPanel.h"
#include "gui/panels/places/PlacePageTest.h"

namespace
{

class ContinentPanelTest : public PlacePageTest
{
protected:
    DatabaseRecordPanel* Page() { return PageOf(kKindContinent, kSectionContinentDetails); }
};

// Each text control has a button of the same name with Edit in front, and the loops build that
// name from these entries.
const char* const kContinentTexts[] = {"Name", "ThreeLetterName", "ContinentalityName", "FederationName", "ShortFederationName"};

TEST_F(ContinentPanelTest, ShowsEachContinentAndEditsItsNamesInEveryLanguage)
{
    Continent* first = GetDatabase()->continentTable->GetAt(0);
    Continent* fourth = GetDatabase()->continentTable->GetAt(4);
    DatabaseRecordPanel* page = Page();
    ASSERT_TRUE(page && first && fourth);
    // Checks that the cache built this kind of page for the continent section.
    EXPECT_NE(dynamic_cast<ContinentPanel*>(page), nullptr);

    page->SetRecord(first);
    EXPECT_EQ(Text(page, "UniqueID"), wxString::Format("%d", int(first->GetUniqueId())));
    EXPECT_EQ(Text(page, "Name"), "Continent 0 0");
    page->SetRecord(fourth);
    EXPECT_EQ(Text(page, "UniqueID"), wxString::Format("%d", int(fourth->GetUniqueId())));
    EXPECT_EQ(Text(page, "Name"), "Continent 4 0");
    EXPECT_EQ(Text(page, "ThreeLetterName"), "C4 0");
    // In the sample, continent 4 has an empty continentality name.
    EXPECT_EQ(Text(page, "ContinentalityName"), "");
    EXPECT_EQ(Text(page, "FederationName"), "Federation 4 0");
    for (const char* text : kContinentTexts)
        EXPECT_TRUE(IsEnabled(page, (wxString("Edit") + text).c_str())) << text;
    // A record of another kind changes nothing.
    page->SetRecord(GetDatabase()->cityTable->GetAt(0));
    EXPECT_EQ(page->GetRecord(), fourth);
    Screenshot("ContinentPanel");

    // OK prefixes New to the federation name in every language, and Cancel on the next line leaves
    // the short federation name alone.
    EditTexts(page, "EditFederationName", "Edit Federation Name", "New");
    EditTexts(page, "EditShortFederationName", "Edit Short Federation Name", "Gone", wxID_CANCEL);
    EXPECT_EQ(Text(page, "FederationName"), "New Federation 4 0");
    EXPECT_EQ(fourth->GetLanguageAt(2)->federationName, "New Federation 4 2");
    // After the cancel, language 1's short federation name is still empty.
    EXPECT_EQ(fourth->GetLanguageAt(1)->shortFederationName, "");
    // Continent 0 keeps its own text, so the edit went only to the shown record.
    EXPECT_EQ(first->GetLanguageAt(2)->federationName, "Federation 0 2");

    // The id is read before the reload, because the reload makes fourth a stale pointer.
    const int32_t id = fourth->GetUniqueId();
    fourth = Reloaded(&Database::continentTable, id);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->GetLanguageAt(1)->federationName, "New Federation 4 1");
}

TEST_F(ContinentPanelTest, WithoutAllLanguagesTheEditButtonsAreDisabledAndTheTextsShown)
{
    // Reloads without saving and without every language.
    Reload(false);
    Continent* continent = GetDatabase()->continentTable->GetAt(3);
    DatabaseRecordPanel* page = Page();
    ASSERT_TRUE(page && continent);
    page->SetRecord(continent);
    EXPECT_EQ(Text(page, "Name"), "Continent 3 0");
    EXPECT_EQ(Text(page, "ThreeLetterName"), "C3 0");
    for (const char* text : kContinentTexts)
    {
        // Without every language the texts stay enabled, but their Edit buttons are not.
        EXPECT_TRUE(IsEnabled(page, text)) << text;
        EXPECT_FALSE(IsEnabled(page, (wxString("Edit") + text).c_str())) << text;
    }
    // A click that reaches a button anyway opens no dialog.
    SendToControl(page, "EditName", wxEVT_BUTTON);
    EXPECT_TRUE(Dialogs().GetShown().empty());
}

TEST_F(ContinentPanelTest, AContinentWithoutTheCurrentLanguageShowsItsIdAndNoTexts)
{
    Continent* continent = GetDatabase()->continentTable->GetAt(1);
    DatabaseRecordPanel* page = Page();
    ASSERT_TRUE(page && continent);
    page->SetRecord(continent);
    // Only a language file that leaves a record out gives one like it.
    Continent lacking;
    lacking.AddLanguage(GetDatabase()->languageTable->GetAt(2))->name = "Continente";
    page->SetRecord(&lacking);
    EXPECT_EQ(Text(page, "UniqueID"), wxString::Format("%d", int(lacking.GetUniqueId())));
    for (const char* text : kContinentTexts)
    {
        EXPECT_EQ(Text(page, text), "") << text;
        EXPECT_FALSE(IsEnabled(page, text)) << text;
    }
    // Even with its texts hidden, the record can still be edited through the dialog, which
    // prefixes its one name.
    EditTexts(page, "EditName", "Edit Name", "El");
    EXPECT_EQ(lacking.GetLanguageAt(0)->name, "El Continente");
    // Showing the loaded continent again enables the texts and moves the page off the local record
    // before that record goes out of scope.
    page->SetRecord(continent);
    EXPECT_EQ(Text(page, "Name"), "Continent 1 0");
    EXPECT_TRUE(IsEnabled(page, "Name"));
}

} // namespace
