/*
 * Serves byte vectors to wxWidgets stream code through the OnSys hooks the wx base classes call:
 * MemoryInput reads a vector it owns, and MemoryOutput grows one as it is written. Both keep a
 * position that SeekTarget holds within [0, size], so reads and overwrites never leave the vector.
 * An input built without knowsLength refuses length, position and seeking.
 */
#include "support/MemoryStreams.h"

#include <algorithm>
#include <cstring>

namespace
{
// New position of a seek over size bytes, or -1 when outside [0, size].
wxFileOffset SeekTarget(wxFileOffset pos, wxSeekMode mode, size_t current, size_t size)
{
    wxFileOffset base = 0;
    if (mode == wxFromCurrent)
        base = static_cast<wxFileOffset>(current);
    else if (mode == wxFromEnd)
        base = static_cast<wxFileOffset>(size);
    // For example, a seek of -3 from the end over 10 bytes gives 7, while -11 gives -1.
    const wxFileOffset target = base + pos;
    return (target < 0 || target > static_cast<wxFileOffset>(size)) ? -1 : target;
}
}

MemoryInput::MemoryInput(std::vector<uint8_t> bytes, bool knowsLength)
    : m_bytes(std::move(bytes)), m_knowsLength(knowsLength)
{
}

wxFileOffset MemoryInput::GetLength() const
{
    return m_knowsLength ? static_cast<wxFileOffset>(m_bytes.size()) : wxInvalidOffset;
}

size_t MemoryInput::OnSysRead(void* buffer, size_t size)
{
    // m_pos never exceeds the size, so this difference cannot wrap; reading 4 bytes at position 8
    // of 10 copies 2 and flags end of file.
    const size_t count = std::min(size, m_bytes.size() - m_pos);
    if (count > 0)
        std::memcpy(buffer, m_bytes.data() + m_pos, count);
    m_pos += count;
    if (count < size)
        m_lasterror = wxSTREAM_EOF;
    return count;
}

wxFileOffset MemoryInput::OnSysSeek(wxFileOffset pos, wxSeekMode mode)
{
    if (!m_knowsLength)
        return wxInvalidOffset;
    const wxFileOffset target = SeekTarget(pos, mode, m_pos, m_bytes.size());
    if (target < 0)
        return wxInvalidOffset;
    m_pos = static_cast<size_t>(target);
    return target;
}

wxFileOffset MemoryInput::OnSysTell() const
{
    return m_knowsLength ? static_cast<wxFileOffset>(m_pos) : wxInvalidOffset;
}

MemoryOutput::MemoryOutput(size_t limit) : m_limit(limit) {}

bool MemoryOutput::Close()
{
    m_closed = true;
    return !m_closeFails;
}

size_t MemoryOutput::OnSysWrite(const void* buffer, size_t size)
{
    // With limit 10 and position 8, a 5-byte write stores 2 and sets the write error; a later
    // write of zero bytes clears it again.
    const size_t room = m_pos < m_limit ? m_limit - m_pos : 0;
    const size_t count = std::min(size, room);
    if (m_pos + count > m_bytes.size())
        m_bytes.resize(m_pos + count);
    if (count > 0)
        std::memcpy(m_bytes.data() + m_pos, buffer, count);
    m_pos += count;
    // Like a file stream, each write sets the error state afresh.
    m_lasterror = count < size ? wxSTREAM_WRITE_ERROR : wxSTREAM_NO_ERROR;
    return count;
}

wxFileOffset MemoryOutput::OnSysSeek(wxFileOffset pos, wxSeekMode mode)
{
    // Counted before the range check, so rejected seeks are counted too.
    ++m_seeks;
    const wxFileOffset target = SeekTarget(pos, mode, m_pos, m_bytes.size());
    if (target < 0)
        return wxInvalidOffset;
    m_pos = static_cast<size_t>(target);
    return target;
}
