#pragma once

#include <cstdint>

#include "foundation/files/MyBinaryReader.h"
#include "foundation/files/MyBinaryWriter.h"

namespace BakedAnims {

// Where a frame lies: its absolute offset in the sequence file and the chunk that holds it.
struct FrameEntry {
    static constexpr int32_t c_structSize = 6;

    uint32_t m_offset = 0;
    uint16_t m_chunkIndex = 0;

    void Write(MyBinaryWriter& writer) const
    {
        writer.WriteUInt32(m_offset);
        writer.WriteUInt16(m_chunkIndex);
    }
    void Read(MyBinaryReader& reader)
    {
        m_offset = reader.ReadUInt32();
        m_chunkIndex = reader.ReadUInt16();
    }
};

} // namespace BakedAnims
