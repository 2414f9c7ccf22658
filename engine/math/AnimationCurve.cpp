/*
 * Finds the two keys around a time and blends them with a cubic Hermite. The searches are binary
 * and need keys sorted by time. AddKey keeps that order, and the list constructor and both
 * factories go through it; code that writes the public keys directly must keep the order itself.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_RECORD(CurveKey, "QuorvEngine.Keyframe")
{
    type.Field("time", &CurveKey::time);
    type.Field("value", &CurveKey::value);
    type.Field("inTangent", &CurveKey::inTangent);
    type.Field("outTangent", &CurveKey::outTangent);
}

QUORV_REGISTER_RECORD(AnimationCurve, "QuorvEngine.AnimationCurve") { type.Field("keys", &AnimationCurve::keys); }

AnimationCurve::AnimationCurve(std::vector<CurveKey> list)
{
    // Adding one at a time sorts an unordered list, and of keys sharing a time the last one wins.
    for (const CurveKey& key : list)
        AddKey(key);
}

void AnimationCurve::AddKey(const CurveKey& key)
{
    // A key with a time that is not a number has no place on the curve.
    if (!std::isfinite(key.time))
        return;
    auto at = std::lower_bound(keys.begin(), keys.end(), key.time, [](const CurveKey& k, float t) { return k.time < t; });
    if (at != keys.end() && at->time == key.time)
        *at = key;
    else
        keys.insert(at, key);
}

float AnimationCurve::Hermite(float p0, float m0, float p1, float m1, float t, float span)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Tangents are slopes per unit of time while t runs over 0..1, hence the factor span.
    return (2 * t3 - 3 * t2 + 1) * p0 + (t3 - 2 * t2 + t) * span * m0 + (-2 * t3 + 3 * t2) * p1 + (t3 - t2) * span * m1;
}

float AnimationCurve::Evaluate(float time) const
{
    if (keys.empty())
        return 0.0f;
    // Written as a negation so that a NaN time also lands here and gets the first value.
    if (!(time > keys.front().time) || keys.size() == 1)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // The returns above leave time strictly inside the curve, so next has a key before it and
    // a.time <= time < b.time keeps span above zero.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    const float span = b.time - a.time;
    return Hermite(a.value, a.outTangent, b.value, b.inTangent, (time - a.time) / span, span);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    // From (0, 0) to (1, 1) this gives 0.15625 at time 0.25 and 0.5 at 0.5.
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

}  // namespace QuorvEngine
