#pragma once

#include <cstdint>
#include <vector>

#include "foundation/util/CObjectPoolLinked.h"
#include "timeline/ChunkEntry.h"
#include "timeline/FrameEntry.h"
#include "timeline/QuantizedFrame.h"

namespace BakedAnims {

// One sequence of a sequence file: fixed fields, object indices, the chunk and frame tables, then
// the frames. Offsets in the tables are absolute in the file. The entries come from the header's
// own pools, so reading a header again allocates nothing once the pools are warm.
class AnimSequenceFileHeader {
public:
    static constexpr int32_t c_structSize = 14;
    static constexpr uint32_t c_maxChunkSIze = 0x20000;

    AnimSequenceFileHeader() = default;
    AnimSequenceFileHeader(const AnimSequenceFileHeader&) = delete;
    AnimSequenceFileHeader& operator=(const AnimSequenceFileHeader&) = delete;

    uint32_t m_headerSize = 0;
    uint32_t m_largestFrame = 0;
    uint16_t m_numChunks = 0;
    uint16_t m_numFrames = 0;
    uint16_t m_numObjects = 0;
    std::vector<uint16_t> m_objectIndices;
    std::vector<ChunkEntry*> m_chunkEntries;
    CObjectPoolLinked<ChunkEntry> m_chunkPool;
    std::vector<FrameEntry*> m_frameEntries;
    CObjectPoolLinked<FrameEntry> m_framePool;
    // Frames at which the story camera cuts; filled at run time, never stored.
    std::vector<int32_t> m_cameraCutFrames;

    // Lays out the frames in chunks of at most chunkSize bytes (a larger frame sits alone) and writes
    // the header, its tables and the frames at the writer's position. m_objectIndices is the caller's.
    void Write(MyBinaryWriter& writer, const std::vector<QuantizedFrame>& frames, uint32_t chunkSize);

    // The fixed fields and the object indices.
    void ReadHeader(MyBinaryReader& reader);
    // The fixed 14 bytes alone.
    void ReadFixedFields(MyBinaryReader& reader);
    // The chunk and frame tables, which follow the object indices directly.
    void ReadTables(MyBinaryReader& reader);
    void Read(MyBinaryReader& reader);

    int32_t TableSize() const { return ChunkEntry::c_structSize * m_numChunks + FrameEntry::c_structSize * m_numFrames; }
    void SetInitialSize(int32_t chunkCount, int32_t frameCount);

private:
    ChunkEntry* TakeChunk();
    FrameEntry* TakeFrame();
};

} // namespace BakedAnims
