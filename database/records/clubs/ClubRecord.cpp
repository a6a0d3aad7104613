/*
 * Serializes a club record as a fixed header followed by a tagged property block, and keeps the
 * record in its club's list. The kFields table drives both directions: WriteProperties counts and
 * writes each set field in table order, and ReadProperties looks each stored tag and kind up in
 * it, skipping unknown tags of a known kind. References travel as unique ids and are turned back
 * into records by ResolvePointers, which also adds the record to its owning club.
 * ClubRecordTable::ForgetClub deletes the records of a removed club and clears it as second club
 * elsewhere.
 */
#include "database/records/clubs/ClubRecord.h"

#include "database/Database.h"
#include "database/records/clubs/Club.h"
#include "database/records/people/Person.h"

GS_DEFINE_POOL(ClubRecord, kClubRecordPoolBlocks)
GS_DEFINE_POOL(ClubRecordArray, kClubRecordArrayPoolBlocks)

namespace
{
// The stored properties in written order. A reference is written as its
// record's unique id, a number when non-zero, a text when not empty, a date
// when not empty.
struct PropertyField
{
    // In each row exactly one member pointer is set; IsPresent and WriteValue test them in the
    // order person, club, number, text, and take the date when all four are null.
    uint32_t tag;
    uint8_t kind;
    RecordRef<Person> ClubRecord::*person;
    RecordRef<Club> ClubRecord::*club;
    uint32_t ClubRecord::*number;
    wxString ClubRecord::*text;
    Date ClubRecord::*date;
};

// Short aliases keep the table rows readable; the values are the kinds written to and checked in
// the file.
constexpr uint8_t kNumber = ClubRecord::kUInt32Property;
constexpr uint8_t kText = ClubRecord::kTextProperty;
constexpr uint8_t kDate = ClubRecord::kDateProperty;

// Row order is the order properties are written; the two references are listed with kind number
// because their ids travel as 32-bit values.
const PropertyField kFields[] = {
    {PropertyTag("stid"), kNumber, &ClubRecord::person, nullptr, nullptr, nullptr, nullptr},
    {PropertyTag("stnm"), kText, nullptr, nullptr, nullptr, &ClubRecord::name, nullptr},
    {PropertyTag("stdb"), kDate, nullptr, nullptr, nullptr, nullptr, &ClubRecord::date1},
    {PropertyTag("othc"), kNumber, nullptr, &ClubRecord::club2, nullptr, nullptr, nullptr},
    {PropertyTag("cash"), kNumber, nullptr, nullptr, &ClubRecord::cash, nullptr, nullptr},
    {PropertyTag("apps"), kNumber, nullptr, nullptr, &ClubRecord::appearances, nullptr, nullptr},
    {PropertyTag("gams"), kNumber, nullptr, nullptr, &ClubRecord::games, nullptr, nullptr},
    {PropertyTag("gols"), kNumber, nullptr, nullptr, &ClubRecord::goals, nullptr, nullptr},
    {PropertyTag("ogls"), kNumber, nullptr, nullptr, &ClubRecord::otherGoals, nullptr, nullptr},
    {PropertyTag("atte"), kNumber, nullptr, nullptr, &ClubRecord::attendance, nullptr, nullptr},
    {PropertyTag("stdt"), kDate, nullptr, nullptr, nullptr, nullptr, &ClubRecord::startDate},
    {PropertyTag("endt"), kDate, nullptr, nullptr, nullptr, nullptr, &ClubRecord::endDate},
};

// Matches tag and kind together, so a known tag stored with a different kind yields null, and its
// value is then read and dropped.
const PropertyField* FindField(uint32_t tag, uint8_t kind)
{
    for (const PropertyField& field : kFields)
        if (field.tag == tag && field.kind == kind)
            return &field;
    return nullptr;
}

// The stored id of a reference: its raw id while unresolved, else its
// record's unique id; -1 for none.
template <class T>
int32_t StoredUniqueId(const RecordRef<T>& ref)
{
    // Before resolving, the raw id from the file is returned unchanged, so writing an unresolved
    // record keeps the id it was read with.
    if (!ref.IsResolved())
        return ref.GetRawId();
    const DatabaseRecord* record = AsRecord(ref.Get());
    // If AsRecord yields null, -1 is returned and IsPresent treats the field as absent.
    return record ? record->GetUniqueId() : -1;
}

// Decides which fields get written: ids of -1, zero numbers, empty texts and empty dates are left
// out, and reading relies on the presets and current values for them.
bool IsPresent(ClubRecord& record, const PropertyField& field)
{
    if (field.person)
        return StoredUniqueId(record.*field.person) != -1;
    if (field.club)
        return StoredUniqueId(record.*field.club) != -1;
    if (field.number)
        return record.*field.number != 0;
    if (field.text)
        return !(record.*field.text).empty();
    return !(record.*field.date).IsEmpty();
}

// Dispatches in the same pointer order as IsPresent, so the kind written by WriteProperties
// matches the value that follows it.
bool WriteValue(BufferedDataOutputStream& out, ClubRecord& record, const PropertyField& field)
{
    if (field.person)
        return out.WriteInt32(StoredUniqueId(record.*field.person));
    if (field.club)
        return out.WriteInt32(StoredUniqueId(record.*field.club));
    if (field.number)
        return out.WriteUInt32(record.*field.number);
    if (field.text)
        return out.WriteString(record.*field.text);
    return (record.*field.date).Write(out);
}
}

