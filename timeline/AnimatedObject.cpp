#include "timeline/AnimatedObject.h"

#include "foundation/files/MyBinaryReader.h"
#include "foundation/files/MyBinaryWriter.h"

namespace BakedAnims {

void AnimatedObject::Write(MyBinaryWriter& writer) const
{
    writer.WriteString(m_objId);
    writer.WriteUInt16(m_objIndex);
    writer.WriteInt32(static_cast<int32_t>(m_boneNames.size()));
    for (const std::string& name : m_boneNames)
        writer.WriteString(name);
}

bool AnimatedObject::Read(MyBinaryReader& reader)
{
    m_objId = reader.ReadString();
    m_objIndex = reader.ReadUInt16();
    const int32_t boneCount = reader.ReadInt32();
    m_boneNames.clear();
    if (reader.Failed() || boneCount < 0)
        return false;
    // Every name takes at least a byte, so a damaged count ends at the buffer's end.
    for (int32_t i = 0; i < boneCount && !reader.Failed(); ++i)
        m_boneNames.push_back(reader.ReadString());
    return !reader.Failed();
}

} // namespace BakedAnims
