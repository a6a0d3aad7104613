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
// Units read per step when the stream cannot tell its length.
constexpr size_t kTextChunkUnits = 8192;

// Assembles an integer from bytes stored little-endian, or big-endian when
// swapping.
template <typename T>
T FromBytes(const uint8_t* bytes, bool swap)
{
    uint64_t value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
    {
        const size_t k = swap ? i : sizeof(T) - 1 - i;
        value = (value << 8) | bytes[k];
    }
    return static_cast<T>(value);
}

template <typename T>
void ToBytes(T value, uint8_t* bytes)
{
    const uint64_t v = static_cast<uint64_t>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<uint8_t>(v >> (8 * i));
}

bool IsHighSurrogate(uint32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(uint32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
}

// ---------------------------------------------------------------------------
// UTF-16 codec

namespace Utf16
{
void Encode(const wxString& text, std::vector<uint16_t>& units)
{
    units.clear();
    units.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        const uint32_t c = static_cast<uint32_t>((*it).GetValue());
        if (c <= 0xFFFF)
        {
            units.push_back(static_cast<uint16_t>(c));
        }
        else if (c <= 0x10FFFF)
        {
            const uint32_t v = c - 0x10000;
            units.push_back(static_cast<uint16_t>(0xD800 + (v >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 + (v & 0x3FF)));
        }
        else
        {
            units.push_back(0xFFFD);
        }
    }
}

wxString Decode(const uint16_t* units, size_t count)
{
    std::wstring text;
    text.reserve(count);
    for (size_t i = 0; i < count; ++i)
    {
        const uint32_t c = units[i];
        if (IsHighSurrogate(c) && i + 1 < count && IsLowSurrogate(units[i + 1]))
        {
            const uint32_t low = units[++i];
            text.push_back(static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00)));
        }
        else
        {
            text.push_back(static_cast<wchar_t>(c));
        }
    }
    return wxString(text);
}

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

BufferedDataInputStream::BufferedDataInputStream(wxInputStream& stream) : wxBufferedInputStream(stream) {}

uint64_t BufferedDataInputStream::BytesLeft() const
{
    const wxInputStream* parent = GetFilterInputStream();
    const wxFileOffset length = parent ? parent->GetLength() : wxInvalidOffset;
    // The base class position: a derived TellI may count from elsewhere.
    const wxFileOffset position = wxBufferedInputStream::TellI();
    if (length == wxInvalidOffset || position == wxInvalidOffset || length < 0 || position < 0)
        return std::numeric_limits<uint64_t>::max();
    return position >= length ? 0 : static_cast<uint64_t>(length - position);
}

bool BufferedDataInputStream::ReadBytes(void* buffer, size_t size)
{
    if (size == 0)
        return true;
    Read(buffer, size);
    return LastRead() == size;
}

bool BufferedDataInputStream::ReadBool(bool& value)
{
    uint8_t byte;
    if (!ReadUInt8(byte))
        return false;
    value = byte != 0;
    return true;
}

bool BufferedDataInputStream::ReadUInt8(uint8_t& value)
{
    return ReadBytes(&value, 1);
}

bool BufferedDataInputStream::ReadInt8(int8_t& value)
{
    uint8_t byte;
    if (!ReadUInt8(byte))
        return false;
    value = static_cast<int8_t>(byte);
    return true;
}

bool BufferedDataInputStream::ReadUInt16(uint16_t& value)
{
    uint8_t bytes[2];
    if (!ReadBytes(bytes, sizeof bytes))
        return false;
    value = FromBytes<uint16_t>(bytes, m_swap);
    return true;
}

bool BufferedDataInputStream::ReadInt16(int16_t& value)
{
    uint16_t v;
    if (!ReadUInt16(v))
        return false;
    value = static_cast<int16_t>(v);
    return true;
}

bool BufferedDataInputStream::ReadUInt32(uint32_t& value)
{
    uint8_t bytes[4];
    if (!ReadBytes(bytes, sizeof bytes))
        return false;
    value = FromBytes<uint32_t>(bytes, m_swap);
    return true;
}

bool BufferedDataInputStream::ReadInt32(int32_t& value)
{
    uint32_t v;
    if (!ReadUInt32(v))
        return false;
    value = static_cast<int32_t>(v);
    return true;
}

bool BufferedDataInputStream::ReadUInt64(uint64_t& value)
{
    uint8_t bytes[8];
    if (!ReadBytes(bytes, sizeof bytes))
        return false;
    value = FromBytes<uint64_t>(bytes, m_swap);
    return true;
}

bool BufferedDataInputStream::ReadInt64(int64_t& value)
{
    uint64_t v;
    if (!ReadUInt64(v))
        return false;
    value = static_cast<int64_t>(v);
    return true;
}

