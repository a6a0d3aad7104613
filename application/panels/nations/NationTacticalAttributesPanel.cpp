/*
 * Builds the nation tactics page. It adds one spin per style, taken from a table expanded from
 * GS_TEAM_TACTICS and read through ShownSigned. It then adds the four formation lists, each filled
 * by FillFormationList. All rows bind to TeamContainer accessors.
 */
#include "application/panels/nations/NationTacticalAttributesPanel.h"

#include "application/controls/CodeList.h"
#include "database/records/teams/TeamContainer.h"

namespace
{

using T = TeamContainer;

// One style row: its layout control name and the TeamContainer accessors of its byte value.
struct Style
{
    const char* name;
    uint8_t (T::*get)() const;
    void (T::*set)(uint8_t);
};
// GS_TEAM_TACTICS receives two row macros. Entries expanded through the second produce nothing, so
// only entries of the first form become styles.
#define GS_STYLE_ROW(name, tag) {#name, &T::Get##name, &T::Set##name},
#define GS_NO_STYLE_ROW(name)
const Style kStyles[] = {GS_TEAM_TACTICS(GS_STYLE_ROW, GS_NO_STYLE_ROW)};
#undef GS_NO_STYLE_ROW
#undef GS_STYLE_ROW

} // namespace

NationTacticalAttributesPanel::NationTacticalAttributesPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "NationTacticalAttributesPanel");
    auto rows = Rows();
    for (const Style& style : kStyles)
        rows.Spin(style.name, ShownSigned(style.get), style.set);
    rows.Codes("PreferredFormation", FillFormationList, &T::GetPreferredFormation, &T::SetPreferredFormation)
        .Codes("SecondPreferredFormation", FillFormationList, &T::GetSecondPreferredFormation,
               &T::SetSecondPreferredFormation)
        .Codes("DefensiveFormation", FillFormationList, &T::GetDefensiveFormation, &T::SetDefensiveFormation)
        .Codes("AttackingFormation", FillFormationList, &T::GetAttackingFormation, &T::SetAttackingFormation);
}
