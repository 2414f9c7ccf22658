#pragma once

#include <cassert>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace QuorvEngine {

// Rotation as a unit quaternion (x, y, z vector part, w scalar part). Angles are in degrees.
// Euler angles are applied about z first, then x, then y (roll, pitch, yaw), all relative to the parent.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // All zeros, like every default value type here; that is not a rotation, so start from identity.
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 4);
        return i == 3 ? w : (i == 2 ? z : (i == 1 ? y : x));
    }
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 4);
        return i == 3 ? w : (i == 2 ? z : (i == 1 ? y : x));
    }

    constexpr void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The Euler angles (each in 0..360) that Euler() turns back into this rotation. Pitch (x) is kept
    // within -90..90 before wrapping; at straight up or down the roll (z) is reported as 0.
    Vector3 eulerAngles() const;

    // Rotation of angle degrees about axis (need not be unit length); a zero axis gives identity.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // Angle in degrees (0..360) and unit axis; the axis is right (1,0,0) for a rotation of zero.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    // Rotation whose forward (+z) looks along forward, with its up as close to upwards as possible.
    // A zero forward gives identity; an up parallel to forward is replaced by the shortest turn.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up);
    // Shortest rotation taking direction from to direction to.
    static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);

    static constexpr Quaternion Inverse(Quaternion q) {
        float sqr = Dot(q, q);
        if (sqr == 0.0f) return {};
        float inv = 1.0f / sqr;
        return {-q.x * inv, -q.y * inv, -q.z * inv, q.w * inv};
    }
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees (0..180) of the rotation taking a to b.
    static float Angle(Quaternion a, Quaternion b);

    // Spherical interpolation along the shorter arc; Slerp clamps t to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation along the shorter arc: cheaper than Slerp, not constant speed.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // Unit-length copy; a (nearly) zero quaternion normalises to identity.
    static Quaternion Normalize(Quaternion q) {
        float mag = std::sqrt(Dot(q, q));
        if (mag < Mathf::Epsilon) return identity;
        return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
    }
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    // lhs * rhs rotates by rhs first, then by lhs.
    friend constexpr Quaternion operator*(Quaternion lhs, Quaternion rhs) {
        return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
                lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
                lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
                lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
    }
    constexpr Quaternion& operator*=(Quaternion rhs) { return *this = *this * rhs; }
    // Rotates point by the (unit) quaternion.
    friend constexpr Vector3 operator*(Quaternion q, Vector3 point) {
        // v' = v + w t + u x t with u = (x, y, z) and t = 2 u x v.
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = 2.0f * Vector3::Cross(u, point);
        return point + q.w * t + Vector3::Cross(u, t);
    }
    // Approximate: true when the two rotations are (nearly) the same unit quaternion, i.e. their dot
    // product exceeds 1 - 1e-6. q and -q describe the same rotation but do NOT compare equal; use
    // Angle(a, b) == 0 for that.
    friend constexpr bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - 1e-6f; }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// False when any component is NaN or infinite.
inline bool IsFinite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace QuorvEngine
