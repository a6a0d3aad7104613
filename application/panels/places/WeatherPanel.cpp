#include "application/panels/places/WeatherPanel.h"

#include <initializer_list>

#include <wx/notebook.h>

wxIMPLEMENT_DYNAMIC_CLASS(WeatherSeasonPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(WeatherSeasonPanelXmlHandler, wxXmlResourceHandler);

namespace
{

// A stored byte shown as the signed number it stands for.
template <class Owner>
auto Signed(uint8_t (Owner::*get)() const)
{
    return [get](Owner& owner) { return static_cast<int>(static_cast<int8_t>((owner.*get)())); };
}

// One spin control per percentage of a set, named in the set's order.
template <class Set>
void AddPercentages(const RowGroup<WeatherSeason>& rows, Set& (WeatherSeason::*set)(),
                    std::initializer_list<const char*> names)
{
    auto part = rows.Part([set](WeatherSeason& season) { return &(season.*set)(); });
    int position = 1;
    for (const char* name : names)
    {
        const int at = position++;
        part.Spin(
            name, [at](Set& bytes) { return static_cast<int>(static_cast<int8_t>(bytes.GetRatingAt(at))); },
            [at](Set& bytes, int value) { bytes.SetRatingAt(at, static_cast<uint8_t>(value)); });
    }
}

template <int N>
int SignedTotal(const RatingBytes<N>& bytes)
{
    int total = 0;
    for (int position = 1; position <= N; ++position)
        total += static_cast<int8_t>(bytes.GetRatingAt(position));
    return total;
}

void ShowTotal(wxStaticText* label, int total)
{
    if (label)
        label->SetLabel(wxString::Format("%d %% / 100 %%", total));
}

const char* const kSeasonNames[Weather::kSeasonCount] = {"Spring", "Summer", "Fall", "Winter"};

} // namespace

bool WeatherSeasonPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                const wxString& name)
{
    const LayoutCreation creation{id, pos, size, style, name};
    if (!LoadLayout(this, parent, "WeatherSeasonPanel", &creation))
        return false;
    m_temperatureTotal = FindLayoutControl<wxStaticText>(this, "TemperatureTotal");
    m_precipitationTotal = FindLayoutControl<wxStaticText>(this, "PrecipitationTotal");
    m_windTotal = FindLayoutControl<wxStaticText>(this, "WindTotal");

    RowGroup<WeatherSeason> rows(
        this, m_rows, [this] { return m_season; }, [this] { UpdateSeasonTotals(); });
    rows.Spin("StartDay", &WeatherSeason::GetStartDay, &WeatherSeason::SetStartDay);
    // A percentage shows its new total at once.
    const RowGroup<WeatherSeason> percentages = rows.Refilling();
    AddPercentages(percentages, &WeatherSeason::GetTemperature,
                   {"FreezingSpinCtrl", "ColdSpinCtrl", "MildSpinCtrl", "FineSpinCtrl", "WarmSpinCtrl", "HotSpinCtrl",
                    "VeryHotSpinCtrl"});
    AddPercentages(percentages, &WeatherSeason::GetPrecipitation,
                   {"DrySpinCtrl", "WetSpinCtrl", "DrizzleSpinCtrl", "ShowerSpinCtrl", "DownPourSpinCtrl"});
    AddPercentages(percentages, &WeatherSeason::GetWind,
                   {"CalmSpinCtrl", "BreezySpinCtrl", "GustySpinCtrl", "StrongSpinCtrl", "GaleSpinCtrl"});
    return true;
}

void WeatherSeasonPanel::SetSeason(WeatherSeason* season)
{
    m_season = season;
    if (!season)
        return;
    wxWindowUpdateLocker frozen(this);
    m_rows.Fill();
    UpdateSeasonTotals();
}

void WeatherSeasonPanel::UpdateSeasonTotals()
{
    if (!m_season)
        return;
    ShowTotal(m_temperatureTotal, SignedTotal(m_season->GetTemperature()));
    ShowTotal(m_precipitationTotal, SignedTotal(m_season->GetPrecipitation()));
    ShowTotal(m_windTotal, SignedTotal(m_season->GetWind()));
}

WeatherPanel::WeatherPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "WeatherPanel");
    using W = Weather;
    Rows()
        .Text("Name", &W::GetWeatherName, &W::SetName)
        .Spin("Wind", Signed(&W::GetWind), &W::SetWind)
        .Spin("Precipitation", Signed(&W::GetPrecipitation), &W::SetPrecipitation)
        .Spin("Temperature", Signed(&W::GetTemperature), &W::SetTemperature);

    auto* notebook = FindLayoutControl<wxNotebook>(this, "WeatherSeasonNotebook");
    if (!notebook)
        return;
    for (int season = 0; season < Weather::kSeasonCount; ++season)
    {
        auto* page = new WeatherSeasonPanel();
        // A season whose layout failed to load is left out.
        if (!page->Create(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"))
        {
            page->Destroy();
            continue;
        }
        notebook->AddPage(page, wxGetTranslation(kSeasonNames[season]), false);
        m_seasons[season] = page;
    }
}

void WeatherPanel::UpdateControls()
{
    for (int season = 0; season < Weather::kSeasonCount; ++season)
        if (m_seasons[season])
            m_seasons[season]->SetSeason(m_record ? m_record->GetSeason(season) : nullptr);
}

void WeatherPanel::ForgetRecord()
{
    RecordPage::ForgetRecord();
    for (WeatherSeasonPanel* season : m_seasons)
        if (season)
            season->SetSeason(nullptr);
}
