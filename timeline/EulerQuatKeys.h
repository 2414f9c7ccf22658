#pragma once

#include "timeline/AnimCurveData.h"
#include "timeline/KeyedProperty.h"

#include <memory>

namespace DataEditor::Keyframe {

// Keys of a rotation given as Euler angles in degrees: one curve per angle. Evaluation joins it with
// the keyed properties.
class EulerQuatKeys : public KeyedProperty
{
    QUORV_TYPE(EulerQuatKeys, KeyedProperty)

public:
    std::unique_ptr<AnimCurveData> x;
    std::unique_ptr<AnimCurveData> y;
    std::unique_ptr<AnimCurveData> z;
};

}  // namespace DataEditor::Keyframe
