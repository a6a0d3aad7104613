/*
 * Stores a staff role and its link to a separate ratings record. Serialize transfers the
 * abilities, the four formation bytes, a reference to the NonPlayingData record and fixed
 * constants, plus a final zero byte from kNonPlayerEndByteVersion on. The ratings record belongs
 * to the database's nonPlayingDataTable: CreateNonPlayingData and DeleteNonPlayingData make and
 * remove it there, and ResolvePointers turns the stored reference into the record after loading.
 * GetProperty answers ability tags first and then rating tags, reading ratings through the link.
 * GetJobName looks codes up in a table of translatable names.
 */
#include "database/records/people/NonPlayer.h"

#include <wx/intl.h>

#include "database/Database.h"
#include "database/records/people/LinkedRecord.h"
#include "database/records/people/JobCodes.h"
#include "database/records/people/PersonDataRecords.h"

GS_DEFINE_RELEASABLE_POOL(NonPlayer, kNonPlayerPoolBlocks)

namespace
{
// The five ability tags that GetProperty passes to AbilityProperty.
const uint32_t kStaffAbilityTags[5] = {PropertyTag("nhmr"), PropertyTag("ncrr"), PropertyTag("nwrr"),
                                       PropertyTag("ncra"), PropertyTag("npta")};

struct JobName
{
    uint8_t job;
    const char* name;
};

// Searched in order by GetJobName; kJobNone and unnamed codes such as 41 have no entry.
const JobName kJobNames[] = {
    {kJobPlayer, wxTRANSLATE("Player")},
    {kJobCoach, wxTRANSLATE("Coach")},
    {kJobPlayerCoach, wxTRANSLATE("Player / Coach")},
    {kJobChairman, wxTRANSLATE("Chairman")},
    {kJobDirector, wxTRANSLATE("Director")},
    {kJobManagingDirector, wxTRANSLATE("Managing Director")},
    {kJobDirectorOfFootball, wxTRANSLATE("Director Of Football")},
    {kJobPhysio, wxTRANSLATE("Physio")},
    {kJobScout, wxTRANSLATE("Scout")},
    {kJobManager, wxTRANSLATE("Manager")},
    {kJobPlayerManager, wxTRANSLATE("Player / Manager")},
    {kJobAssistantManager, wxTRANSLATE("Assistant Manager")},
    {kJobPlayerAssistantManager, wxTRANSLATE("Player / Assistant Manager")},
    {kJobGeneralManager, wxTRANSLATE("General Manager")},
    {kJobFitnessCoach, wxTRANSLATE("Fitness Coach")},
    {kJobPlayerFitnessCoach, wxTRANSLATE("Player / Fitness Coach")},
    {kJobGoalkeepingCoach, wxTRANSLATE("Goalkeeping Coach")},
    {kJobPlayerGoalkeepingCoach, wxTRANSLATE("Player / Goalkeeping Coach")},
    {kJobReserveTeamManager, wxTRANSLATE("Reserve Team Manager")},
    {kJobPlayerReserveTeamManager, wxTRANSLATE("Player / Reserve Team Manager")},
    {kJobYouthTeamManager, wxTRANSLATE("Youth Team Manager")},
    {kJobPlayerYouthTeamManager, wxTRANSLATE("Player / Youth Team Manager")},
    {kJobU21TeamManager, wxTRANSLATE("U21 Team Manager")},
    {kJobYouthTeamCoach, wxTRANSLATE("Youth Team Coach")},
    {kJobPlayerYouthTeamCoach, wxTRANSLATE("Player / Youth Team Coach")},
    {kJobFirstTeamCoach, wxTRANSLATE("First Team Coach")},
    {kJobPlayerFirstTeamCoach, wxTRANSLATE("Player / First Team Coach")},
};
}

GS_ARCHIVED_STREAMABLE(NonPlayer)

bool NonPlayer::Serialize(DataArchive& archive)
{
    // The -1 and 0 after the link go through archive.Constant, so the object holds nothing for
    // them.
    if (!(SerializeAbilities(archive) && archive(m_preferredFormation) && archive(m_secondPreferredFormation) &&
          archive(m_defensiveFormation) && archive(m_attackingFormation) &&
          TransferReference(archive, m_nonPlayingData) && archive.Constant(int32_t(-1)) &&
          archive.Constant(uint8_t(0))))
        return false;
    // Older files end before the last zero byte, so for them nothing more is read or written.
    return !archive.Since(kNonPlayerEndByteVersion) || archive.Constant(uint8_t(0));
}

void NonPlayer::ResolvePointers(Database& database)
{
    database.ResolveNonPlayingData(m_nonPlayingData);
}

bool NonPlayer::CreateNonPlayingData(Database& database)
{
    // Does nothing and returns true when a ratings record is already linked.
    return CreateLinkedRecord(m_nonPlayingData, *database.nonPlayingDataTable);
}

void NonPlayer::DeleteNonPlayingData(Database& database)
{
    // Does nothing for an empty link; the record is freed only if the table detaches it.
    DeleteLinkedRecord(m_nonPlayingData, *database.nonPlayingDataTable);
}

bool NonPlayer::GetProperty(uint32_t tag, PropertyValue& value) const
{
    if (AbilityProperty(kStaffAbilityTags, tag, value))
        return true;
    int position = 0;
    // Tags that are neither abilities nor ratings return false, with no fallback to another
    // lookup.
    if (!BaseNonPlayingData::FindRatingPosition(tag, position))
        return false;
    // Reads 0 when no ratings record is linked.
    value.SetInt(LinkedRating(position));
    return true;
}

uint8_t NonPlayer::LinkedRating(int position) const
{
    const NonPlayingData* data = m_nonPlayingData.Get();
    return data ? data->GetRatingAt(position) : 0;
}

void NonPlayer::SetLinkedRating(int position, uint8_t value)
{
    // Without a ratings record the value is dropped.
    if (NonPlayingData* data = m_nonPlayingData.Get())
        data->SetRatingAt(position, value);
}

bool GetJobName(uint8_t job, wxString& text)
{
    // Linear search through the table; on no match the text is left unchanged.
    for (const JobName& entry : kJobNames)
        if (entry.job == job)
        {
            text = wxGetTranslation(entry.name);
            return true;
        }
    return false;
}
