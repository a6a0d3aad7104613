// A first, second or common name shared by the persons of one nation who
// carry it; each of the three name tables holds its own entries.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "database/DatabaseTable.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"

class CommonNameLinkTable;
class Nation;

class PersonName : public DatabaseRecord
{
public:
    GS_POOLED(PersonName)

    static constexpr uint16_t kMaxCount = 0xFFFF;

    PersonName() = default;

    bool InitNew() override;
    void ResolvePointers(Database& database) override;
    // Text, count, a reserved 0 (from 1019), nation, then the two ids.
    bool Serialize(DataArchive& archive) override;

    const wxString& GetText() const { return m_text; }
    void SetText(const wxString& text) { m_text = text; }
    uint16_t GetCount() const { return m_count; }
    void SetCount(uint16_t count) { m_count = count; }
    Nation* GetNation() const { return m_nation.Get(); }
    void SetNation(Nation* nation) { m_nation = nation; }
    const RecordRef<Nation>& GetNationRef() const { return m_nation; }

private:
    wxString m_text;
    uint16_t m_count = 0;
    RecordRef<Nation> m_nation;
};
GS_DECLARE_POOL(PersonName, kPersonNamePoolBlocks)

class PersonNameTable;

// Persons using each entry of a name table, counted by the caller after a
// load: by the entry's position, which a load gives it as its database id,
// else (an entry whose id is not its position) by the entry itself.
class NameUseCounts
{
public:
    explicit NameUseCounts(const PersonNameTable& table);
    void Add(const PersonName* entry, uint32_t uses = 1);
    // The uses of the entry at that position of the table.
    uint32_t Get(int32_t position) const;

private:
    const PersonNameTable& m_table;
    std::vector<uint32_t> m_byPosition;
    std::unordered_map<const PersonName*, uint32_t> m_others;
};

class PersonNameTable : public DatabaseTable<PersonName>
{
public:
    PersonNameTable() : DatabaseTable<PersonName>(kKindNone) {}

    // The links to drop with an entry nobody uses any more.
    void SetCommonNameLinks(CommonNameLinkTable* links) { m_links = links; }

    // The entry of exactly this nation and text, its count raised by one, or
    // a new entry with count 1; null when no unique id is left.
    PersonName* FindOrAdd(const wxString& text, Nation* nation);
    // Lets go of one use: the last use deletes the entry and every common
    // name link to it. A saturated count is kept (the users are uncounted).
    void Release(PersonName* entry);
    // Raises every count below its number of users to that number
    // (saturating); higher stored counts stay.
    void RaiseCounts(const NameUseCounts& uses);
    // Entries without a nation first, then by nation database id, then the
    // most used first; renumbered after.
    void SortNames(DatabaseProgress* progress);

private:
    CommonNameLinkTable* m_links = nullptr;
};

// The name-table order: negative before a, 0 equal, positive after.
int ComparePersonNames(const PersonName* a, const PersonName* b);
