#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/reflect/Reflected.h"

namespace EngineData {

class DialogAnimationFrame;

// Lip-sync data of one line: viseme frames in time order at an even spacing. Lookups take the spacing
// from the first two frames, so finding a frame is one division.
class DialogAnimationTrack : public QuorvEngine::Reflected
{
    QUORV_TYPE(DialogAnimationTrack, QuorvEngine::Reflected)

public:
    DialogAnimationTrack();
    ~DialogAnimationTrack() override;
    DialogAnimationTrack(const DialogAnimationTrack&) = delete;
    DialogAnimationTrack& operator=(const DialogAnimationTrack&) = delete;

    // The two frames around a time and the fraction between them.
    struct InterpFrames
    {
        int32_t index0 = -1;
        int32_t index1 = -1;
        float interp = 0.0f;
    };

    std::vector<std::unique_ptr<DialogAnimationFrame>> m_frames;

    // Before the first frame index0 may be 0 with a negative fraction, or negative (no frame); past the
    // end both indices are the last frame. Frames whose spacing gives no finite frame number answer no
    // frame.
    InterpFrames GetInterpFrames(float time) const;
    // -1 for no frame.
    int32_t GetFrameIndexAtTime(float time) const;
    // None for a negative index.
    const DialogAnimationFrame* GetFrameAtTime(float time) const;
    // Appends the frame and keeps the frames sorted by time.
    void AddFrame(std::unique_ptr<DialogAnimationFrame> frame);

private:
    // The frame number of a time over the first two frames' spacing; false when it is not a finite
    // number that fits an index.
    bool FrameNumber(float time, float& f) const;
};

}  // namespace EngineData
