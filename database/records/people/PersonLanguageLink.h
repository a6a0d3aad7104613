// The languages a person speaks: one link per person and language, owned by
// the database's person-language table and listed by the person.
#pragma once

#include <cstdint>

#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/RecordArrays.h"
#include "database/RecordRef.h"
#include "database/Streamable.h"

class DataArchive;
class Database;
class DatabaseProgress;
class Language;
class Person;

class PersonLanguageLink
{
    GS_POOLED(PersonLanguageLink)

public:
    // A link of the person (null for one read from a file) to no language,
    // proficiency 0.
    explicit PersonLanguageLink(Person* person = nullptr) : m_person(person) {}

    // Person database id, language database id, proficiency byte.
    bool Read(BufferedDataInputStream& in);
    bool Write(BufferedDataOutputStream& out);
    bool Serialize(DataArchive& archive);

    // Resolves the person and the language; a link with a person then joins
    // that person's language list.
    void ResolvePointers(Database& database);

    Person* GetPerson() const { return m_person.Get(); }
    Language* GetLanguage() const { return m_language.Get(); }
    void SetLanguage(Language* language) { m_language = language; }
    uint8_t GetProficiency() const { return m_proficiency; }
    void SetProficiency(uint8_t proficiency) { m_proficiency = proficiency; }

    // The stored references, for ordering links that are not resolved yet.
    const RecordRef<Person>& GetPersonRef() const { return m_person; }
    const RecordRef<Language>& GetLanguageRef() const { return m_language; }

private:
    RecordRef<Person> m_person;
    RecordRef<Language> m_language;
    uint8_t m_proficiency = 0;
};
GS_DECLARE_POOL(PersonLanguageLink, kPersonLanguageLinkPoolBlocks)
// Held by the hundred thousand: growth must be a conscious choice.
static_assert(sizeof(void*) != 8 || sizeof(PersonLanguageLink) <= 24, "PersonLanguageLink grew");

// The person-language order: by person database id (no person last), then
// by language database id (no language last), then by proficiency, higher
// first, the proficiency bytes compared as signed values. Negative before
// a, 0 equal, positive after. A reference not yet resolved counts with its
// stored id (-1 as none).
int ComparePersonLanguageLinks(const PersonLanguageLink* a, const PersonLanguageLink* b);

// Every person-language link of the database: a u32 count, then the links.
class PersonLanguageTable : public DatabaseObjectArray<PersonLanguageLink, CountWidth::U32>
{
public:
    // Lets each link resolve itself, reporting each one.
    void ResolvePointers(Database& database, DatabaseProgress* progress);
    // Stable sort in the person-language order.
    void Sort();
    // Takes the link out of its person's list and out of the table (which
    // deletes it when owning); false (nothing changed) when not held.
    bool DeleteLink(PersonLanguageLink* link);
};
