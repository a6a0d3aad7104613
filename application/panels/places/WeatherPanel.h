// The page of a weather: its name, three overall values and a notebook of
// four season pages, each with its start day and its percentages of
// temperature, precipitation and wind under a running total.
#pragma once

#include <vector>

#include <wx/panel.h>
#include <wx/stattext.h>

#include "application/EditorXmlHandlers.h"
#include "application/panels/DatabaseRecordPanel.h"
#include "database/records/places/Weather.h"

class WeatherSeasonPanel : public wxPanel
{
public:
    WeatherSeasonPanel() = default;
    WeatherSeasonPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                       const wxString& name = wxPanelNameStr)
    {
        Create(parent, id, pos, size, style, name);
    }
    // Loads the season layout into this panel; false when it is missing.
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = wxPanelNameStr);

    // Binds the season (null: none, the controls keep what they show) and
    // shows it.
    void SetSeason(WeatherSeason* season);
    WeatherSeason* GetSeason() const { return m_season; }
    // Shows the sum of each set of percentages, each byte counted signed.
    void UpdateSeasonTotals();

private:
    // The spin controls of a set of percentages and the label of its total.
    struct PercentageSet
    {
        std::vector<wxWeakRef<EditorSpinCtrl>> controls;
        wxStaticText* total = nullptr;
    };

    // While a percentage is typed, its set's total follows the typed text.
    void OnTyping(wxCommandEvent& event);

    WeatherSeason* m_season = nullptr;
    PageRows m_rows;
    PercentageSet m_sets[3];

    wxDECLARE_DYNAMIC_CLASS(WeatherSeasonPanel);
};

// Builds a season page that a layout names by class.
class WeatherSeasonPanelXmlHandler : public EditorXmlHandlerFor<WeatherSeasonPanel>
{
public:
    WeatherSeasonPanelXmlHandler() : EditorXmlHandlerFor("WeatherSeasonPanel", Kind::Panel) {}
    wxDECLARE_DYNAMIC_CLASS(WeatherSeasonPanelXmlHandler);
};

class WeatherPanel : public RecordPage<Weather, kKindWeather>
{
public:
    explicit WeatherPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionWeatherDetails; }
    void UpdateControls() override;
    void ForgetRecord() override;

    // The page of season 0 to 3; null when it could not be made.
    WeatherSeasonPanel* GetSeasonPanel(int index) const
    {
        return index >= 0 && index < Weather::kSeasonCount ? m_seasons[index] : nullptr;
    }

private:
    WeatherSeasonPanel* m_seasons[Weather::kSeasonCount] = {};
};
