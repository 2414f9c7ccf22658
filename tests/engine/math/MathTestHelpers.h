#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

// Tolerance comparisons for computed maths values, with readable failure messages.
namespace MathTest {

using namespace QuorvEngine;

// Kept local to the tests so no other part of the build sees a second stream operator for these types.
inline std::string Str(Vector2 v) { return fmt::format("({}, {})", v.x, v.y); }
inline std::string Str(Vector3 v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }
inline std::string Str(Quaternion q) { return fmt::format("({}, {}, {}, {})", q.x, q.y, q.z, q.w); }
inline std::string Str(Color c) { return fmt::format("RGBA({}, {}, {}, {})", c.r, c.g, c.b, c.a); }
inline std::string Str(Color32 c) { return fmt::format("RGBA32({}, {}, {}, {})", c.r, c.g, c.b, c.a); }

inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    if (Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Str(actual) << " is not within " << tolerance << " of " << Str(expected);
}

inline ::testing::AssertionResult Near(Vector2 actual, Vector2 expected, float tolerance = 1e-4f) {
    if (Vector2::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Str(actual) << " is not within " << tolerance << " of " << Str(expected);
}

// Component-wise closeness (so q and -q differ): for checking exact quaternion values.
inline ::testing::AssertionResult Near(Quaternion actual, Quaternion expected, float tolerance = 1e-4f) {
    for (int i = 0; i < 4; ++i) {
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance)) {
            return ::testing::AssertionFailure() << Str(actual) << " is not within " << tolerance << " of " << Str(expected);
        }
    }
    return ::testing::AssertionSuccess();
}

// Same rotation, whichever sign the quaternion carries.
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float degrees = 0.01f) {
    float dot = std::fabs(Quaternion::Dot(actual.normalized(), expected.normalized()));
    float angle = 2.0f * std::acos(dot > 1.0f ? 1.0f : dot) * Mathf::Rad2Deg;
    if (angle <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Str(actual) << " differs from " << Str(expected) << " by " << angle << " degrees";
}

// Euler angles equal modulo 360.
inline ::testing::AssertionResult SameAngles(Vector3 actual, Vector3 expected, float degrees = 1e-2f) {
    for (int i = 0; i < 3; ++i) {
        if (!(std::fabs(Mathf::DeltaAngle(actual[i], expected[i])) <= degrees)) {
            return ::testing::AssertionFailure() << Str(actual) << " are not the angles " << Str(expected);
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace MathTest
