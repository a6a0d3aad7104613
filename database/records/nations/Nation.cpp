/*
 * Implements a nation's record: initialisation, pointer resolution, property lookup, names read
 * through the current language, the stored layout, and clean-up when other records are deleted.
 * The nation also keeps a list of its international friendlies that is not stored. Friendlies fill
 * it through OwnerLinks as they resolve and empty it as they are deleted. NationTable clears the
 * capitals of deleted cities. It also rebuilds each nation's name ranges from the three
 * person-name tables, and those ranges come out exact only where a nation's names sit next to each
 * other.
 */
#include "database/records/nations/Nation.h"
#include "database/records/places/City.h"
#include "database/records/places/Continent.h"
#include "database/records/places/Stadium.h"
#include "database/records/places/Region.h"
#include "database/search/KindFilters.h"

#include "database/Database.h"
#include "database/DatabaseProgress.h"
#include "database/records/links/InternationalFriendly.h"
#include "database/records/links/OwnerLinks.h"
#include "database/records/people/PersonName.h"

GS_DEFINE_POOL(Nation, kNationPoolBlocks)

namespace
{
// Versions that changed the stored layout.
constexpr uint16_t kFourteenZerosVersion = 1062;
// Each constant is the first version with the layout it names, and Serialize tests it through
// archive.Since.
constexpr uint16_t kWord1000Version = 1051;
constexpr uint16_t kWordZeroVersion = 1037;
constexpr uint16_t kByteUntilVersion = 1057;
constexpr uint16_t kByteFromVersion = 1023;
constexpr uint16_t kFourthWordVersion = 1039;
constexpr uint16_t kIgnoredByteVersion = 1041;
constexpr uint16_t kTwoMinusOnesVersion = 1045;
constexpr uint16_t kZeroWordVersion = 1046;
constexpr uint16_t kLastZeroByteVersion = 1056;

// The count of obsolete three-byte groups stored as zeros. Serialize skips kObsoletePairs * 3 = 36
// bytes for them.
constexpr uint16_t kObsoletePairs = 12;
}

// Passes the nation kind code to TeamContainer.
Nation::Nation() : TeamContainer(kContainerNation) {}

Nation::~Nation() = default;

bool Nation::GetName(wxString& name)
{
    // With no current language entry this returns false and leaves name untouched. Otherwise it
    // gives the short name.
    NationLang* entry = GetCurrentLanguage();
    if (!entry)
        return false;
    name = entry->GetShortName();
    return true;
}

bool Nation::InitNew()
{
    // Clears the nation's own fields, then returns TeamContainer::InitNew's result. Name ranges
    // start as start 0, count 0, and group membership starts as kNationNotGroupMember.
    m_firstWord = 0;
    m_personCount = 0;
    m_fourthWord = 0;
    m_secondStadium.Clear();
    for (int i = 0; i < kNameTableCount; ++i)
        m_nameStart[i] = m_nameCount[i] = 0;
    m_byte1 = 0;
    m_reputation = 0;
    m_byte2 = 0;
    m_stateOfDevelopment = 0;
    m_groupMembership = kNationNotGroupMember;
    m_gameImportance = 0;
    m_leagueStandard = 0;
    m_fifaFullMember = false;
    m_economicFactor = 0;
    m_yearsToGainNationality = 0;
    m_continent.Clear();
    m_region.Clear();
    m_capitalCity.Clear();
    for (uint32_t& bits : m_floatBits)
        bits = 0;
    for (uint32_t& word : m_words)
        word = 0;
    return TeamContainer::InitNew();
}

void Nation::ResolvePointers(Database& database)
{
    // The container's references resolve first, then the nation's own references and each owned
    // list. A list that was never loaded stays null and is skipped.
    TeamContainer::ResolvePointers(database);
    database.ResolveStadium(m_secondStadium);
    if (m_transferInfos)
        m_transferInfos->ResolvePointers(database);
    if (m_worldclassPlayers)
        ResolveElements(*m_worldclassPlayers, database, nullptr);
    database.ResolveContinent(m_continent);
    database.ResolveRegion(m_region);
    database.ResolveCity(m_capitalCity);
    if (m_languages)
        ResolveElements(*m_languages, database, nullptr);
    // Both regen lists are resolved the same way, and a null list is skipped.
    for (FutureRegenArray* regens : {m_futureRegens.get(), m_secondFutureRegens.get()})
        if (regens)
            ResolveElements(*regens, database, nullptr);
}

