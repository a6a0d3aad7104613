/*
 * Builds a person's non-playing history as a list section. The section is bound to the history
 * entry accessors for count, get, add, remove and move up or down. It has four columns: a club
 * picker, the dates joined and left, and a job list filled by FillJobs.
 */
#include "application/panels/people/NonPlayingHistoryPanel.h"

#include <wx/intl.h>

#include "application/controls/CodeList.h"
#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/clubs/Club.h"
#include "database/records/people/JobCodes.h"
#include "database/records/people/NonPlayer.h"

NonPlayingHistoryPanel::NonPlayingHistoryPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "NonPlayingHistoryPanel");
    using P = ActualPerson;
    using E = NonPlayingHistoryEntry;
    // The add accessor is wrapped in AppendNew. Column widths are 240 for the club, 95 for each
    // date and 250 for the job.
    Section(m_jobs, {"NonPlayingHistoryScroll", "NonPlayingHistorySelected%i", "NonPlayingHistoryAdd",
                     "NonPlayingHistoryDelete", "NonPlayingHistoryUp", "NonPlayingHistoryDown"})
        .Entries(&P::GetNonPlayingHistoryCount, &P::GetNonPlayingHistoryEntry, AppendNew(&P::AddNonPlayingHistoryEntry),
                 &P::RemoveNonPlayingHistoryEntry, &P::MoveNonPlayingHistoryEntryUp, &P::MoveNonPlayingHistoryEntryDown)
        .Picker("NonPlayingHistoryTeam", _("Club"), &Database::clubTable, 240, &E::GetClub, &E::SetClub)
        .Date("NonPlayingHistoryDateJoined", _("Date Joined"), 95, &E::GetDateJoined, &E::SetDateJoined)
        .Date("NonPlayingHistoryDateLeft", _("Date Left"), 95, &E::GetDateLeft, &E::SetDateLeft)
        .Codes("NonPlayingHistoryJob", _("Job"), 250, true, FillJobs, &E::GetJob, &E::SetJob);
}

void NonPlayingHistoryPanel::FillJobs(wxItemContainer& list)
{
    // Tries each code from 0 to kJobLast inclusive. It keeps the codes that pass
    // IsNotReserveOrYouthManagerJob and have a name, storing each code as the item's client data
    // so a chosen item maps back to its code.
    for (int code = 0; code <= kJobLast; ++code)
    {
        const auto job = static_cast<uint8_t>(code);
        wxString name;
        if (IsNotReserveOrYouthManagerJob(job) && GetJobName(job, name))
            list.Append(name, new CodeClientData(code));
    }
}
