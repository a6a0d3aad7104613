// Builds byte fixtures of data files, little-endian unless switched to
// big-endian for files of the other byte order. Written independently of the
// code's own writers.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

// Appends to one growing buffer; every writer returns the builder so calls chain, and each
// multi-byte value follows the byte order in force at its own call, so bigEndian may be switched
// midway.
class ByteBuilder
{
public:
    ByteBuilder& bigEndian(bool on = true)
    {
        m_big = on;
        return *this;
    }

    ByteBuilder& u8(uint8_t v)
    {
        m_bytes.push_back(v);
        return *this;
    }
    // Signed writers reuse the unsigned ones through a cast, so i16(-1) gives the bytes FF FF.
    ByteBuilder& i8(int8_t v) { return u8(static_cast<uint8_t>(v)); }
    ByteBuilder& u16(uint16_t v) { return put(v, 2); }
    ByteBuilder& i16(int16_t v) { return u16(static_cast<uint16_t>(v)); }
    ByteBuilder& u32(uint32_t v) { return put(v, 4); }
    ByteBuilder& i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
    ByteBuilder& u64(uint64_t v) { return put(v, 8); }
    ByteBuilder& i64(int64_t v) { return u64(static_cast<uint64_t>(v)); }
    ByteBuilder& f32(float v)
    {
        // The float's bit pattern is copied whole and then written like any u32, in the current
        // byte order.
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return u32(bits);
    }
    ByteBuilder& f64(double v)
    {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        return u64(bits);
    }

    ByteBuilder& raw(std::initializer_list<uint8_t> bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    ByteBuilder& raw(const std::vector<uint8_t>& bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    ByteBuilder& fill(size_t count, uint8_t value = 0)
    {
        m_bytes.insert(m_bytes.end(), count, value);
        return *this;
    }

    // A stored text from raw UTF-16 units (lone surrogates allowed): u32 unit
    // count, the units, a u16 0; only the count when empty.
    ByteBuilder& text(const std::u16string& units)
    {
        u32(static_cast<uint32_t>(units.size()));
        if (units.empty())
            return *this;
        for (char16_t unit : units)
            u16(static_cast<uint16_t>(unit));
        return u16(0);
    }
    // A stored text from UTF-8.
    ByteBuilder& text(const std::string& utf8) { return text(ToUtf16(utf8)); }
    ByteBuilder& text(const char* utf8) { return text(std::string(utf8)); }

    // The 9-byte data-file header, in the current byte order.
    ByteBuilder& header(uint16_t version, uint32_t tag = 0x2E646174, uint8_t byteOrder = 1, uint8_t first = 2,
                        uint8_t reserved = 0)
    {
        // Field order is first byte, byte-order byte, tag, version, reserved byte: 1+1+4+2+1 = 9
        // bytes. The byte-order byte is only written as given; it does not switch this builder's
        // order.
        return u8(first).u8(byteOrder).u32(tag).u16(version).u8(reserved);
    }

    const std::vector<uint8_t>& bytes() const { return m_bytes; }
    size_t size() const { return m_bytes.size(); }

    static std::u16string ToUtf16(const std::string& utf8)
    {
        std::u16string out;
        for (size_t i = 0; i < utf8.size();)
        {
            const unsigned char b = static_cast<unsigned char>(utf8[i]);
            // Sequence length from the lead byte: below 0x80 one byte, below 0xE0 two, below 0xF0
            // three, else four.
            const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
            // Keeps the lead byte's payload bits: with extra 1 the mask is 0x3F >> 1 = 0x1F, so
            // 0xC3 gives 0x03.
            uint32_t c = extra == 0 ? b : b & (0x3F >> extra);
            // Each continuation byte adds six bits, stopping early if the string ends; for C3 A9
            // this gives (0x03 << 6) | 0x29 = 0xE9.
            for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
                c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
            i += 1 + extra;
            // Code points above 0xFFFF become a surrogate pair: U+1F600 less 0x10000 is 0xF600,
            // giving 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
            if (c > 0xFFFF)
            {
                c -= 0x10000;
                out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
                out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
            }
            else
            {
                out.push_back(static_cast<char16_t>(c));
            }
        }
        return out;
    }

private:
    ByteBuilder& put(uint64_t v, int width)
    {
        for (int i = 0; i < width; ++i)
        {
            // Byte i takes the bits at shift 8*i in little-endian order, or counts down from the
            // top in big-endian: u16 0x1234 gives 34 12 or 12 34.
            const int shift = 8 * (m_big ? width - 1 - i : i);
            m_bytes.push_back(static_cast<uint8_t>(v >> shift));
        }
        return *this;
    }

    std::vector<uint8_t> m_bytes;
    bool m_big = false;
};
