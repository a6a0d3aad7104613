#include "application/panels/RecordPanelCache.h"

#include "application/panels/texts/EditorPanel.h"

DatabaseRecordPanel* RecordPanelCache::GetRecordPanel(int kind, int sectionId, wxWindow* parent)
{
    DatabaseRecordPanel* panel = FindRecordPanel(kind, sectionId);
    if (!panel) {
        panel = CreateRecordPanel(kind, sectionId, parent);
        if (!panel)
            return nullptr;
        m_panels.emplace_back(panel);
    }
    panel->ShowSection(sectionId);
    return panel;
}

DatabaseRecordPanel* RecordPanelCache::FindRecordPanel(int kind, int sectionId) const
{
    for (const wxWeakRef<DatabaseRecordPanel>& entry : m_panels) {
        DatabaseRecordPanel* panel = entry.get();
        if (panel && panel->GetRecordType() == kind &&
            (panel->GetSectionId() == -1 || panel->GetSectionId() == sectionId))
            return panel;
    }
    return nullptr;
}

DatabaseRecordPanel* RecordPanelCache::CreateRecordPanel(int kind, int /*sectionId*/, wxWindow* parent)
{
    // Kinds join here as their pages are built; the others have no page.
    switch (kind) {
    case kKindEditorRecord:
        return new EditorPanel(parent);
    default:
        return nullptr;
    }
}

void RecordPanelCache::ForgetRecord(const DatabaseRecord* record)
{
    if (!record)
        return;
    for (wxWeakRef<DatabaseRecordPanel>& entry : m_panels)
        if (entry && entry->GetRecord() == record)
            entry->ForgetRecord();
}

RecordPanelCache& GetRecordPanelCache()
{
    static RecordPanelCache cache;
    return cache;
}
