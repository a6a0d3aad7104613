/*
 * Keeps one process-wide counter of unique ids and gives DatabaseRecord its default behaviour. New
 * records take the next id from the counter. Records read from a stream push the counter past
 * their own id, so later records never reuse it. Read and Write both wrap the stream in a
 * DataArchive and share one Serialize, which transfers the database id and then the unique id. The
 * base class answers only the "name" and "unid" properties and has no sections; the two reference
 * writers store -1 for no record.
 */
#include "database/DatabaseRecord.h"

#include <algorithm>
#include <limits>
#include <wx/intl.h>

#include "database/FileHelpers.h"
#include "database/RecordArrays.h"

namespace
{
// Kept wider than the stored ids so that it can never wrap.
int64_t g_uniqueIdCounter = 0;
constexpr int64_t kMaxUniqueId = std::numeric_limits<int32_t>::max();
}

int32_t GetUniqueIdCounter()
{
    // After id INT32_MAX is taken the counter holds 2^31; the clamp reports that exhausted state
    // as INT32_MAX so it still fits the result type.
    return static_cast<int32_t>(std::min<int64_t>(g_uniqueIdCounter, kMaxUniqueId));
}

void NoteLoadedUniqueId(int32_t uniqueId)
{
    // Only ever raises the counter: loading ids 5 then 3 leaves it at 6. A stored -1 never raises
    // it, because the counter is at least 0. Widening before the +1 lets id INT32_MAX push the
    // counter to 2^31 without wrapping.
    if (uniqueId >= g_uniqueIdCounter)
        g_uniqueIdCounter = static_cast<int64_t>(uniqueId) + 1;
}

bool TakeNextUniqueId(int32_t& uniqueId)
{
    // Past INT32_MAX nothing more is handed out, and uniqueId is left as the caller set it.
    if (g_uniqueIdCounter > kMaxUniqueId)
        return false;
    uniqueId = static_cast<int32_t>(g_uniqueIdCounter++);
    return true;
}

int64_t ResetUniqueIdCounterForTests(int64_t value)
{
    const int64_t previous = g_uniqueIdCounter;
    // The upper bound is the exhausted state, one past the last id that can be taken.
    g_uniqueIdCounter = std::clamp<int64_t>(value, 0, kMaxUniqueId + 1);
    return previous;
}

bool DatabaseRecord::InitNew()
{
    int32_t uniqueId = -1;
    // On failure the record keeps both of its ids unchanged.
    if (!TakeNextUniqueId(uniqueId))
        return false;
    // The database id stays -1 until a table numbers the record.
    m_databaseId = -1;
    m_uniqueId = uniqueId;
    return true;
}

bool DatabaseRecord::InitNewIn(Database&)
{
    return InitNew();
}

void DatabaseRecord::ResolvePointers(Database&) {}

bool DatabaseRecord::MatchesName(const wxString&)
{
    return false;
}

bool DatabaseRecord::GetSortValue(uint32_t tag, PropertyValue& value)
{
    // Tags other than "name" go straight to GetProperty. The name is accent-folded so that sorting
    // ignores accents.
    if (tag != PropertyTag("name"))
        return GetProperty(tag, value);
    GetProperty(tag, value);
    wxString folded;
    RemoveAccents(value.GetText(), folded);
    value.SetString(folded);
    return true;
}

bool DatabaseRecord::GetSections(DBSectionArray&)
{
    return false;
}

bool DatabaseRecord::GetProperty(uint32_t tag, PropertyValue& value)
{
    if (tag == PropertyTag("name"))
    {
        wxString name;
        // A failed or empty name becomes the translated "No Name", so this tag always answers
        // true.
        if (!GetName(name) || name.empty())
            name = wxGetTranslation("No Name");
        value.SetString(name);
        return true;
    }
    if (tag == PropertyTag("unid"))
    {
        value.SetInt(m_uniqueId);
        return true;
    }
    return false;
}

bool DatabaseRecord::Read(BufferedDataInputStream& in)
{
    DataArchive archive(in);
    return Serialize(archive);
}

bool DatabaseRecord::Write(BufferedDataOutputStream& out)
{
    DataArchive archive(out);
    return Serialize(archive);
}

bool DatabaseRecord::Serialize(DataArchive& archive)
{
    // The database id comes before the unique id, in both directions.
    if (!archive(m_databaseId) || !archive(m_uniqueId))
        return false;
    // Only on reading: raises the counter so records created later cannot collide with a loaded
    // id.
    if (archive.IsReading())
        NoteLoadedUniqueId(m_uniqueId);
    return true;
}

bool DatabaseRecord::GetSectionTitle(int32_t sectionId, wxString& title)
{
    DBSectionArray sections;
    if (!GetSections(sections))
        return false;
    // Null entries are skipped, and the first section with a matching id wins.
    for (DatabaseRecordSection* section : sections)
        if (section && section->GetSectionId() == sectionId)
        {
            title = section->GetTitle();
            return true;
        }
    return false;
}

bool WriteRecordReference(BufferedDataOutputStream& out, const DatabaseRecord* record)
{
    // A null record is written as -1, which TransferReference reads back as a raw id meaning no
    // record.
    return out.WriteInt32(record ? record->GetDatabaseId() : -1);
}

bool WriteRecordUniqueId(BufferedDataOutputStream& out, const DatabaseRecord* record)
{
    return out.WriteInt32(record ? record->GetUniqueId() : -1);
}

bool LangDBRecord::Read(BufferedDataInputStream& in)
{
    DataArchive archive(in);
    return Serialize(archive);
}

bool LangDBRecord::Write(BufferedDataOutputStream& out)
{
    DataArchive archive(out);
    return Serialize(archive);
}

bool DatabaseRecordSection::Read(BufferedDataInputStream& in)
{
    // Title, section id, then picture index; Write must keep the same order.
    return in.ReadString(m_title) && in.ReadInt32(m_sectionId) && in.ReadInt32(m_pictureIndex);
}

bool DatabaseRecordSection::Write(BufferedDataOutputStream& out)
{
    return out.WriteString(m_title) && out.WriteInt32(m_sectionId) && out.WriteInt32(m_pictureIndex);
}
