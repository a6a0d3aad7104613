/*
 * Defines the competition record: it sets defaults for a new record, turns its continent and
 * nation references into records after loading, reports a few properties by tag, and reads or
 * writes its fields in one fixed order. It also keeps the list of its CompetitionHistory entries.
 * AddHistory enters a new entry in the database's history table before listing it, and
 * RemoveHistory unlists an entry before the table gives it up. History entries list and unlist
 * themselves through the OwnerLinks functions, which AddHistoryReference and
 * RemoveHistoryReference serve.
 */
#include "database/records/competitions/Competition.h"
#include "database/records/places/Continent.h"
#include "database/Database.h"
#include "database/records/nations/Nation.h"
#include "database/search/KindFilters.h"

#include <memory>
#include <wx/intl.h>

#include "database/records/links/CompetitionHistory.h"

GS_DEFINE_POOL(CompetitionLang, kCompetitionLangPoolBlocks)
GS_DEFINE_POOL(CompetitionLanguageArray, kCompetitionLanguageArrayPoolBlocks)
GS_DEFINE_POOL(Competition, kCompetitionPoolBlocks)

bool CompetitionLang::Serialize(DataArchive& archive)
{
    // Each field goes through the archive in this order, and the chain stops at the first transfer
    // that fails, returning false.
    return archive(name) && archive(nameByte) && archive(shortName) && archive(shortNameByte) &&
           archive(threeLetterName);
}

Competition::Competition() = default;

Competition::~Competition() = default;

bool Competition::InitNew()
{
    // When the base record cannot start, none of the fields below are reset.
    if (!DatabaseRecord::InitNew())
        return false;
    m_byte1 = m_byte2 = 0;
    m_reputation = 0;
    m_level = 0;
    m_continent.Clear();
    m_nation.Clear();
    m_usesSquadNumbers = false;
    m_word = 0;
    m_halfWord = 0;
    return true;
}

void Competition::ResolvePointers(Database& database)
{
    database.ResolveContinent(m_continent);
    database.ResolveNation(m_nation);
}

bool Competition::GetSections(DBSectionArray& sections)
{
    // Details comes first, and GetDefaultSectionId also names it as the default section.
    return AddSections(sections, {kSectionCompetitionDetails, kSectionCompetitionTeams, kSectionCompetitionHistory});
}

bool Competition::GetProperty(uint32_t tag, PropertyValue& value)
{
    switch (tag)
    {
    case PropertyTag("cont"):
        // Continent and nation are reported as records; any tag not handled here falls through to
        // the base record.
        value.SetRecord(AsStringClient(m_continent.Get()));
        return true;
    case PropertyTag("nati"):
        value.SetRecord(AsStringClient(m_nation.Get()));
        return true;
    case PropertyTag("repu"):
        value.SetInt(m_reputation);
        return true;
    default:
        return DatabaseRecord::GetProperty(tag, value);
    }
}

bool Competition::Serialize(DataArchive& archive)
{
    using u8 = uint8_t;
    // For a file older than version 1025, Since fails and a zero byte is moved after m_byte1 and
    // m_byte2; from 1025 on it is left out. The archive.Constant calls move fixed values that fill
    // their place in the layout. After the first -1 comes either the two other -1s and
    // m_usesSquadNumbers, or, in a client file, nothing.
    return archive(m_byte1) && archive(m_byte2) &&
           (archive.Since(kCompetitionWithoutPadByteVersion) || archive.Constant(u8(0))) && archive(m_colours) &&
           archive(m_reputation) && archive.Constant(uint16_t(0)) && archive.Constant(u8(0)) && archive(m_level) &&
           TransferReference(archive, m_continent) && TransferReference(archive, m_nation) &&
           archive.Constant(int32_t(-1)) &&
           // The client file leaves out two constants and the squad numbers.
           (archive.IsClient() ||
            (archive.Constant(int32_t(-1)) && archive.Constant(int32_t(-1)) && archive(m_usesSquadNumbers))) &&
           archive(m_word) && archive(m_halfWord) && DatabaseRecord::Serialize(archive);
}

CompetitionHistory* Competition::AddHistory(Database& database)
{
    // The unique_ptr frees the new entry on each early return; it is released only once the table
    // has taken it.
    std::unique_ptr<CompetitionHistory> history(new CompetitionHistory());
    if (!history->InitNew())
        return nullptr;
    // The entry names this competition before the table sees it.
    history->competition = this;
    if (!database.competitionHistoryTable->AddRecord(history.get()))
        return nullptr;
    CompetitionHistory* added = history.release();
    // The entry joins this list only after the table has accepted it.
    m_histories.Add(added);
    return added;
}

bool Competition::RemoveHistory(Database& database, CompetitionHistory* history)
{
    // The own list is checked first, so an entry of another competition is left alone.
    if (!history || !m_histories.Remove(history))
        return false;
    // Only a record the table owns is freed.
    if (database.competitionHistoryTable->DetachRecord(history))
        delete history;
    // True once the entry has left this list, whether or not the table held it and it was deleted.
    return true;
}

size_t Competition::GetHistoryCount() const
{
    return m_histories.GetCount();
}

CompetitionHistory* Competition::GetHistoryAt(size_t index) const
{
    return m_histories.GetAt(index);
}

bool Competition::AddHistoryReference(CompetitionHistory* history)
{
    return m_histories.Add(history);
}

void Competition::RemoveHistoryReference(const DatabaseRecord* history)
{
    m_histories.Remove(static_cast<const CompetitionHistory*>(history));
}

namespace OwnerLinks
{
void AttachCompetitionHistory(Competition* competition, CompetitionHistory* history)
{
    // Null competitions and links are ignored, so a history entry whose competition did not
    // resolve passes through harmlessly.
    if (competition)
        competition->AddHistoryReference(history);
}

void DetachFromCompetition(Competition* competition, DatabaseRecord* link)
{
    if (competition && link)
        competition->RemoveHistoryReference(link);
}
}

Filter CompetitionTable::CreateFilter() const
{
    return CompetitionFilter();
}
