// The page factory by record kind and section, and the cache that makes
// each page once and reuses it for every record of its kind.
#pragma once

#include <vector>

#include <wx/weakref.h>

#include "application/panels/DatabaseRecordPanel.h"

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

    // Forgets every page without destroying any; the pages' owner destroys
    // them before a database is loaded.
    void Clear() { m_panels.clear(); }
    // Unbinds every cached page that holds the record, before it is deleted.
    void ForgetRecord(const DatabaseRecord* record);

    size_t GetCount() const { return m_panels.size(); }

private:
    // Entries turn null when their page is destroyed.
    std::vector<wxWeakRef<DatabaseRecordPanel>> m_panels;
};

// The process-wide cache.
RecordPanelCache& GetRecordPanelCache();
