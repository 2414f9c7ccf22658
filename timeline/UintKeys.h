/*
 * Declares the keyed property that samples one curve, scales it and hands the result out as a
 * 32-bit unsigned integer, directly or wrapped in a Value.
 */
#pragma once

#include "timeline/AnimCurveData.h"
#include "timeline/KeyedProperty.h"

#include <memory>

namespace DataEditor::Keyframe {

// Keys of a 32-bit unsigned integer: one curve.
class UintKeys : public KeyedProperty
{
    QUORV_TYPE(UintKeys, KeyedProperty)

public:
    QuorvEngine::Value GetFrame(float time, float scalar) override;
    uint32_t GetUIntFrame(float time, float scalar) override;
    std::unique_ptr<KeyedPropertyBuilder> CreateBuilder() const override;
    bool ImplementsUIntFrame() const override { return true; }

    std::unique_ptr<AnimCurveData> fVal;
};

}  // namespace DataEditor::Keyframe
