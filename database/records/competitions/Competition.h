// A league, cup or other tournament, with its names per language and the
// list of its seasons' histories.
#pragma once

#include <cstdint>
#include <wx/string.h>

#include "database/DatabaseTable.h"
#include "database/LanguageTexts.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/links/OwnerList.h"
#include "database/records/teams/Colours.h"

class CompetitionHistory;
class CompetitionHistoryArray;
class Continent;
class Nation;

// Files before this version carry a zero byte after the first two bytes.
constexpr uint16_t kCompetitionWithoutPadByteVersion = 1025;

// A competition's names in one language.
class CompetitionLang : public LangDBRecord
{
public:
    GS_POOLED(CompetitionLang)

    explicit CompetitionLang(Language* language) : LangDBRecord(language) {}
    static CompetitionLang* Create(Language* language) { return new CompetitionLang(language); }
    bool Serialize(DataArchive& archive) override;
    const wxString& GetName() const { return name; }

    wxString name;
    uint8_t nameByte = 0;
    wxString shortName;
    uint8_t shortNameByte = 0;
    wxString threeLetterName;
};
GS_DECLARE_POOL(CompetitionLang, kCompetitionLangPoolBlocks)
GS_LANGUAGE_ARRAY(CompetitionLanguageArray, CompetitionLang)

class Competition : public DatabaseRecord, public LanguageTexts<CompetitionLanguageArray>
{
public:
    GS_POOLED(Competition)

    Competition();
    ~Competition() override;

    bool GetName(wxString& name) override { return GetCurrentEntryName(name); }
    bool InitNew() override;
    void ResolvePointers(Database& database) override;
    int32_t GetType() const override { return kKindCompetition; }
    bool MatchesName(const wxString& text) override
    {
        return CurrentTextsMatch(text, &CompetitionLang::name, &CompetitionLang::shortName,
                                 &CompetitionLang::threeLetterName);
    }
    bool GetSections(DBSectionArray& sections) override;
    int32_t GetDefaultSectionId() const override { return kSectionCompetitionDetails; }
    int32_t GetImageIndex() const override { return 53; }
    bool GetProperty(uint32_t tag, PropertyValue& value) override;
    bool Serialize(DataArchive& archive) override;

    const wxString& GetCurrentName() const { return GetCurrentText(&CompetitionLang::name); }
    const wxString& GetCurrentShortName() const { return GetCurrentText(&CompetitionLang::shortName); }
    const wxString& GetCurrentThreeLetterName() const { return GetCurrentText(&CompetitionLang::threeLetterName); }

    ColourPair& GetColours() { return m_colours; }
    uint16_t GetReputation() const { return m_reputation; }
    void SetReputation(uint16_t reputation) { m_reputation = reputation; }
    uint8_t GetCompetitionLevel() const { return m_level; }
    void SetCompetitionLevel(uint8_t level) { m_level = level; }
    Continent* GetContinent() const { return m_continent; }
    void SetContinent(Continent* continent) { m_continent = continent; }
    Nation* GetNation() const { return m_nation; }
    void SetNation(Nation* nation) { m_nation = nation; }
    bool GetUsesSquadNumbers() const { return m_usesSquadNumbers; }
    void SetUsesSquadNumbers(bool uses) { m_usesSquadNumbers = uses; }

    // The seasons' histories, in the order they attached.
    size_t GetHistoryCount() const;
    CompetitionHistory* GetHistoryAt(size_t index) const;
    // A new history entry of this competition, entered in the database's
    // table; null when it cannot be made.
    CompetitionHistory* AddHistory(Database& database);
    // Deletes an entry this competition holds; false (nothing done) for one
    // it does not hold.
    bool RemoveHistory(Database& database, CompetitionHistory* history);
    // Entries attach and detach themselves.
    bool AddHistoryReference(CompetitionHistory* history);
    void RemoveHistoryReference(const DatabaseRecord* history);

private:
    uint8_t m_byte1 = 0;
    uint8_t m_byte2 = 0;
    ColourPair m_colours;
    uint16_t m_reputation = 0;
    uint8_t m_level = 0;
    RecordRef<Continent> m_continent;
    RecordRef<Nation> m_nation;
    bool m_usesSquadNumbers = false;
    uint32_t m_word = 0;
    uint16_t m_halfWord = 0;
    OwnerList<CompetitionHistoryArray, CompetitionHistory> m_histories;
};
GS_DECLARE_POOL(Competition, kCompetitionPoolBlocks)

class CompetitionTable : public DatabaseTable<Competition>
{
public:
    explicit CompetitionTable(int32_t kind = kKindCompetition) : DatabaseTable<Competition>(kind) {}

    Filter CreateFilter() const override;
};
