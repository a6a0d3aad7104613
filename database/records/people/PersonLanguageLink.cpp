#include "database/records/people/PersonLanguageLink.h"

#include <algorithm>

#include "database/Database.h"
#include "database/DatabaseProgress.h"
#include "database/records/links/OwnerLinks.h"
#include "database/records/people/Person.h"
#include "database/records/texts/Language.h"

GS_DEFINE_POOL(PersonLanguageLink, kPersonLanguageLinkPoolBlocks)

bool PersonLanguageLink::Read(BufferedDataInputStream& in)
{
    DataArchive archive(in);
    return Serialize(archive);
}

bool PersonLanguageLink::Write(BufferedDataOutputStream& out)
{
    DataArchive archive(out);
    return Serialize(archive);
}

bool PersonLanguageLink::Serialize(DataArchive& archive)
{
    return TransferReference(archive, m_person) && TransferReference(archive, m_language) && archive(m_proficiency);
}

void PersonLanguageLink::ResolvePointers(Database& database)
{
    database.ResolvePerson(m_person);
    database.ResolveLanguage(m_language);
    if (Person* person = m_person.Get())
        OwnerLinks::AttachPersonLanguage(person, this);
}

namespace
{
// An id's place in the order: the ids in signed order, then none.
uint64_t OrderPlace(bool has, int32_t id)
{
    return has ? static_cast<uint64_t>(static_cast<int64_t>(id) + 0x80000000LL) : (uint64_t(1) << 32);
}
}

PersonLanguageOrderKey GetPersonLanguageOrderKey(const PersonLanguageLink* link)
{
    if (!link)
        return {UINT64_MAX, UINT16_MAX};
    int32_t person = 0, language = 0;
    const bool hasPerson = ReferenceOrderId(link->GetPersonRef(), person);
    const bool hasLanguage = ReferenceOrderId(link->GetLanguageRef(), language);
    const uint64_t byPerson = OrderPlace(hasPerson, person);
    const uint64_t byLanguage = OrderPlace(hasLanguage, language);
    // The higher proficiency first.
    const auto weaker = static_cast<uint64_t>(127 - static_cast<int8_t>(link->GetProficiency()));
    // 33 bits of person, 33 of language and 8 of proficiency in a row.
    return {(byPerson << 31) | (byLanguage >> 2), static_cast<uint16_t>(((byLanguage & 3) << 8) | weaker)};
}

int ComparePersonLanguageLinks(const PersonLanguageLink* a, const PersonLanguageLink* b)
{
    const PersonLanguageOrderKey keyA = GetPersonLanguageOrderKey(a);
    const PersonLanguageOrderKey keyB = GetPersonLanguageOrderKey(b);
    return keyA < keyB ? -1 : (keyB < keyA ? 1 : 0);
}

void PersonLanguageTable::ResolvePointers(Database& database, DatabaseProgress* progress)
{
    ResolveElements(*this, database, progress);
}

void PersonLanguageTable::Sort()
{
    StableSortByKey(Elements(), GetPersonLanguageOrderKey);
}

bool PersonLanguageTable::DeleteLink(PersonLanguageLink* link)
{
    if (!link || IndexOf(link) < 0)
        return false;
    if (Person* person = link->GetPerson())
        OwnerLinks::DetachFromPerson(person, link);
    return Delete(link);
}
