// Typed binary streams, the 9-byte data-file header and the file names of a
// database folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>
#include <wx/stream.h>
#include <wx/string.h>

#include "database/Streamable.h"

// Version written into every main, people, language and history index file.
constexpr uint16_t kCurrentFileVersion = 1071;
// Oldest version of those files that readers accept.
constexpr uint16_t kOldestFileVersion = 1016;
constexpr uint16_t kHistoryIdDataVersion = 1;
constexpr uint32_t kDataFileTag = 0x2E646174;
constexpr int kDataFileHeaderSize = 9;

// UTF-16 codec used for stored texts. Surrogate pairs join into one
// character; a lone surrogate stays a character of its own unit value, so
// decoding and encoding give back the same units.
namespace Utf16
{
void Encode(const wxString& text, std::vector<uint16_t>& units);
wxString Decode(const uint16_t* units, size_t count);
size_t UnitCount(const wxString& text);
}

// Reads typed values from a data file through a window of its bytes held in
// memory: every read is arithmetic on the window, which is refilled from the
// underlying stream (one read per window) when a value crosses its end, so
// only a window of the file is held at a time. A stream that cannot tell its
// length is taken whole at once.
class BufferedDataInputStream : public wxInputStream
{
public:
    static constexpr size_t kDefaultWindowBytes = 2 * 1024 * 1024;
    // The first window after a seek outside the window; windows double
    // from there while the reads go on in order.
    static constexpr size_t kSeekWindowBytes = 4096;

    // The stream must outlive this one; windowBytes (at least 1) is the
    // size of the window (it grows for a single value that is larger).
    explicit BufferedDataInputStream(wxInputStream& stream, size_t windowBytes = kDefaultWindowBytes);
    ~BufferedDataInputStream() override;

    uint16_t GetVersion() const { return m_version; }
    void SetVersion(uint16_t version) { m_version = version; }
    bool GetSwapBytes() const { return m_swap; }
    void SetSwapBytes(bool swap) { m_swap = swap; }

    // Bytes between the read position and the end of the data; UINT64_MAX
    // when the underlying stream could not tell its length.
    uint64_t BytesLeft() const
    {
        return m_lengthKnown ? m_total - (m_base + m_pos) : std::numeric_limits<uint64_t>::max();
    }
    // Whether that many bytes are left; when not, the stream has run short.
    bool HasRoom(uint64_t bytes) { return bytes <= BytesLeft() || RunShort(); }
    // Whether a read, a count or an offset wanted more bytes than there
    // are: the file ends before the data it announces.
    bool HasRunShort() const { return m_short; }
    // Notes such a shortfall found by the caller; always false.
    bool RunShort()
    {
        m_short = true;
        return false;
    }
    // Forgets a shortfall noted so far, for a reader that goes on after a
    // failed part with parts that stand on their own.
    void ClearRunShort() { m_short = false; }

    bool ReadBool(bool& value)
    {
        uint8_t byte;
        if (!ReadUInt8(byte))
            return false;
        value = byte != 0;
        return true;
    }
    bool ReadUInt8(uint8_t& value)
    {
        if (m_pos >= m_size && !Fill(1))
            return false;
        value = m_data[m_pos++];
        return true;
    }
    bool ReadInt8(int8_t& value) { return Take(value); }
    bool ReadUInt16(uint16_t& value) { return Take(value); }
    bool ReadInt16(int16_t& value) { return Take(value); }
    bool ReadUInt32(uint32_t& value) { return Take(value); }
    bool ReadInt32(int32_t& value) { return Take(value); }
    bool ReadUInt64(uint64_t& value) { return Take(value); }
    bool ReadInt64(int64_t& value) { return Take(value); }
    bool ReadFloat(float& value);
    bool ReadDouble(double& value);
    // Raw bits of carried floats: read like u32 / u64.
    bool ReadFloatBits(uint32_t& bits) { return ReadUInt32(bits); }
    bool ReadDoubleBits(uint64_t& bits) { return ReadUInt64(bits); }
    bool ReadString(wxString& value);
    bool ReadStreamable(Streamable* object);
    // Moves 4 bytes forward; false when fewer than 4 bytes were left.
    bool SkipUInt32()
    {
        if (m_size - m_pos < 4 && !Fill(4))
            return false;
        m_pos += 4;
        return true;
    }

