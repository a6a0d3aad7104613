/*
 * Tests the weather page and its season pages against the sample database. They cover the names
 * and numbers shown and each season's three totals, which read as "n % / 100 %" with every stored
 * byte counted as a signed number. They also check that totals follow typing before the record
 * changes, that a forgotten record takes no edit, and that a missing season layout leaves the
 * notebook empty. Further tests place a season page in a layout by class and keep edits through a
 * save and a reload. The fixture works out the expected totals itself from the season's bytes, so
 * the checks follow the sample's data.
 */
#include <wx/notebook.h>
#include <wx/log.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include "application/panels/places/WeatherPanel.h"
#include "gui/panels/places/PlacePageTest.h"
#include "support/SourcePaths.h"

namespace
{

class WeatherPanelTest : public PlacePageTest
{
protected:
    // The cast gives the WeatherPanel the tests need for GetSeasonPanel, or null if the page is of
    // another type.
    WeatherPanel* Page() { return dynamic_cast<WeatherPanel*>(PageOf(kKindWeather, kSectionWeatherDetails)); }
    static Weather* WeatherAt(int32_t i) { return GetDatabase()->weatherTable->GetAt(i); }
    static wxString Label(wxWindow* page, const char* name)
    {
        auto* label = FindControl<wxStaticText>(page, name);
        return label ? label->GetLabel() : wxString();
    }
    // Total(35) gives "35 % / 100 %", the form of every total label.
    static wxString Total(int total) { return wxString::Format("%d %% / 100 %%", total); }
    // Each byte is read as int8_t, so 200 counts as -56; for example {10, 200} sums to -46.
    static int SignedSum(const uint8_t* bytes, int count)
    {
        int total = 0;
        for (int i = 0; i < count; ++i)
            total += static_cast<int8_t>(bytes[i]);
        return total;
    }
    static int TemperatureTotal(WeatherSeason& season)
    {
        Temperature& t = season.GetTemperature();
        // These are the seven temperature percentages, in the order the page shows them.
        const uint8_t bytes[] = {t.GetFreezing(), t.GetCold(), t.GetMild(),   t.GetFine(),
                                 t.GetWarm(),     t.GetHot(),  t.GetVeryHot()};
        return SignedSum(bytes, 7);
    }
};

TEST_F(WeatherPanelTest, ShowsEachWeatherWithItsSeasonsAndTheirTotals)
{
    Weather* first = WeatherAt(0);
    Weather* last = WeatherAt(3);
    WeatherPanel* page = Page();
    ASSERT_TRUE(page && first && last);
    auto* notebook = FindControl<wxNotebook>(page, "WeatherSeasonNotebook");
    ASSERT_NE(notebook, nullptr);
    // There are exactly four season pages, named in the order of the titles below.
    ASSERT_EQ(notebook->GetPageCount(), 4u);
    const char* titles[] = {"Spring", "Summer", "Fall", "Winter"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(notebook->GetPageText(i), titles[i]);

    page->SetRecord(first);
    EXPECT_EQ(Text(page, "Name"), "Weather 0");
    EXPECT_EQ(Number(page, "Wind"), first->GetWind());
    EXPECT_EQ(Number(page, "Temperature"), first->GetTemperature());
    page->SetRecord(last);
    EXPECT_EQ(Text(page, "Name"), "Weather 3");
    EXPECT_EQ(Number(page, "Temperature"), last->GetTemperature());
    for (int s = 0; s < Weather::kSeasonCount; ++s)
    {
        WeatherSeasonPanel* season = page->GetSeasonPanel(s);
        ASSERT_NE(season, nullptr);
        WeatherSeason& data = *last->GetSeason(s);
        // In the last weather, the seasons start on days 0, 91, 182 and 273.
        EXPECT_EQ(Number(season, "StartDay"), s * 91);
        EXPECT_EQ(Number(season, "MildSpinCtrl"), data.GetTemperature().GetMild());
        EXPECT_EQ(Number(season, "ShowerSpinCtrl"), data.GetPrecipitation().GetShower());
        // The season index is printed with a failure to show which page differs.
        EXPECT_EQ(Label(season, "TemperatureTotal"), Total(TemperatureTotal(data))) << s;
    }
    // A byte above 127 counts as the negative number its control shows.
    WeatherSeasonPanel* winter = page->GetSeasonPanel(3);
    WeatherSeason& cold = *last->GetSeason(3);
    Wind& wind = cold.GetWind();
    // The winter gale shows as -56, which the signed reading gives for a stored 200.
    EXPECT_EQ(Number(winter, "GaleSpinCtrl"), -56);
    const uint8_t winds[] = {wind.GetCalm(), wind.GetBreezy(), wind.GetGusty(), wind.GetStrong(), wind.GetGale()};
    EXPECT_EQ(Label(winter, "WindTotal"), Total(SignedSum(winds, 5)));
    // The negative gale lowers the wind sum below 100, which is the sum the label must show.
    EXPECT_LT(SignedSum(winds, 5), 100);
    // The winter page is selected so the screenshot shows the negative gale.
    notebook->SetSelection(3);
    Screenshot("WeatherPanel");
}

TEST_F(WeatherPanelTest, TotalsFollowEachPercentageAtOnce)
{
    Weather* weather = WeatherAt(1);
    WeatherPanel* page = Page();
    ASSERT_TRUE(page && weather);
    page->SetRecord(weather);
    WeatherSeasonPanel* summer = page->GetSeasonPanel(1);
    ASSERT_NE(summer, nullptr);
    WeatherSeason& season = *weather->GetSeason(1);

    // Typing 10 and then 20 makes the label differ between the two, so the EXPECT_NE below proves
    // it was rewritten.
    TypeNumber(summer, "MildSpinCtrl", 10);
    const wxString before = Label(summer, "TemperatureTotal");
    EXPECT_EQ(before, Total(TemperatureTotal(season)));
    TypeNumber(summer, "MildSpinCtrl", 20);
    EXPECT_EQ(season.GetTemperature().GetMild(), 20);
    EXPECT_EQ(Label(summer, "TemperatureTotal"), Total(TemperatureTotal(season)));
    EXPECT_NE(Label(summer, "TemperatureTotal"), before);

    // While a number is typed, before the control reports it, the total
    // already counts it; the record changes only with the report.
    auto* mild = FindControl<EditorSpinCtrl>(summer, "MildSpinCtrl");
    ASSERT_NE(mild, nullptr);
    // This is the total without the mild value, which is 20 at this point; if it is 60, typing 45
    // shows "105 % / 100 %".
    const int others = TemperatureTotal(season) - 20;
    const wxString wind = Label(summer, "WindTotal");
    // The lambda sets the text and sends wxEVT_TEXT as typing does, but never calls ReportValue,
    // so only the label can change.
    const auto type = [mild](const char* text) {
        mild->SetValue(text);
        wxCommandEvent typing(wxEVT_TEXT, mild->GetId());
        typing.SetEventObject(mild);
        typing.SetString(text);
        mild->GetEventHandler()->ProcessEvent(typing);
    };
    type("45");
    EXPECT_EQ(Label(summer, "TemperatureTotal"), Total(others + 45));
    EXPECT_EQ(season.GetTemperature().GetMild(), 20);
    // Typing a temperature leaves the wind total as it was.
    EXPECT_EQ(Label(summer, "WindTotal"), wind);
    // Typed back, the number is the record's again and nothing is written;
    // text that is no number shows the record's number again.
    type("20");
    mild->ReportValue();
    EXPECT_EQ(Label(summer, "TemperatureTotal"), Total(others + 20));
    type("abc");
    mild->ReportValue();
    // Reporting "abc" puts the text back to the record's 20.
    EXPECT_EQ(mild->GetTextValue(), "20");
    EXPECT_EQ(Label(summer, "TemperatureTotal"), Total(others + 20));

    TypeNumber(summer, "DownPourSpinCtrl", -3);
    // -3 is stored as the byte 253, that is 256 - 3.
    EXPECT_EQ(season.GetPrecipitation().GetDownPour(), 253);
    // The start day is no percentage: the totals stay as they are.
    summer->FindWindow("TemperatureTotal")->SetLabel("untouched");
    TypeNumber(summer, "StartDay", 100);
    EXPECT_EQ(season.GetStartDay(), 100);
    EXPECT_EQ(Label(summer, "TemperatureTotal"), "untouched");

    // All zero: three times 0 %.
    for (const char* name :
         {"FreezingSpinCtrl", "ColdSpinCtrl", "MildSpinCtrl", "FineSpinCtrl", "WarmSpinCtrl", "HotSpinCtrl",
          "VeryHotSpinCtrl", "DrySpinCtrl", "WetSpinCtrl", "DrizzleSpinCtrl", "ShowerSpinCtrl", "DownPourSpinCtrl",
          "CalmSpinCtrl", "BreezySpinCtrl", "GustySpinCtrl", "StrongSpinCtrl", "GaleSpinCtrl"})
        TypeNumber(summer, name, 0);
    // With all seventeen percentages at zero, each of the three totals reads 0 %.
    for (const char* total : {"TemperatureTotal", "PrecipitationTotal", "WindTotal"})
        EXPECT_EQ(Label(summer, total), Total(0)) << total;
    // The other seasons are untouched.
    EXPECT_EQ(Label(page->GetSeasonPanel(0), "TemperatureTotal"), Total(TemperatureTotal(*weather->GetSeason(0))));
}

TEST_F(WeatherPanelTest, AForgottenWeatherHearsNoEdit)
{
    Weather* weather = WeatherAt(2);
    WeatherPanel* page = Page();
    ASSERT_TRUE(page && weather);
    page->SetRecord(weather);
    const uint8_t calm = weather->GetSeason(2)->GetWind().GetCalm();
    page->ForgetRecord();
    // The season panel and the Name field both stay on screen after ForgetRecord, yet neither
    // writes to the weather.
    TypeNumber(page->GetSeasonPanel(2), "CalmSpinCtrl", calm + 1);
    TypeText(page, "Name", "Late");
    EXPECT_EQ(weather->GetSeason(2)->GetWind().GetCalm(), calm);
    EXPECT_EQ(weather->GetWeatherName(), "Weather 2");
}

TEST_F(WeatherPanelTest, ASeasonPageWhoseLayoutIsMissingIsLeftOut)
{
    // Unloading the season layout leaves the panel without the layout for its season pages.
    ASSERT_TRUE(wxXmlResource::Get()->Unload(wxString(SourceDir()) + "/editor data/WeatherSeasonPanel.xrc"));
    // wxLogNull keeps the errors logged while loading from showing, for the rest of the test.
    wxLogNull quiet;
    // The page is created as a child of the frame, so the frame destroys it.
    auto* page = new WeatherPanel(frame);
    auto* notebook = FindControl<wxNotebook>(page, "WeatherSeasonNotebook");
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(notebook->GetPageCount(), 0u);
    EXPECT_EQ(page->GetSeasonPanel(0), nullptr);
    // Without season pages the page still shows the weather's name.
    page->SetRecord(WeatherAt(0));
    EXPECT_EQ(Text(page, "Name"), "Weather 0");
}

TEST_F(WeatherPanelTest, ALayoutMayNameASeasonPageByClass)
{
    // The handler lets a layout create a WeatherSeasonPanel from its class name.
    wxXmlResource::Get()->AddHandler(new WeatherSeasonPanelXmlHandler);
    ASSERT_TRUE(LoadLayoutText(R"(<?xml version="1.0"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxPanel" name="OneSeason">
    <object class="wxBoxSizer">
      <orient>wxVERTICAL</orient>
      <object class="sizeritem"><object class="WeatherSeasonPanel" name="Season"/></object>
    </object>
  </object>
</resource>)",
                               "OneSeason"));
    auto* holder = new wxPanel();
    // LoadPanel creates the holder, constructed empty above, with the frame as its parent.
    ASSERT_TRUE(wxXmlResource::Get()->LoadPanel(holder, frame, "OneSeason"));
    auto* season = FindControl<WeatherSeasonPanel>(holder, "Season");
    ASSERT_NE(season, nullptr);
    // The season is given straight to the season page, with no WeatherPanel around it.
    season->SetSeason(WeatherAt(3)->GetSeason(0));
    EXPECT_EQ(Label(season, "TemperatureTotal"), Total(TemperatureTotal(*WeatherAt(3)->GetSeason(0))));
    TypeNumber(season, "FineSpinCtrl", 9);
    // Typing on the lone season page writes to the season it was given.
    EXPECT_EQ(WeatherAt(3)->GetSeason(0)->GetTemperature().GetFine(), 9);
}

TEST_F(WeatherPanelTest, EditsSurviveASaveAndAReload)
{
    Weather* weather = WeatherAt(2);
    WeatherPanel* page = Page();
    ASSERT_TRUE(page && weather);
    page->SetRecord(weather);
    TypeText(page, "Name", "Monsoon");
    // -100 is stored as a byte and is read back through int8_t below.
    TypeNumber(page, "Precipitation", -100);
    TypeNumber(page->GetSeasonPanel(0), "StartDay", 60);
    TypeNumber(page->GetSeasonPanel(2), "HotSpinCtrl", 77);
    // -1 is stored as the byte 255.
    TypeNumber(page->GetSeasonPanel(3), "GustySpinCtrl", -1);

    // Every check that follows reads the weather as it was loaded again from the save.
    weather = Reloaded(&Database::weatherTable, weather->GetUniqueId());
    ASSERT_NE(weather, nullptr);
    EXPECT_EQ(weather->GetWeatherName(), "Monsoon");
    EXPECT_EQ(static_cast<int8_t>(weather->GetPrecipitation()), -100);
    EXPECT_EQ(weather->GetSeason(0)->GetStartDay(), 60);
    EXPECT_EQ(weather->GetSeason(2)->GetTemperature().GetHot(), 77);
    EXPECT_EQ(weather->GetSeason(3)->GetWind().GetGusty(), 255);
}

} // namespace
