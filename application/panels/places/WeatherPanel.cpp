/*
 * Edits a weather record: its name and three signed overall values on the main page, plus a
 * notebook with one WeatherSeasonPanel per season. Each season panel binds its start day and three
 * sets of percentage bytes (temperature, precipitation, wind) to spin controls, and shows each
 * set's total against 100. Totals are recomputed from the stored season after a stored edit, and
 * from the controls, including the text being typed, on each text event. WeatherPanel gives each
 * season panel its season in UpdateControls and clears it in ForgetRecord.
 */
#include "application/panels/places/WeatherPanel.h"

#include <algorithm>

#include <wx/notebook.h>

#include "application/controls/PageView.h"

// The dynamic class info lets the XML resource handler create season panels by class name.
wxIMPLEMENT_DYNAMIC_CLASS(WeatherSeasonPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(WeatherSeasonPanelXmlHandler, wxXmlResourceHandler);

namespace
{

// A stored byte shown as the signed number it stands for.
template <class Owner>
auto Signed(uint8_t (Owner::*get)() const)
{
    // The byte is read back as int8_t and then widened, so a stored 246 shows as -10.
    return [get](Owner& owner) { return static_cast<int>(static_cast<int8_t>((owner.*get)())); };
}

// The spin controls of each set, in the order of its bytes, and the label
// of its total.
const char* const kTemperatureControls[] = {"FreezingSpinCtrl", "ColdSpinCtrl", "MildSpinCtrl",   "FineSpinCtrl",
                                            "WarmSpinCtrl",     "HotSpinCtrl",  "VeryHotSpinCtrl"};
const char* const kPrecipitationControls[] = {"DrySpinCtrl", "WetSpinCtrl", "DrizzleSpinCtrl", "ShowerSpinCtrl",
                                              "DownPourSpinCtrl"};
const char* const kWindControls[] = {"CalmSpinCtrl", "BreezySpinCtrl", "GustySpinCtrl", "StrongSpinCtrl",
                                     "GaleSpinCtrl"};

// One row per byte of a set, each shown signed.
template <class Set, size_t N>
void AddPercentages(const RowGroup<WeatherSeason>& rows, Set& (WeatherSeason::*set)(), const char* const (&names)[N])
{
    // Compile-time check that the names array has exactly one entry per rating in the set.
    static_assert(static_cast<int>(N) == Set::kRatingCount, "one control per byte");
    // The accessor returns a reference, so edits made through these rows land in the season
    // itself.
    auto part = rows.Part([set](WeatherSeason& season) { return &(season.*set)(); });
    for (size_t i = 0; i < N; ++i)
    {
        // Rating positions start at 1: the first control edits position 1.
        const int at = static_cast<int>(i) + 1;
        part.Spin(
            names[i], [at](Set& bytes) { return static_cast<int>(static_cast<int8_t>(bytes.GetRatingAt(at))); },
            [at](Set& bytes, int value) { bytes.SetRatingAt(at, static_cast<uint8_t>(value)); });
    }
}

template <int N>
int SignedTotal(const RatingBytes<N>& bytes)
{
    int total = 0;
    // Sums positions 1 to N as signed bytes; for example, bytes 10, 20 and 250 give 10 + 20 - 6 =
    // 24.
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
    // If the layout fails to load, Create returns false and WeatherPanel drops the page.
    const LayoutCreation creation{id, pos, size, style, name};
    if (!LoadLayout(this, parent, "WeatherSeasonPanel", &creation))
        return false;
    // m_season is read on each use rather than captured, so the same rows follow each SetSeason.
    RowGroup<WeatherSeason> rows(
        this, m_rows, [this] { return m_season; }, [this] { UpdateSeasonTotals(); });
    rows.Spin("StartDay", &WeatherSeason::GetStartDay, &WeatherSeason::SetStartDay);
    // A stored percentage shows its new total at once.
    const RowGroup<WeatherSeason> percentages = rows.Refilling();
    AddPercentages(percentages, &WeatherSeason::GetTemperature, kTemperatureControls);
    AddPercentages(percentages, &WeatherSeason::GetPrecipitation, kPrecipitationControls);
    AddPercentages(percentages, &WeatherSeason::GetWind, kWindControls);

    // Collects each set's total label and its spin controls in the same order as the bound rows,
    // so OnTyping can sum them.
    const auto find = [this](PercentageSet& set, const char* total, auto& names) {
        set.total = FindLayoutControl<wxStaticText>(this, total);
        for (const char* name : names)
            set.controls.emplace_back(FindLayoutControl<EditorSpinCtrl>(this, name));
    };
    // m_sets indexes 0, 1 and 2 are temperature, precipitation and wind, the same order
    // UpdateSeasonTotals uses.
    find(m_sets[0], "TemperatureTotal", kTemperatureControls);
    find(m_sets[1], "PrecipitationTotal", kPrecipitationControls);
    find(m_sets[2], "WindTotal", kWindControls);
    // Text events from the child spins reach this panel, so the totals follow the typing before
    // any value is stored.
    Bind(wxEVT_TEXT, &WeatherSeasonPanel::OnTyping, this);
    return true;
}

void WeatherSeasonPanel::SetSeason(WeatherSeason* season)
{
    m_season = season;
    // A null season only drops the pointer; the controls and totals keep what they showed.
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
    ShowTotal(m_sets[0].total, SignedTotal(m_season->GetTemperature()));
    ShowTotal(m_sets[1].total, SignedTotal(m_season->GetPrecipitation()));
    ShowTotal(m_sets[2].total, SignedTotal(m_season->GetWind()));
}

void WeatherSeasonPanel::OnTyping(wxCommandEvent& event)
{
    // Skip lets the spin control's own text handling go on.
    event.Skip();
    if (!m_season)
        return;
    for (PercentageSet& set : m_sets)
    {
        bool typedHere = false;
        int total = 0;
        for (const wxWeakRef<EditorSpinCtrl>& control : set.controls)
        {
            // A weak reference is null when the control is missing from the layout or has been
            // destroyed.
            if (!control)
                continue;
            int value = control->GetValue();
            long typed = 0;
            // The typed text is parsed from the event and clamped to the control's range; text
            // that doesn't parse leaves the control's current value in the sum.
            if (control.get() == event.GetEventObject())
            {
                typedHere = true;
                if (event.GetString().ToLong(&typed))
                    value = static_cast<int>(std::clamp<long>(typed, control->GetMin(), control->GetMax()));
            }
            total += value;
        }
        // Only the set that holds the typed control has its label redrawn.
        if (typedHere)
            ShowTotal(set.total, total);
    }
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
    // Without the notebook, no season pages are made.
    if (!notebook)
        return;
    for (int season = 0; season < Weather::kSeasonCount; ++season)
    {
        // Each season's tab lies in a view of its own, as the layouts' tabs do.
        auto* view = new PageView(notebook, "TabView");
        // Two-step creation: the default constructor, then Create, which loads the season layout.
        auto* page = new WeatherSeasonPanel();
        // A season whose layout failed to load is left out.
        if (!page->Create(view, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"))
        {
            // Both windows are destroyed so no empty tab is left, and this season gets no page in
            // m_seasons.
            page->Destroy();
            view->Destroy();
            continue;
        }
        view->Hold(page);
        // false: adding a page does not select it.
        notebook->AddPage(view, wxGetTranslation(kSeasonNames[season]), false);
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
    // The base forgets the record first; then each season panel drops its season pointer, so none
    // keeps a pointer into the forgotten record.
    RecordPage::ForgetRecord();
    for (WeatherSeasonPanel* season : m_seasons)
        if (season)
            season->SetSeason(nullptr);
}