bool Nation::MatchesName(const wxString& text)
{
    NationLang* entry = GetCurrentLanguage();
    if (!entry)
        return false;
    // A match against any one of the four names of the current language is enough. With no current
    // language, nothing matches.
    for (const wxString* name :
         {&entry->GetName(), &entry->GetShortName(), &entry->GetThreeLetterName(), &entry->GetNationalityName()})
        if (TextMatches(*name, text))
            return true;
    return false;
}

bool Nation::GetSections(DBSectionArray& sections)
{
    return AddSections(sections, {kSectionNationDetails, kSectionNationInformation, kSectionNationTactics, kSectionKits,
                                  kSectionNationRelationships});
}

bool Nation::GetProperty(uint32_t tag, PropertyValue& value)
{
    // The nation answers these tags itself. Every other tag falls through to TeamContainer, so a
    // tag handled here hides the container's answer for it.
    switch (tag)
    {
    case PropertyTag("fifm"):
        value.SetBool(m_fifaFullMember);
        return true;
    case PropertyTag("ecfa"):
        value.SetInt(m_economicFactor);
        return true;
    case PropertyTag("cont"):
        value.SetRecord(AsStringClient(m_continent.Get()));
        return true;
    case PropertyTag("cpci"):
        value.SetRecord(AsStringClient(m_capitalCity.Get()));
        return true;
    case PropertyTag("eecm"):
        value.SetBool(GetGroupMembership());
        return true;
    case PropertyTag("stad"):
        // Reports GetStadium(), not m_secondStadium.
        value.SetRecord(AsStringClient(GetStadium()));
        return true;
    case PropertyTag("lgst"):
        value.SetInt(m_leagueStandard);
        return true;
    case PropertyTag("repu"):
        value.SetInt(m_reputation);
        return true;
    case PropertyTag("ytgn"):
        value.SetInt(m_yearsToGainNationality);
        return true;
    default:
        return TeamContainer::GetProperty(tag, value);
    }
}

