/*
 * Reads and writes the binary data files. A buffered input stream serves fixed-width values,
 * floats and length-prefixed UTF-16 texts, either from a window over a seekable stream or from a
 * whole in-memory copy of one that is not seekable. A buffered output stream writes the same
 * layouts and keeps a failure sticky, so that nothing more reaches the file after it.
 * GSDataInputFile and GSDataOutputFile add the file header (format byte, byte-order byte, tag,
 * version, zero byte) and shift absolute seeks past it. DataArchive runs one routine in either
 * direction: it reads when it has an input and writes otherwise.
 */
#include "database/DataStream.h"

#include "database/Streamable.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <wx/log.h>
#include <wx/wfstream.h>

namespace
{
constexpr uint8_t kFormatByte = 2;
constexpr uint8_t kLittleEndian = 1;
// First block size when the stream cannot tell its length.
constexpr size_t kInitialChunk = 64 * 1024;
// Output buffer of file streams; other streams keep the toolkit's size.
constexpr size_t kFileOutputBuffer = 1024 * 1024;

// Little-endian: byte i takes bits 8i to 8i+7, so 0x01020304 as uint32_t becomes 04 03 02 01. A
// signed value is widened first, but only sizeof(T) bytes are kept.
template <typename T>
void ToBytes(T value, uint8_t* bytes)
{
    const uint64_t v = static_cast<uint64_t>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<uint8_t>(v >> (8 * i));
}

// A high unit D800–DBFF followed by a low unit DC00–DFFF encodes one character above U+FFFF.
bool IsHighSurrogate(uint32_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(uint32_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Hands the UTF-16 units of a text to put, one at a time; the unit count.
template <class Put>
uint64_t EncodeUnits(const wxString& text, Put put)
{
    uint64_t count = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        // Characters up to U+FFFF give one unit, including lone surrogates held in the string.
        // U+10000 to U+10FFFF give a pair, and anything larger is written as U+FFFD.
        const uint32_t c = static_cast<uint32_t>((*it).GetValue());
        if (c <= 0xFFFF)
        {
            put(static_cast<uint16_t>(c));
            ++count;
        }
        else if (c <= 0x10FFFF)
        {
            // For U+1F600, v is 0xF600, the high unit is 0xD800 + 0x3D = 0xD83D and the low unit
            // is 0xDC00 + 0x200 = 0xDE00.
            const uint32_t v = c - 0x10000;
            put(static_cast<uint16_t>(0xD800 + (v >> 10)));
            put(static_cast<uint16_t>(0xDC00 + (v & 0x3FF)));
            count += 2;
        }
        else
        {
            put(static_cast<uint16_t>(0xFFFD));
            ++count;
        }
    }
    return count;
}

// Joins count UTF-16 units (unit(i) gives the i-th) into characters at out;
// the number of characters.
template <class Unit>
size_t JoinUnits(size_t count, Unit unit, wchar_t* out)
{
    size_t n = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const uint32_t c = unit(i);
        // A pair is joined only when a low unit follows within count. An unpaired surrogate passes
        // through as a character of its own, so out never needs room for more than count
        // characters.
        if (IsHighSurrogate(c) && i + 1 < count && IsLowSurrogate(unit(i + 1)))
        {
            const uint32_t low = unit(++i);
            out[n++] = static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
        }
        else
        {
            out[n++] = static_cast<wchar_t>(c);
        }
    }
    return n;
}

// Decodes count stored UTF-16 units straight from the file bytes.
void DecodeUnits(const uint8_t* bytes, size_t count, bool swap, wxString& value)
{
    // Units are read little-endian unless swap is set; hi and lo choose which file byte gives each
    // unit's high and low half.
    const size_t hi = swap ? 0 : 1;
    const size_t lo = swap ? 1 : 0;
    // Reused between calls: one allocation per text, the one of the result.
    thread_local std::wstring text;
    text.resize(count);
    const size_t n = JoinUnits(
        count, [&](size_t i) -> uint32_t { return (uint32_t(bytes[2 * i + hi]) << 8) | bytes[2 * i + lo]; }, &text[0]);
    value.assign(text.data(), n);
    // A buffer grown past kInitialChunk characters by one long text is dropped, so the thread does
    // not keep holding it.
    if (text.capacity() > kInitialChunk)
        std::wstring().swap(text);
}
}

