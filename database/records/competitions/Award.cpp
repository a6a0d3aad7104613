/*
 * Supplies the award code texts and the Award record's resolving, properties, serialization and
 * rule-keeping setters. The four name tables map codes to translatable texts through GetCodeText,
 * with award types starting at -1. Serialize moves the stored fields, then a fixed tail of
 * constants, then the base record's fields. SetAwardType and SetDateRule clear the fields a new
 * value leaves without meaning. Past winners live in an owner list that AwardHistory records join
 * and leave through the OwnerLinks functions.
 */
#include "database/records/competitions/Award.h"
#include "database/records/competitions/Competition.h"
#include "database/records/places/Continent.h"
#include "database/Database.h"
#include "database/records/nations/Nation.h"
#include "database/search/KindFilters.h"

#include <algorithm>
#include <wx/intl.h>

#include "database/records/links/AwardHistory.h"
#include "database/records/texts/CodeTexts.h"

GS_DEFINE_POOL(AwardLang, kAwardLangPoolBlocks)
GS_DEFINE_POOL(AwardLanguageArray, kAwardLanguageArrayPoolBlocks)
GS_DEFINE_POOL(Award, kAwardPoolBlocks)

namespace
{
// Indexed from code 0, so voting code 2 reads "Competition Club Manager".
const char* const kVotingNames[] = {
    wxTRANSLATE("Invalid"),
    wxTRANSLATE("No Voting"),
    wxTRANSLATE("Competition Club Manager"),
    wxTRANSLATE("Nation Club Manager"),
    wxTRANSLATE("Continent Club Manager"),
    wxTRANSLATE("Continent Nation Manager"),
    wxTRANSLATE("World Club Manager"),
    wxTRANSLATE("World Nation Manager"),
    wxTRANSLATE("Any Manager"),
};

// From -1.
const char* const kAwardTypeNames[] = {
    wxTRANSLATE("Ignore"),
    wxTRANSLATE("Not Set"),
    wxTRANSLATE("Team"),
    wxTRANSLATE("Fair Play Team"),
    wxTRANSLATE("Manager"),
    wxTRANSLATE("Top Goalscorer"),
    wxTRANSLATE("Most Man Of The Match"),
    wxTRANSLATE("Player"),
    wxTRANSLATE("Goalkeeper"),
    wxTRANSLATE("Sweeper"),
    wxTRANSLATE("Full Back"),
    wxTRANSLATE("Defender"),
    wxTRANSLATE("Midfielder"),
    wxTRANSLATE("Striker"),
    wxTRANSLATE("Foreign Player"),
    wxTRANSLATE("Personality"),
    wxTRANSLATE("Goal"),
    wxTRANSLATE("Referee"),
    wxTRANSLATE("Youth Policy"),
    wxTRANSLATE("Club"),
    wxTRANSLATE("Recruitment Policy"),
    wxTRANSLATE("Assistant Referee"),
    wxTRANSLATE("Chairman"),
    wxTRANSLATE("Physio"),
    wxTRANSLATE("Foreign Manager"),
    wxTRANSLATE("Coach"),
    wxTRANSLATE("Winger"),
    wxTRANSLATE("Wingback"),
    wxTRANSLATE("Fair Play Player"),
    wxTRANSLATE("Player Personality"),
    wxTRANSLATE("Non Player Personality"),
    wxTRANSLATE("Most Assists"),
    wxTRANSLATE("Quickest Goal"),
    wxTRANSLATE("100th League Goal"),
    wxTRANSLATE("Flair Player"),
    wxTRANSLATE("Most Improved Team"),
    wxTRANSLATE("Most Improved Player"),
    wxTRANSLATE("Most Improved Manager"),
    wxTRANSLATE("Defensive Player"),
};
// Matches the final type entry: 39 names counted from -1 cover codes -1 to 37, the last being
// "Defensive Player".
constexpr int kLastType = 37;
// Types from 1 to the last that have no maximum age.
const int8_t kTypesWithoutMaximumAge[] = {2, 15, 17, 18, 19, 31, 32, 34};

// Counted from 0, so rule 6 is "On Specified Date", the value kRuleOnSpecifiedDate names.
const char* const kDateRuleNames[] = {
    wxTRANSLATE("Invalid"),
    wxTRANSLATE("Of The Week"),
    wxTRANSLATE("Of The Month"),
    wxTRANSLATE("Of The Season"),
    wxTRANSLATE("Of The Competition"),
    wxTRANSLATE("Of The Year"),
    wxTRANSLATE("On Specified Date"),
    wxTRANSLATE("Of The Round"),
    wxTRANSLATE("Of The Opening Or Closing Season"),
};

const char* const kBasedNames[] = {
    wxTRANSLATE("Not Set"),
    wxTRANSLATE("Foreign Based Nationals"),
    wxTRANSLATE("Domestic Based"),
    wxTRANSLATE("Domestic Based Foreigners"),
    wxTRANSLATE("Domestic Based Nationals"),
    wxTRANSLATE("Based Anywhere Nationals"),
    wxTRANSLATE("Based Anywhere Anyone"),
    wxTRANSLATE("Domestic Based African"),
    wxTRANSLATE("Based Continent Anyone"),
};
}

bool GetAwardVotingName(uint8_t voting, wxString& text)
{
    // The second argument is the code of the table's first entry: 0 here, -1 for award types.
    return GetCodeText(kVotingNames, 0, voting, text);
}

