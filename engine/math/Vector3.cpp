#include "engine/math/Vector3.h"

namespace QuorvEngine {

namespace {

// Turns unit direction from towards unit direction to by radians, within the plane they span.
// Opposite directions span no plane, so any axis perpendicular to from is used.
Vector3 TurnDirection(Vector3 from, Vector3 to, float dot, float radians) {
    if (dot > 1.0f - 1e-6f) return to;
    Vector3 ortho = to - from * dot;
    if (dot < -1.0f + 1e-6f) {
        ortho = Vector3::Cross(from, Vector3::up);
        if (ortho.sqrMagnitude() < 1e-6f) ortho = Vector3::Cross(from, Vector3::right);
    }
    ortho.Normalize();
    return from * std::cos(radians) + ortho * std::sin(radians);
}

}  // namespace

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    float lengthA = a.magnitude();
    float lengthB = b.magnitude();
    // Without two directions there is nothing to turn; blend the vectors themselves.
    if (lengthA <= 1e-5f || lengthB <= 1e-5f) return LerpUnclamped(a, b, t);
    Vector3 dirA = a / lengthA;
    Vector3 dirB = b / lengthB;
    float dot = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
    if (dot > 1.0f - 1e-6f) return LerpUnclamped(dirA, dirB, t).normalized() * length;
    return TurnDirection(dirA, dirB, dot, std::acos(dot) * t) * length;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    float lengthA = current.magnitude();
    float lengthB = target.magnitude();
    if (lengthA <= 1e-5f || lengthB <= 1e-5f) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 dirA = current / lengthA;
    Vector3 dirB = target / lengthB;
    float dot = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    float angle = std::acos(dot);
    Vector3 dir = angle <= maxRadiansDelta ? dirB : TurnDirection(dirA, dirB, dot, maxRadiansDelta);
    return dir * Mathf::MoveTowards(lengthA, lengthB, maxMagnitudeDelta);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Same spring as Mathf::SmoothDamp, with the speed cap on the whole vector.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vector3 goal = target;
    const float maxChange = maxSpeed * smoothTime;
    Vector3 change = current - target;
    const float sqr = change.sqrMagnitude();
    if (sqr > maxChange * maxChange) change = change / std::sqrt(sqr) * maxChange;
    target = current - change;

    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;

    // Stop on the goal rather than pass it.
    if (Dot(goal - current, output - goal) > 0.0f) {
        output = goal;
        currentVelocity = zero;
    }
    return output;
}

}  // namespace QuorvEngine
