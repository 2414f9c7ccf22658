#pragma once

#include "timeline/AnimCurveData.h"
#include "timeline/KeyedProperty.h"

#include <memory>

namespace DataEditor::Keyframe {

// Keys of a rotation given as Euler angles in degrees: one curve per angle.
class EulerQuatKeys : public KeyedProperty
{
    QUORV_TYPE(EulerQuatKeys, KeyedProperty)

public:
    // Starts with three empty curves.
    EulerQuatKeys();
    QuorvEngine::Value GetFrame(float time, float scalar) override;
    QuorvEngine::Quaternion GetQuatFrame(float time, float scalar) override;
    std::unique_ptr<KeyedPropertyBuilder> CreateBuilder() const override;
    bool ImplementsQuatFrame() const override { return true; }

    std::unique_ptr<AnimCurveData> x;
    std::unique_ptr<AnimCurveData> y;
    std::unique_ptr<AnimCurveData> z;
    // The last angles (degrees, after scaling) and rotation of GetQuatFrame.
    QuorvEngine::Vector3 m_conversionVector;
    QuorvEngine::Quaternion m_quat{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace DataEditor::Keyframe
