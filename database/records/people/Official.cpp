/*
 * Implements the official role declared in its header: streaming of its abilities, ratings, flags,
 * city and two competition lists, pointer resolution after a load, and editing of the lists. Both
 * competition lists are held through a unique_ptr that may be null, and every helper in the
 * anonymous namespace treats a null list as empty. Serialize reads and writes one shared field
 * sequence, with file-version checks deciding whether the legacy pad and the date are present.
 * Until ResolvePointers has run, Get on the city and the competition references only sees stored
 * ids, not records.
 */
#include "database/records/people/Official.h"

#include "database/Database.h"
#include "database/records/competitions/Competition.h"
#include "database/records/places/City.h"

GS_DEFINE_HELD_POOL(CompetitionUniqueArray, kCompetitionUniqueArrayPoolBlocks)
GS_DEFINE_RELEASABLE_POOL(Official, kOfficialPoolBlocks)

namespace
{
void AppendResolved(const std::unique_ptr<CompetitionUniqueArray>& list, std::vector<Competition*>& competitions)
{
    if (!list)
        return;
    for (const RecordRef<Competition>& ref : list->Refs())
        if (Competition* competition = ref.Get())
            competitions.push_back(competition);
}

bool AddCompetition(std::unique_ptr<CompetitionUniqueArray>& list, Competition* competition)
{
    // All rejections happen before the list is created, so a failed add never leaves an empty list
    // allocated. The size cap is the count limit of the u8 width the list is stored with.
    if (!competition || (list && (list->IndexOf(competition) >= 0 || list->GetCount() >= MaxCount(CountWidth::U8))))
        return false;
    if (!list)
        list.reset(new CompetitionUniqueArray());
    return list->Add(competition);
}

bool RemoveCompetition(const std::unique_ptr<CompetitionUniqueArray>& list, const Competition* competition)
{
    // Remove returns the index it took the entry from, so any value of 0 or more means an entry
    // was removed.
    return competition && list && list->Remove(competition) >= 0;
}

void ResolveCompetitions(const std::unique_ptr<CompetitionUniqueArray>& list, Database& database)
{
    if (list)
        for (RecordRef<Competition>& ref : list->Refs())
            database.ResolveCompetitionByUniqueId(ref);
}
}

Official::Official() = default;

Official::~Official() = default;

GS_ARCHIVED_STREAMABLE(Official)

bool Official::Serialize(DataArchive& archive)
{
#define GS_OFFICIAL_RATING_TRANSFER(name) archive(m_##name)&&
    // The rating macro turns each rating name into "archive(m_name) &&". The seven ratings are
    // therefore transferred in GS_OFFICIAL_RATINGS order between the reputation and the FIFA flag,
    // and the trailing && joins onto the next operand.
    if (!(TransferReference(archive, m_city) && archive(m_currentAbility) && archive(m_potentialAbility) &&
          archive(m_reputation) && GS_OFFICIAL_RATINGS(GS_OFFICIAL_RATING_TRANSFER) archive(m_fifaOfficial) &&
          archive(m_continentalOfficial) && archive(m_assistantRefereeOnly)))
        return false;
#undef GS_OFFICIAL_RATING_TRANSFER
    // This only applies when reading a file older than kOfficialWithoutPadVersion, which carries 4
    // extra bytes that are skipped. Writing never emits them.
    if (archive.IsReading() && !archive.Since(kOfficialWithoutPadVersion) && !archive.GetInput()->SkipUInt32())
        return false;
    // The zero byte comes before the two lists in every version.
    if (!(archive.Constant(uint8_t(0)) && TransferOptionalList(archive, m_refereeCompetitions) &&
          TransferOptionalList(archive, m_assistantCompetitions)))
        return false;
    // Files older than kOfficialDateVersion have no date, so m_date keeps its constructed value.
    return !archive.Since(kOfficialDateVersion) || archive(m_date);
}

void Official::ResolvePointers(Database& database)
{
    database.ResolveCity(m_city);
    ResolveCompetitions(m_refereeCompetitions, database);
    ResolveCompetitions(m_assistantCompetitions, database);
}

void Official::ForgetCity(const City* city)
{
    // Only a resolved reference is compared, so a reference still holding a stored id is left
    // alone.
    if (m_city.IsResolved() && m_city.Get() == city)
        m_city.Clear();
}

void Official::GetRefereeCompetitions(std::vector<Competition*>& competitions) const
{
    AppendResolved(m_refereeCompetitions, competitions);
}

void Official::GetAssistantCompetitions(std::vector<Competition*>& competitions) const
{
    AppendResolved(m_assistantCompetitions, competitions);
}

bool Official::AddRefereeCompetition(Competition* competition)
{
    return AddCompetition(m_refereeCompetitions, competition);
}

bool Official::AddAssistantCompetition(Competition* competition)
{
    return AddCompetition(m_assistantCompetitions, competition);
}

bool Official::RemoveRefereeCompetition(const Competition* competition)
{
    return RemoveCompetition(m_refereeCompetitions, competition);
}

bool Official::RemoveAssistantCompetition(const Competition* competition)
{
    return RemoveCompetition(m_assistantCompetitions, competition);
}
