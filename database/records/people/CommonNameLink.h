// Links from stored first or second names to common names.
#pragma once

#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/RecordArrays.h"
#include "database/RecordRef.h"

class Database;
class DatabaseProgress;
class PersonName;

class CommonNameLink
{
    GS_POOLED(CommonNameLink)

public:
    CommonNameLink() = default;

    // i32 name id, u8 is-first-name flag, i32 common name id.
    bool Read(BufferedDataInputStream& in);
    bool Write(BufferedDataOutputStream& out);
    bool Serialize(DataArchive& archive);
    // The name in the first- or second-name table, as the flag says.
    void ResolvePointers(Database& database);

    PersonName* GetName() const { return m_name.Get(); }
    void SetName(PersonName* name, bool isFirstName)
    {
        m_name = name;
        m_isFirstName = isFirstName;
    }
    bool IsFirstName() const { return m_isFirstName; }
    PersonName* GetCommonName() const { return m_commonName.Get(); }
    void SetCommonName(PersonName* name) { m_commonName = name; }
    const RecordRef<PersonName>& GetNameRef() const { return m_name; }
    const RecordRef<PersonName>& GetCommonNameRef() const { return m_commonName; }

private:
    RecordRef<PersonName> m_name;
    bool m_isFirstName = false;
    RecordRef<PersonName> m_commonName;
};
GS_DECLARE_POOL(CommonNameLink, kCommonNameLinkPoolBlocks)

// Every common-name link of the database: a u32 count, then the links.
class CommonNameLinkTable : public DatabaseObjectArray<CommonNameLink, CountWidth::U32>
{
public:
    // Lets each link resolve itself, reporting each one.
    void ResolvePointers(Database& database, DatabaseProgress* progress) { ResolveElements(*this, database, progress); }
    // Takes out (and deletes when owning) every link whose name or common
    // name is the entry, last first.
    void RemoveLinksTo(const PersonName* name);
};
