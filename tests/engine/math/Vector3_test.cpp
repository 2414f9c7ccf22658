/*
 * Checks the vector types on lengths, angles, blending, stepping and component-wise operations,
 * mostly through Vector3 with Vector2 and Vector4 beside it where they share a rule. Inputs are
 * chosen so that the answers come out by hand, such as the 3-4-5 triangle. Edge cases get as much
 * room as ordinary ones: zero vectors, opposite directions and steps larger than the distance
 * left. Near allows for rounding, while EXPECT_EQ is used where the result should be the target or
 * an input itself.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include "MathTestHelpers.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace {

using namespace QuorvEngine;
using MathTest::Near;

// Fixes the cutoff below which a vector counts as having no direction. A length of 1e-5 still
// gives zero and 2e-5 already gives a unit vector, for two, three and four components alike.
TEST(Vector, TinyVectorsNormaliseToZero) {
    struct Case {
        float length;
        bool zero;
    };
    const Case cases[] = {{0.0f, true}, {1e-6f, true}, {1e-5f, true}, {2e-5f, false}, {1e3f, false}};
    for (const Case& c : cases) {
        // (1, 2, 2) has length 3, so dividing by 3 first gives the vector the length named in the
        // case. (3, 4) with 5 and (1, 1, 1, 1) with 2 work the same way below.
        const Vector3 v3 = Vector3(1, 2, 2) * (c.length / 3.0f);
        const Vector3 expected3 = c.zero ? Vector3::zero : Vector3(1, 2, 2) / 3.0f;
        EXPECT_TRUE(Near(v3.normalized(), expected3, 1e-5f)) << "length " << c.length;
        Vector3 inPlace = v3;
        // Normalize changes the vector itself and must keep the same cutoff as normalized, which
        // returns a copy.
        inPlace.Normalize();
        EXPECT_TRUE(Near(inPlace, expected3, 1e-5f));

        const Vector2 v2 = Vector2(3, 4) * (c.length / 5.0f);
        EXPECT_TRUE(Near(v2.normalized(), c.zero ? Vector2::zero : Vector2(0.6f, 0.8f), 1e-5f)) << c.length;

        const Vector4 v4 = Vector4(1, 1, 1, 1) * (c.length / 2.0f);
        EXPECT_NEAR(v4.normalized().magnitude(), c.zero ? 0.0f : 1.0f, 1e-5f) << c.length;
    }
}

// Pins the handedness that the signs rest on: right × up is forward. For SignedAngle, forward ×
// right points along up, so that turn is +90, and forward to left is -90.
TEST(Vector, AnglesFollowLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_NEAR(Vector3::Angle(Vector3::right, Vector3::forward), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::right, Vector3(-2, 0, 0)), 180.0f, 1e-4f);
    // A zero vector makes no angle with anything, so the answer is 0 rather than the result of a
    // division by zero length.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::right), 0.0f);
    // Turning from forward to right is a positive turn about up, as a positive yaw is.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f, 1e-4f);
    // In two dimensions the positive turn is the one from right to up.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-4f);
}

// Direction and length are blended separately. From length 2 along right to length 4 along
// forward, halfway is length 3 at 45 degrees. A zero end has no direction, so only the other one
// counts: zero to forward * 2 gives forward at half way.
TEST(Vector, SlerpTurnsDirectionAndBlendsLength) {
    struct Case {
        Vector3 a, b;
        float t;
        Vector3 expected;
    };
    const float h = 0.70710678f;
    const Case cases[] = {
        {Vector3::right, Vector3::forward, 0.5f, {h, 0, h}},
        {Vector3::right * 2.0f, Vector3::forward * 4.0f, 0.5f, Vector3(h, 0, h) * 3.0f},
        {Vector3::right, Vector3::forward, -1.0f, Vector3::right},  // clamped
        {Vector3::right, Vector3::forward, 3.0f, Vector3::forward},
        {Vector3::zero, Vector3::forward * 2.0f, 0.5f, Vector3::forward},
        {Vector3::up, Vector3::up * 3.0f, 0.5f, Vector3::up * 2.0f},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Vector3::Slerp(c.a, c.b, c.t), c.expected)) << "t=" << c.t;
    }
    // Opposite directions still turn through a half circle at constant length.
    const Vector3 half = Vector3::Slerp(Vector3::forward, Vector3::back, 0.5f);
    EXPECT_NEAR(half.magnitude(), 1.0f, 1e-5f);
    // Only perpendicularity is checked, because any half circle between opposite vectors is a fair
    // answer and the plane of the turn is left open.
    EXPECT_NEAR(Vector3::Dot(half, Vector3::forward), 0.0f, 1e-5f);
    // Right to forward is 90 degrees, so a fraction of 2 turns 180 and ends at left.
    EXPECT_TRUE(Near(Vector3::SlerpUnclamped(Vector3::right, Vector3::forward, 2.0f), Vector3::left));
}

TEST(Vector, StepsTowardsTargets) {
    // The target is 5 away, so a step of 1 covers a fifth of it: (3, 4, 0) / 5. A step of 10 on
    // the next line would overshoot and has to return the target.
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, Vector3(3, 4, 0), 1.0f), Vector3(0.6f, 0.8f, 0)));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, Vector3(3, 4, 0), 10.0f), Vector3(3, 4, 0));
    EXPECT_TRUE(Near(Vector2::MoveTowards(Vector2::zero, Vector2(0, 2), 0.5f), Vector2(0, 0.5f)));

    // The two limits act apart: the turn stops at 45 of the 90 degrees, and the length grows by 1
    // from 1 towards 3, which makes 2.
    const Vector3 turned = Vector3::RotateTowards(Vector3::forward, Vector3::right * 3.0f, Mathf::PI / 4.0f, 1.0f);
    EXPECT_NEAR(Vector3::Angle(turned, Vector3::forward), 45.0f, 1e-3f);
    EXPECT_NEAR(turned.magnitude(), 2.0f, 1e-5f);
    // 2 radians is more than the quarter turn of about 1.57, so the result stops at the target.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward, Vector3::right, 2.0f, 1.0f), Vector3::right));

    Vector3 velocity;
    Vector3 position;
    const Vector3 goal{3, 0, 4};
    for (int i = 0; i < 2000; ++i) {
        // The velocity is passed in and out, so the same variable must go into each call. The goal
        // is 5 away and the speed limit 2, so the walk needs at least 2.5 s of the 20 s simulated
        // here.
        position = Vector3::SmoothDamp(position, goal, velocity, 0.25f, 2.0f, 0.01f);
        // With a limit on each axis by itself the speed could reach 2 * 1.41 = 2.83 on a diagonal.
        ASSERT_LE(velocity.magnitude(), 2.0f * 1.02f);  // the cap is on speed, not per axis
        ASSERT_LE(Vector3::Dot(position - goal, Vector3(3, 0, 4)), 1e-4f);  // never past the goal
    }
    EXPECT_TRUE(Near(position, goal, 1e-3f));
    // At this speed one step of 0.1 s would carry far past a goal 1 away. The result must be the
    // goal itself with the velocity cleared, or the next call would fly on.
    velocity = Vector3(0, 0, 100);
    EXPECT_EQ(Vector3::SmoothDamp(Vector3::zero, Vector3::forward, velocity, 0.3f, Mathf::Infinity, 0.1f),
              Vector3::forward);
    EXPECT_EQ(velocity, Vector3::zero);

    Vector2 velocity2;
    Vector2 position2;
    for (int i = 0; i < 2000; ++i) position2 = Vector2::SmoothDamp(position2, Vector2(1, 1), velocity2, 0.25f, Mathf::Infinity, 0.01f);
    EXPECT_TRUE(Near(position2, Vector2(1, 1), 1e-3f));
}

TEST(Vector, ProjectionsAndClamping) {
    const Vector3 v{2, 3, 4};
    // Only the direction of the second vector matters, so its length of 5 changes nothing.
    // Projecting on zero gives zero instead of dividing by it.
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3::up * 5.0f), Vector3(0, 3, 0)));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::up), Vector3(2, 0, 4)));
    EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), Vector3(1, 1, 0)));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 0, 10), 2.0f), Vector3(0, 0, 2)));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 1, 0), 2.0f), Vector3(0, 1, 0));
    EXPECT_EQ(Vector3::Scale(v, Vector3(2, 0, -1)), Vector3(4, 0, -4));
    EXPECT_EQ(Vector3::Min(v, Vector3(3, 1, 4)), Vector3(2, 1, 4));
    EXPECT_EQ(Vector3::Max(v, Vector3(3, 1, 4)), Vector3(3, 3, 4));
    // The added 1e-6 is still large enough to change the float 3, so the values really differ and
    // the tolerance is what makes them match.
    EXPECT_TRUE(Vector3::Approximately(v, v + Vector3(0, 1e-6f, 0)));
    EXPECT_FALSE(Vector3::Approximately(v, v + Vector3(0, 1e-3f, 0)));
    EXPECT_EQ(v[0] + v[1] + v[2], 9.0f);

    // Conversions widen with zeros and narrow by dropping components.
    const Vector2 flat = v;
    EXPECT_EQ(flat, Vector2(2, 3));
    EXPECT_EQ(Vector3(flat), Vector3(2, 3, 0));
    // Copy initialisation needs an implicit conversion, so making the conversion explicit would
    // stop this from compiling.
    const Vector4 wide = v;
    EXPECT_EQ(wide, Vector4(2, 3, 4, 0));
    EXPECT_EQ(Vector3(Vector4(1, 2, 3, 4)), Vector3(1, 2, 3));
}

}  // namespace
