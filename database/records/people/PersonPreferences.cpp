/*
 * Streams and maintains a person's relationship list with its optional team-blend list, and a
 * fixed array of job-preference bytes. The pool and archive macros hook both classes into the
 * shared reader and writer. The other methods forward to the lists and skip the blend list while
 * it is absent.
 */
#include "database/records/people/PersonPreferences.h"

GS_DEFINE_RELEASABLE_POOL(PersonPreferences, kPersonPreferencesPoolBlocks)
GS_ARCHIVED_STREAMABLE(PersonPreferences)
GS_DEFINE_RELEASABLE_POOL(JobPreferences, kJobPreferencesPoolBlocks)
GS_ARCHIVED_STREAMABLE(JobPreferences)

namespace
{
constexpr uint8_t kEndMarker = 255;
constexpr uint16_t kAllJobsVersion = 1026;
}

bool PersonPreferences::Serialize(DataArchive& archive)
{
    return m_relationships.Serialize(archive) && TransferOptionalList(archive, m_teamBlends) &&
           archive.Constant(kEndMarker);
}

bool PersonPreferences::IsEmpty() const
{
    return m_relationships.IsEmpty() && (!m_teamBlends || m_teamBlends->IsEmpty());
}

void PersonPreferences::ResolvePointers(Database& database)
{
    m_relationships.ResolvePointers(database);
    if (m_teamBlends)
        m_teamBlends->ResolvePointers(database);
}

void PersonPreferences::RemoveRecord(const DatabaseRecord* record)
{
    m_relationships.RemoveTarget(record);
    if (m_teamBlends)
        m_teamBlends->RemoveTarget(record);
}

bool JobPreferences::Serialize(DataArchive& archive)
{
    // Files older than version 1026 hold only the first five jobs, kManager to kScout, so reading
    // them leaves the goalkeeping and fitness coach bytes unchanged; newer files hold all seven.
    const int stored = archive.Since(kAllJobsVersion) ? kJobCount : kGoalkeepingCoach;
    for (int i = 0; i < stored; ++i)
        if (!archive(m_values[i]))
            return false;
    return true;
}

bool JobPreferences::IsEmpty() const
{
    for (uint8_t value : m_values)
        if (value)
            return false;
    return true;
}
