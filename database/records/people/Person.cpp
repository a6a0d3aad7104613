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
    return a < b ? -1 : (b < a ? 1 : 0);
}
}

bool Person::Serialize(DataArchive& archive)
{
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
    if (!a || !b)
        return Order(a == nullptr, b == nullptr);
    return Order(a->GetUniqueId(), b->GetUniqueId());
}

int ComparePersonsByNation(const Person* a, const Person* b)
{
    const ActualPerson* actualA = a ? a->GetActualPerson() : nullptr;
    const ActualPerson* actualB = b ? b->GetActualPerson() : nullptr;
    if (!actualA || !actualB)
        return Order(actualA != nullptr, actualB != nullptr);
    if (int byNation = CompareReferencedIds(actualA->GetNationRef(), actualB->GetNationRef(), true))
        return byNation;
    // The stronger first.
    return Order(actualB->GetRankingValue(), actualA->GetRankingValue());
}

void PersonTable::SortByUniqueId()
{
    StableSortRecords([](const DatabaseRecord* a, const DatabaseRecord* b) {
        return ComparePersonsByUniqueId(static_cast<const Person*>(a), static_cast<const Person*>(b)) < 0;
    });
}

void PersonTable::SortByNation()
{
    StableSortRecords([](const DatabaseRecord* a, const DatabaseRecord* b) {
        return ComparePersonsByNation(static_cast<const Person*>(a), static_cast<const Person*>(b)) < 0;
    });
}

namespace
{
// Runs the clean-up on every ActualPerson of the table, in index order.
template <class F>
void ForEachActualPerson(const PersonTable& table, F cleanUp)
{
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
