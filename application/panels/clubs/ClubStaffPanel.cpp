/*
 * Builds a club's staff page: two single pickers and five person lists, each bound to the club's
 * own add and remove operations. kStaffLists describes the lists, and m_lists holds their controls
 * in the same order, so an index means the same list in both. An add or remove event runs the
 * club's operation and then refills the page, and UpdateControls reloads every list from the
 * club's getters. ForgetRecord empties the lists after the base class has forgotten the record.
 */
#include "application/panels/clubs/ClubStaffPanel.h"

#include <vector>

#include "application/controls/RecordListPanel.h"
#include "application/panels/clubs/ClubRows.h"
#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/search/FilterRules.h"

namespace
{

// A list of the club's people of one kind and the club's operations on it.
struct StaffList
{
    const char* name;
    uint8_t personType;
    // Fills the given vector with the club's people of this list.
    void (Club::*get)(std::vector<Person*>&) const;
    void (*add)(Club&, Person*);
    void (*remove)(Club&, Person*);
};

// The order here fixes the order of m_lists; UpdateControls pairs them by index.
const StaffList kStaffLists[] = {
    {"BoardMembers", kPersonNonPlayer, &Club::GetBoardMembers, [](Club& c, Person* p) { c.AddBoardMember(p); },
     [](Club& c, Person* p) { c.RemoveBoardMember(p); }},
    {"Coaches", kPersonNonPlayer, &Club::GetCoaches, [](Club& c, Person* p) { c.AddCoach(p); },
     [](Club& c, Person* p) { c.RemoveCoach(p); }},
    {"Scouts", kPersonNonPlayer, &Club::GetScouts, [](Club& c, Person* p) { c.AddScout(p); },
     [](Club& c, Person* p) { c.RemoveScout(p); }},
    {"Physios", kPersonNonPlayer, &Club::GetPhysios, [](Club& c, Person* p) { c.AddPhysio(p); },
     [](Club& c, Person* p) { c.RemovePhysio(p); }},
    {"Players", kPersonPlayer, &Club::GetPlayers, [](Club& c, Person* p) { c.AddPlayer(p); },
     [](Club& c, Person* p) { c.RemovePlayer(p); }},
};

// What a control's search offers: persons of the type.
Filter PersonsOfType(uint8_t type)
{
    // Each list's fixed filter comes from here, one PersonTypeRule on the given type.
    Filter persons;
    persons.AddRule(new PersonTypeRule(type, true));
    return persons;
}

// The person an event carries; null for none or another kind of record.
Person* EventPerson(const wxCommandEvent& event)
{
    // Both casts return null on a mismatch, so an event carrying no client data or a non-person
    // record yields null.
    const auto* data = dynamic_cast<const DBRecordClientData*>(event.GetClientObject());
    return data ? dynamic_cast<Person*>(data->GetRecord()) : nullptr;
}

} // namespace

ClubStaffPanel::ClubStaffPanel(wxWindow* parent)
{
    LoadLayout(this, parent, "ClubStaffPanel");
    // The chairman and manager pickers share one non-player filter, set on each picker that the
    // layout actually holds.
    const Filter staff = PersonsOfType(kPersonNonPlayer);
    const auto people = &Database::personTable;
    Rows().Refilling().Picker("Chairman", people, &Club::GetChairman, &Club::SetChairman);
    Rows().When(HasFirstTeam).Refilling().Picker("Manager", people, &Club::GetManager, &Club::SetManager);
    for (const char* name : {"Chairman", "Manager"})
        if (auto* picker = FindLayoutControl<DBRecordPanel>(this, name))
            picker->SetFixedFilter(staff);

    for (const StaffList& kind : kStaffLists)
    {
        auto* list = FindLayoutControl<RecordListPanel>(this, kind.name);
        // A missing control is stored as null all the same, so the indexes of later lists still
        // match kStaffLists.
        m_lists.push_back(list);
        if (!list)
            continue;
        list->SetFixedFilter(PersonsOfType(kind.personType));
        // Makes one handler per club operation, so the add and remove bindings differ only in the
        // function they call.
        const auto handle = [this](void (*operation)(Club&, Person*)) {
            return [this, operation](wxCommandEvent& event) {
                if (!m_record)
                    return;
                // The club refuses whom it cannot take (a retired person
                // among them) and lets go whom it lists; the lists then
                // show what it holds.
                if (Person* person = EventPerson(event))
                    operation(*m_record, person);
                // Runs even when the event carried no person, so the lists always return to the
                // club's own contents.
                Refill();
            };
        };
        // Both events are bound by the list's layout id, so each list reaches only its own club
        // operations.
        Bind(RecordListPanelAddedEvent, handle(kind.add), XRCID(kind.name));
        Bind(RecordListPanelRemovedEvent, handle(kind.remove), XRCID(kind.name));
    }
}

void ClubStaffPanel::UpdateControls()
{
    // Without a record the lists keep whatever they showed before.
    if (!m_record)
        return;
    for (size_t i = 0; i < m_lists.size(); ++i)
    {
        RecordListPanel* list = m_lists[i];
        if (!list)
            continue;
        std::vector<Person*> persons;
        (m_record->*kStaffLists[i].get)(persons);
        DBRecordArray records;
        for (Person* person : persons)
            if (person)
                records.Add(person);
        // The table is set again on every update, then the list is cleared so the club's people
        // replace the old rows rather than add to them.
        list->SetTable(GetDatabase()->personTable);
        list->ClearRecords();
        list->AddRecords(records);
    }
}

void ClubStaffPanel::ForgetRecord()
{
    // The base class forgets the record first; the lists are then emptied, skipping controls the
    // layout lacked.
    ClubPanel::ForgetRecord();
    for (RecordListPanel* list : m_lists)
        if (list)
            list->ClearRecords();
}
