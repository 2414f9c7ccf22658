#pragma once

#include "foundation/pbl/PBLFormat.h"
#include "foundation/pbl/WireType.h"

#include <bit>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace BrimorTest {

// Builds PBL bytes by hand, in the game's numbering, for the generated reader's tests (the writer
// numbers classes by the schema it is given). Sized parts are opened and closed; closing inserts the
// size varint where the part was opened.
class PBLBytes {
public:
    using WireType = ProtoBufLike::WireType;

    explicit PBLBytes(bool magic = true)
    {
        if (magic)
            m_bytes.assign(ProtoBufLike::PBLFormat::c_magic, ProtoBufLike::PBLFormat::c_magic + 4);
    }

    PBLBytes& Varint(uint64_t value)
    {
        while (value >= 0x80) {
            m_bytes.push_back(static_cast<uint8_t>(value | 0x80));
            value >>= 7;
        }
        m_bytes.push_back(static_cast<uint8_t>(value));
        return *this;
    }
    PBLBytes& Header(uint32_t id, WireType wireType) { return Varint(ProtoBufLike::PBLFormat::MakeHeader(id, wireType)); }
    PBLBytes& Text(std::string_view text)
    {
        Varint(text.size());
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    PBLBytes& Float(float value)
    {
        const auto bits = std::bit_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
        return *this;
    }
    PBLBytes& Raw(std::initializer_list<uint8_t> bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes);
        return *this;
    }
    PBLBytes& Append(std::span<const uint8_t> bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }

    // Properties of the common kinds.
    PBLBytes& String(uint32_t id, std::string_view text) { return Header(id, WireType::kVarLen).Text(text); }
    PBLBytes& Bool(uint32_t id, bool value) { return Header(id, WireType::kVarint).Varint(value ? 1 : 0); }
    PBLBytes& Int(uint32_t id, int64_t value)
    {
        if (value >= 0)
            return Header(id, WireType::kVarint).Varint(static_cast<uint64_t>(value));
        return Header(id, WireType::kVarintZ).Varint(ProtoBufLike::PBLFormat::ZigZagEncode(value));
    }
    PBLBytes& Real(uint32_t id, float value) { return Header(id, WireType::k32bit).Float(value); }

    // A sized part: a property's value, or the top-level object after the magic.
    PBLBytes& Open()
    {
        m_open.push_back(m_bytes.size());
        return *this;
    }
    PBLBytes& Close()
    {
        const std::size_t start = m_open.back();
        m_open.pop_back();
        std::vector<uint8_t> size;
        uint64_t value = m_bytes.size() - start;
        while (value >= 0x80) {
            size.push_back(static_cast<uint8_t>(value | 0x80));
            value >>= 7;
        }
        size.push_back(static_cast<uint8_t>(value));
        m_bytes.insert(m_bytes.begin() + static_cast<std::ptrdiff_t>(start), size.begin(), size.end());
        return *this;
    }
    // A property holding a sized part: header, then Open.
    PBLBytes& OpenProperty(uint32_t id) { return Header(id, WireType::kVarLen).Open(); }

    // Class sections: Section(id) starts one, EndSection ends its properties; EndObject ends the chain.
    PBLBytes& Section(uint32_t classId) { return Varint(classId); }
    PBLBytes& EndSection() { return Varint(0); }
    PBLBytes& EndObject() { return Varint(0); }
    // A whole chain of empty sections, e.g. {17, 16, 5, 4} for a scene object with nothing set.
    PBLBytes& EmptyChain(std::initializer_list<uint32_t> classIds)
    {
        for (uint32_t id : classIds)
            Section(id).EndSection();
        return EndObject();
    }

    const std::vector<uint8_t>& bytes() const { return m_bytes; }
    operator std::span<const uint8_t>() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
    std::vector<std::size_t> m_open;
};

} // namespace BrimorTest
