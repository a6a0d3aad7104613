// The page of an injury: its names, duration, likelihoods, treatments and
// classification.
#pragma once

#include "application/panels/DatabaseRecordPanel.h"
#include "database/records/people/Injury.h"

class InjuryPanel : public RecordPage<Injury, kKindInjury>
{
public:
    explicit InjuryPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionInjuryDetails; }
};
