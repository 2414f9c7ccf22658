#pragma once

#include <limits>

namespace CommonTools {

// Tolerance comparisons for times and poses. The equality tests use strict bounds on both sides;
// the ordered tests include their bound. Rotations are compared component by component, so a
// rotation and its negated twin are not equal. Callers normally pass their epsilon explicitly.
class Support {
public:
    static constexpr float c_defaultEpsilon = 0.001f;

    Support() = delete;

    static bool FloatEqual(float lhs, float rhs, float epsilon = std::numeric_limits<float>::denorm_min())
    {
        return rhs - epsilon < lhs && lhs < rhs + epsilon;
    }

    static bool FloatGreaterThanOrEqualTo(float lhs, float rhs, float epsilon = c_defaultEpsilon)
    {
        return lhs >= rhs - epsilon;
    }

    static bool FloatLessThanOrEqualTo(float lhs, float rhs, float epsilon = c_defaultEpsilon)
    {
        return lhs <= rhs + epsilon;
    }

    static bool DoubleEqual(double lhs, double rhs, double epsilon = std::numeric_limits<double>::denorm_min())
    {
        return rhs - epsilon < lhs && lhs < rhs + epsilon;
    }

    // Any vector type with float x, y, z members.
    template <typename Vector3>
    static bool Vector3Equal(const Vector3& lhs, const Vector3& rhs, float epsilon = std::numeric_limits<float>::denorm_min())
    {
        return Within(lhs.x, rhs.x, epsilon) && Within(lhs.y, rhs.y, epsilon) && Within(lhs.z, rhs.z, epsilon);
    }

    // Any rotation type with float x, y, z, w members.
    template <typename Quaternion>
    static bool QuaternionEqual(const Quaternion& lhs, const Quaternion& rhs, float epsilon = c_defaultEpsilon)
    {
        return Within(lhs.x, rhs.x, epsilon) && Within(lhs.y, rhs.y, epsilon) && Within(lhs.z, rhs.z, epsilon) &&
               Within(lhs.w, rhs.w, epsilon);
    }

private:
    static bool Within(float lhs, float rhs, float epsilon) { return rhs - epsilon < lhs && lhs < rhs + epsilon; }
};

} // namespace CommonTools
