#pragma once

#include "engine/math/Vector4.h"
#include "engine/reflect/Reflected.h"

#include <cstdint>
#include <vector>

namespace DataEditor {

// One authored animation curve: a piecewise cubic over a normalised x axis, with the scalars that map
// time to x and the result to the property's range. Evaluation is a segment search, cached between
// calls because time mostly moves forward a little at a time, and one Horner step.
class AnimCurveData : public QuorvEngine::Reflected
{
    QUORV_TYPE(AnimCurveData, QuorvEngine::Reflected)

public:
    // A plain record of a curve's evaluation inputs; nothing reads or writes it.
    struct SyncCurveInfo
    {
        int32_t segStartIdx = 0;
        std::vector<QuorvEngine::Vector4> fCoeffs;
        std::vector<float> fx1s;
        float xScale = 0.0f;
        float yScale = 0.0f;
        float yAdd = 0.0f;
    };

    float yScale() const { return m_yScale; }
    // Any scale at or below zero is stored as 0.0001 (a NaN is stored as it is).
    void SetYScale(float scale);

    // The segment for time t; reads the search cache but leaves it alone.
    int32_t GetIndex(float t) const;
    // Finds the segment for t, remembers it, and evaluates there.
    float EvaluateCurve(float t);
    // Evaluates segment s at time t; an index outside the arrays gives 0.
    float EvaluateCurve(float t, int32_t s) const;
    // The bare polynomial of segment s at normalised x: no time scaling, no yScale, no yAdd.
    float EvaluateNormalizedCurve(float x, int32_t s) const;

    float xScale = 0.0f;
    float m_yScale = 1.0f;
    float yAdd = 0.0f;
    // Per segment the coefficients (a, b, c, d) of d + c u + b u^2 + a u^3, and where it starts on x.
    std::vector<QuorvEngine::Vector4> fCoeff;
    std::vector<float> fx1;
    // The segment the last evaluation found; -1 before the first.
    int32_t m_lastEvalIdx = -1;

private:
    // Time over the span. A curve of zero span has already run its course, so its x is the end (1)
    // rather than an infinity or a NaN.
    float NormalizedX(float t) const { return xScale == 0.0f ? 1.0f : t / xScale; }
};

// Walks a curve whose x is the time itself (a curve of span 1), mapping it onto a value range.
class AnimCurveIterator
{
public:
    void Init(AnimCurveData* curve, float minValue, float maxValue);
    float GetFirstValue() const;
    float GetNextValue(float deltaTime);

    int32_t m_lastIndex = 0;
    float m_lastTime = 0.0f;
    float m_minValue = 0.0f;
    float m_valueScale = 0.0f;
    AnimCurveData* m_curve = nullptr;
};

}  // namespace DataEditor