    // Reads one value of the width and, with check set, compares it.
    bool ExpectUInt8(uint8_t expected, bool check)
    {
        uint8_t v;
        return ReadUInt8(v) && (!check || v == expected);
    }
    bool ExpectUInt16(uint16_t expected, bool check)
    {
        uint16_t v;
        return ReadUInt16(v) && (!check || v == expected);
    }
    bool ExpectInt16(int16_t expected, bool check) { return ExpectUInt16(static_cast<uint16_t>(expected), check); }
    bool ExpectUInt32(uint32_t expected, bool check)
    {
        uint32_t v;
        return ReadUInt32(v) && (!check || v == expected);
    }
    bool ExpectInt32(int32_t expected, bool check) { return ExpectUInt32(static_cast<uint32_t>(expected), check); }
    bool ExpectUInt64(uint64_t expected, bool check)
    {
        uint64_t v;
        return ReadUInt64(v) && (!check || v == expected);
    }
    bool ExpectFloat(float expected, bool check);
    bool ExpectDouble(double expected, bool check);

    // Reads count bytes that must all be zero; false at the first that is
    // not, or when the data ends first.
    bool ExpectZeros(size_t count)
    {
        if (m_size - m_pos >= count)
        {
            for (size_t i = 0; i < count; ++i)
                if (m_data[m_pos + i] != 0)
                {
                    m_pos += i + 1;
                    return false;
                }
            m_pos += count;
            return true;
        }
        for (size_t i = 0; i < count; ++i)
            if (!ExpectUInt8(0, true))
                return false;
        return true;
    }
    // Reads exactly size bytes; false (nothing read) on a short read.
    bool ReadBytes(void* buffer, size_t size)
    {
        if (m_size - m_pos < size)
            return ReadAcrossWindows(static_cast<uint8_t*>(buffer), size);
        if (size > 0)
            std::memcpy(buffer, m_data + m_pos, size);
        m_pos += size;
        return true;
    }

    // Positions are the underlying stream's own; the data starts where it
    // stood at construction, and seeking stays inside the data.
    wxFileOffset SeekI(wxFileOffset pos, wxSeekMode mode = wxFromStart) override;
    wxFileOffset TellI() const override;
    wxFileOffset GetLength() const override;
    bool IsSeekable() const override { return true; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override;
    wxFileOffset OnSysSeek(wxFileOffset pos, wxSeekMode mode) override;
    wxFileOffset OnSysTell() const override;

private:
    // Takes the whole remaining content of a stream of unknown length.
    void LoadWhole(wxInputStream& stream);
    // Makes at least need bytes (more than the window holds after the read
    // position) readable at the read position: keeps the unread bytes, reads
    // the next window from the stream. False, run short, when the data
    // ends (or the stream fails) first.
    bool Fill(size_t need);
    // ReadBytes of more than the window holds; nothing is read when the
    // data ends first.
    bool ReadAcrossWindows(uint8_t* buffer, size_t size);
    // Copies up to size bytes from the read position on, refilling the
    // window; the count copied.
    size_t CopyOut(uint8_t* buffer, size_t size);

    // One little-endian (big-endian when swapping) integer.
    template <class T>
    bool Take(T& value)
    {
        static_assert(std::is_integral<T>::value, "integers only");
        if (m_size - m_pos < sizeof(T) && !Fill(sizeof(T)))
            return false;
        using U = std::make_unsigned_t<T>;
        U v;
        std::memcpy(&v, m_data + m_pos, sizeof v);
        m_pos += sizeof v;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        const bool swap = !m_swap;
#else
        const bool swap = m_swap;
#endif
        if (swap)
            v = ByteSwap(v);
        value = static_cast<T>(v);
        return true;
    }
    static uint8_t ByteSwap(uint8_t v)
    {
        return v;
    }
    static uint16_t ByteSwap(uint16_t v)
    {
        return __builtin_bswap16(v);
    }
    static uint32_t ByteSwap(uint32_t v)
    {
        return __builtin_bswap32(v);
    }
    static uint64_t ByteSwap(uint64_t v)
    {
        return __builtin_bswap64(v);
    }

    // The window: m_size bytes from data offset m_base, read up to m_pos.
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    size_t m_pos = 0;
    uint64_t m_base = 0;
    // Length of the data (when known, or when taken whole).
    uint64_t m_total = 0;
    // Position of the underlying stream at the first byte of the data.
    wxFileOffset m_origin = 0;
    bool m_lengthKnown = false;
    // The stream windows are read from; null when the data was taken whole.
    wxInputStream* m_stream = nullptr;
    // Data offset the stream stands at.
    uint64_t m_streamAt = 0;
    size_t m_windowBytes = kDefaultWindowBytes;
    size_t m_nextWindow = kDefaultWindowBytes;
    size_t m_capacity = 0;
    std::unique_ptr<uint8_t[]> m_owned;
    uint16_t m_version = 0;
    bool m_swap = false;
    bool m_short = false;
};

class BufferedDataOutputStream : public wxBufferedOutputStream
{
public:
    explicit BufferedDataOutputStream(wxOutputStream& stream);
    ~BufferedDataOutputStream() override;

