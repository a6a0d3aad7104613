/*
 * Implements the person base record's streaming, the factory by subtype, the two person orderings
 * and the sweeps over the whole table. NationOrderKey packs the nation order into a single
 * integer. SortByNation sorts by that key and ComparePersonsByNation compares the same keys, so
 * the two can never disagree. CountNameUses and the Forget sweeps visit only records that return
 * an ActualPerson, skipping null and retired entries.
 */
#include "database/records/people/Person.h"
#include "database/records/nations/Nation.h"

#include "database/Database.h"

#include "database/records/people/ActualPerson.h"
#include "database/records/people/RetiredPerson.h"
#include "database/search/KindFilters.h"

namespace
{
template <class V>
int Order(V a, V b)
{
    // Uses only operator<, so any type that can be compared with < works.
    return a < b ? -1 : (b < a ? 1 : 0);
}
}

bool Person::Serialize(DataArchive& archive)
{
    // The flags come first, then a u16 written as zero, then the base record's ids.
    return archive(m_flags) && archive.Constant(uint16_t(0)) && DatabaseRecord::Serialize(archive);
}

Person* CreatePersonForSubtype(int8_t subtype)
{
    if (subtype >= kPersonNonPlayer && subtype <= kPersonOfficial)
        return new ActualPerson(static_cast<uint8_t>(subtype));
    if (subtype == RetiredPerson::kSubtype)
        return new RetiredPerson();
    return nullptr;
}

int ComparePersonsByUniqueId(const Person* a, const Person* b)
{
    // With a null operand this compares the null flags, where false comes before true. For a null
    // and b set, Order(true, false) gives 1, so null persons sort last and two nulls are equal.
    if (!a || !b)
        return Order(a == nullptr, b == nullptr);
    return Order(a->GetUniqueId(), b->GetUniqueId());
}

uint64_t NationOrderKey(const Person* person)
{
    const ActualPerson* actual = person ? person->GetActualPerson() : nullptr;
    // A key of 0 puts null and retired persons before every ActualPerson, because an
    // ActualPerson's key always has bit 50 set.
    if (!actual)
        return 0;
    // No nation (0) first, then the nation ids in signed order from 1 on.
    int32_t nation = 0;
    // The XOR with 0x80000000 maps signed ids onto unsigned order, and the +1 keeps 0 free for "no
    // nation". For example, nation 3 gives 0x80000003 + 1 = 0x80000004, and nation -1 gives
    // 0x80000000.
    const uint64_t byNation = ReferenceOrderId(actual->GetNationRef(), nation)
                                  ? (static_cast<uint64_t>(static_cast<uint32_t>(nation) ^ 0x80000000u) + 1)
                                  : 0;
    // The stronger first.
    const auto weaker = static_cast<uint64_t>(32767 - static_cast<int32_t>(actual->GetRankingValue()));
    // Bit 50 marks an ActualPerson, the nation part sits from bit 16 up, and the inverted ranking
    // fills the low 16 bits. A ranking of 100 gives 32667, which sorts before a ranking of 50,
    // which gives 32717.
    return (uint64_t(1) << 50) | (byNation << 16) | weaker;
}

int ComparePersonsByNation(const Person* a, const Person* b)
{
    return Order(NationOrderKey(a), NationOrderKey(b));
}

void PersonTable::SortByUniqueId()
{
    // The sort is stable, so persons with equal unique ids keep their current relative order.
    StableSortRecords([](const DatabaseRecord* a, const DatabaseRecord* b) {
        return ComparePersonsByUniqueId(static_cast<const Person*>(a), static_cast<const Person*>(b)) < 0;
    });
}

void PersonTable::SortByNation()
{
    StableSortRecordsByKey([](const DatabaseRecord* record) { return NationOrderKey(static_cast<const Person*>(record)); });
}

namespace
{
// Runs the clean-up on every ActualPerson of the table, in index order.
template <class F>
void ForEachActualPerson(const PersonTable& table, F cleanUp)
{
    // A table slot can be null, hence the check before asking for the ActualPerson.
    for (DatabaseRecord* record : table.Records())
        if (auto* person = static_cast<Person*>(record); person && person->GetActualPerson())
            cleanUp(*person->GetActualPerson());
}
}

void PersonTable::CountNameUses(NameUseCounts& first, NameUseCounts& second, NameUseCounts& common) const
{
    ForEachActualPerson(*this, [&](ActualPerson& person) {
        first.Add(person.GetFirstNameEntry());
        second.Add(person.GetSecondNameEntry());
        common.Add(person.GetCommonNameEntry());
    });
}

void PersonTable::ForgetPreference(const DatabaseRecord* record)
{
    ForEachActualPerson(*this, [record](ActualPerson& person) { person.ForgetPreference(record); });
}

void PersonTable::ForgetClub(const Club* club)
{
    ForEachActualPerson(*this, [club](ActualPerson& person) { person.ForgetClub(club); });
}

void PersonTable::ForgetTeam(Database& database, Team* team)
{
    ForEachActualPerson(*this, [&database, team](ActualPerson& person) { person.ForgetTeam(database, team); });
}

void PersonTable::ForgetCity(const City* city)
{
    ForEachActualPerson(*this, [city](ActualPerson& person) { person.ForgetCity(city); });
}

Filter PersonTable::CreateFilter() const
{
    return PersonFilter();
}
