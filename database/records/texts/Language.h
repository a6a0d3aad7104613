// A language of the database; every per-language text belongs to one.
#pragma once

#include "database/DatabaseTable.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"

class Nation;

// A language record; its stored name is returned as is by GetName and searched by lower-case
// containment.
class Language : public DatabaseRecord
{
public:
    GS_POOLED(Language)

    Language() = default;

    bool GetName(wxString& name) override;
    bool InitNew() override;
    void ResolvePointers(Database& database) override;
    int32_t GetType() const override { return kKindLanguage; }
    bool MatchesName(const wxString& text) override;
    bool GetSections(DBSectionArray& sections) override;
    int32_t GetDefaultSectionId() const override { return kSectionLanguageDetails; }
    int32_t GetImageIndex() const override { return 49; }
    bool GetProperty(uint32_t tag, PropertyValue& value) override;
    bool Serialize(DataArchive& archive) override;

    const wxString& GetLanguageName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    uint32_t GetLanguageFileOffset() const { return m_languageFileOffset; }
    void SetLanguageFileOffset(uint32_t offset) { m_languageFileOffset = offset; }
    int8_t GetInfluence() const { return m_influence; }
    void SetInfluence(int8_t influence) { m_influence = influence; }
    int8_t GetDifficulty() const { return m_difficulty; }
    void SetDifficulty(int8_t difficulty) { m_difficulty = difficulty; }
    Nation* GetNation() const { return m_nation.Get(); }
    void SetNation(Nation* nation) { m_nation = nation; }

private:
    wxString m_name;
    // Has no accessor: it is reset by InitNew and otherwise only carried through Serialize, as are
    // the three shorts below.
    uint8_t m_byte1 = 0;
    // Changed only through SetLanguageFileOffset, and reset to 0 by InitNew.
    uint32_t m_languageFileOffset = 0;
    // Influence and difficulty are signed bytes and are shown as ints through the "infl" and
    // "diff" properties.
    int8_t m_influence = 0;
    int8_t m_difficulty = 0;
    int16_t m_short1 = 0;
    int16_t m_short2 = 0;
    int16_t m_short3 = 0;
    // Resolved through the database after loading and cleared by InitNew; GetNation returns null
    // until it is set.
    RecordRef<Nation> m_nation;
};
GS_DECLARE_POOL(Language, kLanguagePoolBlocks)

class LanguageTable : public DatabaseTable<Language>
{
public:
    // The table holds records of kind kKindLanguage, and searches on it use the filter from
    // CreateFilter.
    LanguageTable() : DatabaseTable<Language>(kKindLanguage) {}

    Filter CreateFilter() const override;
};
