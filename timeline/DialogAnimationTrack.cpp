/*
 * Maps a time to viseme frames by dividing by the gap between the first two frames instead of
 * searching. FrameNumber does the division for both lookups, which first deal with tracks of zero
 * or one frame; AddFrame keeps the time order they rely on.
 */
#include "timeline/DialogAnimationTrack.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/reflect/TypeRegistry.h"
#include "timeline/DialogAnimationFrame.h"

namespace EngineData {

DialogAnimationTrack::DialogAnimationTrack() = default;
DialogAnimationTrack::~DialogAnimationTrack() = default;

QUORV_REGISTER_TYPE(DialogAnimationTrack, "EngineData.DialogAnimationTrack", QuorvEngine::Reflected)
{
    type.Field("m_frames", &DialogAnimationTrack::m_frames);
}

bool DialogAnimationTrack::FrameNumber(float time, float& f) const
{
    // Needs at least two frames, which both callers check. A null frame counts as time 0. With
    // frames at 1.0 and 1.5, time 2.25 gives 2.5.
    float first = m_frames[0] ? m_frames[0]->Time : 0.0f;
    float second = m_frames[1] ? m_frames[1]->Time : 0.0f;
    f = (time - first) / (second - first);
    // Equal times, huge times or NaN would cast to an integer out of range.
    constexpr float c_limit = static_cast<float>(std::numeric_limits<int32_t>::max() / 2);
    // The limit is half the 32-bit maximum, so adding 1 to the cast index can't overflow.
    return std::isfinite(f) && std::fabs(f) < c_limit;
}

DialogAnimationTrack::InterpFrames DialogAnimationTrack::GetInterpFrames(float time) const
{
    InterpFrames result;
    if (m_frames.empty())
        return result;
    if (m_frames.size() == 1)
    {
        result.index0 = result.index1 = 0;
        return result;
    }
    float f = 0.0f;
    if (!FrameNumber(time, f))
        return result;
    int32_t last = static_cast<int32_t>(m_frames.size()) - 1;
    result.index0 = static_cast<int32_t>(f);
    result.index1 = result.index0 + 1;
    result.interp = f - static_cast<float>(result.index0);
    // Clamped after the fraction is taken: 2.5 on a three-frame track gives index 2 twice and
    // still 0.5.
    result.index0 = std::min(result.index0, last);
    result.index1 = std::min(result.index1, last);
    return result;
}

int32_t DialogAnimationTrack::GetFrameIndexAtTime(float time) const
{
    if (m_frames.empty())
        return -1;
    if (m_frames.size() == 1)
        return 0;
    float f = 0.0f;
    if (!FrameNumber(time, f))
        return -1;
    int32_t i = static_cast<int32_t>(f);
    // The cast drops the fraction, so -0.5 still gives frame 0 while -1.5 gives no frame.
    if (i < 0)
        return -1;
    return std::min(i, static_cast<int32_t>(m_frames.size()) - 1);
}

const DialogAnimationFrame* DialogAnimationTrack::GetFrameAtTime(float time) const
{
    int32_t index = GetFrameIndexAtTime(time);
    return index < 0 ? nullptr : m_frames[size_t(index)].get();
}

void DialogAnimationTrack::AddFrame(std::unique_ptr<DialogAnimationFrame> frame)
{
    if (!frame)
        return;
    m_frames.push_back(std::move(frame));
    // Stable, so frames with equal times keep the order they were added in.
    std::stable_sort(m_frames.begin(), m_frames.end(), [](const auto& a, const auto& b) {
        float ta = a ? a->Time : 0.0f;
        float tb = b ? b->Time : 0.0f;
        return ta < tb;
    });
}

}  // namespace EngineData