    bool IsClientVariant() const { return m_client; }
    void SetClientVariant(bool client) { m_client = client; }

    bool WriteBool(bool value) { return Put(static_cast<uint8_t>(value ? 1 : 0)); }
    bool WriteUInt8(uint8_t value) { return Put(value); }
    bool WriteUInt16(uint16_t value) { return Put(value); }
    bool WriteUInt32(uint32_t value) { return Put(value); }
    bool WriteUInt64(uint64_t value) { return Put(value); }
    bool WriteInt8(int8_t value) { return WriteUInt8(static_cast<uint8_t>(value)); }
    bool WriteInt16(int16_t value) { return WriteUInt16(static_cast<uint16_t>(value)); }
    bool WriteInt32(int32_t value) { return WriteUInt32(static_cast<uint32_t>(value)); }
    bool WriteInt64(int64_t value) { return WriteUInt64(static_cast<uint64_t>(value)); }
    bool WriteFloat(float value);
    bool WriteDouble(double value);
    bool WriteString(const wxString& value);
    bool WriteStreamable(Streamable* object);

    // Writes exactly size bytes; false when the stream took fewer.
    bool WriteBytes(const void* buffer, size_t size)
    {
        // Room in the buffer: a copy, no call into the stream.
        wxStreamBuffer* pending = GetOutputStreamBuffer();
        if (!m_failed && size <= pending->GetBytesLeft())
        {
            if (size > 0)
                std::memcpy(pending->GetBufferPos(), buffer, size);
            pending->SetIntPosition(pending->GetIntPosition() + size);
            return true;
        }
        return WriteThrough(buffer, size);
    }
    // Flushes the buffer to the underlying stream and syncs it; false when
    // this or any earlier write failed.
    bool FlushAll();

    // Flushes what is buffered, then seeks the underlying stream (without
    // syncing it); wxInvalidOffset when either fails.
    wxFileOffset SeekO(wxFileOffset pos, wxSeekMode mode = wxFromStart) override;
    // The underlying stream's position (kept here) and what is buffered.
    wxFileOffset TellO() const override
    {
        const wxFileOffset at = OnSysTell();
        return at == wxInvalidOffset ? at : at + static_cast<wxFileOffset>(GetOutputStreamBuffer()->GetIntPosition());
    }

protected:
    // Hands the buffered bytes to the underlying stream; false when that or
    // an earlier write failed.
    bool FlushPending();

    // The underlying stream's position is kept here: asked once, then
    // counted from what it takes, so telling is arithmetic, not a call into
    // the stream. A failed stream has no position.
    size_t OnSysWrite(const void* buffer, size_t size) override;
    wxFileOffset OnSysSeek(wxFileOffset pos, wxSeekMode mode) override;
    wxFileOffset OnSysTell() const override
    {
        if (!m_failed && m_streamStart != wxInvalidOffset)
            return m_streamStart + m_streamTaken;
        return AskPosition();
    }

private:
    // The position when it is not known yet: asked of the stream once.
    wxFileOffset AskPosition() const;
    // One value, little-endian.
    template <class T>
    bool Put(T value)
    {
        static_assert(std::is_unsigned<T>::value, "unsigned values only");
        uint8_t bytes[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); ++i)
            bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
        return WriteBytes(bytes, sizeof bytes);
    }
    // WriteBytes past the buffer, or after a failure.
    bool WriteThrough(const void* buffer, size_t size);
    // Marks the stream failed and drops what is still buffered, so that
    // nothing is written after a failure.
    void Fail();

