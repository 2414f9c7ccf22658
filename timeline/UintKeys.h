#pragma once

#include "timeline/AnimCurveData.h"
#include "timeline/KeyedProperty.h"

#include <memory>

namespace DataEditor::Keyframe {

// Keys of a 32-bit unsigned integer: one curve. Evaluation joins it with the keyed properties.
class UintKeys : public KeyedProperty
{
    QUORV_TYPE(UintKeys, KeyedProperty)

public:
    std::unique_ptr<AnimCurveData> fVal;
};

}  // namespace DataEditor::Keyframe
