/*
 * Checks the scalar maths helpers with tables of inputs and expected results, many of them at
 * ties, wrap points and degenerate ranges. The SmoothDamp tests instead run a simulation: the
 * caller owns the velocity, passes it by reference and must hand the same variable back on the
 * next step, as it carries the motion between calls.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using QuorvEngine::Mathf;

TEST(Mathf, Constants) {
    // This is the smallest positive denormal float, so the next check fails if it is flushed to
    // zero.
    EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_NEAR(Mathf::PI, 3.14159265f, 1e-7f);
    EXPECT_NEAR(90.0f * Mathf::Deg2Rad, Mathf::PI / 2.0f, 1e-7f);
    EXPECT_NEAR(Mathf::PI * Mathf::Rad2Deg, 180.0f, 1e-4f);
    EXPECT_TRUE(std::isinf(Mathf::Infinity));
}

TEST(Mathf, ApproximatelyUsesRelativeToleranceWithDenormalFloor) {
    struct Case {
        float a, b;
        bool expected;
    };
    // The rows place the tolerance between 1e-7 and 1e-5 near 1, and between 0.5 and 2 near a
    // million. Next to zero a relative tolerance would vanish, so a floor applies: 1e-45 is one
    // denormal step and passes, while 1e-43 is about 71 steps and fails.
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true},
        {1.0f, 1.00001f, false},
        {1e6f, 1e6f + 0.5f, true},  // tolerance scales with magnitude
        {1e6f, 1e6f + 2.0f, false},
        {0.0f, 1e-45f, true},  // within the few-denormal floor
        {0.0f, 1e-43f, false},
        {-1.0f, 1.0f, false},
        {0.0f, -0.0f, true},
    };
    for (const Case& c : cases) {
        // Both orders are tried because the result must not depend on which argument sets the
        // tolerance.
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " ~ " << c.b;
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << c.b << " ~ " << c.a;
    }
}

TEST(Mathf, WrappingAndAngles) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat wraps negatives upwards, so -10 becomes 350 and not the -10 that fmod would give.
    // PingPong folds back at the length: 370 is 10 past 360 and returns to 350.
    const Case wraps[] = {
        {370, 360, 10, 350}, {-10, 360, 350, 10}, {720, 360, 0, 0}, {5.5f, 2, 1.5f, 1.5f},
        {-0.5f, 2, 1.5f, 0.5f}, {3, 2, 1, 1},     {1.5f, 2, 1.5f, 1.5f},
    };
    for (const Case& c : wraps) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-4f) << "Repeat(" << c.t << ", " << c.length << ")";
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-4f) << "PingPong(" << c.t << ")";
    }

    struct AngleCase {
        float current, target, delta;
    };
    // Differences fall in the range above -180 up to and including 180, so a half turn comes out
    // as +180, for a target of 540 too.
    const AngleCase angles[] = {
        {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 540, 180}, {1080, 90, 90}, {-170, 170, -20}, {0, -181, 179},
    };
    for (const AngleCase& c : angles) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-3f) << c.current << " -> " << c.target;
    }
    // The result is the start plus a share of the short difference and is not wrapped: 350 + 20 *
    // 0.5 = 360. MoveTowardsAngle also counts up from 350, but once the step covers the gap it
    // returns the target as passed, 10 and not 370.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 2.0f), 370.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f, 1e-4f);
}

TEST(Mathf, InterpolationAndStepping) {
    struct Case {
        float a, b, value, expected;
    };
    // A reversed range works, as (12 - 20) / (10 - 20) = 0.8. An empty range would divide by zero
    // and gives 0 instead.
    const Case inverse[] = {
        {10, 20, 15, 0.5f}, {10, 20, 25, 1}, {10, 20, 5, 0}, {20, 10, 12, 0.8f}, {5, 5, 5, 0}, {5, 5, 7, 0},
    };
    for (const Case& c : inverse) {
        EXPECT_NEAR(Mathf::InverseLerp(c.a, c.b, c.value), c.expected, 1e-6f) << c.a << ".." << c.b << " @ " << c.value;
    }
    EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, -1), 0.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20.0f);

    struct MoveCase {
        float current, target, maxDelta, expected;
    };
    // A negative step moves away from the target, so 0 towards 10 by -3 ends at -3.
    const MoveCase moves[] = {{0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {0, 10, -3, -3}, {4, 4, 1, 4}};
    for (const MoveCase& c : moves) {
        EXPECT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
    }

    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, -1), 0.0f);
    EXPECT_NEAR(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f, 1e-5f);
}

TEST(Mathf, SignRoundingAndIntegerConversion) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);

    struct Case {
        float value;
        float round;
        int32_t floor, ceil, roundInt;
    };
    // Ties go to the even integer, while floor and ceil keep their direction below zero: -2.5
    // gives -3 and -2. The -0.0f entry does not test the sign of zero, since it compares equal to
    // 0.
    const Case cases[] = {
        {2.5f, 2, 2, 3, 2},      {3.5f, 4, 3, 4, 4},     {-2.5f, -2, -3, -2, -2},
        {0.5f, 0, 0, 1, 0},      {1.5f, 2, 1, 2, 2},     {-0.5f, -0.0f, -1, 0, 0},
        {2.4f, 2, 2, 3, 2},      {-7.0f, -7, -7, -7, -7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.value), c.round) << c.value;
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.roundInt) << c.value;
    }
    // Values no int can hold saturate instead of being undefined.
    EXPECT_EQ(Mathf::FloorToInt(std::nanf("")), 0);
    EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Mathf::CeilToInt(-1e20f), std::numeric_limits<int32_t>::min());
}

TEST(Mathf, PowersOfTwo) {
    struct Case {
        int32_t value;
        bool isPower;
        int32_t next, closest;
    };
    // The closest power goes up on a tie: 6 lies 2 from both 4 and 8 and gives 8, while 5 gives 4.
    // Zero and negative inputs give 0.
    const Case cases[] = {
        {0, false, 0, 0},  {1, true, 1, 1},     {2, true, 2, 2},      {3, false, 4, 4},
        {5, false, 8, 4},  {6, false, 8, 8},    {64, true, 64, 64},   {65, false, 128, 64},
        {-4, false, 0, 0}, {1 << 30, true, 1 << 30, 1 << 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
    }
    // The nearest power would be 2^31, which int32_t cannot hold, so the result stays at 2^30.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(std::numeric_limits<int32_t>::max()), 1 << 30);
}

TEST(Mathf, SmoothDampBehavesAsCriticallyDampedSpring) {
    // After smoothTime seconds a critically damped spring with omega = 2 / smoothTime has
    // (1 + 2) * e^-2 of its initial distance left, and it never crosses the target.
    float value = 0.0f;
    float velocity = 0.0f;
    const float dt = 0.001f;
    float previous = value;
    // 300 steps of 0.001 s add up to the smooth time of 0.3 s, when about 10 * 3 * e^-2 = 4.06 of
    // the distance is left.
    for (int i = 0; i < 300; ++i) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, dt);
        ASSERT_GE(value, previous);
        ASSERT_LE(value, 10.0f);
        previous = value;
    }
    EXPECT_NEAR(10.0f - value, 10.0f * 3.0f * std::exp(-2.0f), 0.05f);
    for (int i = 0; i < 20000; ++i) value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, dt);
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);

    // Arriving fast, it stops on the target instead of passing it.
    velocity = 100.0f;
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.3f, Mathf::Infinity, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(Mathf, SmoothDampCapsSpeedAndSurvivesPausedFrames) {
    float value = 0.0f;
    float velocity = 0.0f;
    for (int i = 0; i < 1000; ++i) {
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 1.0f, 5.0f, 0.01f);
        ASSERT_LE(velocity, 5.0f * 1.02f);
    }
    // Far from the goal it cruises at the cap.
    EXPECT_NEAR(velocity, 5.0f, 0.1f);
    // Ten seconds at speed 5 cover 50 units, and the tolerance leaves room for the time spent
    // getting up to speed.
    EXPECT_NEAR(value, 50.0f, 5.0f);

    // A frame with no time passing, sitting on the target, keeps a clean zero velocity.
    velocity = 0.0f;
    // A velocity computed as distance over time would be 0 / 0 here, and the NaN would spread into
    // later frames through the caller's variable.
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = 2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 2.0f);
}

TEST(Mathf, SmoothDampAngleTakesTheShortWayRound) {
    float angle = 350.0f;
    float velocity = 0.0f;
    angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, Mathf::Infinity, 0.02f);
    // The short way from 350 to 10 is +20 through 360. The angle is not wrapped on the way, so it
    // settles near 370, which is why the final check compares by DeltaAngle.
    EXPECT_GT(angle, 350.0f);
    EXPECT_GT(velocity, 0.0f);
    for (int i = 0; i < 500; ++i) angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, Mathf::Infinity, 0.02f);
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10.0f), 0.0f, 1e-2f);
    EXPECT_LE(angle, 370.0f + 1e-3f);
}

}  // namespace