ClubRecord::ClubRecord()
{
    // The qualified call runs only the base setup; the member initialisers already give the empty
    // values.
    DatabaseRecord::InitNew();
}

bool ClubRecord::InitNew()
{
    // If the base setup fails, false is returned before any field here is reset.
    if (!DatabaseRecord::InitNew())
        return false;
    club.Clear();
    recordType = 0;
    person.Clear();
    club2.Clear();
    cash = appearances = games = goals = otherGoals = attendance = 0;
    return true;
}

void ClubRecord::ResolvePointers(Database& database)
{
    // Club references are looked up by unique id, matching what WriteValue stores; the record
    // joins a club's list only when its owning club resolved.
    database.ResolveClubByUniqueId(club);
    database.ResolvePersonByUniqueId(person);
    database.ResolveClubByUniqueId(club2);
    if (Club* owner = club.Get())
        owner->AddClubRecord(this);
}

bool ClubRecord::Serialize(DataArchive& archive)
{
    // The header comes first; a failure stops before the property block is touched.
    if (!(TransferReference(archive, club, true) && archive(recordType)))
        return false;
    // The property block is handled by hand on the raw stream chosen by direction, and the base
    // record fields follow it.
    const bool block =
        archive.IsReading() ? ReadProperties(*archive.GetInput()) : WriteProperties(*archive.GetOutput());
    return block && DatabaseRecord::Serialize(archive);
}

bool ClubRecord::ReadProperties(BufferedDataInputStream& in)
{
    // Absent references resolve to none.
    person.SetRawId(-1);
    club2.SetRawId(-1);
    // Fields other than the two references keep their current values when missing from the block.
    // The count is a u16, so at most 65535 properties, and any short read returns false.
    uint16_t count = 0;
    if (!in.ReadUInt16(count))
        return false;
    for (uint16_t i = 0; i < count; ++i)
    {
        uint32_t tag = 0;
        uint8_t kind = 0;
        if (!(in.ReadUInt32(tag) && in.ReadUInt8(kind)))
            return false;
        const PropertyField* field = FindField(tag, kind);
        // The switch is on the stored kind, not the field's: an unknown tag's value must still be
        // consumed so the next tag lines up.
        switch (kind)
        {
        case kNumber:
        {
            uint32_t value = 0;
            if (!in.ReadUInt32(value))
                return false;
            // A number row may feed a person id, a club id or a plain number; the u32 is cast to
            // int32, so 0xFFFFFFFF becomes -1, the none id.
            if (field && field->person)
                (this->*field->person).SetRawId(static_cast<int32_t>(value));
            else if (field && field->club)
                (this->*field->club).SetRawId(static_cast<int32_t>(value));
            else if (field)
                this->*field->number = value;
            break;
        }
        case kText:
        {
            wxString value;
            if (!in.ReadString(value))
                return false;
            if (field)
                this->*field->text = value;
            break;
        }
        case kDate:
        {
            Date value;
            if (!value.Read(in))
                return false;
            if (field)
            {
                Date& date = this->*field->date;
                // The extra part is copied as well as the date itself.
                date.Set(value);
                date.SetExtra(value.GetExtra());
            }
            break;
        }
        // For an unknown kind the value's length cannot be known, so reading stops with false.
        default:
            return false;
        }
    }
    return true;
}

bool ClubRecord::WriteProperties(BufferedDataOutputStream& out)
{
    // Two passes, because the count precedes the properties: with only person and cash set, the
    // count is 2 and stid then cash are written.
    uint16_t count = 0;
    for (const PropertyField& field : kFields)
        if (IsPresent(*this, field))
            ++count;
    if (!out.WriteUInt16(count))
        return false;
    for (const PropertyField& field : kFields)
        if (IsPresent(*this, field) &&
            !(out.WriteUInt32(field.tag) && out.WriteUInt8(field.kind) && WriteValue(out, *this, field)))
            return false;
    return true;
}

void ClubRecordTable::ForgetClub(const Club* club)
{
    if (!club)
        return;
    // Records are matched by their resolved club pointer, so one whose club never resolved is
    // kept; the second function detaches each matched record from the club's list before it is
    // deleted.
    DeleteRecordsWhere([club](ClubRecord& record) { return record.club.IsResolved() && record.club.Get() == club; },
                       [](ClubRecord& record) { record.club.Get()->RemoveClubRecord(&record); });
    // Records naming the club as second club stay in the table with that reference cleared.
    ClearReferencesTo(club, &ClubRecord::club2);
}
