#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/ZaltFsLoader.h"
#include "engine/core/Ref.h"
#include "foundation/files/MyBinaryReader.h"
#include "timeline/SequenceAnimDataChunk.h"
#include "timeline/SequenceInfo.h"

namespace BakedAnims {

class BakedAnimPlayer;

// A test reader that streams sequence files: it loads a sequence's header and tables, then chunks
// of its frames into a fixed set of buffers, keeping up to three chunks of the active sequence ahead
// of its current frame. Its owner calls Update once a frame.
class BakedStreamingManager
{
public:
    enum class State { kIdle = 0, kLoadingAnimDataChunk = 1, kLoadingSequenceHeaderData = 2, kLoadingSequenceTableData = 3 };

    static constexpr int32_t c_maxActiveChunks = SequenceInfo::c_maxActiveChunks;
    static constexpr int32_t c_maxSequences = 3;
    static constexpr int32_t c_maxSequenceMinutes = 5;
    static constexpr int32_t c_maxSequenceSize = 111614;
    static constexpr int32_t c_maxChunks = 5;

    BakedStreamingManager();
    BakedStreamingManager(const BakedStreamingManager&) = delete;
    BakedStreamingManager& operator=(const BakedStreamingManager&) = delete;

    void Init();
    SequenceInfo* ActivateSequence(const std::string& name);
    SequenceInfo* LoadSequence(const std::string& name);
    void UnloadSequence(const std::string& name);
    float SetSequenceTime(float seconds);
    void Update();
    // The first free chunk buffer, or none.
    SequenceAnimDataChunk* GetChunk();
    void Unload(SequenceAnimDataChunk* chunk);

    State state() const { return m_state; }
    std::array<SequenceInfo, c_maxSequences>& sequences() { return m_sequences; }
    std::array<SequenceAnimDataChunk, c_maxChunks>& chunks() { return m_chunks; }

private:
    void StartNextLoad();

    // The player this manager streams for; nothing reads it.
    QuorvEngine::Ref<BakedAnimPlayer> m_animPlayer;
    std::array<SequenceInfo, c_maxSequences> m_sequences;
    std::array<SequenceAnimDataChunk, c_maxChunks> m_chunks;
    std::vector<uint8_t> m_sequenceLoadBuffer;
    QuorvEngine::ZaltFsLoader m_loader;
    SequenceInfo* m_loadingSequence = nullptr;
    SequenceAnimDataChunk* m_loadingChunk = nullptr;
    MyBinaryReader m_binaryMemReader;
    SequenceInfo* m_activeSequence = nullptr;
    State m_state = State::kIdle;
    bool m_initialized = false;
};

} // namespace BakedAnims
