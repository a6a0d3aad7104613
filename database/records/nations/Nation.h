// A country of the game world: a team container (kind 1) with ratings,
// codes, per-language names, owned parts and the ranges of its entries in
// the three name tables.
#pragma once

#include <cstdint>
#include <memory>

#include "database/DatabaseTable.h"
#include "database/LanguageTexts.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/nations/NationParts.h"
#include "database/records/teams/TeamContainer.h"
#include "database/records/teams/TransferInfo.h"

class City;
class Continent;
class DatabaseProgress;
class InternationalFriendly;
class InternationalFriendlyArray;
class Region;

// Group membership codes.
constexpr uint8_t kNationGroupMember = 2;
constexpr uint8_t kNationNotGroupMember = 1;

class Nation : public TeamContainer, public LanguageTexts<NationLangArray>
{
public:
    GS_POOLED(Nation)

    // The three name tables, in stored order.
    enum NameTable
    {
        kFirstNames,
        kSecondNames,
        kCommonNames,
        kNameTableCount
    };

    Nation();
    ~Nation() override;

    // The current language's short name; false without one.
    bool GetName(wxString& name) override;
    bool InitNew() override;
    void ResolvePointers(Database& database) override;
    int32_t GetType() const override { return kKindNation; }
    // Name, short name, three-letter name, nationality name of the current
    // language.
    bool MatchesName(const wxString& text) override;
    bool GetSections(DBSectionArray& sections) override;
    int32_t GetDefaultSectionId() const override { return kSectionNationDetails; }
    int32_t GetImageIndex() const override { return 38; }
    bool GetProperty(uint32_t tag, PropertyValue& value) override;
    bool Serialize(DataArchive& archive) override;

    void ForgetPerson(Person* person) override;
    void ForgetClub(Club* club) override;
    void ForgetStadium(Stadium* stadium) override;

    // Texts of the current language; empty without an entry.
    const wxString& GetCurrentName() const;
    const wxString& GetCurrentShortName() const;
    const wxString& GetCurrentThreeLetterName() const;
    const wxString& GetCurrentNationalityName() const;

    uint32_t GetPersonCount() const { return m_personCount; }
    void SetPersonCount(uint32_t count) { m_personCount = count; }
    Stadium* GetSecondStadium() const { return m_secondStadium.Get(); }
    // Index of the nation's first entry in a name table (-1 for none) and
    // the number of its entries there.
    int32_t GetNameStart(NameTable table) const { return table < kNameTableCount ? m_nameStart[table] : -1; }
    int32_t GetNameCount(NameTable table) const { return table < kNameTableCount ? m_nameCount[table] : 0; }
    void SetNameRange(NameTable table, int32_t start, int32_t count);

    uint16_t GetReputation() const { return m_reputation; }
    void SetReputation(uint16_t reputation) { m_reputation = reputation; }
    uint8_t GetStateOfDevelopment() const { return m_stateOfDevelopment; }
    void SetStateOfDevelopment(uint8_t state) { m_stateOfDevelopment = state; }
    bool GetGroupMembership() const { return m_groupMembership == kNationGroupMember; }
    void SetGroupMembership(bool member) { m_groupMembership = member ? kNationGroupMember : kNationNotGroupMember; }
    uint8_t GetGameImportance() const { return m_gameImportance; }
    void SetGameImportance(uint8_t importance) { m_gameImportance = importance; }
    uint8_t GetLeagueStandard() const { return m_leagueStandard; }
    void SetLeagueStandard(uint8_t standard) { m_leagueStandard = standard; }
    bool GetFifaFullMember() const { return m_fifaFullMember; }
    void SetFifaFullMember(bool member) { m_fifaFullMember = member; }
    int8_t GetEconomicFactor() const { return m_economicFactor; }
    void SetEconomicFactor(int8_t factor) { m_economicFactor = factor; }
    uint8_t GetYearsToGainNationality() const { return m_yearsToGainNationality; }
    void SetYearsToGainNationality(uint8_t years) { m_yearsToGainNationality = years; }
    Continent* GetContinent() const { return m_continent.Get(); }
    void SetContinent(Continent* continent) { m_continent = continent; }
    Region* GetRegion() const { return m_region.Get(); }
    void SetRegion(Region* region) { m_region = region; }
    City* GetCapitalCity() const { return m_capitalCity.Get(); }
    void SetCapitalCity(City* city) { m_capitalCity = city; }

    TransferInfoList* GetTransferInfos() const { return m_transferInfos.get(); }
    FutureRegenArray* GetFutureRegens() const { return m_futureRegens.get(); }
    FutureRegenArray* GetSecondFutureRegens() const { return m_secondFutureRegens.get(); }
    NationWorldclassPlayerArray* GetWorldclassPlayers() const { return m_worldclassPlayers.get(); }
    NationLanguageArray* GetLanguages() const { return m_languages.get(); }
    Float32Array* GetFloats() const { return m_floats.get(); }

    // The friendlies naming this nation, in table order (never stored).
    size_t GetFriendlyCount() const;
    InternationalFriendly* GetFriendlyAt(size_t index) const;
    void AddFriendly(InternationalFriendly* friendly);
    void RemoveFriendly(DatabaseRecord* friendly);

private:
    uint16_t m_firstWord = 0;
    uint32_t m_personCount = 0;
    uint32_t m_thirdWord = 0;
    uint16_t m_fourthWord = 0;
    RecordRef<Stadium> m_secondStadium;
    int32_t m_nameStart[kNameTableCount] = {0, 0, 0};
    int32_t m_nameCount[kNameTableCount] = {0, 0, 0};
    uint8_t m_byte1 = 0;
    std::unique_ptr<Float32Array> m_floats;
    std::unique_ptr<TransferInfoList> m_transferInfos;
    std::unique_ptr<FutureRegenArray> m_futureRegens;
    std::unique_ptr<FutureRegenArray> m_secondFutureRegens;
    std::unique_ptr<NationWorldclassPlayerArray> m_worldclassPlayers;
    uint16_t m_reputation = 0;
    uint8_t m_byte2 = 0;
    uint8_t m_stateOfDevelopment = 0;
    uint8_t m_groupMembership = 0;
    uint8_t m_gameImportance = 0;
    uint8_t m_leagueStandard = 0;
    bool m_fifaFullMember = false;
    int8_t m_economicFactor = 0;
    uint8_t m_yearsToGainNationality = 0;
    RecordRef<Continent> m_continent;
    RecordRef<Region> m_region;
    RecordRef<City> m_capitalCity;
    std::unique_ptr<NationLanguageArray> m_languages;
    // f32 values kept as their bits.
    uint32_t m_floatBits[4] = {};
    uint32_t m_words[8] = {};
    std::unique_ptr<InternationalFriendlyArray> m_friendlies;
};
GS_DECLARE_POOL(Nation, kNationPoolBlocks)

class NationTable : public DatabaseTable<Nation>
{
public:
    explicit NationTable(int32_t kind = kKindNation) : DatabaseTable<Nation>(kind) {}

    Filter CreateFilter() const override;

    // A deleted city stops being any nation's capital.
    void ForgetCity(const City* city);
    // Each nation's range in each (sorted) name table: its first index and
    // the number of its entries; -1 and 0 without entries. The sink may be
    // null.
    void UpdateNationNames(Database& database, DatabaseProgress* progress);
};
