// The page factory by record kind and section, and the cache that makes
// each page once and reuses it for every record of its kind.
#pragma once

#include <vector>

#include <wx/weakref.h>

#include "application/panels/DatabaseRecordPanel.h"

// One row of the page table: the page that shows the section of the kind
// (kAnySection: every section of the kind), and its layout.
struct RecordPageEntry
{
    int kind;
    int section;
    const char* layout;
    DatabaseRecordPanel* (*create)(wxWindow* parent);
};

// The create function of a page table row.
template <class Page>
DatabaseRecordPanel* NewPage(wxWindow* parent)
{
    return new Page(parent);
}

class RecordPanelCache
{
public:
    // The page for the kind and section, made as a child of parent on first
    // need; null when the pair has no page. The page is switched to the
    // section.
    DatabaseRecordPanel* GetRecordPanel(int kind, int sectionId, wxWindow* parent);
    // A cached page for the pair, or null.
    DatabaseRecordPanel* FindRecordPanel(int kind, int sectionId) const;
    // A new page for the pair (the cache is not touched), or null.
    static DatabaseRecordPanel* CreateRecordPanel(int kind, int sectionId, wxWindow* parent);
    // The table's row for the pair, or null.
    static const RecordPageEntry* FindPageEntry(int kind, int sectionId);
    // Every row of the page table.
    static const std::vector<RecordPageEntry>& GetPageTable();

    // Forgets every page but keep without destroying any; the pages' owner
    // destroys them before a database is loaded.
    void Clear(const DatabaseRecordPanel* keep = nullptr);
    // Unbinds every cached page that holds the record, before it is deleted.
    void ForgetRecord(const DatabaseRecord* record);

    size_t GetCount() const { return m_panels.size(); }

private:
    struct CachedPage
    {
        // Turns null when the page is destroyed.
        wxWeakRef<DatabaseRecordPanel> page;
        const RecordPageEntry* entry;
    };
    std::vector<CachedPage> m_panels;
};

// The process-wide cache.
RecordPanelCache& GetRecordPanelCache();
