/*
 * Defines the pools and the streaming of the three person data records. Each record transfers its
 * own values first and the base record's ids last. InitNew lets the base take a new id first and
 * returns false, leaving the values untouched, when that fails.
 */
#include "database/records/people/PersonDataRecords.h"

#include "database/DataStream.h"

GS_DEFINE_RELEASABLE_POOL(PersonData, kPersonDataPoolBlocks)
GS_DEFINE_RELEASABLE_POOL(PlayingData, kPlayingDataPoolBlocks)
GS_DEFINE_RELEASABLE_POOL(NonPlayingData, kNonPlayingDataPoolBlocks)

bool PersonData::InitNew()
{
    if (!DatabaseRecord::InitNew())
        return false;
#define GS_PERSON_DATA_ZERO(name) m_##name = 0;
    // Zeroes every value listed in GS_PERSON_DATA_VALUES, so a value added to the list is reset
    // too.
    GS_PERSON_DATA_VALUES(GS_PERSON_DATA_ZERO)
#undef GS_PERSON_DATA_ZERO
    return true;
}

bool PersonData::Serialize(DataArchive& archive)
{
#define GS_PERSON_DATA_TRANSFER(name) archive(m_##name)&&
    // Expands to "archive(m_name) &&" for each value in stored order, stopping at the first failed
    // transfer.
    return GS_PERSON_DATA_VALUES(GS_PERSON_DATA_TRANSFER) DatabaseRecord::Serialize(archive);
#undef GS_PERSON_DATA_TRANSFER
}

bool PlayingData::InitNew()
{
    if (!DatabaseRecord::InitNew())
        return false;
    return BasePlayingData::InitNew();
}

bool PlayingData::GetProperty(uint32_t tag, PropertyValue& value)
{
    // Rating tags are tried first; any other tag falls through to the base record's properties.
    return GetRatingProperty(tag, value) || DatabaseRecord::GetProperty(tag, value);
}

bool PlayingData::Serialize(DataArchive& archive)
{
    if (!SerializeRatings(archive))
        return false;
    // The block's flag is not part of the file, so it is reset after every read.
    if (archive.IsReading())
        SetFlag(false);
    // Files older than kPlayingDataUnpaddedVersion have a zero byte after the ratings.
    if (!archive.Since(kPlayingDataUnpaddedVersion) && !archive.Constant(uint8_t(0)))
        return false;
    return DatabaseRecord::Serialize(archive);
}

bool NonPlayingData::InitNew()
{
    if (!DatabaseRecord::InitNew())
        return false;
    return BaseNonPlayingData::InitNew();
}

bool NonPlayingData::GetProperty(uint32_t tag, PropertyValue& value)
{
    return GetRatingProperty(tag, value) || DatabaseRecord::GetProperty(tag, value);
}

bool NonPlayingData::Serialize(DataArchive& archive)
{
    return SerializeRatings(archive) && DatabaseRecord::Serialize(archive);
}
