// An official's referee data: abilities and reputation, ratings, flags,
// home city and the competitions refereed or assisted. A person who is no
// official shows a cleared, disabled page that takes no edit.
#pragma once

#include "application/panels/DatabaseRecordPanel.h"

class OfficialDataPanel : public PersonPanel
{
public:
    explicit OfficialDataPanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionOfficialData; }
};
