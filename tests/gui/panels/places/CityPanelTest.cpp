/*
 * Tests the city details page on the sample database, where each name carries the city's index and
 * the language's, as in City 6 2. The tests check that switching records rewrites every control
 * and that a record without the current language keeps its numbers but no texts. They also run
 * every inhabitants band through the list, and check that edits, picks and choices reach the
 * record and survive a save and a reload. Each test reads and drives controls by name through the
 * PlacePageTest helpers.
 */
#include "application/panels/places/CityPanel.h"
#include "database/records/places/Weather.h"
#include "database/records/nations/Nation.h"
#include "gui/panels/places/PlacePageTest.h"

namespace
{

class CityPanelTest : public PlacePageTest
{
protected:
    // The city details page, sized to fill the frame with every other page hidden.
    DatabaseRecordPanel* Page() { return PageOf(kKindCity, kSectionCityDetails); }
    // Index i in the table as loaded now, so a pointer taken before a reload is not used after it.
    static City* CityAt(int32_t i) { return GetDatabase()->cityTable->GetAt(i); }
};

TEST_F(CityPanelTest, ShowsEachCityWithItsOwnValues)
{
    Database& db = *GetDatabase();
    City* first = CityAt(0);
    City* last = CityAt(19);
    DatabaseRecordPanel* page = Page();
    ASSERT_TRUE(page && first && last);

    // The first city has no nation and the last has one, so the second SetRecord shows that the
    // page rewrites the picker rather than keeping the first city's value.
    page->SetRecord(first);
    EXPECT_EQ(Text(page, "UniqueID"), wxString::Format("%d", int(first->GetUniqueId())));
    EXPECT_EQ(Text(page, "Name"), "City 0 0");
    EXPECT_EQ(Text(page, "CitizenDescription"), "Citizen 0 0");
    EXPECT_EQ(Number(page, "Attraction"), first->GetAttraction());
    EXPECT_EQ(Number(page, "Altitude"), first->GetAltitude());
    EXPECT_EQ(Picked(page, "Nation"), nullptr);
    EXPECT_EQ(Picked(page, "Language"), db.languageTable->GetAt(0));
    EXPECT_EQ(Picked(page, "Weather"), db.weatherTable->GetAt(0));
    EXPECT_EQ(SelectedCode(page, "InhabitantsRange"), first->GetInhabitantsRange());

    page->SetRecord(last);
    EXPECT_EQ(Text(page, "Name"), "City 19 0");
    EXPECT_EQ(Text(page, "CitizenDescription"), "Citizen 19 0");
    EXPECT_EQ(Number(page, "Altitude"), last->GetAltitude());
    EXPECT_EQ(Picked(page, "Nation"), db.nationTable->GetAt(2));
    EXPECT_EQ(Picked(page, "Language"), db.languageTable->GetAt(1));
    EXPECT_EQ(Picked(page, "Weather"), db.weatherTable->GetAt(3));
    // Band 16 has no entry.
    EXPECT_EQ(Selected(page, "InhabitantsRange"), wxNOT_FOUND);
    // Both edit buttons are enabled here, as all the sample's languages are loaded.
    EXPECT_TRUE(IsEnabled(page, "EditName"));
    EXPECT_TRUE(IsEnabled(page, "EditCitizenDescription"));
    Screenshot("CityPanel");
}

TEST_F(CityPanelTest, ACityWithoutTheCurrentLanguageShowsItsOwnValuesButNoTexts)
{
    Database& db = *GetDatabase();
    DatabaseRecordPanel* page = Page();
    ASSERT_NE(page, nullptr);
    page->SetRecord(CityAt(5));
    // Only a language file that leaves a record out gives one like it.
    City lacking;
    lacking.AddLanguage(db.languageTable->GetAt(1))->SetName("Stadt");
    lacking.SetAttraction(3);
    lacking.SetAltitude(-7);
    lacking.SetInhabitantsRange(12);
    lacking.SetWeather(db.weatherTable->GetAt(2));
    page->SetRecord(&lacking);
    EXPECT_EQ(Text(page, "Name"), "");
    EXPECT_EQ(Text(page, "CitizenDescription"), "");
    EXPECT_FALSE(IsEnabled(page, "Name"));
    EXPECT_FALSE(IsEnabled(page, "CitizenDescription"));
    EXPECT_EQ(Number(page, "Attraction"), 3);
    EXPECT_EQ(Number(page, "Altitude"), -7);
    // The record never had a language set, so the picker holds none.
    EXPECT_EQ(Picked(page, "Language"), nullptr);
    EXPECT_EQ(Picked(page, "Weather"), db.weatherTable->GetAt(2));
    EXPECT_EQ(SelectedCode(page, "InhabitantsRange"), 12);
    // Its edits reach it, not the city shown before.
    TypeNumber(page, "Altitude", 250);
    EXPECT_EQ(lacking.GetAltitude(), 250);
    EXPECT_NE(CityAt(5)->GetAltitude(), 250);
    // The page drops its pointer to the local record before the record is destroyed at the end of
    // the scope.
    page->ForgetRecord();
}

TEST_F(CityPanelTest, EachBandSelectsItsOwnEntryAndOnePastTheLastNone)
{
    City* city = CityAt(4);
    DatabaseRecordPanel* page = Page();
    ASSERT_TRUE(page && city);
    // Bands 0 to 15 each select the entry with the same code, and 16 falls past the list, so
    // SelectedCode returns -1000.
    for (int band = 0; band <= 16; ++band)
    {
        city->SetInhabitantsRange(static_cast<uint8_t>(band));
        // SetRecord runs again each time, because changing the band on the record alone does not
        // refresh the control.
        page->SetRecord(city);
        EXPECT_EQ(SelectedCode(page, "InhabitantsRange"), band < 16 ? band : -1000) << band;
    }
    auto* list = FindControl<wxComboBox>(page, "InhabitantsRange");
    ASSERT_NE(list, nullptr);
    // The list holds 16 entries, which is why band 16 is the first one with no entry.
    EXPECT_EQ(list->GetCount(), 16u);
}

TEST_F(CityPanelTest, EditsSurviveASaveAndAReload)
{
    Database& db = *GetDatabase();
    City* city = CityAt(6);
    DatabaseRecordPanel* page = Page();
    ASSERT_TRUE(page && city);
    page->SetRecord(city);

    // OK puts Old and a space in front of every language's name, while Cancel on the next line
    // leaves the citizen texts as they were.
    EditTexts(page, "EditName", "Edit Name", "Old");
    EditTexts(page, "EditCitizenDescription", "Edit Citizen Description", "No", wxID_CANCEL);
    EXPECT_EQ(Text(page, "Name"), "Old City 6 0");
    EXPECT_EQ(Text(page, "CitizenDescription"), "Citizen 6 0");
    TypeNumber(page, "Attraction", 200);
    TypeNumber(page, "Altitude", -300);
    Nation* nation = db.nationTable->GetAt(3);
    // The id is kept because the reload clears the database, and the nation pointer must not be
    // used after that.
    const int32_t nationId = nation->GetUniqueId();
    PickRecord(page, "Nation", nation);
    // The pick reaches the city at once, before any save.
    EXPECT_EQ(city->GetNation(), nation);
    PickRecord(page, "Weather", nullptr);
    // The entry is chosen by its label, and the code it carries, 13, is what the record gets.
    Choose(page, "InhabitantsRange", "5000001 - 10000000");
    EXPECT_EQ(city->GetInhabitantsRange(), 13);

    // The old city pointer is stale after the reload, so the record is found again by its unique
    // id.
    city = Reloaded(&Database::cityTable, city->GetUniqueId());
    ASSERT_NE(city, nullptr);
    // Language 2 was never shown, which proves the dialog edited every language and not only the
    // visible one.
    EXPECT_EQ(city->GetLanguageAt(2)->GetName(), "Old City 6 2");
    EXPECT_EQ(city->GetLanguageAt(2)->GetCitizenDescription(), "Citizen 6 2");
    EXPECT_EQ(city->GetAttraction(), 200);
    EXPECT_EQ(city->GetAltitude(), -300);
    ASSERT_NE(city->GetNation(), nullptr);
    EXPECT_EQ(city->GetNation()->GetUniqueId(), nationId);
    EXPECT_EQ(city->GetWeather(), nullptr);
    EXPECT_EQ(city->GetInhabitantsRange(), 13);
}

} // namespace
