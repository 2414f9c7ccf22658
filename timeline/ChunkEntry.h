#pragma once

#include <cstdint>

#include "foundation/files/MyBinaryReader.h"
#include "foundation/files/MyBinaryWriter.h"

namespace BakedAnims {

// A run of whole frames loaded together: absolute file offset of its first frame, its size in
// bytes, and its first and last frame (both inclusive).
struct ChunkEntry {
    static constexpr int32_t c_structSize = 12;

    uint32_t m_offset = 0;
    uint32_t m_chunkSize = 0;
    uint16_t m_firstFrame = 0;
    uint16_t m_lastFrame = 0;

    void Write(MyBinaryWriter& writer) const
    {
        writer.WriteUInt32(m_offset);
        writer.WriteUInt32(m_chunkSize);
        writer.WriteUInt16(m_firstFrame);
        writer.WriteUInt16(m_lastFrame);
    }
    void Read(MyBinaryReader& reader)
    {
        m_offset = reader.ReadUInt32();
        m_chunkSize = reader.ReadUInt32();
        m_firstFrame = reader.ReadUInt16();
        m_lastFrame = reader.ReadUInt16();
    }
};

} // namespace BakedAnims
