#pragma once

#include "engine/math/Vector4.h"
#include "engine/reflect/Reflected.h"

#include <vector>

namespace DataEditor {

// One authored animation curve: a piecewise cubic over a normalised x axis, with the scalars that map
// time to x and the result to the property's range. Evaluation joins it with the curves.
class AnimCurveData : public QuorvEngine::Reflected
{
    QUORV_TYPE(AnimCurveData, QuorvEngine::Reflected)

public:
    float yScale() const { return m_yScale; }
    void SetYScale(float scale);

    float xScale = 0.0f;
    float m_yScale = 1.0f;
    float yAdd = 0.0f;
    // Per segment the coefficients (a, b, c, d) of d + c u + b u^2 + a u^3, and where it starts on x.
    std::vector<QuorvEngine::Vector4> fCoeff;
    std::vector<float> fx1;
};

}  // namespace DataEditor
