/*
 * Registers the motion point types for reflection, giving each its name, its parent and its listed
 * fields. The value-typed template between the root and the concrete points declares no reflected
 * type of its own, so a concrete point names the root, or another concrete point, as its parent.
 * Time is therefore listed once at the root, while the members that come from the template are
 * listed by the concrete points.
 */
#include "timeline/MotionAnimationPoint.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"

namespace EngineData {

// A point's sample count and combined weight are read from older files but never written again.

QUORV_REGISTER_TYPE(MotionAnimationPoint<void>, "EngineData.MotionAnimationPoint", QuorvEngine::Reflected)
{
    type.Field("Time", &MotionAnimationPoint<void>::Time);
}

QUORV_REGISTER_TYPE(MotionAnimationPositionPoint, "EngineData.MotionAnimationPositionPoint", MotionAnimationPoint<void>)
{
    // This member lives in MotionAnimationPoint<Vector3>, so a new point type placed directly
    // under the root has to list Value and IgnoreInterpolate itself.
    type.Field("Value", &MotionAnimationPositionPoint::Value);
    type.Field("IgnoreInterpolate", &MotionAnimationPositionPoint::IgnoreInterpolate);
}

// The parent is the position point, which already lists Value and IgnoreInterpolate, so only the
// two extra fields are added here.
QUORV_REGISTER_TYPE(MotionAnimationLookAtPoint, "EngineData.MotionAnimationLookAtPoint", MotionAnimationPositionPoint)
{
    type.Field("NumSamples", &MotionAnimationLookAtPoint::NumSamples).Mark(std::string(DataEditor::EditIgnoreAttribute::c_name));
    type.Field("CombinedWeight", &MotionAnimationLookAtPoint::CombinedWeight).Mark(std::string(DataEditor::EditIgnoreAttribute::c_name));
}

QUORV_REGISTER_TYPE(MotionAnimationEulerRotationPoint, "EngineData.MotionAnimationEulerRotationPoint",
                    MotionAnimationPoint<void>)
{
    type.Field("Value", &MotionAnimationEulerRotationPoint::Value);
    type.Field("IgnoreInterpolate", &MotionAnimationEulerRotationPoint::IgnoreInterpolate);
    // The Euler, rotation and look-at points each declare these two fields separately, so a change
    // to how they are marked has to be made in all three.
    type.Field("NumSamples", &MotionAnimationEulerRotationPoint::NumSamples).Mark(std::string(DataEditor::EditIgnoreAttribute::c_name));
    type.Field("CombinedWeight", &MotionAnimationEulerRotationPoint::CombinedWeight).Mark(std::string(DataEditor::EditIgnoreAttribute::c_name));
}

QUORV_REGISTER_TYPE(MotionAnimationRotationPoint, "EngineData.MotionAnimationRotationPoint", MotionAnimationPoint<void>)
{
    type.Field("Value", &MotionAnimationRotationPoint::Value);
    type.Field("IgnoreInterpolate", &MotionAnimationRotationPoint::IgnoreInterpolate);
    type.Field("NumSamples", &MotionAnimationRotationPoint::NumSamples).Mark(std::string(DataEditor::EditIgnoreAttribute::c_name));
    type.Field("CombinedWeight", &MotionAnimationRotationPoint::CombinedWeight).Mark(std::string(DataEditor::EditIgnoreAttribute::c_name));
}

QUORV_REGISTER_TYPE(MotionAnimationFacingPoint, "EngineData.MotionAnimationFacingPoint", MotionAnimationPoint<void>)
{
    type.Field("Value", &MotionAnimationFacingPoint::Value);
    type.Field("IgnoreInterpolate", &MotionAnimationFacingPoint::IgnoreInterpolate);
}

QUORV_REGISTER_TYPE(MotionAnimationWeightPoint, "EngineData.MotionAnimationWeightPoint", MotionAnimationPoint<void>)
{
    type.Field("Value", &MotionAnimationWeightPoint::Value);
    type.Field("IgnoreInterpolate", &MotionAnimationWeightPoint::IgnoreInterpolate);
}

}  // namespace EngineData
