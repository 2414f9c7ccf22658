#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "storydata/MonologueClip.h"

namespace EngineData {
class DialogAnimationTrack;
}

namespace PlotloomData {

// A spoken line with the lip-sync track the speaker's face follows.
class DialogClip : public MonologueClip
{
    QUORV_TYPE(DialogClip, MonologueClip)

public:
    DialogClip();
    ~DialogClip() override;

    // Rows of the lip-sync blend shared by every dialog clip: the earlier frame's weights, then the later's.
    static constexpr int32_t c_workingWeightCount = 50;
    static inline float s_workingWeights[2][c_workingWeightCount] = {};

    std::unique_ptr<EngineData::DialogAnimationTrack> AnimationTrack;

    // Fills weights (one per viseme) for a moment of the line, time - startTime into the track, blended
    // between its two frames and scaled by strength. Without a track the array keeps its values. A
    // viseme index outside the shared rows is skipped, and weights past them read 0.
    void GetVisemeWeights(float time, float startTime, float strength, std::span<float> weights) const;
};

}  // namespace PlotloomData
