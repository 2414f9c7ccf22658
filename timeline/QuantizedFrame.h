#pragma once

#include <cstdint>
#include <vector>

#include "timeline/QuantizedData.h"

namespace BakedAnims {

// One baked frame: a 6-byte head (frame number; object-record count in bits 0-7 and the frame's
// size in bytes, head included, in bits 8-31) followed by the object records.
struct QuantizedFrame {
    static constexpr int32_t c_structSize = 6;

    uint16_t m_frameNum = 0;
    uint32_t m_packedSize = 0;
    std::vector<QuantizedData> m_data;

    uint16_t frameNum() const { return m_frameNum; }
    void SetFrameNum(uint16_t value) { m_frameNum = value; }
    uint32_t numObjects() const { return m_packedSize & 0xFFu; }
    void SetNumObjects(uint32_t value) { m_packedSize = (m_packedSize & ~0xFFu) | (value & 0xFFu); }
    uint32_t size() const { return m_packedSize >> 8; }
    void SetSize(uint32_t value) { m_packedSize = (m_packedSize & 0xFFu) | (value << 8); }

    void Write(MyBinaryWriter& writer) const;
    // The 6-byte head only.
    void Read(MyBinaryReader& reader);
};

} // namespace BakedAnims