bool BufferedDataInputStream::ReadFloat(float& value)
{
    uint32_t bits;
    if (!ReadUInt32(bits))
        return false;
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
    if (count == 0)
    {
        value.clear();
        return true;
    }
    // The units and the terminator must be there before room is made.
    const uint64_t left = BytesLeft();
    if (2 * static_cast<uint64_t>(count) + 2 > left)
        return false;

    std::vector<uint16_t> units;
    if (left != std::numeric_limits<uint64_t>::max())
        units.reserve(count);
    uint8_t bytes[2 * kTextChunkUnits];
    while (units.size() < count)
    {
        const size_t take = std::min<size_t>(kTextChunkUnits, count - units.size());
        if (!ReadBytes(bytes, 2 * take))
            return false;
        for (size_t i = 0; i < take; ++i)
            units.push_back(FromBytes<uint16_t>(bytes + 2 * i, m_swap));
    }
    uint8_t terminator[2];
    if (!ReadBytes(terminator, sizeof terminator))
        return false;
    value = Utf16::Decode(units.data(), units.size());
    return true;
}

bool BufferedDataInputStream::ReadStreamable(Streamable* object)
{
    return object && object->Read(*this);
}

bool BufferedDataInputStream::SkipUInt32()
{
    uint8_t bytes[4];
    return ReadBytes(bytes, sizeof bytes);
}

bool BufferedDataInputStream::ExpectUInt8(uint8_t expected, bool check)
{
    uint8_t v;
    return ReadUInt8(v) && (!check || v == expected);
}

bool BufferedDataInputStream::ExpectUInt16(uint16_t expected, bool check)
{
    uint16_t v;
    return ReadUInt16(v) && (!check || v == expected);
}

bool BufferedDataInputStream::ExpectInt16(int16_t expected, bool check)
{
    return ExpectUInt16(static_cast<uint16_t>(expected), check);
}

bool BufferedDataInputStream::ExpectUInt32(uint32_t expected, bool check)
{
    uint32_t v;
    return ReadUInt32(v) && (!check || v == expected);
}

bool BufferedDataInputStream::ExpectInt32(int32_t expected, bool check)
{
    return ExpectUInt32(static_cast<uint32_t>(expected), check);
}

bool BufferedDataInputStream::ExpectUInt64(uint64_t expected, bool check)
{
    uint64_t v;
    return ReadUInt64(v) && (!check || v == expected);
}

bool BufferedDataInputStream::ExpectFloat(float expected, bool check)
{
    float v;
    return ReadFloat(v) && (!check || v == expected);
}

bool BufferedDataInputStream::ExpectDouble(double expected, bool check)
{
    double v;
    return ReadDouble(v) && (!check || v == expected);
}

// ---------------------------------------------------------------------------
// BufferedDataOutputStream

BufferedDataOutputStream::BufferedDataOutputStream(wxOutputStream& stream) : wxBufferedOutputStream(stream) {}

BufferedDataOutputStream::~BufferedDataOutputStream()
{
    // The base destructor flushes what is buffered; after a failure that
    // must not reach the file.
    if (m_failed)
        GetOutputStreamBuffer()->ResetBuffer();
}

void BufferedDataOutputStream::Fail()
{
    m_failed = true;
    GetOutputStreamBuffer()->ResetBuffer();
}

bool BufferedDataOutputStream::WriteBytes(const void* buffer, size_t size)
{
    if (m_failed)
        return false;
    if (size == 0)
        return true;
    Write(buffer, size);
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
    if (!synced || !parent->IsOk())
    {
        Fail();
        return false;
    }
    return true;
}

bool BufferedDataOutputStream::WriteBool(bool value)
{
    return WriteUInt8(value ? 1 : 0);
}

bool BufferedDataOutputStream::WriteUInt8(uint8_t value)
{
    return WriteBytes(&value, 1);
}

bool BufferedDataOutputStream::WriteUInt16(uint16_t value)
{
    uint8_t bytes[2];
    ToBytes(value, bytes);
    return WriteBytes(bytes, sizeof bytes);
}

bool BufferedDataOutputStream::WriteUInt32(uint32_t value)
{
    uint8_t bytes[4];
    ToBytes(value, bytes);
    return WriteBytes(bytes, sizeof bytes);
}

bool BufferedDataOutputStream::WriteUInt64(uint64_t value)
{
    uint8_t bytes[8];
    ToBytes(value, bytes);
    return WriteBytes(bytes, sizeof bytes);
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
    std::vector<uint16_t> units;
    Utf16::Encode(value, units);
    if (units.size() > std::numeric_limits<uint32_t>::max())
        return false;
    if (!WriteUInt32(static_cast<uint32_t>(units.size())))
        return false;
    if (units.empty())
        return true;
    std::vector<uint8_t> bytes(2 * units.size());
    for (size_t i = 0; i < units.size(); ++i)
        ToBytes(units[i], &bytes[2 * i]);
    return WriteBytes(bytes.data(), bytes.size()) && WriteUInt16(0);
}

bool BufferedDataOutputStream::WriteStreamable(Streamable* object)
{
    return object && object->Write(*this);
}

