/*
 * Reads recorded motion from up to four optional tracks and answers a neutral value where there is
 * nothing to read. Step reads take the point a track returns for the time and copy its Value;
 * interpolated reads hand the whole computation to the track. Weight has only a step read.
 */
#include "timeline/MotionAnimationData.h"

#include "engine/reflect/TypeRegistry.h"

namespace EngineData {

using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;

QUORV_REGISTER_ENUM(MotionAnimationValueMode, "EngineData.MotionAnimationValueMode")
{
    type.Add("kRelative", MotionAnimationValueMode::kRelative).Add("kAbsolute", MotionAnimationValueMode::kAbsolute);
}

QUORV_REGISTER_TYPE(MotionAnimationData, "EngineData.MotionAnimationData", QuorvEngine::Reflected)
{
    type.Field("m_positionTrack", &MotionAnimationData::m_positionTrack);
    type.Field("m_rotationTrack", &MotionAnimationData::m_rotationTrack);
    type.Field("m_lookAtTrack", &MotionAnimationData::m_lookAtTrack);
    type.Field("m_weightTrack", &MotionAnimationData::m_weightTrack);
    type.Field("ValueMode", &MotionAnimationData::ValueMode);
    // Getter only: whether a track exists follows from its pointer and cannot be set by itself.
    type.Property("HasPositionTrack", &MotionAnimationData::HasPositionTrack);
    type.Property("HasRotationTrack", &MotionAnimationData::HasRotationTrack);
    type.Property("HasLookAtTrack", &MotionAnimationData::HasLookAtTrack);
    type.Property("HasWeightTrack", &MotionAnimationData::HasWeightTrack);
}

namespace {

template <class Track>
bool StartsBy(const Track* track, float time)
{
    const auto* first = track != nullptr ? track->GetFirstValue() : nullptr;
    // Only the first point is compared, which relies on it being the earliest. The bound is
    // inclusive: with a first point at 2.0, time 2.0 gives true and 1.9 gives false.
    return first != nullptr && time >= first->Time;
}

}  // namespace

void MotionAnimationData::Clear()
{
    // Destroys the tracks, so pointers taken earlier from the accessors dangle; ValueMode keeps
    // its setting.
    m_positionTrack.reset();
    m_rotationTrack.reset();
    m_weightTrack.reset();
}

Vector3 MotionAnimationData::GetPositionAtTime(float time) const
{
    // One null test on the point covers both a missing track and a track that returns no point for
    // the time.
    const auto* point = m_positionTrack != nullptr ? m_positionTrack->GetValueAtTime(time) : nullptr;
    return point != nullptr ? point->Value : Vector3::zero;
}

Vector3 MotionAnimationData::GetInterpolatedPositionAtTime(float time) const
{
    // Only a missing track is handled here; one without points answers through its own method.
    return m_positionTrack != nullptr ? m_positionTrack->GetInterpolatedValueAtTime(time) : Vector3::zero;
}

Quaternion MotionAnimationData::GetRotationAtTime(float time) const
{
    const auto* point = m_rotationTrack != nullptr ? m_rotationTrack->GetValueAtTime(time) : nullptr;
    return point != nullptr ? point->Value : Quaternion::identity;
}

Quaternion MotionAnimationData::GetInterpolatedRotationAtTime(float time) const
{
    return m_rotationTrack != nullptr ? m_rotationTrack->GetInterpolatedValueAtTime(time) : Quaternion::identity;
}

Vector3 MotionAnimationData::GetLookAtAtTime(float time) const
{
    const auto* point = m_lookAtTrack != nullptr ? m_lookAtTrack->GetValueAtTime(time) : nullptr;
    return point != nullptr ? point->Value : Vector3::zero;
}

Vector3 MotionAnimationData::GetInterpolateLookAtAtTime(float time) const
{
    return m_lookAtTrack != nullptr ? m_lookAtTrack->GetInterpolatedValueAtTime(time) : Vector3::zero;
}

float MotionAnimationData::GetWeightAtTime(float time) const
{
    const auto* point = m_weightTrack != nullptr ? m_weightTrack->GetValueAtTime(time) : nullptr;
    return point != nullptr ? point->Value : 1.0f;
}

bool MotionAnimationData::HasPositionBeforeOrAtTime(float time) const
{
    return StartsBy(m_positionTrack.get(), time);
}

bool MotionAnimationData::HasRotationBeforeOrAtTime(float time) const
{
    return StartsBy(m_rotationTrack.get(), time);
}

}  // namespace EngineData
