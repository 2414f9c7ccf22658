#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/Reflected.h"
#include "engine/reflect/TypeOps.h"

namespace EngineData {

// A time-stamped sample of recorded motion. MotionAnimationPoint<> is the untyped root every point
// shares; MotionAnimationPoint<T> adds the value of one kind.
template <class T = void>
class MotionAnimationPoint;

template <>
class MotionAnimationPoint<void> : public QuorvEngine::Reflected
{
    QUORV_TYPE(MotionAnimationPoint<void>, QuorvEngine::Reflected)

public:
    // The kind of value the point holds.
    virtual const QuorvEngine::TypeRef& ElementType() const = 0;

    float Time = 0.0f;
};

template <class T>
class MotionAnimationPoint : public MotionAnimationPoint<void>
{
public:
    using ValueType = T;

    const QuorvEngine::TypeRef& ElementType() const override { return QuorvEngine::TypeRefOf<T>(); }

    T Value{};
    // No interpolation runs toward this point: the value before it holds until it is reached.
    bool IgnoreInterpolate = false;
};

class MotionAnimationPositionPoint : public MotionAnimationPoint<QuorvEngine::Vector3>
{
    QUORV_TYPE(MotionAnimationPositionPoint, MotionAnimationPoint<void>)
};

class MotionAnimationLookAtPoint : public MotionAnimationPositionPoint
{
    QUORV_TYPE(MotionAnimationLookAtPoint, MotionAnimationPositionPoint)

public:
    int32_t NumSamples = 0;
    float CombinedWeight = 0.0f;
};

// A rotation as Euler angles in degrees.
class MotionAnimationEulerRotationPoint : public MotionAnimationPoint<QuorvEngine::Vector3>
{
    QUORV_TYPE(MotionAnimationEulerRotationPoint, MotionAnimationPoint<void>)

public:
    int32_t NumSamples = 0;
    float CombinedWeight = 0.0f;
};

class MotionAnimationRotationPoint : public MotionAnimationPoint<QuorvEngine::Quaternion>
{
    QUORV_TYPE(MotionAnimationRotationPoint, MotionAnimationPoint<void>)

public:
    MotionAnimationRotationPoint() { Value = QuorvEngine::Quaternion::identity; }

    int32_t NumSamples = 0;
    float CombinedWeight = 0.0f;
};

class MotionAnimationFacingPoint : public MotionAnimationPoint<float>
{
    QUORV_TYPE(MotionAnimationFacingPoint, MotionAnimationPoint<void>)
};

class MotionAnimationWeightPoint : public MotionAnimationPoint<float>
{
    QUORV_TYPE(MotionAnimationWeightPoint, MotionAnimationPoint<void>)
};

}  // namespace EngineData
