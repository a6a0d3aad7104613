// The page of an award: names, region and competition, reputations, kind,
// when it is given, age limit, formation, voting, who runs it and whom it
// is open to.
#pragma once

#include "application/panels/DatabaseRecordPanel.h"

class AwardDetailsPanel : public AwardPanel
{
public:
    explicit AwardDetailsPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionAwardDetails; }
};

// The page for the award's section; null for another section.
DatabaseRecordPanel* CreateAwardPanel(int sectionId, wxWindow* parent);
