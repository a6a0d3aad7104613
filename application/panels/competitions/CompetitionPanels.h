// The competition's pages: one row per section, in the page table's form.
#pragma once

#include <vector>

#include "application/panels/RecordPanelCache.h"

// Every page of a competition's sections; the page table takes them all.
const std::vector<RecordPageEntry>& GetCompetitionPageTable();

// A new page for the competition's section, or null for a section without
// one.
DatabaseRecordPanel* CreateCompetitionPanel(int sectionId, wxWindow* parent);
