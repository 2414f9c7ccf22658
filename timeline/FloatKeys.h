#pragma once

#include "timeline/AnimCurveData.h"
#include "timeline/KeyedProperty.h"

#include <memory>

namespace DataEditor::Keyframe {

// Keys of a float: one curve. Evaluation joins it with the keyed properties.
class FloatKeys : public KeyedProperty
{
    QUORV_TYPE(FloatKeys, KeyedProperty)

public:
    std::unique_ptr<AnimCurveData> fVal;
};

}  // namespace DataEditor::Keyframe
