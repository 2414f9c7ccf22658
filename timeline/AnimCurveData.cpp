#include "timeline/AnimCurveData.h"

#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace DataEditor {

QUORV_REGISTER_TYPE(AnimCurveData, "DataEditor.AnimCurveData", QuorvEngine::Reflected)
{
    type.Field("xScale", &AnimCurveData::xScale);
    type.Property("yScale", &AnimCurveData::yScale, &AnimCurveData::SetYScale);
    type.Field("yAdd", &AnimCurveData::yAdd);
    type.Array("fCoeff", &AnimCurveData::fCoeff);
    type.Array("fx1", &AnimCurveData::fx1);
}

void AnimCurveData::SetYScale(float scale)
{
    m_yScale = scale <= 0.0f ? 0.0001f : scale;
}

int32_t AnimCurveData::GetIndex(float t) const
{
    const float x = std::min(NormalizedX(t), 1.0f);
    const auto count = static_cast<int32_t>(fx1.size());
    int32_t start = 1;
    if (m_lastEvalIdx >= 0 && m_lastEvalIdx < count && fx1[static_cast<size_t>(m_lastEvalIdx)] <= x)
        start = m_lastEvalIdx;
    for (int32_t i = start; i < count; ++i) {
        const float startX = fx1[static_cast<size_t>(i)];
        // An x just below a segment start belongs to the segment before it; one that reaches or
        // passes a start by less than 0.001 stops there, so x = 1 finds a last start at 1.
        if (startX > x)
            return i - 1;
        if (std::fabs(startX - x) < 0.001f)
            return i;
    }
    return 0;
}

float AnimCurveData::EvaluateCurve(float t)
{
    m_lastEvalIdx = GetIndex(t);
    return EvaluateCurve(t, m_lastEvalIdx);
}

float AnimCurveData::EvaluateCurve(float t, int32_t s) const
{
    // A single key is stored as its value in place of a polynomial.
    if (fx1.size() == 1 && fCoeff.size() == 1)
        return fx1[0];
    if (s < 0 || static_cast<size_t>(s) >= fCoeff.size() || static_cast<size_t>(s) >= fx1.size())
        return 0.0f;
    // Unclamped here: past the end the last segment's polynomial goes on.
    const float u = NormalizedX(t) - fx1[static_cast<size_t>(s)];
    const QuorvEngine::Vector4& k = fCoeff[static_cast<size_t>(s)];
    return yAdd + m_yScale * (k.w + u * (k.z + u * (k.y + u * k.x)));
}

float AnimCurveData::EvaluateNormalizedCurve(float x, int32_t s) const
{
    if (s < 0 || static_cast<size_t>(s) >= fCoeff.size() || static_cast<size_t>(s) >= fx1.size())
        return 0.0f;
    const float u = x - fx1[static_cast<size_t>(s)];
    const QuorvEngine::Vector4& k = fCoeff[static_cast<size_t>(s)];
    return k.w + u * (k.z + u * (k.y + u * k.x));
}

void AnimCurveIterator::Init(AnimCurveData* curve, float minValue, float maxValue)
{
    m_curve = curve;
    m_lastIndex = 0;
    m_lastTime = 0.0f;
    m_minValue = minValue;
    m_valueScale = maxValue - minValue;
}

float AnimCurveIterator::GetFirstValue() const
{
    return m_minValue + (m_curve != nullptr ? m_curve->EvaluateCurve(0.0f, 0) : 0.0f) * m_valueScale;
}

float AnimCurveIterator::GetNextValue(float deltaTime)
{
    m_lastTime = std::min(m_lastTime + deltaTime, 1.0f);
    if (m_curve == nullptr)
        return m_minValue;
    const std::vector<float>& starts = m_curve->fx1;
    while (static_cast<size_t>(m_lastIndex) + 1 < starts.size() && m_lastTime > starts[static_cast<size_t>(m_lastIndex) + 1])
        ++m_lastIndex;
    return m_minValue + m_curve->EvaluateCurve(m_lastTime, m_lastIndex) * m_valueScale;
}

}  // namespace DataEditor
