/*
 * Inline arithmetic on four floats, plus conversions to and from the 2D and 3D vectors. Operands
 * are passed by value and the static functions return new vectors, while Set, Normalize, the
 * one-argument Scale, the compound assignments and the mutable index change the vector in place.
 * The header also supplies the body of Vector3's constructor from Vector4, so code that narrows a
 * Vector4 to a Vector3 has to include it.
 */
#pragma once

#include <cassert>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace QuorvEngine {

// 4D vector: homogeneous coordinates, matrix columns and rows, packed shader-style parameters.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // w stays 0 here and in the widening conversions below, which in homogeneous coordinates means
    // a direction. A point that must pick up a matrix's translation needs w = 1 passed explicitly.
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    constexpr Vector4(float x_, float y_) : x(x_), y(y_), z(0.0f), w(0.0f) {}
    // Smaller vectors widen with zeros; narrowing drops the trailing components (Vector3 has the
    // constructor for its own narrowing).
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    constexpr operator Vector2() const { return {x, y}; }

    static const Vector4 zero;
    static const Vector4 one;
    static const Vector4 positiveInfinity;
    static const Vector4 negativeInfinity;

    // The range is checked by assert alone. Where asserts are compiled out, an index outside 0..3
    // falls through the comparisons to x.
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 4);
        return i == 3 ? w : (i == 2 ? z : (i == 1 ? y : x));
    }
    // The reference points into this vector, so v[3] = 1 writes w.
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

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Vectors of length 1e-5 or less have no usable direction and normalise to zero.
    Vector4 normalized() const {
        float mag = magnitude();
        // All four components count: (3, 0, 0, 4) has length 5 and becomes (0.6, 0, 0, 0.8). This
        // is no division by w. A NaN length fails the comparison too, so a vector with a NaN
        // component also comes out as zero.
        return mag > 1e-5f ? Vector4(x / mag, y / mag, z / mag, w / mag) : Vector4();
    }
    void Normalize() { *this = normalized(); }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    constexpr Vector4& operator+=(Vector4 b) { return *this = *this + b; }
    constexpr Vector4& operator-=(Vector4 b) { return *this = *this - b; }
    constexpr Vector4& operator*=(float d) { return *this = *this * d; }
    constexpr Vector4& operator/=(float d) { return *this = *this / d; }
    // Exact comparison; use Approximately for computed values.
    friend constexpr bool operator==(Vector4 a, Vector4 b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }

    static constexpr bool Approximately(Vector4 a, Vector4 b, float tolerance = 1e-5f) {
        // Comparing squares saves the root. Differences add up over the components: 6e-6 in each
        // of the four gives 1.44e-10, above the default limit of 1e-10, so the result is false.
        // The test is strict, so a tolerance of 0 rejects even equal vectors.
        return (a - b).sqrMagnitude() < tolerance * tolerance;
    }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        // A t outside 0..1 extrapolates: from 2 to 6 with t = 1.5 gives 8.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
        Vector4 to = target - current;
        float sqr = to.sqrMagnitude();
        // Arrival returns target itself, so repeated steps end exactly on it, and the zero test
        // keeps the division below from being 0 / 0. A negative step moves away from target;
        // without the sign test its square could pass for an arrival, as with distance 1 and step
        // -2.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + to / std::sqrt(sqr) * maxDistanceDelta;
    }
    static constexpr Vector4 Project(Vector4 a, Vector4 b) {
        float sqr = Dot(b, b);
        if (sqr < Mathf::Epsilon) return {};
        // Dividing by the squared length means b need not be a unit vector: (3, 4, 0, 0) onto (2,
        // 0, 0, 0) gives 6 / 4 = 1.5 times b, which is (3, 0, 0, 0).
        return b * (Dot(a, b) / sqr);
    }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    constexpr void Scale(Vector4 s) { *this = Scale(*this, s); }
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        // Chosen per component, so the result can differ from both inputs: (1, 5, 0, 0) and (2, 3,
        // 0, 0) give (1, 3, 0, 0).
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
};

// Defined here because Vector3.h only forward-declares Vector4 and cannot read its members. w is
// dropped without dividing by it.
constexpr Vector3::Vector3(const Vector4& v) : x(v.x), y(v.y), z(v.z) {}

// The class is still incomplete inside its own body, so the constants are declared there and
// defined here; inline lets every including source file share one definition.
inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity,
                                                   Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity, Mathf::NegativeInfinity};

// False when any component is NaN or infinite.
inline bool IsFinite(Vector4 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

}  // namespace QuorvEngine
