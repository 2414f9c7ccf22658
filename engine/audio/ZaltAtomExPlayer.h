#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/ZaltAtomCueInfo.h"

namespace QuorvEngine {

class ZaltAtomEx3dSource;
struct ZaltAtomExPlayback;

// Which voice gives way when a voice limit is reached.
enum class ZaltAtomVoiceControlMethod : uint8_t
{
    kPreferLast,
    kPreferFirst,
    kPreferData,
};

// The player behind a sound source: the settings a start takes along, and the state of the playback
// it started last. Time moves only in the middleware step (ZaltAtomSource::MiddlewareStep).
class ZaltAtomExPlayer
{
public:
    enum class Status : uint8_t
    {
        Stop,
        Prep,
        Playing,
        PlayEnd,
        Error,
    };

    void SetCuePriority(int32_t priority) { m_cuePriority = priority; }
    int32_t cuePriority() const { return m_cuePriority; }
    void SetVoicePriority(int32_t priority) { m_voicePriority = priority; }
    int32_t voicePriority() const { return m_voicePriority; }
    void SetVoiceControlMethod(ZaltAtomVoiceControlMethod method) { m_voiceControl = method; }
    ZaltAtomVoiceControlMethod voiceControlMethod() const { return m_voiceControl; }

    // Sound-control parameters by name; 0 until set.
    void SetSonvexControl(std::string_view name, float value);
    float GetSonvexControl(std::string_view name) const;
    // One label per selector; empty for a selector without one.
    void SetSelectorLabel(std::string_view selector, std::string_view label);
    // Room for this many selectors, so that setting them later takes nothing from the heap.
    void ReserveSelectorLabels(size_t count) { m_labels.reserve(count); }
    std::string_view GetSelectorLabel(std::string_view selector) const;
    // The block a block-sequenced cue starts from at the next start.
    void SetFirstBlockIndex(int32_t index) { m_firstBlock = index; }
    int32_t firstBlockIndex() const { return m_firstBlock; }
    // Not owned; the source's owner keeps it alive while attached.
    void Set3dSource(ZaltAtomEx3dSource* source) { m_source3d = source; }
    ZaltAtomEx3dSource* source3d() const { return m_source3d; }

    // Priorities, voice control, parameters, labels, first block and the 3D source back to a new
    // player's; the running playback is not touched.
    void ResetParameters();

    // Applies changed settings to one playback or to all; counted, as nothing else shows them here.
    void Update(const ZaltAtomExPlayback& playback);
    void UpdateAll() { ++m_updateAllCount; }
    int64_t updateCount() const { return m_updateCount; }
    int64_t updateAllCount() const { return m_updateAllCount; }

    // The playback started last.
    Status status() const { return m_status; }
    // Milliseconds into the cue (0 while stopped).
    int64_t time() const;
    bool paused() const { return m_paused; }
    uint32_t playbackId() const { return m_playbackId; }
    // -1 unless a block-sequenced cue is preparing or playing.
    int32_t currentBlockIndex() const;
    int32_t nextBlockIndex() const { return m_nextBlock; }
    void SetNextBlockIndex(int32_t index);

private:
    friend class ZaltAtomSource;

    // Starts a cue (null: one that is not loaded, which fails at once) and returns the playback id.
    uint32_t Start(const ZaltAtomCueInfo* cue, int64_t startTime);
    void StopPlayback();
    void SetPaused(bool paused) { m_paused = paused; }
    void Advance(double milliseconds, bool loop);
    void AdvanceBlocks(double milliseconds, bool loop);

    int32_t m_cuePriority = 0;
    int32_t m_voicePriority = 0;
    ZaltAtomVoiceControlMethod m_voiceControl = ZaltAtomVoiceControlMethod::kPreferLast;
    std::vector<std::pair<std::string, float>> m_sonvexes;
    std::vector<std::pair<std::string, std::string>> m_labels;
    int32_t m_firstBlock = 0;
    ZaltAtomEx3dSource* m_source3d = nullptr;
    int64_t m_updateCount = 0;
    int64_t m_updateAllCount = 0;

    Status m_status = Status::Stop;
    bool m_paused = false;
    uint32_t m_playbackId = 0;
    double m_timeMs = 0;
    int64_t m_length = 0;
    std::vector<int64_t> m_blocks;  // capacity kept from start to start
    int32_t m_currentBlock = 0;
    int32_t m_nextBlock = -1;
    double m_blockMs = 0;
};

}  // namespace QuorvEngine
