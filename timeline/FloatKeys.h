/*
 * Declares a keyed property that answers with a float, through a typed getter or a generic Value.
 */
#pragma once

#include "timeline/AnimCurveData.h"
#include "timeline/KeyedProperty.h"

#include <memory>

namespace DataEditor::Keyframe {

// Keys of a float: one curve.
class FloatKeys : public KeyedProperty
{
    QUORV_TYPE(FloatKeys, KeyedProperty)

public:
    QuorvEngine::Value GetFrame(float time, float scalar) override;
    float GetFloatFrame(float time, float scalar) override;
    std::unique_ptr<KeyedPropertyBuilder> CreateBuilder() const override;
    // Goes with the GetFloatFrame override above; the two belong together.
    bool ImplementsFloatFrame() const override { return true; }

    std::unique_ptr<AnimCurveData> fVal;
};

}  // namespace DataEditor::Keyframe