// ---------------------------------------------------------------------------
// GSDataInputFile

GSDataInputFile::GSDataInputFile(wxInputStream& stream) : BufferedDataInputStream(stream)
{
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
    SetSwapBytes(byteOrder == 0);
    uint16_t version;
    if (!ReadUInt32(m_tag) || !ReadUInt16(version))
        return false;
    SetVersion(version);
    return ExpectUInt8(0, true);
}

bool GSDataInputFile::Accepts(uint16_t minVersion, uint16_t maxVersion) const
{
    return m_headerOk && m_tag == kDataFileTag && minVersion <= GetVersion() && GetVersion() <= maxVersion;
}

wxFileOffset GSDataInputFile::SeekI(wxFileOffset pos, wxSeekMode mode)
{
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
    m_headerOk = WriteFileHeader(tag, version);
}

bool GSDataOutputFile::WriteFileHeader(uint32_t tag, uint16_t version)
{
    return WriteUInt8(kFormatByte) && WriteUInt8(kLittleEndian) && WriteUInt32(tag) && WriteUInt16(version) &&
           WriteUInt8(0);
}

bool GSDataOutputFile::Finish()
{
    const bool flushed = FlushAll();
    wxLogNull noLog;
    const bool closed = GetFilterOutputStream()->Close();
    return m_headerOk && flushed && closed;
}

wxFileOffset GSDataOutputFile::SeekO(wxFileOffset pos, wxSeekMode mode)
{
    // The base seek drops buffered bytes that it fails to flush.
    if (!FlushPending())
        return wxInvalidOffset;
    if (mode == wxFromStart)
        pos += kDataFileHeaderSize;
    if (BufferedDataOutputStream::SeekO(pos, mode) == wxInvalidOffset)
        return wxInvalidOffset;
    return TellO();
}

wxFileOffset GSDataOutputFile::TellO() const
{
    const wxFileOffset pos = BufferedDataOutputStream::TellO();
    return pos == wxInvalidOffset ? pos : pos - kDataFileHeaderSize;
}

// ---------------------------------------------------------------------------
// DataArchive

bool DataArchive::operator()(bool& v)
{
    return m_in ? m_in->ReadBool(v) : m_out->WriteBool(v);
}

bool DataArchive::operator()(uint8_t& v)
{
    return m_in ? m_in->ReadUInt8(v) : m_out->WriteUInt8(v);
}

bool DataArchive::operator()(int8_t& v)
{
    return m_in ? m_in->ReadInt8(v) : m_out->WriteInt8(v);
}

bool DataArchive::operator()(uint16_t& v)
{
    return m_in ? m_in->ReadUInt16(v) : m_out->WriteUInt16(v);
}

bool DataArchive::operator()(int16_t& v)
{
    return m_in ? m_in->ReadInt16(v) : m_out->WriteInt16(v);
}

bool DataArchive::operator()(uint32_t& v)
{
    return m_in ? m_in->ReadUInt32(v) : m_out->WriteUInt32(v);
}

bool DataArchive::operator()(int32_t& v)
{
    return m_in ? m_in->ReadInt32(v) : m_out->WriteInt32(v);
}

bool DataArchive::operator()(uint64_t& v)
{
    return m_in ? m_in->ReadUInt64(v) : m_out->WriteUInt64(v);
}

bool DataArchive::operator()(int64_t& v)
{
    return m_in ? m_in->ReadInt64(v) : m_out->WriteInt64(v);
}

bool DataArchive::operator()(float& v)
{
    return m_in ? m_in->ReadFloat(v) : m_out->WriteFloat(v);
}

bool DataArchive::operator()(double& v)
{
    return m_in ? m_in->ReadDouble(v) : m_out->WriteDouble(v);
}

bool DataArchive::operator()(wxString& v)
{
    return m_in ? m_in->ReadString(v) : m_out->WriteString(v);
}

bool DataArchive::operator()(Streamable& v)
{
    return m_in ? v.Read(*m_in) : v.Write(*m_out);
}

bool DataArchive::Constant(uint8_t expected)
{
    return m_in ? m_in->ExpectUInt8(expected, true) : m_out->WriteUInt8(expected);
}

bool DataArchive::Constant(uint16_t expected)
{
    return m_in ? m_in->ExpectUInt16(expected, true) : m_out->WriteUInt16(expected);
}

bool DataArchive::Constant(uint32_t expected)
{
    return m_in ? m_in->ExpectUInt32(expected, true) : m_out->WriteUInt32(expected);
}

bool DataArchive::ConstantDouble(double expected)
{
    return m_in ? m_in->ExpectDouble(expected, true) : m_out->WriteDouble(expected);
}

bool DataArchive::Ignored32(uint32_t written)
{
    return m_in ? m_in->SkipUInt32() : m_out->WriteUInt32(written);
}

// ---------------------------------------------------------------------------
// File names

namespace DataFileNames
{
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
    static const wxString empty;
    return empty;
}
