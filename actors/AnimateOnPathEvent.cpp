/*
 * Turns the length of a path into the playback speed at which the clip's strides cover it during
 * the event. GetAnimationTimeScalar refreshes the cached ratio on demand, which is why the cache
 * fields are mutable.
 */
#include "actors/AnimateOnPathEvent.h"

#include <cstdint>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/Path3D.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(AnimateOnPathEvent, "PlotloomData.AnimateOnPathEvent", PlotloomData::AnimationEvent)
{
    type.Field("curve", &AnimateOnPathEvent::curve).Mark(std::string(DataEditor::EditPointer::c_name));
}

float AnimateOnPathEvent::GetAnimationTimeScalar() const
{
    CalculateAnimationSettings();
    return m_ratio;
}

void AnimateOnPathEvent::CalculateAnimationSettings() const
{
    // Without a path the ratio stays as it was, 0 if none was ever found.
    if (curve == nullptr || curve->bezier == nullptr)
        return;
    const void* bezier = curve->bezier.get();
    if (bezier == m_lastBezier && duration == m_lastDuration && startTime == m_lastStartTime && m_ratio != 0.0f)
        return;
    // The path walked in story frames over the event's span.
    float length = 0.0f;
    QuorvEngine::Vector3 previous, direction;
    const float end = endTime();
    for (int32_t i = 0;; ++i)
    {
        // Worked out from i rather than summed step by step, so rounding does not build up over a
        // long event.
        const float t = startTime + static_cast<float>(i) / 30.0f;
        if (t >= end)
            break;
        QuorvEngine::Vector3 point;
        curve->GetPointPosWorldSpace(t - startTime, point, direction);
        if (i > 0)
            length += (point - previous).magnitude();
        previous = point;
    }
    // On failure the remembered inputs are left alone, so a first measurement that fails is tried
    // again on the next call.
    if (!ScalarForDistance(length, m_ratio))
        return;
    m_lastBezier = bezier;
    m_lastDuration = duration;
    m_lastStartTime = startTime;
}

}  // namespace PlotloomData
