#pragma once

#include <cstdint>
#include <vector>

#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// One key of a curve: a value at a time with its incoming and outgoing slopes.
struct CurveKey
{
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};
QUORV_DECLARE_TYPE(CurveKey)

// A float over time through keys, cubic Hermite between neighbours; before the first key and after the
// last the end values hold. Easing curves of tweens run over 0..1; templates carry curves as
// {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...]}.
class AnimationCurve
{
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<CurveKey> keys);

    // In time order (templates write them so); AddKey keeps the order, a key at the time of another
    // replaces it, and a key whose time is not a number is left out.
    std::vector<CurveKey> keys;
    void AddKey(const CurveKey& key);
    int32_t length() const { return static_cast<int32_t>(keys.size()); }

    // 0 without keys.
    float Evaluate(float time) const;

    // A straight line from (t0, v0) to (t1, v1); an ease in and out between them (flat ends).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // The cubic Hermite value between p0 (slope m0) and p1 (slope m1) at t of 0..1 over a span of time.
    static float Hermite(float p0, float m0, float p1, float m1, float t, float span);
};
QUORV_DECLARE_TYPE(AnimationCurve)

}  // namespace QuorvEngine
