/*
 * Implements the streaming, resolution, ordering and deletion of person-language links. Read and
 * Write both wrap the stream in a DataArchive and call Serialize, so the field order is written
 * down once. After a load, the table's ResolvePointers has each link resolve itself, which
 * attaches it to its person's list through OwnerLinks. DeleteLink undoes that attachment before
 * the table deletes the link.
 */
#include "database/records/people/PersonLanguageLink.h"

#include <algorithm>

#include "database/Database.h"
#include "database/DatabaseProgress.h"
#include "database/records/links/OwnerLinks.h"
#include "database/records/people/Person.h"
#include "database/records/texts/Language.h"

GS_DEFINE_RELEASABLE_POOL(PersonLanguageLink, kPersonLanguageLinkPoolBlocks)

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
    // A link whose person id matches no record stays in the table but joins no person's list.
    if (Person* person = m_person.Get())
        OwnerLinks::AttachPersonLanguage(person, this);
}

int ComparePersonLanguageLinks(const PersonLanguageLink* a, const PersonLanguageLink* b)
{
    if (!a || !b)
        return a == b ? 0 : (a ? -1 : 1);
    if (int byPerson = CompareReferencedIds(a->GetPersonRef(), b->GetPersonRef(), false))
        return byPerson;
    if (int byLanguage = CompareReferencedIds(a->GetLanguageRef(), b->GetLanguageRef(), false))
        return byLanguage;
    // The signed cast changes the order of high bytes. Proficiency 200 becomes -56, so it ranks
    // below 10.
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
    std::stable_sort(
        Elements().begin(), Elements().end(),
        [](const PersonLanguageLink* a, const PersonLanguageLink* b) { return ComparePersonLanguageLinks(a, b) < 0; });
}

bool PersonLanguageTable::DeleteLink(PersonLanguageLink* link)
{
    // Checking membership first means a link held elsewhere never has its person's list changed.
    if (!link || IndexOf(link) < 0)
        return false;
    // The link is detached before Delete, because Delete may free the link.
    if (Person* person = link->GetPerson())
        OwnerLinks::DetachFromPerson(person, link);
    return Delete(link);
}