// ---------------------------------------------------------------------------
// UTF-16 codec

namespace Utf16
{
void Encode(const wxString& text, std::vector<uint16_t>& units)
{
    units.clear();
    // One unit per character is reserved, which is the exact count when no character needs a pair.
    units.reserve(text.length());
    EncodeUnits(text, [&units](uint16_t unit) { units.push_back(unit); });
}

wxString Decode(const uint16_t* units, size_t count)
{
    // count characters is the most JoinUnits can write, and the string is cut back to what it
    // actually wrote.
    std::wstring text(count, L'\0');
    text.resize(JoinUnits(
        count, [units](size_t i) -> uint32_t { return units[i]; }, &text[0]));
    return wxString(text);
}

// Gives the same count EncodeUnits would without encoding: two units for U+10000 to U+10FFFF, and
// one for everything else, including characters replaced by U+FFFD.
size_t UnitCount(const wxString& text)
{
    size_t count = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        const uint32_t c = static_cast<uint32_t>((*it).GetValue());
        count += (c > 0xFFFF && c <= 0x10FFFF) ? 2 : 1;
    }
    return count;
}
}

// ---------------------------------------------------------------------------
// BufferedDataInputStream

BufferedDataInputStream::BufferedDataInputStream(wxInputStream& stream, size_t windowBytes)
    : m_windowBytes(std::max<size_t>(windowBytes, 1)), m_nextWindow(m_windowBytes)
{
    // Silences the toolkit's log while probing streams that cannot tell their position or length.
    wxLogNull noLog;
    const wxFileOffset origin = stream.TellI();
    const wxFileOffset length = stream.GetLength();
    m_origin = origin == wxInvalidOffset ? 0 : origin;
    // The length counts only when both probes succeed and the position is not past the end.
    m_lengthKnown = origin != wxInvalidOffset && length != wxInvalidOffset && origin >= 0 && length >= origin;
    // Windows need a stream that tells its length and can go back.
    if (!m_lengthKnown || !stream.IsSeekable())
    {
        // The rest of the stream is read into memory once and served from there.
        LoadWhole(stream);
        return;
    }
    // m_total counts bytes from the origin, and every offset kept below is relative to m_origin.
    m_total = static_cast<uint64_t>(length - origin);
    m_stream = &stream;
}

BufferedDataInputStream::~BufferedDataInputStream() = default;

void BufferedDataInputStream::LoadWhole(wxInputStream& stream)
{
    size_t capacity = 0;
    size_t size = 0;
    for (;;)
    {
        if (size == capacity)
        {
            // Capacity doubles from kInitialChunk (64 KB, 128 KB, 256 KB and so on), copying what
            // was read so far. A failed allocation stops reading and keeps what fit, so the data
            // can end early.
            const size_t grown = capacity == 0 ? kInitialChunk : capacity * 2;
            std::unique_ptr<uint8_t[]> bigger(new (std::nothrow) uint8_t[grown]);
            if (!bigger)
                break;
            if (size > 0)
                std::memcpy(bigger.get(), m_owned.get(), size);
            m_owned = std::move(bigger);
            capacity = grown;
        }
        const size_t got = stream.Read(m_owned.get() + size, capacity - size).LastRead();
        // A zero-byte read is taken as the end of the stream.
        if (got == 0)
            break;
        size += got;
    }
    m_data = m_owned.get();
    m_capacity = capacity;
    m_size = size;
    m_pos = 0;
    m_base = 0;
    m_total = size;
}

