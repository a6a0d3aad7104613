// The person's pages: one row per section, in the page table's form.
#pragma once

#include <vector>

#include "application/panels/RecordPanelCache.h"

// Every page of a person's sections; the page table takes them all.
const std::vector<RecordPageEntry>& GetPersonPageTable();

// A new page for the person's section, or null for a section without one.
DatabaseRecordPanel* CreatePersonPanel(int sectionId, wxWindow* parent);
