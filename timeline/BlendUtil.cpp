/*
 * Mixes floats, vectors and rotations by weight. The list forms first compare the two list sizes,
 * then choose by the number of values; a mismatch or more than two values is reported and gives a
 * neutral result, so callers get a usable value but no failure flag.
 */
#include "timeline/BlendUtil.h"

#include "engine/math/Mathf.h"
#include "foundation/output/Output.h"

namespace EngineData {

using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;

namespace {

template <class T>
bool SameCount(const std::vector<T>& values, const std::vector<float>& weights)
{
    if (values.size() == weights.size())
        return true;
    CommonTools::Output::ErrorMsg("positions and weights must have the same number of elements");
    return false;
}

}  // namespace

float BlendUtil::Blend(const std::vector<float>& values, const std::vector<float>& weights)
{
    // The equal sizes checked here are what let the cases below index weights by the number of
    // values.
    if (!SameCount(values, weights))
        return 0.0f;
    switch (values.size())
    {
    case 0:
        return 0.0f;
    case 1:
        // A lone value is scaled, not returned whole: 4 with weight 0.5 gives 2.
        return values[0] * weights[0];
    case 2:
    {
        const float sum = weights[0] + weights[1];
        // Two zero weights say nothing about the mix; the first value stands rather than a NaN.
        const float fraction = sum == 0.0f ? 0.0f : weights[0] / sum;
        return values[0] + fraction * (values[1] - values[0]);
    }
    default:
        CommonTools::Output::ErrorMsg("blend for more than two floats not yet implemented");
        return 0.0f;
    }
}

Vector3 BlendUtil::Blend(const std::vector<Vector3>& values, const std::vector<float>& weights)
{
    if (!SameCount(values, weights))
        return Vector3::zero;
    switch (values.size())
    {
    case 0:
        return Vector3::zero;
    case 1:
        return values[0] * weights[0];
    case 2:
        // The second weight is used without normalising or clamping: x values 2 and 6 with weights
        // 0.75 and 0.25 give 3.
        return values[0] + (values[1] - values[0]) * weights[1];
    default:
        CommonTools::Output::ErrorMsg("blend for more than two Vector3s not yet implemented");
        return Vector3::zero;
    }
}

Quaternion BlendUtil::Blend(const std::vector<Quaternion>& values, const std::vector<float>& weights)
{
    if (!SameCount(values, weights))
        return Quaternion::identity;
    switch (values.size())
    {
    case 0:
        return Quaternion::identity;
    case 1:
        // Unlike a lone float or vector, a lone rotation ignores its weight.
        return values[0];
    case 2:
        return Quaternion::Slerp(values[0], values[1], weights[0]);
    default:
        CommonTools::Output::ErrorMsg("blend for more than two Quaternions not yet implemented");
        return Quaternion::identity;
    }
}

Vector3 BlendUtil::Blend(const Vector3& left, const Vector3& right, float weight)
{
    // The clamp prevents extrapolation: a weight of 1.5 acts as 1 and ends at right.
    return left + (right - left) * QuorvEngine::Mathf::Clamp01(weight);
}

}  // namespace EngineData
