// A prize of the game world: who runs it, who votes, what kind it is, when
// it is given, who may win it and its scope, with its names per language
// and the list of its past winners.
#pragma once

#include <cstdint>
#include <wx/string.h>

#include "database/DatabaseTable.h"
#include "database/Dates.h"
#include "database/LanguageTexts.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/links/OwnerList.h"
#include "database/records/teams/Colours.h"
#include "database/records/texts/TwoTextLang.h"

class AwardHistory;
class AwardHistoryArray;
class Competition;
class Continent;
class Nation;

// An award's name and short name in one language.
class AwardLang : public TwoTextLang
{
public:
    GS_POOLED(AwardLang)

    explicit AwardLang(Language* language) : TwoTextLang(language) {}
    static AwardLang* Create(Language* language) { return new AwardLang(language); }

    const wxString& GetShortName() const { return m_text2; }
    void SetShortName(const wxString& text) { m_text2 = text; }
};
GS_DECLARE_POOL(AwardLang, kAwardLangPoolBlocks)
GS_LANGUAGE_ARRAY(AwardLanguageArray, AwardLang)

// Texts of the award codes; false for a value outside the table.
bool GetAwardVotingName(uint8_t voting, wxString& text);
bool GetAwardTypeName(int8_t type, wxString& text);
bool GetAwardDateRuleName(uint8_t rule, wxString& text);
bool GetAwardBasedName(uint8_t based, wxString& text);
// Whether an award of that type has a maximum age (types 1 to 37 but
// those of teams, clubs, goals and policies).
bool AwardTypeAllowsMaximumAge(int8_t type);

class Award : public DatabaseRecord, public LanguageTexts<AwardLanguageArray>
{
public:
    GS_POOLED(Award)

    static constexpr int8_t kTypeIgnore = -1;
    static constexpr int8_t kTypeTeam = 1;
    static constexpr uint8_t kRuleOnSpecifiedDate = 6;

    Award();
    ~Award() override;

    bool GetName(wxString& name) override { return GetCurrentEntryName(name); }
    void ResolvePointers(Database& database) override;
    int32_t GetType() const override { return kKindAward; }
    bool MatchesName(const wxString& text) override
    {
        return CurrentTextsMatch(text, &AwardLang::GetName, &AwardLang::GetShortName);
    }
    int32_t GetDeleteMode() const override { return kDeleteWithAllLanguages; }
    bool GetSections(DBSectionArray& sections) override;
    int32_t GetDefaultSectionId() const override { return kSectionAwardDetails; }
    int32_t GetImageIndex() const override { return 63; }
    bool GetProperty(uint32_t tag, PropertyValue& value) override;
    bool Serialize(DataArchive& archive) override;

    const wxString& GetCurrentName() const { return GetCurrentText(&AwardLang::GetName); }
    const wxString& GetCurrentShortName() const { return GetCurrentText(&AwardLang::GetShortName); }

    ColourPair& GetColours() { return m_colours; }
    uint16_t GetReputation() const { return m_reputation; }
    void SetReputation(uint16_t reputation) { m_reputation = reputation; }
    uint16_t GetNationalReputation() const { return m_nationalReputation; }
    void SetNationalReputation(uint16_t reputation) { m_nationalReputation = reputation; }
    int8_t GetAwardType() const { return m_awardType; }
    // Also clears the maximum age where the type has none, and the
    // formation unless it is a team award.
    void SetAwardType(int8_t type);
    uint8_t GetDateRule() const { return m_dateRule; }
    // Any rule but "On Specified Date" empties the award date.
    void SetDateRule(uint8_t rule);
    const ShortDate& GetAwardDate() const { return m_awardDate; }
    void SetAwardDate(const ShortDate& date) { m_awardDate.Set(date); }
    Continent* GetContinent() const { return m_continent; }
    void SetContinent(Continent* continent) { m_continent = continent; }
    Nation* GetNation() const { return m_nation; }
    void SetNation(Nation* nation) { m_nation = nation; }
    Competition* GetCompetition() const { return m_competition; }
    void SetCompetition(Competition* competition) { m_competition = competition; }
    uint8_t GetVoting() const { return m_voting; }
    void SetVoting(uint8_t voting) { m_voting = voting; }
    uint8_t GetRunBy() const { return m_runBy; }
    void SetRunBy(uint8_t runBy) { m_runBy = runBy; }
    uint8_t GetFormation() const { return m_formation; }
    void SetFormation(uint8_t formation) { m_formation = formation; }
    uint8_t GetMaximumAge() const { return m_maximumAge; }
    void SetMaximumAge(uint8_t age) { m_maximumAge = age; }
    uint8_t GetWinnerHomeReputation() const { return m_winnerHomeReputation; }
    void SetWinnerHomeReputation(uint8_t reputation) { m_winnerHomeReputation = reputation; }
    uint8_t GetWinnerWorldReputation() const { return m_winnerWorldReputation; }
    void SetWinnerWorldReputation(uint8_t reputation) { m_winnerWorldReputation = reputation; }
    uint8_t GetBased() const { return m_based; }
    void SetBased(uint8_t based) { m_based = based; }

    // Past winners, in the order they attached.
    size_t GetHistoryCount() const;
    AwardHistory* GetHistoryAt(size_t index) const;
    bool AddHistoryReference(AwardHistory* history);
    void RemoveHistoryReference(const DatabaseRecord* history);

private:
    uint8_t m_byte1 = 0;
    uint8_t m_byte2 = 0;
    uint8_t m_voting = 0;
    ColourPair m_colours;
    uint16_t m_reputation = 0;
    uint16_t m_nationalReputation = 0;
    int8_t m_awardType = kTypeIgnore;
    uint8_t m_dateRule = 0;
    ShortDate m_awardDate;
    RecordRef<Continent> m_continent;
    RecordRef<Nation> m_nation;
    uint8_t m_runBy = 0;
    uint8_t m_formation = 0;
    uint8_t m_maximumAge = 0;
    uint8_t m_winnerHomeReputation = 0;
    uint8_t m_winnerWorldReputation = 0;
    RecordRef<Competition> m_competition;
    uint8_t m_based = 0;
    OwnerList<AwardHistoryArray, AwardHistory> m_histories;
};
GS_DECLARE_POOL(Award, kAwardPoolBlocks)

class AwardTable : public DatabaseTable<Award>
{
public:
    explicit AwardTable(int32_t kind = kKindAward) : DatabaseTable<Award>(kind) {}

    Filter CreateFilter() const override;
};