bool Nation::Serialize(DataArchive& archive)
{
    // Both archive forms share the ratings block. The client archive holds it before the container
    // part and nothing else. The full archive holds it after the owned lists.
    const auto ratings = [&] {
        return archive(m_reputation) && archive(m_byte2) && archive(m_stateOfDevelopment) &&
               archive(m_groupMembership) && archive(m_gameImportance) && archive(m_leagueStandard) &&
               archive(m_fifaFullMember) && archive(m_economicFactor) && archive(m_yearsToGainNationality) &&
               TransferReference(archive, m_continent) && TransferReference(archive, m_region) &&
               TransferReference(archive, m_capitalCity) && TransferOptionalList(archive, m_languages);
    };
    if (archive.IsClient())
        return ratings() && TeamContainer::Serialize(archive);

    // Words, obsolete constants and the second stadium.
    if (!(archive(m_firstWord) && archive(m_personCount) && archive(m_thirdWord) && archive.Constant(int32_t(0)) &&
          (!archive.Since(kFourteenZerosVersion) || archive.ZeroBytes(14 * 4))))
        return false;
    // From kWord1000Version the word must be 1000. From kWordZeroVersion up to that version it
    // must be 0. Before kWordZeroVersion no word is transferred. A failing Constant ends the whole
    // transfer.
    if (archive.Since(kWord1000Version) ? !archive.Constant(uint16_t(1000))
                                        : archive.Since(kWordZeroVersion) && !archive.Constant(uint16_t(0)))
        return false;
    // Ten zero bytes (4 + 4 + 2) come before the fourth word. After the second stadium come the
    // fixed values 255, 0.0f and 0.
    if (!(archive.ZeroBytes(4 + 4 + 2) && archive(m_fourthWord) && TransferReference(archive, m_secondStadium) &&
          archive.Constant(uint8_t(255)) && archive.ConstantFloat(0.0f) && archive.Constant(uint16_t(0))))
        return false;
    // Name ranges, then bytes.
    for (int i = 0; i < kNameTableCount; ++i)
        if (!archive(m_nameStart[i]))
            return false;
    // All the starts are stored before all the counts, rather than as start/count pairs.
    for (int i = 0; i < kNameTableCount; ++i)
        if (!archive(m_nameCount[i]))
            return false;
    if (!(archive.ZeroBytes(3) && archive(m_byte1)))
        return false;
    // Example: before kByteFromVersion this gives 1 + 0 + 1 = 2 bytes. From kByteFromVersion until
    // kByteUntilVersion it gives 1 + 1 + 1 = 3. From kByteUntilVersion on it gives 0 + 1 + 1 = 2.
    const int zeroBytes = (archive.Since(kByteUntilVersion) ? 0 : 1) + (archive.Since(kByteFromVersion) ? 1 : 0) + 1;
    if (!archive.ZeroBytes(zeroBytes))
        return false;
    // Owned lists.
    if (!(TransferOptionalList(archive, m_floats) && archive.ZeroBytes(2) && archive.ZeroBytes(kObsoletePairs * 3) &&
          TransferOptionalList(archive, m_transferInfos) && archive.ZeroBytes(2) &&
          TransferOptionalList(archive, m_futureRegens) && TransferOptionalList(archive, m_secondFutureRegens) &&
          archive.ZeroBytes(2) && TransferOptionalList(archive, m_worldclassPlayers)))
        return false;
    // In the full archive the ratings come after the owned lists, unlike in the client archive.
    if (!ratings())
        return false;
    // Carried floats and words.
    for (uint32_t& bits : m_floatBits)
        if (!archive(bits))
            return false;
    // Word 3 is stored only from kFourthWordVersion. In older archives it keeps the value it
    // already had, which is 0 after InitNew.
    for (int i = 0; i < 8; ++i)
        if ((i != 3 || archive.Since(kFourthWordVersion)) && !archive(m_words[i]))
            return false;
    // Each trailing field appears only from its own version on, and they are checked in rising
    // version order.
    if (archive.Since(kIgnoredByteVersion) && !archive.Ignored8(0))
        return false;
    if (archive.Since(kTwoMinusOnesVersion) && !(archive.Constant(int32_t(-1)) && archive.Constant(int32_t(-1))))
        return false;
    if (archive.Since(kZeroWordVersion) && !archive.Constant(uint32_t(0)))
        return false;
    if (archive.Since(kLastZeroByteVersion) && !archive.Constant(uint8_t(0)))
        return false;
    return TeamContainer::Serialize(archive);
}

void Nation::ForgetPerson(Person* person)
{
    // Each owned list drops the person before the container does. A null person deletes no
    // worldclass entry.
    if (m_transferInfos)
        m_transferInfos->ForgetPerson(person);
    if (m_worldclassPlayers && person)
        m_worldclassPlayers->DeleteWhere(
            [person](const NationWorldclassPlayer* entry) { return entry && entry->person.Get() == person; });
    TeamContainer::ForgetPerson(person);
}

void Nation::ForgetClub(Club* club)
{
    // Future regens only lose their club reference; they stay in their lists.
    if (club)
        for (FutureRegenArray* regens : {m_futureRegens.get(), m_secondFutureRegens.get()})
            if (regens)
                for (FutureRegen* regen : *regens)
                    if (regen && regen->club.Get() == club)
                        regen->club.Clear();
    if (m_transferInfos)
        m_transferInfos->ForgetClub(club);
    TeamContainer::ForgetClub(club);
}

void Nation::ForgetStadium(Stadium* stadium)
{
    // Only the nation's second stadium is handled here, and the container handles the rest.
    if (stadium && m_secondStadium.Get() == stadium)
        m_secondStadium.Clear();
    TeamContainer::ForgetStadium(stadium);
}

// The four name getters share one pattern: the current language entry's text, or GetEmptyString()
// when there is no entry. Callers receive a reference, not a copy.
const wxString& Nation::GetCurrentName() const
{
    NationLang* entry = GetCurrentLanguage();
    return entry ? entry->GetName() : GetEmptyString();
}

const wxString& Nation::GetCurrentShortName() const
{
    NationLang* entry = GetCurrentLanguage();
    return entry ? entry->GetShortName() : GetEmptyString();
}

const wxString& Nation::GetCurrentThreeLetterName() const
{
    NationLang* entry = GetCurrentLanguage();
    return entry ? entry->GetThreeLetterName() : GetEmptyString();
}

const wxString& Nation::GetCurrentNationalityName() const
{
    NationLang* entry = GetCurrentLanguage();
    return entry ? entry->GetNationalityName() : GetEmptyString();
}

