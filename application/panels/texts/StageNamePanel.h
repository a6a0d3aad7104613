// The page of a stage name: its name, short name and plural name in every
// language. One page serves every section of a stage name.
#pragma once

#include "application/panels/DatabaseRecordPanel.h"
#include "database/records/texts/StageName.h"

class StageNamePanel : public RecordPage<StageName, kKindStageName>
{
public:
    explicit StageNamePanel(wxWindow* parent);
};