bool GetAwardTypeName(int8_t type, wxString& text)
{
    // Type -1 gives "Ignore" and 37 "Defensive Player"; -2 or 38 lie outside the table and give
    // false.
    return GetCodeText(kAwardTypeNames, -1, type, text);
}

bool GetAwardDateRuleName(uint8_t rule, wxString& text)
{
    return GetCodeText(kDateRuleNames, 0, rule, text);
}

bool GetAwardBasedName(uint8_t based, wxString& text)
{
    return GetCodeText(kBasedNames, 0, based, text);
}

bool AwardTypeAllowsMaximumAge(int8_t type)
{
    // Worked: type 3 is in range and not listed, so true; 15 is listed, so false; 0 and -1 fail
    // the range, so false. Type 1 is not listed, so team awards allow a maximum age.
    return type >= 1 && type <= kLastType &&
           std::find(std::begin(kTypesWithoutMaximumAge), std::end(kTypesWithoutMaximumAge), type) ==
               std::end(kTypesWithoutMaximumAge);
}

Award::Award() = default;

Award::~Award() = default;

void Award::ResolvePointers(Database& database)
{
    // Uses the plain id lookups, unlike the unique-id lookups of club records.
    database.ResolveContinent(m_continent);
    database.ResolveNation(m_nation);
    database.ResolveCompetition(m_competition);
}

bool Award::GetSections(DBSectionArray& sections)
{
    return AddSections(sections, {kSectionAwardDetails});
}

bool Award::GetProperty(uint32_t tag, PropertyValue& value)
{
    switch (tag)
    {
    case PropertyTag("repu"):
        value.SetInt(m_reputation);
        return true;
    case PropertyTag("ntrp"):
        value.SetInt(m_nationalReputation);
        return true;
    case PropertyTag("wnhr"):
        value.SetInt(m_winnerHomeReputation);
        return true;
    case PropertyTag("wnwr"):
        value.SetInt(m_winnerWorldReputation);
        return true;
    case PropertyTag("cont"):
        // The three references go through AsStringClient before being set as records.
        value.SetRecord(AsStringClient(m_continent.Get()));
        return true;
    case PropertyTag("nati"):
        value.SetRecord(AsStringClient(m_nation.Get()));
        return true;
    case PropertyTag("divi"):
        value.SetRecord(AsStringClient(m_competition.Get()));
        return true;
    default:
        // Tags not handled here fall through to the base record's properties.
        return DatabaseRecord::GetProperty(tag, value);
    }
}

bool Award::Serialize(DataArchive& archive)
{
    using u8 = uint8_t;
    // Field order is the stored order; the && chain stops at the first failed transfer.
    if (!(archive(m_byte1) && archive(m_byte2) && archive(m_voting) && archive(m_colours) && archive(m_reputation) &&
          archive(m_nationalReputation) && archive(m_awardType) && archive(m_dateRule) && archive(m_awardDate) &&
          TransferReference(archive, m_continent) && TransferReference(archive, m_nation) && archive(m_runBy) &&
          archive(m_formation) && archive(m_maximumAge) && archive(m_winnerHomeReputation) &&
          archive(m_winnerWorldReputation) && TransferReference(archive, m_competition) && archive(m_based)))
        return false;
    // A fixed tail follows the fields: u8 0, int32 2, eight int32 -1, then u8 3, 2 and 17, with
    // the base record fields last.
    if (!(archive.Constant(u8(0)) && archive.Constant(int32_t(2))))
        return false;
    // Any failing constant among the eight returns false at once.
    for (int i = 0; i < 8; ++i)
        if (!archive.Constant(int32_t(-1)))
            return false;
    return archive.Constant(u8(3)) && archive.Constant(u8(2)) && archive.Constant(u8(17)) &&
           DatabaseRecord::Serialize(archive);
}

void Award::SetAwardType(int8_t type)
{
    // Worked: type 15 zeroes the maximum age and, not being 1, the formation; type 1 keeps both.
    m_awardType = type;
    if (!AwardTypeAllowsMaximumAge(type))
        m_maximumAge = 0;
    if (type != kTypeTeam)
        m_formation = 0;
}

void Award::SetDateRule(uint8_t rule)
{
    m_dateRule = rule;
    // Every other rule replaces the date with GetEmptyDate(), so a date is kept only for rule 6.
    if (rule != kRuleOnSpecifiedDate)
        m_awardDate.Set(GetEmptyDate());
}

size_t Award::GetHistoryCount() const
{
    return m_histories.GetCount();
}

AwardHistory* Award::GetHistoryAt(size_t index) const
{
    return m_histories.GetAt(index);
}

bool Award::AddHistoryReference(AwardHistory* history)
{
    // Returns the result of the list's Add.
    return m_histories.Add(history);
}

void Award::RemoveHistoryReference(const DatabaseRecord* history)
{
    // The pointer is cast down to the list's element type, so it must point to an AwardHistory.
    m_histories.Remove(static_cast<const AwardHistory*>(history));
}

namespace OwnerLinks
{
void AttachAwardHistory(Award* award, AwardHistory* history)
{
    // A null award is ignored, so the history is simply not listed anywhere.
    if (award)
        award->AddHistoryReference(history);
}

void DetachFromAward(Award* award, DatabaseRecord* link)
{
    // Does nothing when either pointer is null.
    if (award && link)
        award->RemoveHistoryReference(link);
}
}

Filter AwardTable::CreateFilter() const
{
    // Builds a new AwardFilter on each call and returns it as a Filter.
    return AwardFilter();
}
