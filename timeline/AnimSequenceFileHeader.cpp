/*
 * Turns baked frames into the bytes of one sequence and parses the header and tables back. Write
 * plans the layout first with offsets that leave out the header, because the header's size depends
 * on how many chunks and frames the plan yields, and adds that size to each entry as the tables go
 * out. Reading runs in one go through Read or in steps, with ReadFixedFields before ReadTables,
 * since the counts in the fixed fields set the table lengths. Write and ReadTables both recycle
 * the pools, so don't hold entry pointers across those calls.
 */
#include "timeline/AnimSequenceFileHeader.h"

#include "foundation/output/Output.h"

namespace BakedAnims {

ChunkEntry* AnimSequenceFileHeader::TakeChunk()
{
    // A recycled entry may carry old values, and Write adds to m_chunkSize in place, so each entry
    // starts blank.
    ChunkEntry* entry = &m_chunkPool.ReserveObject()->Value;
    *entry = ChunkEntry{};
    m_chunkEntries.push_back(entry);
    return entry;
}

FrameEntry* AnimSequenceFileHeader::TakeFrame()
{
    FrameEntry* entry = &m_framePool.ReserveObject()->Value;
    *entry = FrameEntry{};
    m_frameEntries.push_back(entry);
    return entry;
}

void AnimSequenceFileHeader::SetInitialSize(int32_t chunkCount, int32_t frameCount)
{
    // Reserves only while the list has no storage at all; after that push_back handles growth.
    if (m_chunkEntries.capacity() == 0 && chunkCount > 0)
        m_chunkEntries.reserve(static_cast<size_t>(chunkCount));
    if (m_frameEntries.capacity() == 0 && frameCount > 0)
        m_frameEntries.reserve(static_cast<size_t>(frameCount));
}

void AnimSequenceFileHeader::Write(MyBinaryWriter& writer, const std::vector<QuantizedFrame>& frames, uint32_t chunkSize)
{
    m_chunkPool.FreeAll();
    m_framePool.FreeAll();
    m_chunkEntries.clear();
    m_frameEntries.clear();

    const auto start = static_cast<uint32_t>(writer.Position());
    // The first chunk is taken before the loop, so a sequence without frames still has one chunk
    // entry.
    ChunkEntry* chunk = TakeChunk();
    chunk->m_offset = start;
    chunk->m_firstFrame = frames.empty() ? 0 : frames.front().frameNum();
    bool chunkHoldsFrame = false;
    uint32_t offset = start;
    m_largestFrame = 0;
    for (size_t i = 0; i < frames.size(); ++i)
    {
        const uint32_t size = frames[i].size();
        // A chunk closes when the next frame would take it past the limit. With a limit of 100 and
        // frames of 60, 30 and 20 bytes, the first two share a chunk (90) and the third opens
        // another at start + 90. The flag lets an oversized frame into a chunk that is still empty
        // instead of leaving an empty one before it.
        if (chunkHoldsFrame && chunk->m_chunkSize + size > chunkSize)
        {
            chunk = TakeChunk();
            chunk->m_offset = offset;
            chunk->m_firstFrame = static_cast<uint16_t>(i);
        }
        FrameEntry* entry = TakeFrame();
        entry->m_offset = offset;
        entry->m_chunkIndex = static_cast<uint16_t>(m_chunkEntries.size() - 1);
        chunk->m_lastFrame = static_cast<uint16_t>(i);
        chunk->m_chunkSize += size;
        chunkHoldsFrame = true;
        if (size > m_largestFrame)
            m_largestFrame = size;
        offset += size;
    }

    m_numChunks = static_cast<uint16_t>(m_chunkEntries.size());
    m_numFrames = static_cast<uint16_t>(m_frameEntries.size());
    m_numObjects = static_cast<uint16_t>(m_objectIndices.size());
    // The counts above must be set first, as TableSize reads them. Three objects put the tables 14
    // + 6 = 20 bytes into the sequence.
    m_headerSize = static_cast<uint32_t>(c_structSize + 2 * m_numObjects) + static_cast<uint32_t>(TableSize());

    writer.WriteUInt32(m_headerSize);
    writer.WriteUInt32(m_largestFrame);
    writer.WriteUInt16(m_numChunks);
    writer.WriteUInt16(m_numFrames);
    writer.WriteUInt16(m_numObjects);
    for (uint16_t index : m_objectIndices)
        writer.WriteUInt16(index);
    for (ChunkEntry* entry : m_chunkEntries)
    {
        entry->m_offset += m_headerSize;
        entry->Write(writer);
    }
    for (FrameEntry* entry : m_frameEntries)
    {
        entry->m_offset += m_headerSize;
        entry->Write(writer);
    }
    // A mismatch means the header and table bytes written do not add up to m_headerSize, so the
    // table offsets would miss their frames.
    if (!m_frameEntries.empty() && writer.Position() != m_frameEntries.front()->m_offset)
        CommonTools::Output::ErrorMsg("Error, you're baking code isn't so great");
    for (const QuantizedFrame& frame : frames)
        frame.Write(writer);
}

void AnimSequenceFileHeader::ReadFixedFields(MyBinaryReader& reader)
{
    m_headerSize = reader.ReadUInt32();
    m_largestFrame = reader.ReadUInt32();
    m_numChunks = reader.ReadUInt16();
    m_numFrames = reader.ReadUInt16();
    m_numObjects = reader.ReadUInt16();
}

void AnimSequenceFileHeader::ReadHeader(MyBinaryReader& reader)
{
    ReadFixedFields(reader);
    m_objectIndices.clear();
    for (uint16_t i = 0; i < m_numObjects && !reader.Failed(); ++i)
        m_objectIndices.push_back(reader.ReadUInt16());
}

void AnimSequenceFileHeader::ReadTables(MyBinaryReader& reader)
{
    m_chunkPool.FreeAll();
    m_framePool.FreeAll();
    m_chunkEntries.clear();
    m_frameEntries.clear();
    SetInitialSize(m_numChunks, m_numFrames);
    // A damaged count stops at the buffer's end instead of taking entries for bytes that are not there.
    for (uint16_t i = 0; i < m_numChunks && !reader.Failed(); ++i)
        TakeChunk()->Read(reader);
    for (uint16_t i = 0; i < m_numFrames && !reader.Failed(); ++i)
        TakeFrame()->Read(reader);
}

void AnimSequenceFileHeader::Read(MyBinaryReader& reader)
{
    ReadHeader(reader);
    ReadTables(reader);
}

} // namespace BakedAnims
