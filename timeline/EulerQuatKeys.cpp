/*
 * Evaluates three angle curves and builds a rotation from them. GetFrame goes through
 * GetQuatFrame, so both refresh the stored angles and quaternion.
 */
#include "timeline/EulerQuatKeys.h"

#include "timeline/KeyedPropertyBuilder.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor::Keyframe {

QUORV_REGISTER_TYPE(EulerQuatKeys, "DataEditor.Keyframe.EulerQuatKeys", KeyedProperty)
{
    type.Field("x", &EulerQuatKeys::x);
    type.Field("y", &EulerQuatKeys::y);
    type.Field("z", &EulerQuatKeys::z);
}

// Gives each angle a curve object of its own, so none of the three pointers starts null.
EulerQuatKeys::EulerQuatKeys()
    : x(std::make_unique<AnimCurveData>()), y(std::make_unique<AnimCurveData>()), z(std::make_unique<AnimCurveData>())
{
}

// Euler angles in degrees, applied about z, then x, then y.
QuorvEngine::Quaternion EulerQuatKeys::GetQuatFrame(float time, float scalar)
{
    // The scalar multiplies the angles, not the quaternion: 45 degrees with scalar 2 becomes a
    // 90-degree turn.
    m_conversionVector = QuorvEngine::Vector3(EvaluateCurve(x.get(), time) * scalar, EvaluateCurve(y.get(), time) * scalar,
                                              EvaluateCurve(z.get(), time) * scalar);
    m_quat = QuorvEngine::Quaternion::Euler(m_conversionVector);
    return m_quat;
}

QuorvEngine::Value EulerQuatKeys::GetFrame(float time, float scalar)
{
    return QuorvEngine::Value(GetQuatFrame(time, scalar));
}

std::unique_ptr<KeyedPropertyBuilder> EulerQuatKeys::CreateBuilder() const
{
    return std::make_unique<EulerQuatKeysBuilder>();
}

}  // namespace DataEditor::Keyframe
