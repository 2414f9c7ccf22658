#include "foundation/pbl/ProtoWriter.h"

#include <bit>

namespace ProtoBufLike {

namespace {
constexpr std::size_t c_initialCapacity = 1048576;
} // namespace

ProtoWriter::ProtoWriter()
{
    m_buffer.reserve(c_initialCapacity);
}

void ProtoWriter::WriteHeader(int32_t id, WireType wireType)
{
    WriteVarInt(PBLFormat::MakeHeader(static_cast<uint32_t>(id), wireType));
    m_currentWireType = wireType;
}

void ProtoWriter::PackInt(uint64_t value, std::vector<uint8_t>& bytes)
{
    while (value >= 0x80) {
        bytes.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    bytes.push_back(static_cast<uint8_t>(value));
}

void ProtoWriter::WriteSize(std::size_t offset)
{
    uint8_t size[PBLFormat::c_maxVarintBytes];
    uint64_t value = m_buffer.size() - offset;
    std::size_t length = 0;
    while (value >= 0x80) {
        size[length++] = static_cast<uint8_t>(value | 0x80);
        value >>= 7;
    }
    size[length++] = static_cast<uint8_t>(value);
    m_buffer.insert(m_buffer.begin() + static_cast<std::ptrdiff_t>(offset), size, size + length);
}

void ProtoWriter::WriteUInt32(uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        m_buffer.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void ProtoWriter::WriteUInt64(uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        m_buffer.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void ProtoWriter::WriteFloat(float value)
{
    WriteUInt32(std::bit_cast<uint32_t>(value));
}

void ProtoWriter::WriteString(std::string_view text)
{
    WriteVarInt(static_cast<uint64_t>(text.size()));
    m_buffer.insert(m_buffer.end(), text.begin(), text.end());
}

void ProtoWriter::WriteMagic()
{
    m_buffer.insert(m_buffer.end(), PBLFormat::c_magic, PBLFormat::c_magic + PBLFormat::c_magicSize);
}

void ProtoWriter::SkipBytes(int32_t count)
{
    if (count > 0)
        m_buffer.insert(m_buffer.end(), static_cast<std::size_t>(count), uint8_t{0});
}

} // namespace ProtoBufLike
