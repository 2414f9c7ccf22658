#pragma once

#include "timeline/AnimCurveData.h"
#include "timeline/KeyedProperty.h"

#include <memory>

namespace DataEditor::Keyframe {

// Keys of a flag: one curve, its value taken as the flag. Evaluation joins it with the keyed properties.
class BoolKeys : public KeyedProperty
{
    QUORV_TYPE(BoolKeys, KeyedProperty)

public:
    std::unique_ptr<AnimCurveData> fVal;
};

}  // namespace DataEditor::Keyframe
