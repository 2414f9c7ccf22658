#pragma once

#include "timeline/AnimCurveData.h"
#include "timeline/KeyedProperty.h"

#include <memory>

namespace DataEditor::Keyframe {

// Keys of an 8-bit-per-channel colour: one curve per channel.
class Color32Keys : public KeyedProperty
{
    QUORV_TYPE(Color32Keys, KeyedProperty)

public:
    QuorvEngine::Value GetFrame(float time, float scalar) override;
    QuorvEngine::Color32 GetColor32Frame(float time, float scalar) override;
    std::unique_ptr<KeyedPropertyBuilder> CreateBuilder() const override;
    bool ImplementsColor32Frame() const override { return true; }

    std::unique_ptr<AnimCurveData> r;
    std::unique_ptr<AnimCurveData> g;
    std::unique_ptr<AnimCurveData> b;
    std::unique_ptr<AnimCurveData> a;
    // The last value of GetColor32Frame.
    QuorvEngine::Color32 m_color;
};

}  // namespace DataEditor::Keyframe
