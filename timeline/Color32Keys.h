#pragma once

#include "timeline/AnimCurveData.h"
#include "timeline/KeyedProperty.h"

#include <memory>

namespace DataEditor::Keyframe {

// Keys of an 8-bit-per-channel colour: one curve per channel. Evaluation joins it with the keyed
// properties.
class Color32Keys : public KeyedProperty
{
    QUORV_TYPE(Color32Keys, KeyedProperty)

public:
    std::unique_ptr<AnimCurveData> r;
    std::unique_ptr<AnimCurveData> g;
    std::unique_ptr<AnimCurveData> b;
    std::unique_ptr<AnimCurveData> a;
};

}  // namespace DataEditor::Keyframe
