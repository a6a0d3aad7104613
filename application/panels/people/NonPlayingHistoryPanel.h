// A person's non-playing history: one row per staff job at a club, in the
// order the user gives it.
#pragma once

#include "application/panels/DatabaseRecordPanel.h"
#include "application/panels/ListSection.h"

class NonPlayingHistoryPanel : public ListSectionPage<PersonPanel>
{
public:
    explicit NonPlayingHistoryPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionNonPlayingHistory; }

    const ListSection<ActualPerson, NonPlayingHistoryEntry>& GetJobs() const { return m_jobs; }
    // Fills a job list: every job a history may record, each with its code.
    static void FillJobs(wxItemContainer& list);

private:
    ListSection<ActualPerson, NonPlayingHistoryEntry> m_jobs;
};
