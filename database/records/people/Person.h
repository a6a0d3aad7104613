// Every record of the person table: the common base of the living person
// (ActualPerson) and the retired one, the factory by stored subtype, the
// person table and its two orderings.
#pragma once

#include <cstdint>

#include "database/DatabaseTable.h"
#include "database/records/people/PersonName.h"

class ActualPerson;
class City;
class Club;
class Team;

class Person : public DatabaseRecord
{
public:
    // Flag bit cleared whenever the city of birth is set or cleared.
    static constexpr uint16_t kCityFlag = 0x4000;

    Person() = default;

    // No name of its own.
    bool GetName(wxString&) override { return false; }
    int32_t GetType() const override { return kKindPerson; }
    bool MatchesName(const wxString&) override { return false; }
    // Flags, a reserved 0, then the ids.
    bool Serialize(DataArchive& archive) override;

    // Whether the record keeps relationships, contracts and histories: only
    // an ActualPerson does.
    virtual bool HasRelationships() const { return false; }
    // The record as an ActualPerson, or null.
    virtual ActualPerson* GetActualPerson() { return nullptr; }
    virtual const ActualPerson* GetActualPerson() const { return nullptr; }

    uint16_t GetFlags() const { return m_flags; }
    void SetFlags(uint16_t flags) { m_flags = flags; }

private:
    uint16_t m_flags = 0;
};

// A new empty person for a stored subtype: 1-4 an ActualPerson of that
// person type, 5 a RetiredPerson; null for any other value.
Person* CreatePersonForSubtype(int8_t subtype);

// The save order: ascending unique id. Negative before a, 0 equal, positive
// after.
int ComparePersonsByUniqueId(const Person* a, const Person* b);
// The order of the sorted tables: records that are not ActualPersons first;
// then persons without a nation, then by nation database id; within one
// nation the higher ranking score first.
int ComparePersonsByNation(const Person* a, const Person* b);
// That order as one number per person, lower first.
uint64_t NationOrderKey(const Person* person);

class PersonTable : public DatabaseTable<Person>
{
public:
    explicit PersonTable(int32_t kind = kKindPerson) : DatabaseTable<Person>(kind) {}

    Filter CreateFilter() const override;

    // Stable sorts by the two orderings (ids are not renumbered).
    void SortByUniqueId();
    void SortByNation();

    // Counts, per name entry, the persons that use it as first, second and
    // common name.
    void CountNameUses(NameUseCounts& first, NameUseCounts& second, NameUseCounts& common) const;

    // Sweeps over the ActualPersons in index order, each handing the deleted
    // record to the person's own clean-up.
    void ForgetPreference(const DatabaseRecord* record);
    void ForgetClub(const Club* club);
    void ForgetTeam(Database& database, Team* team);
    void ForgetCity(const City* city);

protected:
    Person* CreateRecord(uint8_t subtype) override
    {
        return CreatePersonForSubtype(static_cast<int8_t>(subtype));
    }
};
