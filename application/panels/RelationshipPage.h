// The relationship pages of persons, clubs and nations: each hands the
// relationship lists of its layout the record it shows.
#pragma once

#include <initializer_list>
#include <vector>

#include "application/controls/RelationshipPanel.h"
#include "application/panels/DatabaseRecordPanel.h"

class DatabaseRecord;

// The lists of a page, found by name in the page.
class RelationshipLists
{
public:
    void Find(wxWindow* page, std::initializer_list<const char*> names);
    // Each list in turn edits the container; null drops every row.
    void SetContainer(DatabaseRecord* container);
    const std::vector<RelationshipPanel*>& GetPanels() const { return m_panels; }

private:
    std::vector<RelationshipPanel*> m_panels;
};

// A page of the category Base whose record keeps relationships.
// Forgetting the record drops the rows, so that no late report of a row's
// control reaches a record that is going away.
template <class Base>
class RelationshipPage : public Base
{
public:
    void UpdateControls() override { m_lists.SetContainer(this->m_record); }
    void ForgetRecord() override
    {
        Base::ForgetRecord();
        m_lists.SetContainer(nullptr);
    }

protected:
    RelationshipLists m_lists;
};
