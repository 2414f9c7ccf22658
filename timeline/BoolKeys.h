#pragma once

#include "timeline/AnimCurveData.h"
#include "timeline/KeyedProperty.h"

#include <memory>

namespace DataEditor::Keyframe {

// Keys of a flag: one curve, its value taken as the flag.
class BoolKeys : public KeyedProperty
{
    QUORV_TYPE(BoolKeys, KeyedProperty)

public:
    QuorvEngine::Value GetFrame(float time, float scalar) override;
    bool GetBoolFrame(float time, float scalar) override;
    std::unique_ptr<KeyedPropertyBuilder> CreateBuilder() const override;
    bool ImplementsBoolFrame() const override { return true; }

    std::unique_ptr<AnimCurveData> fVal;
};

}  // namespace DataEditor::Keyframe
