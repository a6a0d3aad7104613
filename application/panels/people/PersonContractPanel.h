// Where a person works and on what terms: the club team and its contract, a
// co-owning club, the national team and its contract, a loan and an agreed
// future transfer. Each control is enabled by the rule of its row; the job
// lists follow the person's role on every fill.
#pragma once

#include <cstdint>

#include "application/panels/DatabaseRecordPanel.h"

class wxCheckBox;
class wxComboBox;

class PersonContractPanel : public PersonPanel
{
public:
    explicit PersonContractPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionPersonContract; }

    void UpdateControls() override;

    // The jobs a list offers the person, codes rising.
    static bool OffersClubJob(const ActualPerson& person, uint8_t job);
    static bool OffersNationJob(const ActualPerson& person, uint8_t job);
    static bool OffersFutureTransferNewJob(const ActualPerson& person, uint8_t job);

private:
    // A job list rebuilt for the person, with its stored job selected.
    struct JobList
    {
        wxComboBox* list;
        bool (*offers)(const ActualPerson&, uint8_t);
        uint8_t (ActualPerson::*stored)() const;
        bool (ActualPerson::*store)(uint8_t);
        // Whether the page is filled again after a new job.
        bool refill;
    };
    void FillJobList(const JobList& jobs);
    void OnJob(const JobList& jobs, int selection);
    void OnFutureTransferNewJobEnable(wxCommandEvent& event);
    // Enables the three tabs and the new job controls.
    void UpdateEnabledState();

    JobList m_clubJob{};
    JobList m_nationJob{};
    JobList m_futureTransferNewJob{};
    wxCheckBox* m_newJobEnable = nullptr;
};
