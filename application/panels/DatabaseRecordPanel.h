// Editing pages: the page interface, the category bases that hold the bound
// record, and the fill between freeze and thaw that every page follows.
#pragma once

#include <wx/panel.h>
#include <wx/wupdlock.h>

#include "database/DatabaseRecord.h"
#include "database/records/clubs/Club.h"
#include "database/records/competitions/Award.h"
#include "database/records/competitions/Competition.h"
#include "database/records/nations/Nation.h"
#include "database/records/people/ActualPerson.h"

// A panel that shows one section of one record and writes each edit
// straight into that record.
class DatabaseRecordPanel : public wxPanel
{
public:
    // The bound record; null before the first bind.
    virtual DatabaseRecord* GetRecord() const = 0;
    // Binds the record and fills the controls; a record the page does not
    // accept changes nothing.
    virtual void SetRecord(DatabaseRecord* record) = 0;
    // The section shown; -1 for any section of the page's kind.
    virtual int GetSectionId() const { return -1; }
    virtual void ShowSection(int /*sectionId*/) {}
    // The record kind the page accepts.
    virtual int GetRecordType() const = 0;
    // Drops the bound record without touching the controls, so that the page
    // never keeps a record that is going away.
    virtual void ForgetRecord() = 0;

protected:
    // Loads the layout named after the page class into this page under the
    // parent; an empty page when the layout is missing.
    bool LoadPageLayout(wxWindow* parent, const wxString& className);

    // Runs fill with the page frozen; the thaw happens on every way out.
    template <class Fill>
    void FillFrozen(Fill&& fill)
    {
        wxWindowUpdateLocker frozen(this);
        fill();
    }
};

// A category base: holds the bound record as Record and fills through
// UpdateControls.
template <class Record, int Kind>
class RecordCategoryPanel : public DatabaseRecordPanel
{
public:
    DatabaseRecord* GetRecord() const override { return m_record; }
    void SetRecord(DatabaseRecord* record) override
    {
        Record* typed = dynamic_cast<Record*>(record);
        if (!typed || !Accepts(*typed))
            return;
        m_record = typed;
        FillFrozen([this] { UpdateControls(); });
    }
    int GetRecordType() const override { return Kind; }
    void ForgetRecord() override { m_record = nullptr; }

    // Copies every field of the bound record into the controls.
    virtual void UpdateControls() = 0;

protected:
    // A finer test than the record's class, for pages that need one.
    virtual bool Accepts(const Record& /*record*/) const { return true; }

    Record* m_record = nullptr;
};

class AwardPanel : public RecordCategoryPanel<Award, kKindAward>
{
};
class ClubPanel : public RecordCategoryPanel<Club, kKindClub>
{
};
class CompetitionPanel : public RecordCategoryPanel<Competition, kKindCompetition>
{
};
class NationPanel : public RecordCategoryPanel<Nation, kKindNation>
{
};
// A retired person is a person but no actual person: no person page takes it.
class PersonPanel : public RecordCategoryPanel<ActualPerson, kKindPerson>
{
};

// The pages shared by clubs and nations: built for one of the two, they take
// only a team container of that kind.
class TeamContainerPanel : public RecordCategoryPanel<TeamContainer, kKindClub>
{
public:
    explicit TeamContainerPanel(bool forClubs) : m_forClubs(forClubs) {}

    int GetRecordType() const override { return m_forClubs ? kKindClub : kKindNation; }

protected:
    bool Accepts(const TeamContainer& container) const override { return container.GetType() == GetRecordType(); }

    uint8_t m_forClubs;
};
