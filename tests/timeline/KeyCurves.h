#pragma once

#include <memory>

#include "timeline/AnimCurveData.h"

namespace BrimorTest {

// A curve that holds one value at every time.
inline std::unique_ptr<DataEditor::AnimCurveData> ConstantCurve(float value)
{
    auto curve = std::make_unique<DataEditor::AnimCurveData>();
    curve->xScale = 1.0f;
    curve->fx1 = {0.0f, 1.0f};
    curve->fCoeff = {{0, 0, 0, value}, {0, 0, 0, value}};
    return curve;
}

}  // namespace BrimorTest
