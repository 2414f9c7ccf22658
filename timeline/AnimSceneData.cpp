/*
 * Writes and reads the baked animation header, whose optional prefix depends on the data version.
 * Write and Read must keep the same field order, since nothing in the stream labels the fields.
 */
#include "timeline/AnimSceneData.h"

#include "foundation/files/MyBinaryReader.h"
#include "foundation/files/MyBinaryWriter.h"

namespace BakedAnims {

void AnimSceneData::Write(MyBinaryWriter& writer) const
{
    // Version 0 has no prefix, so the additive flag and frame rate are not stored. Version 1
    // stores the flag but not the rate, which reads back as 60.
    if (m_dataVersion != 0)
    {
        for (uint8_t byte : c_magic)
            writer.WriteByte(byte);
        writer.WriteUInt16(m_dataVersion);
        writer.WriteBool(m_additiveData);
        if (m_dataVersion >= 2)
            writer.WriteUInt16(m_framesPerSecond);
    }
    // The counts come from these fields, not from the vectors' sizes, so they must match or Read
    // will misplace everything after them.
    writer.WriteUInt16(m_numObjects);
    writer.WriteUInt16(m_numSequences);
    for (const AnimatedObject& object : m_objects)
        object.Write(writer);
    for (const std::string& id : m_sequenceIds)
        writer.WriteString(id);
    for (uint32_t offset : m_sequenceOffsets)
        writer.WriteUInt32(offset);
}

uint16_t AnimSceneData::ReadDataVersion(MyBinaryReader& reader)
{
    if (reader.Length() <= 3)
        return 0;
    reader.Rewind();
    for (uint8_t byte : c_magic)
    {
        if (reader.ReadByte() != byte)
        {
            // Without the magic, the bytes just consumed are the object count and what follows, so
            // reading must restart from the beginning.
            reader.Rewind();
            return 0;
        }
    }
    return reader.ReadUInt16();
}

bool AnimSceneData::Read(MyBinaryReader& reader)
{
    m_dataVersion = ReadDataVersion(reader);
    m_additiveData = false;
    m_framesPerSecond = 60;
    if (m_dataVersion != 0)
    {
        m_additiveData = reader.ReadByte() != 0;
        if (m_dataVersion >= 2)
            m_framesPerSecond = reader.ReadUInt16();
    }
    m_numObjects = reader.ReadUInt16();
    m_numSequences = reader.ReadUInt16();
    m_objects.clear();
    m_sequenceIds.clear();
    m_sequenceOffsets.clear();
    // Checking Failed on each pass stops a truncated file from adding up to 65535 entries.
    for (uint16_t i = 0; i < m_numObjects && !reader.Failed(); ++i)
    {
        if (!m_objects.emplace_back().Read(reader))
            return false;
    }
    for (uint16_t i = 0; i < m_numSequences && !reader.Failed(); ++i)
        m_sequenceIds.push_back(reader.ReadString());
    for (uint16_t i = 0; i < m_numSequences && !reader.Failed(); ++i)
        m_sequenceOffsets.push_back(reader.ReadUInt32());
    return !reader.Failed();
}

} // namespace BakedAnims