void Nation::SetNameRange(NameTable table, int32_t start, int32_t count)
{
    // Table values at or past kNameTableCount are ignored rather than written past the two arrays.
    if (table >= kNameTableCount)
        return;
    m_nameStart[table] = start;
    m_nameCount[table] = count;
}

size_t Nation::GetFriendlyCount() const
{
    // There is no list until the first friendly attaches, so a nation without friendlies reports 0
    // and GetFriendlyAt returns null.
    return m_friendlies ? m_friendlies->GetCount() : 0;
}

InternationalFriendly* Nation::GetFriendlyAt(size_t index) const
{
    return m_friendlies ? m_friendlies->GetAt(index) : nullptr;
}

void Nation::AddFriendly(InternationalFriendly* friendly)
{
    if (!friendly)
        return;
    // The list is made on first attach, and only friendlies attaching as they resolve fill it.
    if (!m_friendlies)
        m_friendlies.reset(new InternationalFriendlyArray());
    // A friendly of a nation playing itself attaches twice, once for each side.
    m_friendlies->Add(friendly);
}

void Nation::RemoveFriendly(DatabaseRecord* friendly)
{
    // RemoveAll takes out every entry of the friendly, so a friendly listed twice leaves no entry
    // behind.
    if (m_friendlies && friendly)
        m_friendlies->RemoveAll(static_cast<InternationalFriendly*>(friendly));
}

void NationTable::ForgetCity(const City* city)
{
    if (!city)
        return;
    // Every nation whose capital is the deleted city is given a null capital. A null city clears
    // nothing.
    for (DatabaseRecord* record : Records())
    {
        auto* nation = static_cast<Nation*>(record);
        if (nation->GetCapitalCity() == city)
            nation->SetCapitalCity(nullptr);
    }
}

void NationTable::UpdateNationNames(Database& database, DatabaseProgress* progress)
{
    // One progress step for the reset, plus one for each name table.
    if (progress)
        progress->SetItemCount(Nation::kNameTableCount + 1);
    // Every nation's ranges are reset to start -1 and count 0, so a nation with no names in a
    // table ends with that empty range.
    for (DatabaseRecord* record : Records())
        for (int i = 0; i < Nation::kNameTableCount; ++i)
            static_cast<Nation*>(record)->SetNameRange(static_cast<Nation::NameTable>(i), -1, 0);
    if (progress)
        progress->NextItem();
    // Position i in this array must match NameTable value i.
    const PersonNameTable* tables[] = {database.firstNameTable, database.secondNameTable, database.commonNameTable};
    for (int i = 0; i < Nation::kNameTableCount; ++i)
    {
        const auto table = static_cast<Nation::NameTable>(i);
        // Walks a table in record order. When a run of one nation's entries begins, that nation's
        // start moves to the run's index, and each entry adds one to its count. Example: entries
        // A, A, B, A give A start 3 with count 3, and B start 2 with count 1.
        Nation* previous = nullptr;
        const std::vector<DatabaseRecord*>& entries = tables[i]->Records();
        for (size_t index = 0; index < entries.size(); ++index)
        {
            const auto* entry = static_cast<const PersonName*>(entries[index]);
            // A null entry is skipped without resetting previous, so a null between two entries of
            // one nation does not start a new run.
            if (!entry)
                continue;
            Nation* nation = entry->GetNation();
            if (nation && nation != previous)
                nation->SetNameRange(table, static_cast<int32_t>(index), nation->GetNameCount(table));
            // An entry with no nation counts for no nation but sets previous to null, so the next
            // entry that has a nation starts a new run.
            if (nation)
                nation->SetNameRange(table, nation->GetNameStart(table), nation->GetNameCount(table) + 1);
            previous = nation;
        }
        if (progress)
            progress->NextItem();
    }
}

// The nation's side of its friendlies.
namespace OwnerLinks
{
// The nation's side of OwnerLinks. A null nation is ignored here and in DetachFromNation.
void AttachInternationalFriendly(Nation* nation, InternationalFriendly* friendly)
{
    if (nation)
        nation->AddFriendly(friendly);
}

void DetachFromNation(Nation* nation, DatabaseRecord* link)
{
    if (nation)
        nation->RemoveFriendly(link);
}
}

Filter NationTable::CreateFilter() const
{
    return NationFilter();
}
