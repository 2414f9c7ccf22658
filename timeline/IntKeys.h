/*
 * Declares a keyed property that samples one curve and answers with a 32-bit integer, typed or as
 * a Value.
 */
#pragma once

#include "timeline/AnimCurveData.h"
#include "timeline/KeyedProperty.h"

#include <memory>

namespace DataEditor::Keyframe {

// Keys of a 32-bit integer: one curve.
class IntKeys : public KeyedProperty
{
    QUORV_TYPE(IntKeys, KeyedProperty)

public:
    QuorvEngine::Value GetFrame(float time, float scalar) override;
    int32_t GetIntFrame(float time, float scalar) override;
    std::unique_ptr<KeyedPropertyBuilder> CreateBuilder() const override;
    // Goes with the GetIntFrame override above; the two belong together.
    bool ImplementsIntFrame() const override { return true; }

    std::unique_ptr<AnimCurveData> fVal;
};

}  // namespace DataEditor::Keyframe
