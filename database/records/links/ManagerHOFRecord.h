// An entry of the managers' hall of fame; reached only through its table.
#pragma once

#include <cstdint>
#include <wx/string.h>

#include "database/Dates.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/links/LinkRecord.h"

class Continent;
class Nation;
class Person;
class Team;

class ManagerHOFRecord : public DatabaseRecord
{
public:
    GS_POOLED(ManagerHOFRecord)

    // The manager's name texts, kept when the manager is deleted.
    struct Names
    {
        wxString firstName;
        wxString secondName;
        wxString commonName;
    };

    ManagerHOFRecord() = default;

    bool InitNew() override;
    void ResolvePointers(Database& database) override;
    bool Serialize(DataArchive& archive) override;

    uint8_t byte1 = 0;
    RecordRef<Person> person;
    wxString firstName;
    wxString secondName;
    wxString commonName;
    ShortDate date;
    RecordRef<Nation> nation1;
    wxString text;
    RecordRef<Team> team;
    RecordRef<Nation> nation2;
    RecordRef<Continent> continent;
    uint8_t byte2 = 0;
    uint8_t byte3 = 0;
};
GS_DECLARE_POOL(ManagerHOFRecord, kManagerHOFRecordPoolBlocks)

class ManagerHOFTable : public LinkTable<ManagerHOFRecord>
{
public:
    explicit ManagerHOFTable(int32_t kind = 0) : LinkTable<ManagerHOFRecord>(kind) {}

    // Clears the person of entries naming a deleted person; names, when
    // given (the person is an ActualPerson), are copied into each such entry
    // first.
    void ForgetPerson(Person* person, const ManagerHOFRecord::Names* names);
    void ForgetTeam(Team* team);
    // Clears nations 1 and 2 that are a deleted nation.
    void ForgetNation(Nation* nation);
    void ForgetContinent(Continent* continent);
};
