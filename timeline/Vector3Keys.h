#pragma once

#include "timeline/AnimCurveData.h"
#include "timeline/KeyedProperty.h"

#include <memory>

namespace DataEditor::Keyframe {

// Keys of a 3-vector: one curve per component. Evaluation joins it with the keyed properties.
class Vector3Keys : public KeyedProperty
{
    QUORV_TYPE(Vector3Keys, KeyedProperty)

public:
    std::unique_ptr<AnimCurveData> x;
    std::unique_ptr<AnimCurveData> y;
    std::unique_ptr<AnimCurveData> z;
};

}  // namespace DataEditor::Keyframe