// Makes at least need bytes readable from m_pos. Unread bytes move to the front of the buffer, and
// the stream is then read after them up to the chosen size.
bool BufferedDataInputStream::Fill(size_t need)
{
    if (!m_stream || need > BytesLeft())
        return RunShort();
    const size_t kept = m_size - m_pos;
    const uint64_t keptEnd = m_base + m_size;
    // A window, or the one value when it is larger, but not past the data.
    const size_t size = static_cast<size_t>(std::min<uint64_t>(std::max(m_nextWindow, need), BytesLeft()));
    // Windows double up to m_windowBytes, so the small first window after a seek widens again
    // during sequential reads.
    m_nextWindow = std::min(m_windowBytes, m_nextWindow * 2);
    // A larger buffer receives the kept bytes; otherwise they slide to the front in place, using
    // memmove because the ranges can overlap.
    if (size > m_capacity)
    {
        std::unique_ptr<uint8_t[]> bigger(new (std::nothrow) uint8_t[size]);
        if (!bigger)
            return RunShort();
        if (kept > 0)
            std::memcpy(bigger.get(), m_data + m_pos, kept);
        m_owned = std::move(bigger);
        m_capacity = size;
    }
    else if (kept > 0 && m_pos > 0)
        std::memmove(m_owned.get(), m_data + m_pos, kept);
    m_data = m_owned.get();
    // m_base moves on by the consumed bytes, so m_base + m_pos stays the logical offset.
    m_base += m_pos;
    m_pos = 0;
    m_size = kept;
    // The stream is repositioned only when its last read position is not the end of the kept
    // bytes, as happens after a seek outside the buffer.
    if (m_streamAt != keptEnd)
    {
        if (m_stream->SeekI(m_origin + static_cast<wxFileOffset>(keptEnd)) == wxInvalidOffset)
            return RunShort();
        m_streamAt = keptEnd;
    }
    while (m_size < size)
    {
        const size_t got = m_stream->Read(m_owned.get() + m_size, size - m_size).LastRead();
        if (got == 0)
            break;
        m_size += got;
        m_streamAt += got;
    }
    if (m_size >= need)
        return true;
    // The file ends before its announced length.
    m_total = m_base + m_size;
    return RunShort();
}

size_t BufferedDataInputStream::CopyOut(uint8_t* buffer, size_t size)
{
    size_t copied = 0;
    while (copied < size)
    {
        // Refills only when the buffer is drained, asking for at most one window, so a large copy
        // goes through in window-sized pieces. A failed Fill ends the copy with a short count.
        if (m_pos == m_size && !Fill(std::min(size - copied, m_windowBytes)))
            break;
        const size_t count = std::min(size - copied, m_size - m_pos);
        std::memcpy(buffer + copied, m_data + m_pos, count);
        m_pos += count;
        copied += count;
    }
    return copied;
}

bool BufferedDataInputStream::ReadAcrossWindows(uint8_t* buffer, size_t size)
{
    if (!m_stream || size > BytesLeft())
        return RunShort();
    return CopyOut(buffer, size) == size;
}

