// A person's playing history: one row per season at a club team, in the
// order the user gives it.
#pragma once

#include "application/panels/DatabaseRecordPanel.h"
#include "application/panels/ListSection.h"

class PlayingHistoryPanel : public ListSectionPage<PersonPanel>
{
public:
    explicit PlayingHistoryPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionPlayingHistory; }

    const ListSection<ActualPerson, PlayingHistoryEntry>& GetSeasons() const { return m_seasons; }

private:
    ListSection<ActualPerson, PlayingHistoryEntry> m_seasons;
};
