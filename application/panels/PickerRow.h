// The row kind of a record picker: a reference of the record to a record of
// one table, shown and chosen in a DBRecordPanel. Used with RowGroup::Row:
//
//   Rows().Row<PickerRow<Nation, &Database::nationTable>>("Nation", &ActualPerson::GetNation,
//                                                          &ActualPerson::SetNation);
#pragma once

#include "application/EditorClientData.h"
#include "application/EditorEvents.h"
#include "application/controls/DBRecordPanel.h"
#include "database/Database.h"
#include "database/RecordTables.h"

// R is the class the field holds; Table the Database member of its table.
// A chosen record of another class, or a cleared picker, gives null.
template <class R, auto Table>
struct PickerRow
{
    using Control = DBRecordPanel;
    using Value = R*;
    static wxEventTypeTag<wxCommandEvent> Event() { return DBRecordPanelChangedEvent; }
    static void Show(Control& control, R* record)
    {
        Database* database = GetDatabase();
        control.SetTable(database ? database->*Table : nullptr);
        control.SetRecord(record);
    }
    static void Clear(Control& control) { Show(control, nullptr); }
    static bool Read(Control&, wxCommandEvent& event, R*& record)
    {
        const auto* data = dynamic_cast<const DBRecordClientData*>(event.GetClientObject());
        record = data ? dynamic_cast<R*>(data->GetRecord()) : nullptr;
        return true;
    }
};
