/*
 * Reads and writes element counts at a chosen width, checking each one against that width's
 * largest count and the bytes left in the stream, and builds the u8-counted text list on these
 * helpers. StringArray::Read appends to any texts it already holds, so it passes their number as
 * held to keep the total within the width. Write and Add refuse more than 255 texts, so every list
 * that is held can be stored.
 */
#include "database/RecordArrays.h"

#include <wx/intl.h>

bool ReadCount(BufferedDataInputStream& in, CountWidth width, size_t minElementSize, size_t& count, size_t held)
{
    count = 0;
    switch (width)
    {
    case CountWidth::U8:
    {
        uint8_t v = 0;
        if (!in.ReadUInt8(v))
            return false;
        count = v;
        break;
    }
    case CountWidth::U16:
    {
        uint16_t v = 0;
        if (!in.ReadUInt16(v))
            return false;
        count = v;
        break;
    }
    case CountWidth::U32:
    {
        uint32_t v = 0;
        if (!in.ReadUInt32(v))
            return false;
        // Rejects u32 values above MaxCount(U32), which is 0x7FFFFFFF.
        if (v > MaxCount(CountWidth::U32))
            return false;
        count = v;
        break;
    }
    case CountWidth::I8:
    {
        int8_t v = 0;
        if (!in.ReadInt8(v))
            return false;
        // A zero or negative i8 reads as empty, e.g. -3 gives 0.
        count = v > 0 ? static_cast<size_t>(v) : 0;
        break;
    }
    }
    // Held is tested first so that the subtraction cannot wrap; e.g. with U8, held 250 and count
    // 10, 10 > 255 - 250 fails.
    if (held > MaxCount(width) || count > MaxCount(width) - held)
        return false;
    // Fails before any element is read when count elements of at least minElementSize bytes each
    // need more bytes than the stream has left.
    return in.HasRoom(static_cast<uint64_t>(count) * minElementSize);
}

size_t RoomFor(const BufferedDataInputStream& in, size_t count)
{
    // The maximum value means the stream cannot tell what is left, so the count was never checked
    // against it and nothing is reserved.
    return in.BytesLeft() == std::numeric_limits<uint64_t>::max() ? 0 : count;
}

bool WriteCount(BufferedDataOutputStream& out, CountWidth width, size_t count)
{
    // An oversized count fails with nothing written.
    if (count > MaxCount(width))
        return false;
    switch (width)
    {
    case CountWidth::U8:
        return out.WriteUInt8(static_cast<uint8_t>(count));
    case CountWidth::U16:
        return out.WriteUInt16(static_cast<uint16_t>(count));
    case CountWidth::U32:
        return out.WriteUInt32(static_cast<uint32_t>(count));
    case CountWidth::I8:
        return out.WriteInt8(static_cast<int8_t>(count));
    }
    return false;
}

bool StringArray::Read(BufferedDataInputStream& in)
{
    size_t count = 0;
    // Each text is taken to need at least 4 bytes; a failure part way leaves the texts read so far
    // appended.
    if (!ReadCount(in, CountWidth::U8, 4, count, m_texts.size()))
        return false;
    for (size_t i = 0; i < count; ++i)
    {
        wxString text;
        if (!in.ReadString(text))
            return false;
        m_texts.push_back(text);
    }
    return true;
}

bool StringArray::Write(BufferedDataOutputStream& out)
{
    if (!WriteCount(out, CountWidth::U8, m_texts.size()))
        return false;
    for (const wxString& text : m_texts)
        if (!out.WriteString(text))
            return false;
    return true;
}

const wxString& StringArray::GetAt(uint8_t index) const
{
    return index < m_texts.size() ? m_texts[index] : GetEmptyString();
}

bool StringArray::Add(const wxString& text)
{
    if (m_texts.size() >= MaxCount(CountWidth::U8))
        return false;
    m_texts.push_back(text);
    return true;
}
