/*
 * Writes a frame's head and then its records, with count and size as set beforehand; reading takes
 * the head alone and leaves m_data untouched.
 */
#include "timeline/QuantizedFrame.h"

#include "foundation/files/MyBinaryReader.h"
#include "foundation/files/MyBinaryWriter.h"

namespace BakedAnims {

void QuantizedFrame::Write(MyBinaryWriter& writer) const
{
    writer.WriteUInt16(m_frameNum);
    writer.WriteUInt32(m_packedSize);
    for (const QuantizedData& record : m_data)
        record.Write(writer);
}

void QuantizedFrame::Read(MyBinaryReader& reader)
{
    m_frameNum = reader.ReadUInt16();
    m_packedSize = reader.ReadUInt32();
}

} // namespace BakedAnims
