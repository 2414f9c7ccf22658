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

// A straight line through 0 at time 0 and `perSecond` at time 1, over a span of one second, in two
// segments (so a read at the entry count less one lands on time 1).
inline std::unique_ptr<DataEditor::AnimCurveData> LineCurve(float perSecond)
{
    auto curve = std::make_unique<DataEditor::AnimCurveData>();
    curve->xScale = 1.0f;
    curve->fx1 = {0.0f, 0.5f};
    curve->fCoeff = {{0, 0, perSecond, 0}, {0, 0, perSecond, perSecond * 0.5f}};
    return curve;
}

}  // namespace BrimorTest
