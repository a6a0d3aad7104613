/*
 * Builds the staff page of a person. Staff values are bound through a part accessor that yields
 * the NonPlayer record only while the person has the staff role. Attribute rows are further gated
 * on the staff's non-playing data block. The board and fan confidence rows bind to the person
 * itself, gated on the role and on IsJudged. UpdateControls only refreshes the confidence tab's
 * enabled state, using the same two conditions as those rows.
 */
#include "application/panels/people/NonPlayerDataPanel.h"

#include <cstring>

#include "application/controls/CodeList.h"
#include "database/records/people/JobCodes.h"
#include "database/records/people/NonPlayer.h"

namespace
{

using P = ActualPerson;
using N = NonPlayer;

// The person while it has the staff role; the page edits nobody else.
P* AsNonPlayer(P& person)
{
    // Returns the person itself rather than a part, so rows bound to person accessors can still be
    // gated on the staff role.
    return person.IsNonPlayer(true) ? &person : nullptr;
}
N* NonPlayerOf(P& person)
{
    // Null both without the staff role and whenever GetNonPlayer gives null.
    return AsNonPlayer(person) ? person.GetNonPlayer() : nullptr;
}
bool HasAttributes(const N& staff)
{
    // Attribute rows need the non-playing data block. The reputations, abilities and formations do
    // not.
    return staff.GetNonPlayingData() != nullptr;
}
// The board and the fans judge a club's manager or chairman.
bool IsJudged(const P& person)
{
    // A national job does not count here. Only a club team together with a manager or chairman
    // club job makes the person judged.
    return person.GetClubTeam() && (IsManagerJob(person.GetClubJob()) || IsChairmanJob(person.GetClubJob()));
}

// One staff attribute row: its layout name and the NonPlayer accessors of its byte, expanded from
// GS_NON_PLAYING_RATINGS.
struct Attribute
{
    const char* name;
    uint8_t (N::*get)() const;
    void (N::*set)(uint8_t);
};
#define GS_ATTRIBUTE_ROW(position, name, tag) {#name, &N::Get##name, &N::Set##name},
const Attribute kAttributes[] = {GS_NON_PLAYING_RATINGS(GS_ATTRIBUTE_ROW, GS_RATING_UNNAMED)};
#undef GS_ATTRIBUTE_ROW
// Rated in the staff record, edited on the person data page.
const char* const kRatedElsewhere = "Determination";

} // namespace

NonPlayerDataPanel::NonPlayerDataPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "NonPlayerDataPanel");
    // Null when the layout has no such control, which UpdateEnabledState checks before use.
    m_confidenceTab = FindLayoutControl<wxWindow>(this, "ConfidenceTab");

    // Rows added to this builder edit the NonPlayer part returned by NonPlayerOf.
    auto staff = Rows().Part(NonPlayerOf);
    staff.Spin("NonPlayingCurrentReputation", &N::GetCurrentReputation, &N::SetCurrentReputation)
        .Spin("NonPlayingHomeReputation", &N::GetHomeReputation, &N::SetHomeReputation)
        .Spin("NonPlayingWorldReputation", &N::GetWorldReputation, &N::SetWorldReputation)
        .Spin("NonPlayingCurrentAbility", &N::GetCurrentAbility, &N::SetCurrentAbility)
        .Spin("NonPlayingPotentialAbility", &N::GetPotentialAbility, &N::SetPotentialAbility);
    // Derived from the staff builder, so attribute rows need both the staff part and its data
    // block.
    auto attributes = staff.When(HasAttributes);
    // Determination is skipped by a string compare on its name, so no attribute row binds that
    // control on this page.
    for (const Attribute& attribute : kAttributes)
        if (std::strcmp(attribute.name, kRatedElsewhere) != 0)
            attributes.Spin(attribute.name, ShownSigned(attribute.get), attribute.set);
    staff.Codes("PreferredFormation", FillFormationList, &N::GetPreferredFormation, &N::SetPreferredFormation)
        .Codes("SecondPreferredFormation", FillFormationList, &N::GetSecondPreferredFormation,
               &N::SetSecondPreferredFormation)
        .Codes("DefensiveFormation", FillFormationList, &N::GetDefensiveFormation, &N::SetDefensiveFormation)
        .Codes("AttackingFormation", FillFormationList, &N::GetAttackingFormation, &N::SetAttackingFormation);

    // The confidence values live on the person, so this builder uses AsNonPlayer rather than
    // NonPlayerOf before applying IsJudged.
    Rows()
        .Part(AsNonPlayer)
        .When(IsJudged)
        .Spin("BoardConfidence", &P::GetBoardConfidence, &P::SetBoardConfidence)
        .Spin("FanConfidence", &P::GetFanConfidence, &P::SetFanConfidence);
}

void NonPlayerDataPanel::UpdateControls()
{
    UpdateEnabledState();
}

void NonPlayerDataPanel::UpdateEnabledState()
{
    if (m_confidenceTab)
        m_confidenceTab->Enable(m_record && AsNonPlayer(*m_record) && IsJudged(*m_record));
}
