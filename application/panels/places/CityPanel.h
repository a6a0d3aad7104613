// The page of a city: its names, attraction, altitude, nation, language,
// weather and population band.
#pragma once

#include "application/panels/DatabaseRecordPanel.h"
#include "database/records/places/City.h"

class CityPanel : public RecordPage<City, kKindCity>
{
public:
    explicit CityPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionCityDetails; }
};
