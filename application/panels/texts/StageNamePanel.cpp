#include "application/panels/texts/StageNamePanel.h"

StageNamePanel::StageNamePanel(wxWindow* parent)
{
    LoadLayout(this, parent, "StageNamePanel");
}