bool BufferedDataInputStream::ReadFloat(float& value)
{
    uint32_t bits;
    if (!ReadUInt32(bits))
        return false;
    // The bits are read as an integer, so byte order is handled in one place, and then copied;
    // memcpy avoids an aliasing cast.
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool BufferedDataInputStream::ReadDouble(double& value)
{
    uint64_t bits;
    if (!ReadUInt64(bits))
        return false;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool BufferedDataInputStream::ReadString(wxString& value)
{
    uint32_t count;
    if (!ReadUInt32(count))
        return false;
    // An empty text is stored as its count alone, with no terminator, matching WriteString.
    if (count == 0)
    {
        value.clear();
        return true;
    }
    // The units and the terminator must be there, in one piece.
    const uint64_t stored = 2 * static_cast<uint64_t>(count) + 2;
    // Fill runs only if the bytes are not all buffered yet. Asking for the whole text keeps it
    // contiguous, so DecodeUnits reads straight from the buffer.
    if (stored > m_size - m_pos && (stored > BytesLeft() || !Fill(static_cast<size_t>(stored))))
        return RunShort();
    const uint8_t* bytes = m_data + m_pos;
    m_pos += 2 * static_cast<size_t>(count) + 2;
    DecodeUnits(bytes, count, m_swap, value);
    return true;
}

bool BufferedDataInputStream::ReadStreamable(Streamable* object)
{
    return object && object->Read(*this);
}

bool BufferedDataInputStream::ExpectFloat(float expected, bool check)
{
    float v;
    // With check false the value is read and discarded, and only a short read fails.
    return ReadFloat(v) && (!check || v == expected);
}

bool BufferedDataInputStream::ExpectDouble(double expected, bool check)
{
    double v;
    return ReadDouble(v) && (!check || v == expected);
}

wxFileOffset BufferedDataInputStream::SeekI(wxFileOffset pos, wxSeekMode mode)
{
    // An end-of-file state left by a short read is cleared so reading can resume after the seek;
    // other errors stay.
    if (m_lasterror == wxSTREAM_EOF)
        m_lasterror = wxSTREAM_NO_ERROR;
    return OnSysSeek(pos, mode);
}

wxFileOffset BufferedDataInputStream::TellI() const
{
    return OnSysTell();
}

wxFileOffset BufferedDataInputStream::GetLength() const
{
    // The reported length is absolute: the origin plus the bytes from it.
    return m_lengthKnown ? m_origin + static_cast<wxFileOffset>(m_total) : wxInvalidOffset;
}

size_t BufferedDataInputStream::OnSysRead(void* buffer, size_t size)
{
    // Reads stop at m_total. Asking for more yields the bytes that are left and sets wxSTREAM_EOF.
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(size, m_total - (m_base + m_pos)));
    const size_t count = CopyOut(static_cast<uint8_t*>(buffer), wanted);
    if (count < size)
        m_lasterror = wxSTREAM_EOF;
    return count;
}

wxFileOffset BufferedDataInputStream::OnSysSeek(wxFileOffset pos, wxSeekMode mode)
{
    const auto length = static_cast<wxFileOffset>(m_total);
    const auto current = static_cast<wxFileOffset>(m_base + m_pos);
    wxFileOffset base = 0;
    // wxFromStart positions are absolute stream offsets, so the origin is subtracted. With origin
    // 100, wxFromStart 150 gives target 50.
    if (mode == wxFromStart)
        base = -m_origin;
    else if (mode == wxFromCurrent)
        base = current;
    else
        base = length;
    // A target before the origin or past m_total fails and leaves the position unchanged.
    if (pos < -base || pos > length - base)
        return wxInvalidOffset;
    const wxFileOffset target = base + pos;
    const auto offset = static_cast<uint64_t>(target);
    // A target inside the buffered bytes, or at their end, only moves m_pos.
    if (offset >= m_base && offset <= m_base + m_size)
        m_pos = static_cast<size_t>(offset - m_base);
    else
    {
        // Read from there on the next value, a small window first, so that
        // jumping from chain to chain does not read a whole window each.
        m_nextWindow = std::min(kSeekWindowBytes, m_windowBytes);
        m_base = offset;
        m_size = 0;
        m_pos = 0;
    }
    // The answer is absolute again: origin plus target.
    return m_origin + target;
}

wxFileOffset BufferedDataInputStream::OnSysTell() const
{
    return m_origin + static_cast<wxFileOffset>(m_base + m_pos);
}

// ---------------------------------------------------------------------------
// BufferedDataOutputStream

namespace
{
// Files get a large buffer; other streams keep the toolkit's.
size_t OutputBufferSize(wxOutputStream& stream)
{
    if (dynamic_cast<wxFileOutputStream*>(&stream) || dynamic_cast<wxFFileOutputStream*>(&stream))
        return kFileOutputBuffer;
    return 1024;
}
}

BufferedDataOutputStream::BufferedDataOutputStream(wxOutputStream& stream)
    : wxBufferedOutputStream(stream, OutputBufferSize(stream))
{
}

BufferedDataOutputStream::~BufferedDataOutputStream()
{
    // The base destructor flushes what is buffered; after a failure that
    // must not reach the file.
    if (m_failed)
        GetOutputStreamBuffer()->ResetBuffer();
}

// Marks the stream as failed for good and discards the buffered bytes; every later write-through,
// flush and AskPosition then fails.
void BufferedDataOutputStream::Fail()
{
    m_failed = true;
    GetOutputStreamBuffer()->ResetBuffer();
}

bool BufferedDataOutputStream::WriteThrough(const void* buffer, size_t size)
{
    if (m_failed)
        return false;
    Write(buffer, size);
    // A short write may already have put part of the bytes into the file. The failure stays set
    // from here on.
    if (LastWrite() != size)
    {
        Fail();
        return false;
    }
    return true;
}

bool BufferedDataOutputStream::FlushPending()
{
    if (m_failed)
        return false;
    wxLogNull noLog;
    wxStreamBuffer* buffer = GetOutputStreamBuffer();
    // Flushes only when bytes are buffered; wxLogNull keeps a failed flush from logging.
    if (buffer->GetIntPosition() > 0 && !buffer->FlushBuffer())
    {
        Fail();
        return false;
    }
    return true;
}

bool BufferedDataOutputStream::FlushAll()
{
    if (!FlushPending())
        return false;
    wxLogNull noLog;
    wxOutputStream* parent = GetFilterOutputStream();
    bool synced = true;
    // The file streams' Sync drops the result of the file's flush.
    if (auto* fileStream = dynamic_cast<wxFileOutputStream*>(parent))
    {
        wxFile* file = fileStream->GetFile();
        // The file's own Flush and its error flag decide the result, so a failure from an earlier
        // write also counts.
        synced = file && file->Flush() && !file->Error();
    }
    else if (auto* ffileStream = dynamic_cast<wxFFileOutputStream*>(parent))
    {
        wxFFile* file = ffileStream->GetFile();
        synced = file && file->IsOpened() && file->Flush() && !file->Error();
    }
    else
    {
        parent->Sync();
    }
    // IsOk on the parent catches errors that the toolkit's own Sync path only records.
    if (!synced || !parent->IsOk())
    {
        Fail();
        return false;
    }
    return true;
}

wxFileOffset BufferedDataOutputStream::SeekO(wxFileOffset pos, wxSeekMode mode)
{
    // The toolkit's seek syncs the file first, and drops buffered bytes that
    // it fails to flush; with the buffer empty a seek is the stream's own.
    if (!FlushPending())
        return wxInvalidOffset;
    wxLogNull noLog;
    return OnSysSeek(pos, mode);
}

size_t BufferedDataOutputStream::OnSysWrite(const void* buffer, size_t size)
{
    const size_t written = wxBufferedOutputStream::OnSysWrite(buffer, size);
    // m_streamTaken counts the bytes handed on since the last seek, so AskPosition can add them to
    // the start without asking the stream.
    m_streamTaken += static_cast<wxFileOffset>(written);
    return written;
}

wxFileOffset BufferedDataOutputStream::OnSysSeek(wxFileOffset pos, wxSeekMode mode)
{
    // A failed seek leaves the position to be asked again.
    m_streamStart = wxBufferedOutputStream::OnSysSeek(pos, mode);
    m_streamTaken = 0;
    return m_streamStart;
}

wxFileOffset BufferedDataOutputStream::AskPosition() const
{
    if (m_failed)
        return wxInvalidOffset;
    // The start is asked once, lazily: after 1200 bytes taken, a position of 5000 gives a start of
    // 3800, and the later answers are 3800 plus the bytes taken.
    if (m_streamStart == wxInvalidOffset)
    {
        const wxFileOffset pos = wxBufferedOutputStream::OnSysTell();
        if (pos == wxInvalidOffset)
            return wxInvalidOffset;
        m_streamStart = pos - m_streamTaken;
    }
    return m_streamStart + m_streamTaken;
}

bool BufferedDataOutputStream::WriteFloat(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return WriteUInt32(bits);
}

bool BufferedDataOutputStream::WriteDouble(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return WriteUInt64(bits);
}

bool BufferedDataOutputStream::WriteString(const wxString& value)
{
    // Count, units and terminator go out in one piece.
    thread_local std::vector<uint8_t> bytes;
    // Four bytes are reserved for the count and filled once it is known. Units follow low byte
    // first on every platform.
    bytes.resize(4);
    // "ab" becomes 02 00 00 00, then 61 00 62 00, then the terminator 00 00.
    const uint64_t count = EncodeUnits(value, [](uint16_t unit) {
        bytes.push_back(static_cast<uint8_t>(unit));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    });
    // A count that does not fit in uint32 writes nothing and fails.
    if (count > std::numeric_limits<uint32_t>::max())
        return false;
    ToBytes(static_cast<uint32_t>(count), bytes.data());
    if (count > 0)
    {
        bytes.push_back(0);
        bytes.push_back(0);
    }
    const bool ok = WriteBytes(bytes.data(), bytes.size());
    // A buffer grown by one long text is released rather than kept by the thread.
    if (bytes.capacity() > kInitialChunk)
        std::vector<uint8_t>().swap(bytes);
    return ok;
}

bool BufferedDataOutputStream::WriteStreamable(Streamable* object)
{
    return object && object->Write(*this);
}

// ---------------------------------------------------------------------------
// GSDataInputFile

GSDataInputFile::GSDataInputFile(wxInputStream& stream, size_t windowBytes)
    : BufferedDataInputStream(stream, windowBytes)
{
    // The header is read here, and m_headerOk keeps the result for Accepts.
    m_headerOk = ReadFileHeader();
}

bool GSDataInputFile::ReadFileHeader()
{
    uint8_t format;
    if (!ReadUInt8(format) || format != kFormatByte)
        return false;
    uint8_t byteOrder;
    if (!ReadUInt8(byteOrder))
        return false;
    // Byte order 0 turns swapping on, and any other value reads as little-endian.
    SetSwapBytes(byteOrder == 0);
    uint16_t version;
    // The tag is only stored here and is checked in Accepts; the header must end with a zero byte.
    if (!ReadUInt32(m_tag) || !ReadUInt16(version))
        return false;
    SetVersion(version);
    return ExpectUInt8(0, true);
}

bool GSDataInputFile::Accepts(uint16_t minVersion, uint16_t maxVersion) const
{
    // Rejects a bad header, a different tag, or a version outside minVersion to maxVersion, both
    // ends included.
    return m_headerOk && m_tag == kDataFileTag && minVersion <= GetVersion() && GetVersion() <= maxVersion;
}

wxFileOffset GSDataInputFile::SeekI(wxFileOffset pos, wxSeekMode mode)
{
    // Callers' absolute positions start after the header, so its size is added going in and taken
    // off again in TellI.
    if (mode == wxFromStart)
        pos += kDataFileHeaderSize;
    if (BufferedDataInputStream::SeekI(pos, mode) == wxInvalidOffset)
        return wxInvalidOffset;
    // The buffered seek does not always answer an absolute position: ask.
    return TellI();
}

wxFileOffset GSDataInputFile::TellI() const
{
    const wxFileOffset pos = BufferedDataInputStream::TellI();
    return pos == wxInvalidOffset ? pos : pos - kDataFileHeaderSize;
}

// ---------------------------------------------------------------------------
// GSDataOutputFile

GSDataOutputFile::GSDataOutputFile(wxOutputStream& stream, uint32_t tag, uint16_t version)
    : BufferedDataOutputStream(stream)
{
    // The header is written first, in the same field order that ReadFileHeader expects.
    m_headerOk = WriteFileHeader(tag, version);
}

bool GSDataOutputFile::WriteFileHeader(uint32_t tag, uint16_t version)
{
    return WriteUInt8(kFormatByte) && WriteUInt8(kLittleEndian) && WriteUInt32(tag) && WriteUInt16(version) &&
           WriteUInt8(0);
}

bool GSDataOutputFile::Finish()
{
    // Flushes first, then closes even if the flush failed. Success also needs the header to have
    // been written.
    const bool flushed = FlushAll();
    wxLogNull noLog;
    const bool closed = GetFilterOutputStream()->Close();
    return m_headerOk && flushed && closed;
}

wxFileOffset GSDataOutputFile::SeekO(wxFileOffset pos, wxSeekMode mode)
{
    // Absolute positions skip the header, as on input, and the answer comes from TellO.
    if (mode == wxFromStart)
        pos += kDataFileHeaderSize;
    if (BufferedDataOutputStream::SeekO(pos, mode) == wxInvalidOffset)
        return wxInvalidOffset;
    return TellO();
}


// ---------------------------------------------------------------------------
// DataArchive

bool DataArchive::operator()(Streamable& v)
{
    // m_in selects reading; without it, m_out is used.
    return m_in ? v.Read(*m_in) : v.Write(*m_out);
}

bool DataArchive::Constant(uint64_t expected)
{
    // Reading fails unless the stored value equals expected, and writing stores expected.
    return m_in ? m_in->ExpectUInt64(expected, true) : m_out->WriteUInt64(expected);
}

bool DataArchive::WriteZeros(size_t count)
{
    // Writes only, in runs from a static zero block: count 150 writes 64, 64 and 22 bytes, and
    // count 0 writes nothing.
    static const uint8_t kZeros[64] = {};
    for (size_t done = 0; done < count;)
    {
        const size_t run = std::min(count - done, sizeof kZeros);
        if (!m_out->WriteBytes(kZeros, run))
            return false;
        done += run;
    }
    return true;
}

bool DataArchive::ConstantFloat(float expected)
{
    return m_in ? m_in->ExpectFloat(expected, true) : m_out->WriteFloat(expected);
}

bool DataArchive::ConstantDouble(double expected)
{
    return m_in ? m_in->ExpectDouble(expected, true) : m_out->WriteDouble(expected);
}

bool DataArchive::Ignored8(uint8_t written)
{
    // Reading accepts any stored value, and writing puts the given one.
    return m_in ? m_in->ExpectUInt8(written, false) : m_out->WriteUInt8(written);
}

bool DataArchive::Ignored16(uint16_t written)
{
    return m_in ? m_in->ExpectUInt16(written, false) : m_out->WriteUInt16(written);
}

// ---------------------------------------------------------------------------
// File names

namespace DataFileNames
{
// The stems, suffixes and patterns here are parts of names or wildcard masks, not whole file
// names.
const wxString kMainFile = wxS("server_db.dat");
const wxString kClientMainFile = wxS("client_db.dat");
const wxString kPeopleFile = wxS("people_db.dat");
const wxString kLanguageFile = wxS("lang_db.dat");
const wxString kPlayingHistoryStem = wxS("pl_hist");
const wxString kNonPlayingHistoryStem = wxS("non_pl_hist");
const wxString kIndexSuffix = wxS("_index");
const wxString kIdSuffix = wxS("_id");
const wxString kDataSuffix = wxS("_dt");
const wxString kExtension = wxS(".dat");
const wxString kEdtFolder = wxS("edt");
const wxString kEdtPattern = wxS("*.edt");
const wxString kDdtPattern = wxS("*.ddt");
const wxString kLncFolder = wxS("lnc");
const wxString kLncPattern = wxS("*.lnc");
}

const wxString& GetEmptyString()
{
    // One static empty string, so a reference to it stays valid for the whole run.
    static const wxString empty;
    return empty;
}
