// In-memory streams for the typed streams' tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>
#include <wx/stream.h>

// Reads from a byte vector. With knowsLength false it behaves like a pipe:
// no length, no position, no seeking.
class MemoryInput : public wxInputStream
{
public:
    explicit MemoryInput(std::vector<uint8_t> bytes, bool knowsLength = true);

    wxFileOffset GetLength() const override;
    bool IsSeekable() const override { return m_knowsLength; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override;
    wxFileOffset OnSysSeek(wxFileOffset pos, wxSeekMode mode) override;
    wxFileOffset OnSysTell() const override;

private:
    std::vector<uint8_t> m_bytes;
    size_t m_pos = 0;
    bool m_knowsLength;
};

// Collects written bytes. Past the byte limit writes fail, as on a full
// disk; seeking back overwrites.
class MemoryOutput : public wxOutputStream
{
public:
    explicit MemoryOutput(size_t limit = std::numeric_limits<size_t>::max());

    const std::vector<uint8_t>& bytes() const { return m_bytes; }
    bool IsClosed() const { return m_closed; }
    // Times the stream was asked for its position, and seeked.
    int TellCount() const { return m_tells; }
    int SeekCount() const { return m_seeks; }
    void SetCloseFails(bool fails) { m_closeFails = fails; }

    bool Close() override;
    wxFileOffset GetLength() const override { return static_cast<wxFileOffset>(m_bytes.size()); }
    bool IsSeekable() const override { return true; }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override;
    wxFileOffset OnSysSeek(wxFileOffset pos, wxSeekMode mode) override;
    wxFileOffset OnSysTell() const override
    {
        ++m_tells;
        return static_cast<wxFileOffset>(m_pos);
    }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_pos = 0;
    size_t m_limit;
    bool m_closed = false;
    bool m_closeFails = false;
    mutable int m_tells = 0;
    int m_seeks = 0;
};
