// A player's playing data: reputations and abilities, height and weight,
// the position ratings and attributes, the retirement date, the preferred
// moves and the lists of starting injuries and bans. A person who is no
// player shows a cleared, disabled page with empty lists.
#pragma once

#include "application/panels/DatabaseRecordPanel.h"
#include "application/panels/ListSection.h"
#include "database/records/links/Ban.h"
#include "database/records/links/StartingInjury.h"

class wxScrolledWindow;

class PlayerDataPanel : public ListSectionPage<PersonPanel>
{
public:
    explicit PlayerDataPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionPlayerData; }

    void UpdateControls() override;

    const ListSection<ActualPerson, StartingInjury>& GetInjuries() const { return m_injuries; }
    const ListSection<ActualPerson, Ban>& GetBans() const { return m_bans; }

private:
    // The move boxes are made for the first player shown, then only ticked
    // again for each person.
    void RebuildPreferredMoves();
    // As many columns of moves side by side as the width holds.
    void SpreadPreferredMoves();
    void OnPreferredMove(wxCommandEvent& event);

    ListSection<ActualPerson, StartingInjury> m_injuries;
    ListSection<ActualPerson, Ban> m_bans;
    wxScrolledWindow* m_moves = nullptr;
    bool m_movesBuilt = false;
};
