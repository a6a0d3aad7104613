// The page of a continent: its unique id and its five names, each edited
// in every language.
#pragma once

#include "application/panels/DatabaseRecordPanel.h"
#include "database/records/places/Continent.h"

class ContinentPanel : public RecordPage<Continent, kKindContinent>
{
public:
    explicit ContinentPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionContinentDetails; }
};
