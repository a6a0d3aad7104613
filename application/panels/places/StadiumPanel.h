// The page of a stadium: its name, capacities, pitch, city, owner, nearby
// stadium, flags, build date and how the national teams use it.
#pragma once

#include "application/panels/DatabaseRecordPanel.h"
#include "database/records/places/Stadium.h"

class StadiumPanel : public RecordPage<Stadium, kKindStadium>
{
public:
    explicit StadiumPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionStadiumDetails; }
};
