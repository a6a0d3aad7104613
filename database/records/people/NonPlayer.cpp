#include "database/records/people/NonPlayer.h"

#include <wx/intl.h>

#include "database/Database.h"
#include "database/records/people/LinkedRecord.h"
#include "database/records/people/PersonDataRecords.h"

GS_DEFINE_POOL(NonPlayer, kNonPlayerPoolBlocks)

namespace
{
const uint32_t kAbilityTags[5] = {PropertyTag("nhmr"), PropertyTag("ncrr"), PropertyTag("nwrr"),
                                  PropertyTag("ncra"), PropertyTag("npta")};

struct JobName
{
    uint8_t job;
    const char* name;
};

const JobName kJobNames[] = {
    {1, wxTRANSLATE("Player")},
    {2, wxTRANSLATE("Coach")},
    {3, wxTRANSLATE("Player / Coach")},
    {4, wxTRANSLATE("Chairman")},
    {6, wxTRANSLATE("Director")},
    {8, wxTRANSLATE("Managing Director")},
    {10, wxTRANSLATE("Director Of Football")},
    {12, wxTRANSLATE("Physio")},
    {14, wxTRANSLATE("Scout")},
    {16, wxTRANSLATE("Manager")},
    {17, wxTRANSLATE("Player / Manager")},
    {20, wxTRANSLATE("Assistant Manager")},
    {21, wxTRANSLATE("Player / Assistant Manager")},
    {24, wxTRANSLATE("General Manager")},
    {26, wxTRANSLATE("Fitness Coach")},
    {27, wxTRANSLATE("Player / Fitness Coach")},
    {34, wxTRANSLATE("Goalkeeping Coach")},
    {35, wxTRANSLATE("Player / Goalkeeping Coach")},
    {36, wxTRANSLATE("Reserve Team Manager")},
    {37, wxTRANSLATE("Player / Reserve Team Manager")},
    {38, wxTRANSLATE("Youth Team Manager")},
    {39, wxTRANSLATE("Player / Youth Team Manager")},
    {40, wxTRANSLATE("U21 Team Manager")},
    {48, wxTRANSLATE("Youth Team Coach")},
    {49, wxTRANSLATE("Player / Youth Team Coach")},
    {54, wxTRANSLATE("First Team Coach")},
    {55, wxTRANSLATE("Player / First Team Coach")},
};
}

GS_ARCHIVED_STREAMABLE(NonPlayer)

bool NonPlayer::Serialize(DataArchive& archive)
{
    if (!(SerializeAbilities(archive) && archive(m_preferredFormation) && archive(m_secondPreferredFormation) &&
          archive(m_defensiveFormation) && archive(m_attackingFormation) &&
          TransferReference(archive, m_nonPlayingData) && archive.Constant(int32_t(-1)) &&
          archive.Constant(uint8_t(0))))
        return false;
    return !archive.Since(kNonPlayerEndByteVersion) || archive.Constant(uint8_t(0));
}

void NonPlayer::ResolvePointers(Database& database)
{
    database.ResolveNonPlayingData(m_nonPlayingData);
}

bool NonPlayer::CreateNonPlayingData(Database& database)
{
    return CreateLinkedRecord(m_nonPlayingData, *database.nonPlayingDataTable);
}

void NonPlayer::DeleteNonPlayingData(Database& database)
{
    DeleteLinkedRecord(m_nonPlayingData, *database.nonPlayingDataTable);
}

bool NonPlayer::GetProperty(uint32_t tag, PropertyValue& value) const
{
    if (AbilityProperty(kAbilityTags, tag, value))
        return true;
    int position = 0;
    if (!BaseNonPlayingData::FindRatingPosition(tag, position))
        return false;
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
    if (NonPlayingData* data = m_nonPlayingData.Get())
        data->SetRatingAt(position, value);
}

bool GetJobName(uint8_t job, wxString& text)
{
    for (const JobName& entry : kJobNames)
        if (entry.job == job)
        {
            text = wxGetTranslation(entry.name);
            return true;
        }
    return false;
}
