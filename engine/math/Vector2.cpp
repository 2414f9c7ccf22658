#include "engine/math/Vector2.h"

namespace QuorvEngine {

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Same spring as Mathf::SmoothDamp, with the speed cap on the whole vector.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vector2 goal = target;
    const float maxChange = maxSpeed * smoothTime;
    Vector2 change = current - target;
    const float sqr = change.sqrMagnitude();
    if (sqr > maxChange * maxChange) change = change / std::sqrt(sqr) * maxChange;
    target = current - change;

    const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector2 output = target + (change + temp) * decay;

    // Stop on the goal rather than pass it.
    if (Dot(goal - current, output - goal) > 0.0f) {
        output = goal;
        currentVelocity = zero;
    }
    return output;
}

}  // namespace QuorvEngine
