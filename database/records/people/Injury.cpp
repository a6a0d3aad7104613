/*
 * Translated names of the injury category, cause and seriousness codes, and the Injury record's
 * property lookup and serialization. Each name table is indexed by code from a base value (-1 for
 * categories, 0 for the others), and GetCodeText turns a code into its text. Serialize reads or
 * writes the injury's own fields in one fixed order and then the DatabaseRecord part. Client files
 * keep only the category of these fields, and old files also carry the names inline.
 */
#include "database/records/people/Injury.h"
#include "database/search/KindFilters.h"

#include <wx/intl.h>

#include "database/records/texts/CodeTexts.h"
#include "database/records/texts/TextsInMainFile.h"

GS_DEFINE_POOL(InjuryLang, kInjuryLangPoolBlocks)
GS_DEFINE_POOL(InjuryLanguageArray, kInjuryLanguageArrayPoolBlocks)
GS_DEFINE_POOL(Injury, kInjuryPoolBlocks)

namespace
{
// From -1.
const char* const kCategoryNames[] = {
    wxTRANSLATE("Any"),  wxTRANSLATE("Internal"),      wxTRANSLATE("Foot"),     wxTRANSLATE("Shin"),
    wxTRANSLATE("Knee"), wxTRANSLATE("Thigh"),         wxTRANSLATE("Groin"),    wxTRANSLATE("Upper Body"),
    wxTRANSLATE("Hand"), wxTRANSLATE("Arm"),           wxTRANSLATE("Shoulder"), wxTRANSLATE("Neck"),
    wxTRANSLATE("Head"), wxTRANSLATE("Rehabilitaion"),
};
// Entry 0 is the code 0 text, so every cause code is its own index.
const char* const kCauseNames[] = {
    wxTRANSLATE("Invalid"),         wxTRANSLATE("Impact with Player"), wxTRANSLATE("Fall Impact"),
    wxTRANSLATE("Lifting Weights"), wxTRANSLATE("Turning Sharply"),    wxTRANSLATE("Sprinting"),
    wxTRANSLATE("Jumping"),         wxTRANSLATE("Wear and Tear"),      wxTRANSLATE("Kicking Ball"),
    wxTRANSLATE("Catching Ball"),
};
const char* const kSeriousnessNames[] = {
    wxTRANSLATE("Invalid"),        wxTRANSLATE("Potentially Career Threatening"),
    wxTRANSLATE("Serious Injury"), wxTRANSLATE("Moderate Injury"),
    wxTRANSLATE("Minor Injury"),   wxTRANSLATE("Walking Wounded"),
};
}

// The -1 base matches the category table, whose first entry stands for -1: category -1 gives "Any"
// and 0 gives "Internal".
bool GetInjuryCategoryName(int8_t category, wxString& text)
{
    return GetCodeText(kCategoryNames, -1, category, text);
}

bool GetInjuryCauseName(uint8_t cause, wxString& text)
{
    return GetCodeText(kCauseNames, 0, cause, text);
}

bool GetInjurySeriousnessName(uint8_t seriousness, wxString& text)
{
    return GetCodeText(kSeriousnessNames, 0, seriousness, text);
}

bool Injury::GetSections(DBSectionArray& sections)
{
    return AddSections(sections, {kSectionInjuryDetails});
}

void Injury::SetTreatedBy(Treatment treatment, bool on)
{
    // Only the given bit changes: flags 0x05 with kTreatedBySpecialist on become 0x07, and with
    // kTreatedByPhysio off become 0x04.
    m_treatment = on ? (m_treatment | treatment) : (m_treatment & ~treatment);
}

// The four treatment tags each report one bit through IsTreatedBy; any tag not handled here goes
// to DatabaseRecord::GetProperty.
bool Injury::GetProperty(uint32_t tag, PropertyValue& value)
{
    switch (tag)
    {
    case PropertyTag("mida"):
        value.SetInt(m_minimumDays);
        return true;
    case PropertyTag("exda"):
        value.SetInt(m_extraDays);
        return true;
    case PropertyTag("inrt"):
        value.SetInt(m_inactiveRatio);
        return true;
    case PropertyTag("mtin"):
        value.SetInt(m_matchInjuryPercentage);
        return true;
    case PropertyTag("gkpc"):
        value.SetInt(m_goalkeeperPercentage);
        return true;
    case PropertyTag("cdpc"):
        value.SetInt(m_centralDefenderPercentage);
        return true;
    case PropertyTag("recu"):
        value.SetBool(m_recurring);
        return true;
    case PropertyTag("cntg"):
        value.SetBool(m_contagious);
        return true;
    case PropertyTag("tbph"):
        value.SetBool(IsTreatedBy(kTreatedByPhysio));
        return true;
    case PropertyTag("tbsp"):
        value.SetBool(IsTreatedBy(kTreatedBySpecialist));
        return true;
    case PropertyTag("twij"):
        value.SetBool(IsTreatedBy(kTreatedWithInjection));
        return true;
    case PropertyTag("twis"):
        value.SetBool(IsTreatedBy(kTreatedWithIsolation));
        return true;
    default:
        return DatabaseRecord::GetProperty(tag, value);
    }
}

bool Injury::Serialize(DataArchive& archive)
{
    // Before kTextsInLanguageFileVersion the name and sentence name sit in the record itself, each
    // followed by one byte.
    const bool oldTexts = !archive.Since(kTextsInLanguageFileVersion);
    if (oldTexts && !(archive(m_oldName) && archive(m_oldNameByte)))
        return false;
    // The category sits between the two old texts, so this order must stay as it is for old files
    // to read.
    if (!archive(m_category))
        return false;
    if (oldTexts && !(archive(m_oldSentenceName) && archive(m_oldSentenceByte)))
        return false;
    // The client file leaves out everything but the category.
    if (!archive.IsClient() &&
        !(archive(m_minimumDays) && archive(m_extraDays) && archive(m_inactiveRatio) && archive(m_recurring) &&
          archive(m_float) && archive(m_matchInjuryPercentage) && archive(m_cause) && archive(m_ageRule) &&
          archive(m_commonSeason) && archive(m_contagious) && archive(m_seriousness) &&
          archive(m_goalkeeperPercentage) && archive(m_centralDefenderPercentage) && archive(m_treatment)))
        return false;
    // The base record's data follows the injury's own fields, in both directions.
    return DatabaseRecord::Serialize(archive);
}

// The table's filter is the injury filter from the kind filters.
Filter InjuryTable::CreateFilter() const
{
    return InjuryFilter();
}
