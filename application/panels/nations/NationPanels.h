// The nation's pages: one row per section, in the page table's form.
#pragma once

#include <cstdint>
#include <vector>

#include "application/panels/RecordPanelCache.h"

// Every page of a nation's sections; the page table takes them all.
const std::vector<RecordPageEntry>& GetNationPageTable();

// A new page for the nation's section, or null for a section without one.
DatabaseRecordPanel* CreateNationPanel(int sectionId, wxWindow* parent);

// A byte of the nation that its page shows and takes as signed (-128..127).
template <uint8_t (Nation::*Get)() const, void (Nation::*Set)(uint8_t)>
struct SignedByte
{
    static int Read(Nation& nation) { return static_cast<int8_t>((nation.*Get)()); }
    static void Write(Nation& nation, int value) { (nation.*Set)(static_cast<uint8_t>(value)); }
};
