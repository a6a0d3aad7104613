/*
 * Builds the nation information page by loading its layout and binding each named control to a
 * Nation getter and setter pair through the base page's row builder, in one chain.
 */
#include "application/panels/nations/NationInformationPanel.h"

#include "application/panels/nations/NationPanels.h"

namespace
{

// The codes and labels the development list offers, with code 0 labelling an unset value.
const CodeLabel kStatesOfDevelopment[] = {
    {0, "Not Set"},
    {1, "Developed State"},
    {2, "Developing State"},
    {3, "Third World State"},
};

const CodeLabel kGameImportances[] = {
    {0, "Not Set"}, {1, "Very Important"}, {2, "Important"}, {3, "Unimportant"}, {4, "Completely Useless"},
};

} // namespace

NationInformationPanel::NationInformationPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "NationInformationPanel");
    using N = Nation;
    // Each call binds one layout control by name. Only the years to gain nationality are read
    // through ShownSigned. The two code lists take their entries from the tables above.
    Rows()
        .Spin("EconomicFactor", &N::GetEconomicFactor, &N::SetEconomicFactor)
        .Spin("YearsToGainNationality", ShownSigned(&Nation::GetYearsToGainNationality),
              &Nation::SetYearsToGainNationality)
        .Check("NationGroupMembership", &N::GetGroupMembership, &N::SetGroupMembership)
        .Codes("NationStateOfDevelopment", kStatesOfDevelopment, &N::GetStateOfDevelopment, &N::SetStateOfDevelopment)
        .Codes("NationGameImportance", kGameImportances, &N::GetGameImportance, &N::SetGameImportance);
}
