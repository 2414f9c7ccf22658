#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/TypeBuilder.h"
#include "timeline/MotionAnimationTrack.h"

namespace EngineData {

// Whether recorded motion values are relative or absolute.
enum class MotionAnimationValueMode : int32_t
{
    kRelative,
    kAbsolute,
};
QUORV_DECLARE_TYPE(MotionAnimationValueMode)

// The recorded motion of a scene object: point tracks for its position, rotation, look-at target and
// weight, each optional.
class MotionAnimationData : public QuorvEngine::Reflected
{
    QUORV_TYPE(MotionAnimationData, QuorvEngine::Reflected)

public:
    MotionAnimationPositionTrack* PositionTrack() const { return m_positionTrack.get(); }
    void SetPositionTrack(std::unique_ptr<MotionAnimationPositionTrack> track) { m_positionTrack = std::move(track); }
    MotionAnimationRotationTrack* RotationTrack() const { return m_rotationTrack.get(); }
    void SetRotationTrack(std::unique_ptr<MotionAnimationRotationTrack> track) { m_rotationTrack = std::move(track); }
    MotionAnimationLookAtTrack* LookAtTrack() const { return m_lookAtTrack.get(); }
    void SetLookAtTrack(std::unique_ptr<MotionAnimationLookAtTrack> track) { m_lookAtTrack = std::move(track); }
    MotionAnimationWeightTrack* WeightTrack() const { return m_weightTrack.get(); }
    void SetWeightTrack(std::unique_ptr<MotionAnimationWeightTrack> track) { m_weightTrack = std::move(track); }
    bool HasPositionTrack() const { return m_positionTrack != nullptr; }
    bool HasRotationTrack() const { return m_rotationTrack != nullptr; }
    bool HasLookAtTrack() const { return m_lookAtTrack != nullptr; }
    bool HasWeightTrack() const { return m_weightTrack != nullptr; }

    // Drops the position, rotation and weight tracks; the look-at track stays.
    void Clear();

    // Step reads (the point in force) and interpolated reads; without a track or points they answer
    // the zero vector, identity, or a weight of 1.
    QuorvEngine::Vector3 GetPositionAtTime(float time) const;
    QuorvEngine::Vector3 GetInterpolatedPositionAtTime(float time) const;
    QuorvEngine::Quaternion GetRotationAtTime(float time) const;
    QuorvEngine::Quaternion GetInterpolatedRotationAtTime(float time) const;
    QuorvEngine::Vector3 GetLookAtAtTime(float time) const;
    QuorvEngine::Vector3 GetInterpolateLookAtAtTime(float time) const;
    float GetWeightAtTime(float time) const;
    // A position track with points whose first point is not after the time.
    bool HasPositionBeforeOrAtTime(float time) const;
    // The same for the rotation track.
    bool HasRotationBeforeOrAtTime(float time) const;

    std::unique_ptr<MotionAnimationPositionTrack> m_positionTrack;
    std::unique_ptr<MotionAnimationRotationTrack> m_rotationTrack;
    std::unique_ptr<MotionAnimationLookAtTrack> m_lookAtTrack;
    std::unique_ptr<MotionAnimationWeightTrack> m_weightTrack;
    // No read here depends on it.
    MotionAnimationValueMode ValueMode = MotionAnimationValueMode::kRelative;
};

}  // namespace EngineData
