#include "database/records/people/PersonLanguageLink.h"

#include <algorithm>

#include "database/Database.h"
#include "database/DatabaseProgress.h"
#include "database/records/links/OwnerLinks.h"

GS_DEFINE_POOL(PersonLanguageLink, kPersonLanguageLinkPoolBlocks)

namespace
{
// Records first, in ascending id; no record last.
template <class T>
int CompareRefs(const RecordRef<T>& a, const RecordRef<T>& b)
{
    int32_t idA = 0, idB = 0;
    const bool hasA = ReferenceOrderId(a, idA);
    const bool hasB = ReferenceOrderId(b, idB);
    if (hasA != hasB)
        return hasA ? -1 : 1;
    if (!hasA || idA == idB)
        return 0;
    return idA < idB ? -1 : 1;
}
}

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

int ComparePersonLanguageLinks(const PersonLanguageLink* a, const PersonLanguageLink* b)
{
    if (!a || !b)
        return a == b ? 0 : (a ? -1 : 1);
    if (int byPerson = CompareRefs(a->GetPersonRef(), b->GetPersonRef()))
        return byPerson;
    if (int byLanguage = CompareRefs(a->GetLanguageRef(), b->GetLanguageRef()))
        return byLanguage;
    const int8_t proficiencyA = static_cast<int8_t>(a->GetProficiency());
    const int8_t proficiencyB = static_cast<int8_t>(b->GetProficiency());
    if (proficiencyA == proficiencyB)
        return 0;
    return proficiencyA > proficiencyB ? -1 : 1;
}

void PersonLanguageTable::ResolvePointers(Database& database, DatabaseProgress* progress)
{
    ResolveElements(*this, database, progress);
}

void PersonLanguageTable::Sort()
{
    std::stable_sort(Elements().begin(), Elements().end(), [](const PersonLanguageLink* a, const PersonLanguageLink* b) {
        return ComparePersonLanguageLinks(a, b) < 0;
    });
}

bool PersonLanguageTable::DeleteLink(PersonLanguageLink* link)
{
    if (!link || IndexOf(link) < 0)
        return false;
    if (Person* person = link->GetPerson())
        OwnerLinks::DetachFromPerson(person, link);
    return Delete(link);
}
