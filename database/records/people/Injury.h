// A kind of injury: its duration, likelihoods, body part, cause,
// seriousness and treatments, with its names per language.
#pragma once

#include <cstdint>
#include <wx/string.h>

#include "database/DatabaseTable.h"
#include "database/LanguageTexts.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/records/texts/TwoTextLang.h"

// An injury's name and sentence name in one language.
class InjuryLang : public TwoTextLang
{
public:
    GS_POOLED(InjuryLang)

    explicit InjuryLang(Language* language) : TwoTextLang(language) {}
    static InjuryLang* Create(Language* language) { return new InjuryLang(language); }

    // The sentence name is the second text of TwoTextLang; the first is the name that MatchesName
    // also checks.
    const wxString& GetSentenceName() const { return m_text2; }
    void SetSentenceName(const wxString& text) { m_text2 = text; }
};
// The language array holds one InjuryLang per language for each Injury.
GS_DECLARE_POOL(InjuryLang, kInjuryLangPoolBlocks)
GS_LANGUAGE_ARRAY(InjuryLanguageArray, InjuryLang)

// Texts of the injury codes; false for a code outside the table.
bool GetInjuryCategoryName(int8_t category, wxString& text);
bool GetInjuryCauseName(uint8_t cause, wxString& text);
bool GetInjurySeriousnessName(uint8_t seriousness, wxString& text);

// An injury record whose names live in per-language entries; the name shown is the current
// language entry's.
class Injury : public DatabaseRecord, public LanguageTexts<InjuryLanguageArray>
{
public:
    GS_POOLED(Injury)

    // Bits of the treatment flags.
    enum Treatment : uint8_t
    {
        kTreatedByPhysio = 0x01,
        kTreatedBySpecialist = 0x02,
        kTreatedWithInjection = 0x04,
        kTreatedWithIsolation = 0x08,
    };

    Injury() = default;

    bool GetName(wxString& name) override { return GetCurrentEntryName(name); }
    int32_t GetType() const override { return kKindInjury; }
    bool MatchesName(const wxString& text) override
    {
        // A match on either the name or the sentence name of the current language entry counts.
        return CurrentTextsMatch(text, &InjuryLang::GetName, &InjuryLang::GetSentenceName);
    }
    int32_t GetDeleteMode() const override { return kDeleteWithAllLanguages; }
    bool GetSections(DBSectionArray& sections) override;
    int32_t GetDefaultSectionId() const override { return kSectionInjuryDetails; }
    int32_t GetImageIndex() const override { return 61; }
    bool GetProperty(uint32_t tag, PropertyValue& value) override;
    bool Serialize(DataArchive& archive) override;

    // The category is kept as an unsigned byte but returned as signed, so the default 255 reads as
    // -1, the code named "Any".
    int8_t GetCategory() const { return static_cast<int8_t>(m_category); }
    // -1 is stored as 255.
    void SetCategory(int8_t category) { m_category = static_cast<uint8_t>(category); }
    uint16_t GetMinimumDays() const { return m_minimumDays; }
    void SetMinimumDays(uint16_t days) { m_minimumDays = days; }
    uint16_t GetExtraDays() const { return m_extraDays; }
    void SetExtraDays(uint16_t days) { m_extraDays = days; }
    uint8_t GetInactiveRatio() const { return m_inactiveRatio; }
    void SetInactiveRatio(uint8_t ratio) { m_inactiveRatio = ratio; }
    bool IsRecurring() const { return m_recurring; }
    void SetIsRecurring(bool recurring) { m_recurring = recurring; }
    uint8_t GetMatchInjuryPercentage() const { return m_matchInjuryPercentage; }
    void SetMatchInjuryPercentage(uint8_t percentage) { m_matchInjuryPercentage = percentage; }
    uint8_t GetCause() const { return m_cause; }
    void SetCause(uint8_t cause) { m_cause = cause; }
    uint8_t GetAgeRule() const { return m_ageRule; }
    void SetAgeRule(uint8_t rule) { m_ageRule = rule; }
    uint8_t GetCommonSeason() const { return m_commonSeason; }
    void SetCommonSeason(uint8_t season) { m_commonSeason = season; }
    bool IsContagious() const { return m_contagious; }
    void SetIsContagious(bool contagious) { m_contagious = contagious; }
    uint8_t GetSeriousness() const { return m_seriousness; }
    void SetSeriousness(uint8_t seriousness) { m_seriousness = seriousness; }
    uint8_t GetGoalkeeperPercentage() const { return m_goalkeeperPercentage; }
    void SetGoalkeeperPercentage(uint8_t percentage) { m_goalkeeperPercentage = percentage; }
    uint8_t GetCentralDefenderPercentage() const { return m_centralDefenderPercentage; }
    void SetCentralDefenderPercentage(uint8_t percentage) { m_centralDefenderPercentage = percentage; }

    uint8_t GetTreatmentFlags() const { return m_treatment; }
    // Treatment values are single bits, so this tests exactly one flag.
    bool IsTreatedBy(Treatment treatment) const { return (m_treatment & treatment) != 0; }
    // Sets or clears one bit, keeping the others.
    void SetTreatedBy(Treatment treatment, bool on);
    void SetIsTreatedByPhysio(bool on) { SetTreatedBy(kTreatedByPhysio, on); }
    void SetIsTreatedBySpecialist(bool on) { SetTreatedBy(kTreatedBySpecialist, on); }
    void SetIsTreatedWithInjection(bool on) { SetTreatedBy(kTreatedWithInjection, on); }
    void SetIsTreatedWithIsolation(bool on) { SetTreatedBy(kTreatedWithIsolation, on); }

    // Names read from a file before version 1042; never written.
    const wxString& GetOldName() const { return m_oldName; }
    const wxString& GetOldSentenceName() const { return m_oldSentenceName; }

private:
    // Filled only when reading files that store texts inline; Serialize does not write these for
    // newer files.
    wxString m_oldName;
    // The byte that follows the old name in old files.
    uint8_t m_oldNameByte = 0;
    uint8_t m_category = 255;
    wxString m_oldSentenceName;
    // The byte that follows the old sentence name in old files.
    uint8_t m_oldSentenceByte = 0;
    uint16_t m_minimumDays = 0;
    uint16_t m_extraDays = 0;
    uint8_t m_inactiveRatio = 0;
    bool m_recurring = false;
    uint32_t m_float = 0; // f32 bits
    uint8_t m_matchInjuryPercentage = 0;
    uint8_t m_cause = 0;
    uint8_t m_ageRule = 2;
    uint8_t m_commonSeason = 1;
    bool m_contagious = false;
    uint8_t m_seriousness = 0;
    uint8_t m_goalkeeperPercentage = 0;
    uint8_t m_centralDefenderPercentage = 0;
    // A mask of Treatment bits; 0 means none.
    uint8_t m_treatment = 0;
};
GS_DECLARE_POOL(Injury, kInjuryPoolBlocks)

class InjuryTable : public DatabaseTable<Injury>
{
public:
    // The kind defaults to kKindInjury, the same kind Injury::GetType returns.
    explicit InjuryTable(int32_t kind = kKindInjury) : DatabaseTable<Injury>(kind) {}

    Filter CreateFilter() const override;
};