    bool m_client = false;
    bool m_failed = false;
    // Position of the underlying stream before the bytes it has taken since
    // (wxInvalidOffset until asked or learnt from a seek), and that count.
    mutable wxFileOffset m_streamStart = wxInvalidOffset;
    wxFileOffset m_streamTaken = 0;
};

// An output stream appending what it is given to a vector of bytes, which
// must outlive it.
class ByteSink : public wxOutputStream
{
public:
    explicit ByteSink(std::vector<uint8_t>& bytes) : m_bytes(bytes) {}

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        const auto* from = static_cast<const uint8_t*>(buffer);
        m_bytes.insert(m_bytes.end(), from, from + size);
        return size;
    }
    wxFileOffset OnSysTell() const override { return static_cast<wxFileOffset>(m_bytes.size()); }

private:
    std::vector<uint8_t>& m_bytes;
};

class GSDataInputFile : public BufferedDataInputStream
{
public:
    explicit GSDataInputFile(wxInputStream& stream, size_t windowBytes = kDefaultWindowBytes);

    bool IsHeaderOk() const { return m_headerOk; }
    uint32_t GetFileTag() const { return m_tag; }

    // Whether the header is ok, carries the data tag and a version in
    // [minVersion, maxVersion].
    bool Accepts(uint16_t minVersion, uint16_t maxVersion) const;

    // Positions count from the end of the header.
    wxFileOffset SeekI(wxFileOffset pos, wxSeekMode mode = wxFromStart) override;
    wxFileOffset TellI() const override;

private:
    bool ReadFileHeader();

    bool m_headerOk = false;
    uint32_t m_tag = 0;
};

class GSDataOutputFile final : public BufferedDataOutputStream
{
public:
    GSDataOutputFile(wxOutputStream& stream, uint32_t tag, uint16_t version);

    // Result of the header write made by the constructor.
    bool IsHeaderOk() const { return m_headerOk; }
    // Flushes everything written, syncs and closes the underlying stream;
    // true only when the header and every byte reached it and it closed.
    bool Finish();

    wxFileOffset SeekO(wxFileOffset pos, wxSeekMode mode = wxFromStart) override;
    wxFileOffset TellO() const override
    {
        const wxFileOffset pos = BufferedDataOutputStream::TellO();
        return pos == wxInvalidOffset ? pos : pos - kDataFileHeaderSize;
    }

private:
    bool WriteFileHeader(uint32_t tag, uint16_t version);

    bool m_headerOk = false;
};

// One description of a stored layout for both directions: a record's
// Serialize transfers each field through the archive, which reads it from an
// input stream or writes it to an output stream.
// A field that is only carried (meaning unknown, no control edits it) is
// named by its stored type and its place among the carried fields of that
// type: byte1 (u8), word1 (16-bit), int1 (32-bit), float1 (an f32 kept as its
// bits), flag1 (a flag byte); a run of one type is an array (bytes, words,
// floats).
class DataArchive
{
public:
    explicit DataArchive(BufferedDataInputStream& in) : m_in(&in) {}
    explicit DataArchive(BufferedDataOutputStream& out) : m_out(&out) {}

    bool IsReading() const { return m_in != nullptr; }
    bool IsWriting() const { return m_out != nullptr; }
    BufferedDataInputStream* GetInput() const { return m_in; }
    BufferedDataOutputStream* GetOutput() const { return m_out; }

    // The version of the layout: the file's when reading, the current one
    // when writing.
    uint16_t GetVersion() const { return m_in ? m_in->GetVersion() : kCurrentFileVersion; }
    // Whether a field introduced in that version is present.
    bool Since(uint16_t version) const { return GetVersion() >= version; }
    // Writing the client variant of the main file.
    bool IsClient() const { return m_out && m_out->IsClientVariant(); }

