/*
 * Gathers the relationship lists of a page by their layout names, skipping names with no such
 * control, and gives each list the same container record.
 */
#include "application/panels/RelationshipPage.h"

#include "application/EditorLayout.h"

void RelationshipLists::Find(wxWindow* page, std::initializer_list<const char*> names)
{
    m_panels.clear();
    for (const char* name : names)
        if (auto* panel = FindLayoutControl<RelationshipPanel>(page, name))
            m_panels.push_back(panel);
}

void RelationshipLists::SetContainer(DatabaseRecord* container)
{
    for (RelationshipPanel* panel : m_panels)
        panel->SetContainer(container);
}
