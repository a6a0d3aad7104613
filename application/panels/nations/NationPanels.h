// The nation's pages: one row per section, in the page table's form.
#pragma once

#include <cstdint>
#include <vector>

#include "application/panels/RecordPanelCache.h"

// Every page of a nation's sections; the page table takes them all.
const std::vector<RecordPageEntry>& GetNationPageTable();

// A new page for the nation's section, or null for a section without one.
DatabaseRecordPanel* CreateNationPanel(int sectionId, wxWindow* parent);
