/*
 * Appends each value to the end of m_bytes, lowest byte first on every platform, since the bytes
 * come from shifts and not from memory layout.
 */
#include "foundation/files/MyBinaryWriter.h"

void MyBinaryWriter::WriteUInt16(uint16_t value)
{
    m_bytes.push_back(static_cast<uint8_t>(value));
    m_bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void MyBinaryWriter::WriteUInt32(uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        m_bytes.push_back(static_cast<uint8_t>(value >> shift));
}

void MyBinaryWriter::WriteInt32(int32_t value)
{
    WriteUInt32(static_cast<uint32_t>(value));
}

void MyBinaryWriter::WriteString(std::string_view text)
{
    auto length = static_cast<uint32_t>(text.size());
    // Bit 7 set means another length byte follows: 300 is written as 0xAC, 0x02, and length 0 as
    // the single byte 0x00.
    while (length >= 0x80) {
        m_bytes.push_back(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    m_bytes.push_back(static_cast<uint8_t>(length));
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
}

void MyBinaryWriter::WriteBytes(std::span<const uint8_t> bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}
