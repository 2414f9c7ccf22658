#pragma once

#include "timeline/AnimCurveData.h"
#include "timeline/KeyedProperty.h"

#include <memory>

namespace DataEditor::Keyframe {

// Keys of a 3-vector: one curve per component.
class Vector3Keys : public KeyedProperty
{
    QUORV_TYPE(Vector3Keys, KeyedProperty)

public:
    QuorvEngine::Value GetFrame(float time, float scalar) override;
    QuorvEngine::Vector3 GetVector3Frame(float time, float scalar) override;
    std::unique_ptr<KeyedPropertyBuilder> CreateBuilder() const override;
    bool ImplementsVector3Frame() const override { return true; }

    std::unique_ptr<AnimCurveData> x;
    std::unique_ptr<AnimCurveData> y;
    std::unique_ptr<AnimCurveData> z;
    // The last value of GetVector3Frame.
    QuorvEngine::Vector3 m_ret;
};

}  // namespace DataEditor::Keyframe
