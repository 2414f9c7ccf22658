#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "timeline/AnimSequenceFileHeader.h"

namespace BakedAnims {

class BakedStreamingManager;
class SequenceAnimDataChunk;

// One of the streamer's sequence slots: a sequence file's header and tables, and the chunks of it
// held ahead of the current frame.
class SequenceInfo
{
public:
    enum class State { kAvailable = 0, kInUse = 1, kLoadQueued = 2, kLoadingHeader = 3, kLoadingData = 4, kCancelLoading = 5 };
    static constexpr int32_t c_maxActiveChunks = 3;

    State m_state = State::kAvailable;
    int32_t m_queueTime = 0;
    std::string m_sequenceFilename;
    AnimSequenceFileHeader m_sequenceHeader;
    BakedStreamingManager* m_manager = nullptr;
    int32_t m_loadedChunkIndex = -1;
    bool m_activeSequence = false;
    std::array<SequenceAnimDataChunk*, c_maxActiveChunks> m_loadedChunks{};
    int32_t m_currentFrame = 0;

    // Seconds left to the last frame once in use; -1 while loading, 0 otherwise.
    float SetTime(float seconds);
    // Frees the held chunks (cancelling loads in progress) and the slot.
    void Unload();
    // The header's fixed fields arrived. False when the sequence was cancelled or refused.
    bool HeaderLoaded(MyBinaryReader& reader);
    void TablesLoaded(MyBinaryReader& reader);
    void QueueNextChunk();
};

} // namespace BakedAnims
