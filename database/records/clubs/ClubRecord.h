// One record of a club (a holder, a fee, appearances, goals, an
// attendance), its values stored as a tagged property block.
#pragma once

class ClubRecord;
class ClubRecordTable;

#include <cstdint>
#include <wx/string.h>

#include "database/Dates.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/links/LinkRecord.h"

class Club;
class Person;

// Stored: club uid, record type, u16 property count, each property as
// tag, kind and value (kind 1 a u32, 6 a text, 13 a date), then the ids.
// Only the values that are set are written; unknown tags of those kinds
// are skipped on reading.
class ClubRecord : public DatabaseRecord
{
public:
    GS_POOLED(ClubRecord)

    // Kinds of a stored property.
    static constexpr uint8_t kUInt32Property = 1;
    static constexpr uint8_t kTextProperty = 6;
    static constexpr uint8_t kDateProperty = 13;

    // Empty values and new ids.
    ClubRecord();

    bool InitNew() override;
    // Club, holder and second club by unique id; the record then joins its
    // club's list.
    void ResolvePointers(Database& database) override;
    bool Serialize(DataArchive& archive) override;

    RecordRef<Club> club;
    uint8_t recordType = 0;
    RecordRef<Person> person;
    wxString name;
    Date date1;
    RecordRef<Club> club2;
    uint32_t cash = 0;
    uint32_t appearances = 0;
    uint32_t games = 0;
    uint32_t goals = 0;
    uint32_t otherGoals = 0;
    uint32_t attendance = 0;
    Date startDate;
    Date endDate;

private:
    bool ReadProperties(BufferedDataInputStream& in);
    bool WriteProperties(BufferedDataOutputStream& out);
};
GS_DECLARE_POOL(ClubRecord, kClubRecordPoolBlocks)

class ClubRecordTable : public LinkTable<ClubRecord>
{
public:
    explicit ClubRecordTable(int32_t kind = 0) : LinkTable<ClubRecord>(kind) {}

    // A deleted holder leaves the records he held.
    void ForgetPerson(const Person* person) { ClearReferencesTo(person, &ClubRecord::person); }
    // A deleted club: records it owns (also ones its list lacks) are
    // deleted, and it stops being the second club of the others.
    void ForgetClub(const Club* club);
};

// A club's records, in table order. Never stored.
class ClubRecordArray : public DatabaseRecordArray<ClubRecord, CountWidth::U32>
{
    GS_POOLED(ClubRecordArray)
};
GS_DECLARE_POOL(ClubRecordArray, kClubRecordArrayPoolBlocks)
