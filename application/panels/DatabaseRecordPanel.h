// Editing pages: the page interface, and the record page that binds the
// controls of its layout to the record's fields by a table of rows.
//
// A page loads its layout, then declares one row per plain control
// (control name, getter, setter); the base fills every row between a
// freeze and a thaw when a record is shown, and writes a row's field back
// on the control's own edit event. For example:
//
//   class LanguagePanel : public RecordPage<Language, kKindLanguage>
//   {
//   public:
//       explicit LanguagePanel(wxWindow* parent)
//       {
//           LoadLayout(this, parent, "LanguagePanel");
//           Rows()
//               .Text("Name", &Language::GetLanguageName, &Language::SetName)
//               .Spin("LanguageInfluence", &Language::GetInfluence, &Language::SetInfluence);
//       }
//   };
//
// A getter or setter may be any callable taking the record first:
//       .Check("Flag", [](Club& c) { return c.GetFlags() & 1; }, [](Club& c, bool on) { ... })
// A reference in a record picker over a table of the database:
//       .Picker("Nation", &Database::nationTable, &Language::GetNation, &Language::SetNation)
// A text of the current language's entry, with the button that edits it in
// every language (cleared and disabled without an entry for the language):
//       .LanguageText("Name", "EditName", "Edit Name", &CityLang::GetName, &CityLang::SetName)
// A value only shown, such as the unique id:
//       .UniqueId()
// Codes from a table of (code, label) (choosing the stored code writes
// nothing):
//       .Codes("Gender", kGenders, &Person::GetGender, &Person::SetGender)
// Rows of a part that a record may lack (cleared, disabled and deaf while
// part gives null):
//       Rows().Part(&ActualPerson::GetPlayer).Spin("Ability", &Player::GetAbility, &Player::SetAbility);
// Rows shown but enabled only while a rule holds:
//       Rows().When([](Club& c) { return c.HasStadium(); }).Spin(...);
// Rows whose setter changes other fields too fill the page again:
//       Rows().Refilling().Date("Joined", ...);
// What rows cannot say (lists, tables, buttons) goes in UpdateControls,
// which runs after the rows, inside the same freeze.
#pragma once

#include <wx/panel.h>
#include <wx/wupdlock.h>

#include "application/controls/ShownRecord.h"
#include "application/panels/PageRows.h"
#include "database/DatabaseRecord.h"
#include "database/records/clubs/Club.h"
#include "database/records/competitions/Award.h"
#include "database/records/competitions/Competition.h"
#include "database/records/nations/Nation.h"
#include "database/records/people/ActualPerson.h"

// A panel that shows one section of one record and writes each edit
// straight into that record.
class DatabaseRecordPanel : public wxPanel, public ShownRecordHolder
{
public:
    // The bound record; null before the first bind.
    DatabaseRecord* GetRecord() const override = 0;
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
    // Runs fill with the page frozen; the thaw happens on every way out.
    template <class Fill>
    void FillFrozen(Fill&& fill)
    {
        wxWindowUpdateLocker frozen(this);
        fill();
    }
};

// A page of one record class: holds the bound record and fills its rows,
// then UpdateControls, on every SetRecord.
template <class Record, int Kind>
class RecordPage : public DatabaseRecordPanel
{
public:
    DatabaseRecord* GetRecord() const override { return m_record; }
    void SetRecord(DatabaseRecord* record) override
    {
        Record* typed = dynamic_cast<Record*>(record);
        if (!typed || !Accepts(*typed))
            return;
        m_record = typed;
        Refill();
    }
    int GetRecordType() const override { return Kind; }
    void ForgetRecord() override { m_record = nullptr; }

    // What the rows do not fill; runs after them.
    virtual void UpdateControls() {}

    size_t GetRowCount() const { return m_rows.GetCount(); }

protected:
    // A finer test than the record's class, for pages that need one.
    virtual bool Accepts(const Record& /*record*/) const { return true; }

    // Declares rows of the bound record.
    RowGroup<Record> Rows()
    {
        return RowGroup<Record>(
            this, m_rows, [this] { return m_record; }, [this] { Refill(); });
    }
    // Fills the rows and UpdateControls from the bound record.
    void Refill()
    {
        if (m_record)
            FillFrozen([this] {
                m_rows.Fill();
                UpdateControls();
            });
    }

    Record* m_record = nullptr;

private:
    PageRows m_rows;
};

class AwardPanel : public RecordPage<Award, kKindAward>
{};
class ClubPanel : public RecordPage<Club, kKindClub>
{};
class CompetitionPanel : public RecordPage<Competition, kKindCompetition>
{};
class NationPanel : public RecordPage<Nation, kKindNation>
{};
// A retired person is a person but no actual person: no person page takes it.
class PersonPanel : public RecordPage<ActualPerson, kKindPerson>
{};

// The pages shared by clubs and nations: built for one of the two, they take
// only a team container of that kind.
class TeamContainerPanel : public RecordPage<TeamContainer, kKindClub>
{
public:
    explicit TeamContainerPanel(bool forClubs) : m_forClubs(forClubs) {}

    int GetRecordType() const override { return m_forClubs ? kKindClub : kKindNation; }

protected:
    bool Accepts(const TeamContainer& container) const override { return container.GetType() == GetRecordType(); }

    uint8_t m_forClubs;
};