    bool operator()(bool& v) { return m_in ? m_in->ReadBool(v) : m_out->WriteBool(v); }
    bool operator()(uint8_t& v) { return m_in ? m_in->ReadUInt8(v) : m_out->WriteUInt8(v); }
    bool operator()(int8_t& v) { return m_in ? m_in->ReadInt8(v) : m_out->WriteInt8(v); }
    bool operator()(uint16_t& v) { return m_in ? m_in->ReadUInt16(v) : m_out->WriteUInt16(v); }
    bool operator()(int16_t& v) { return m_in ? m_in->ReadInt16(v) : m_out->WriteInt16(v); }
    bool operator()(uint32_t& v) { return m_in ? m_in->ReadUInt32(v) : m_out->WriteUInt32(v); }
    bool operator()(int32_t& v) { return m_in ? m_in->ReadInt32(v) : m_out->WriteInt32(v); }
    bool operator()(uint64_t& v) { return m_in ? m_in->ReadUInt64(v) : m_out->WriteUInt64(v); }
    bool operator()(int64_t& v) { return m_in ? m_in->ReadInt64(v) : m_out->WriteInt64(v); }
    bool operator()(float& v) { return m_in ? m_in->ReadFloat(v) : m_out->WriteFloat(v); }
    bool operator()(double& v) { return m_in ? m_in->ReadDouble(v) : m_out->WriteDouble(v); }
    bool operator()(wxString& v) { return m_in ? m_in->ReadString(v) : m_out->WriteString(v); }
    bool operator()(Streamable& v);
    // Parts without the stream base (dates, entries) transfer through their
    // own Serialize.
    template <class T, class = std::enable_if_t<!std::is_base_of_v<Streamable, T>>>
    auto operator()(T& v) -> decltype(v.Serialize(std::declval<DataArchive&>()))
    {
        return v.Serialize(*this);
    }

    // A fixed value: written as given; on reading it must match.
    bool Constant(uint8_t expected) { return m_in ? m_in->ExpectUInt8(expected, true) : m_out->WriteUInt8(expected); }
    bool Constant(uint16_t expected)
    {
        return m_in ? m_in->ExpectUInt16(expected, true) : m_out->WriteUInt16(expected);
    }
    bool Constant(uint32_t expected)
    {
        return m_in ? m_in->ExpectUInt32(expected, true) : m_out->WriteUInt32(expected);
    }
    bool Constant(int32_t expected) { return Constant(static_cast<uint32_t>(expected)); }
    bool Constant(uint64_t expected);
    // Float constants compare as numbers: -0.0 matches 0.0, NaN matches
    // nothing; the writer writes the expected value.
    bool ConstantFloat(float expected);
    bool ConstantDouble(double expected);
    // A run of zero bytes that must read back as zeros.
    bool ZeroBytes(int count)
    {
        if (count <= 0)
            return true;
        return m_in ? m_in->ExpectZeros(static_cast<size_t>(count)) : WriteZeros(static_cast<size_t>(count));
    }
    // A fixed value that readers skip without checking.
    bool Ignored8(uint8_t written);
    bool Ignored16(uint16_t written);
    bool Ignored32(uint32_t written) { return m_in ? m_in->SkipUInt32() : m_out->WriteUInt32(written); }

private:
    bool WriteZeros(size_t count);

    BufferedDataInputStream* m_in = nullptr;
    BufferedDataOutputStream* m_out = nullptr;
};

// Defines T::Read and T::Write of a part described by its Serialize.
#define GS_ARCHIVED_STREAMABLE(T) \
    bool T::Read(BufferedDataInputStream& in) \
    { \
        DataArchive archive(in); \
        return Serialize(archive); \
    } \
    bool T::Write(BufferedDataOutputStream& out) \
    { \
        DataArchive archive(out); \
        return Serialize(archive); \
    }

// File names of a database folder.
namespace DataFileNames
{
extern const wxString kMainFile; // "server_db.dat"
extern const wxString kClientMainFile; // "client_db.dat"
extern const wxString kPeopleFile; // "people_db.dat"
extern const wxString kLanguageFile; // "lang_db.dat"
extern const wxString kPlayingHistoryStem; // "pl_hist"
extern const wxString kNonPlayingHistoryStem; // "non_pl_hist"
extern const wxString kIndexSuffix; // "_index"
extern const wxString kIdSuffix; // "_id"
extern const wxString kDataSuffix; // "_dt"
extern const wxString kExtension; // ".dat"
extern const wxString kEdtFolder; // "edt"
extern const wxString kEdtPattern; // "*.edt"
extern const wxString kDdtPattern; // "*.ddt"
extern const wxString kLncFolder; // "lnc"
extern const wxString kLncPattern; // "*.lnc"
}

// The shared empty text returned by getters of missing parts.
const wxString& GetEmptyString();
