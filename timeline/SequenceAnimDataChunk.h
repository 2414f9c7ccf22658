#pragma once

#include <cstdint>
#include <vector>

#include "foundation/files/MyBinaryReader.h"
#include "timeline/ChunkEntry.h"

namespace BakedAnims {

class SequenceInfo;

// One of the streamer's chunk buffers: a chunk of a sequence file, loaded whole.
class SequenceAnimDataChunk
{
public:
    enum class State { kAvailable = 0, kInUse = 1, kQueuedForLoad = 2, kLoading = 3, kCancelLoading = 4 };

    SequenceInfo* m_sequenceInfo = nullptr;
    ChunkEntry m_chunkEntry;
    std::vector<uint8_t> m_dataBuffer;
    MyBinaryReader m_binaryMemoryReader;
    State m_state = State::kAvailable;
    int32_t m_queueTime = 0;

    void Init();
    // The load ended: a cancelled chunk is free again; otherwise its reader takes the chunk's file
    // offset as base, so absolute frame offsets work on it.
    void LoadComplete();
    // A chunk still loading is cancelled (freed when the load ends); any other is free at once.
    void Unload();
};

} // namespace BakedAnims
