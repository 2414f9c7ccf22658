/*
 * Turns a clip's lip-sync track into viseme weights for one moment: the track names two frames and
 * a blend factor, each frame is spread over a shared static row, and the rows are mixed into the
 * caller's array.
 */
#include "storydata/DialogClip.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "timeline/DialogAnimationFrame.h"
#include "timeline/DialogAnimationFrameElement.h"
#include "timeline/DialogAnimationTrack.h"

namespace PlotloomData {

// Defined here, where DialogAnimationTrack is a complete type, as the unique_ptr needs to delete
// it.
DialogClip::DialogClip() = default;
DialogClip::~DialogClip() = default;

QUORV_REGISTER_TYPE(DialogClip, "PlotloomData.DialogClip", PlotloomData::MonologueClip)
{
    type.Field("AnimationTrack", &DialogClip::AnimationTrack);
}

namespace {

void WriteFrame(const EngineData::DialogAnimationTrack& track, int32_t index, float* row)
{
    // A missing frame leaves its row at zero, so the mix fades to or from no shape.
    if (index < 0 || size_t(index) >= track.m_frames.size() || !track.m_frames[size_t(index)])
        return;
    for (const auto& element : track.m_frames[size_t(index)]->Elements)
        if (element && element->VisemeIndex >= 0 && element->VisemeIndex < DialogClip::c_workingWeightCount)
            row[element->VisemeIndex] = element->Weight;
}

}  // namespace

void DialogClip::GetVisemeWeights(float time, float startTime, float strength, std::span<float> weights) const
{
    if (!AnimationTrack)
        return;
    size_t rows = std::min(weights.size(), size_t(c_workingWeightCount));
    std::fill_n(s_workingWeights[0], rows, 0.0f);
    std::fill_n(s_workingWeights[1], rows, 0.0f);
    EngineData::DialogAnimationTrack::InterpFrames frames = AnimationTrack->GetInterpFrames(time - startTime);
    WriteFrame(*AnimationTrack, frames.index0, s_workingWeights[0]);
    WriteFrame(*AnimationTrack, frames.index1, s_workingWeights[1]);
    float t = std::clamp(frames.interp, 0.0f, 1.0f);
    for (size_t i = 0; i < weights.size(); ++i)
    {
        float from = i < rows ? s_workingWeights[0][i] : 0.0f;
        float to = i < rows ? s_workingWeights[1][i] : 0.0f;
        // From 0.2 to 0.6 with t 0.5 gives 0.4, and strength 0.5 halves that to 0.2.
        weights[i] = (from + t * (to - from)) * strength;
    }
}

}  // namespace PlotloomData
