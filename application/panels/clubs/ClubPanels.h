// The club's pages: one row per section, in the page table's form.
#pragma once

#include <vector>

#include "application/panels/RecordPanelCache.h"

// Every page of a club's sections; the page table takes them all.
const std::vector<RecordPageEntry>& GetClubPageTable();

// A new page for the club's section, or null for a section without one.
DatabaseRecordPanel* CreateClubPanel(int sectionId, wxWindow* parent);
