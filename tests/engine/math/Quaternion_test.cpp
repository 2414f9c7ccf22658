/*
 * Checks the quaternion type against rotations worked out by hand in a left-handed, Y-up space
 * with angles in degrees. Tables of cases run through Euler construction, vector rotation, angle
 * read-back and interpolation, and later tests use single expectations for axes, look directions,
 * inverses and finiteness. Quaternions are compared in two ways: Near against given components,
 * and SameRotation where q and -q must count as equal. Many later expectations build their
 * reference value with Euler, so a failure in the first test can bring down the others.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "MathTestHelpers.h"

namespace {

using namespace QuorvEngine;
using MathTest::Near;
using MathTest::SameAngles;
using MathTest::SameRotation;

// Sine and cosine of 45 degrees. A quaternion stores half its angle, so a 90 degree turn about one
// axis has this value in that axis and in w.
constexpr float kHalfRoot2 = 0.70710678f;

// Pins the components, sign included, so a change of multiplication order or handedness shows here
// first. For {90, 90, 0} the product yaw * pitch is (0, h, 0, h) * (h, 0, 0, h) with h = 0.7071:
// x, y and w come to h * h = 0.5 and z to -(h * h) = -0.5. Swapping the factors would flip the
// sign of z.
TEST(Quaternion, EulerBuildsZThenXThenY) {
    struct Case {
        Vector3 euler;
        Quaternion expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0, 1}},
        {{0, 90, 0}, {0, kHalfRoot2, 0, kHalfRoot2}},
        {{90, 0, 0}, {kHalfRoot2, 0, 0, kHalfRoot2}},
        {{0, 0, 90}, {0, 0, kHalfRoot2, kHalfRoot2}},
        {{0, -90, 0}, {0, -kHalfRoot2, 0, kHalfRoot2}},
        // yaw * pitch: the pitch is applied first, in the local frame.
        {{90, 90, 0}, {0.5f, 0.5f, -0.5f, 0.5f}},
        {{0, 180, 0}, {0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler), c.expected)) << "Euler" << MathTest::Str(c.euler);
        // The three-float overload must take its arguments in the same x, y, z order as the vector
        // one, whatever order the turns are applied in.
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z), c.expected));
    }
}

// Uses axis-aligned inputs so that each step can be followed by hand. For {90, 0, 90} on right,
// the roll lifts right to up, then the pitch tips up over to forward. In the opposite order the
// pitch would leave right alone and the roll would end at up.
TEST(Quaternion, RotatesVectorsLeftHandedYUp) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward, Vector3::right},  // positive yaw turns right
        {{0, 90, 0}, Vector3::right, Vector3::back},
        {{90, 0, 0}, Vector3::forward, Vector3::down},  // positive pitch looks down
        {{0, 0, 90}, Vector3::right, Vector3::up},      // positive roll lifts the right side
        // Order matters: z, then x, then y.
        {{90, 90, 0}, Vector3::forward, Vector3::down},
        {{90, 90, 0}, Vector3::right, Vector3::back},
        {{0, 90, 90}, Vector3::right, Vector3::up},
        {{90, 0, 90}, Vector3::right, Vector3::forward},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected))
            << "Euler" << MathTest::Str(c.euler) << " * " << MathTest::Str(c.input);
    }
    // The matrix form agrees with quaternion * vector.
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // Components that differ in size and sign, so that swapped axes or a lost sign can't cancel
    // out.
    const Vector3 v{0.3f, -2.0f, 1.5f};
    EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 30) * v, Quaternion::AngleAxis(30, Vector3::forward) * v));
    // The innermost turn acts first: roll 30, then pitch 10, then yaw 20 must equal the single
    // quaternion built from all three.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 20, 0) * (Quaternion::Euler(10, 0, 0) * (Quaternion::Euler(0, 0, 30) * v)),
                     q * v));
}

// The angles that come back need not be the ones put in, only a triple for the same rotation.
// Pitch 120 returns as 60 with yaw and roll turned by 180. At pitch 90 yaw and roll turn about the
// same line, so only their difference survives: 30 - 40 = -10, reported as 350. At pitch -90 it is
// their sum, 70.
TEST(Quaternion, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 90, 0}, {0, 90, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, -45, 370}, {330, 315, 10}},
        {{0, -90, 0}, {0, 270, 0}},
        {{-1, -1, -1}, {359, 359, 359}},
        {{45, 720, -720}, {45, 0, 0}},
        // Pitch past vertical is reported the other way round.
        {{120, 0, 0}, {60, 180, 180}},
        {{180, 0, 0}, {0, 180, 180}},
        // Straight up or down: the roll folds into the yaw.
        {{90, 30, 40}, {90, 350, 0}},
        {{-90, 30, 40}, {270, 70, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.input);
        const Vector3 angles = q.eulerAngles();
        EXPECT_TRUE(SameAngles(angles, c.expected)) << "from " << MathTest::Str(c.input);
        for (int i = 0; i < 3; ++i) {
            // The range is half open: a full turn has to come back as 0, and a tiny negative angle
            // must not round up to 360.
            EXPECT_GE(angles[i], 0.0f);
            EXPECT_LT(angles[i], 360.0f);
        }
        // Feeding the angles back in proves they describe the same rotation even where they differ
        // from the input.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q)) << "from " << MathTest::Str(c.input);
    }
}

TEST(Quaternion, SlerpFollowsShortArcAndClampsFraction) {
    const Quaternion a = Quaternion::identity;
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    // The same rotation as b with the opposite sign. Its dot product with a is negative, so
    // blending without a sign flip would go the long way round and miss 45 degrees at the halfway
    // point.
    const Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
    struct Case {
        Quaternion from, to;
        float t;
        Quaternion expected;
    };
    // The 10 to 11 degree case covers nearly equal ends, where the sine of the angle between them
    // is close to zero and dividing by it loses precision.
    const Case cases[] = {
        {a, b, 0.0f, a},
        {a, b, 0.5f, Quaternion::Euler(0, 45, 0)},
        {a, b, 1.0f, b},
        {a, b, -1.0f, a},  // clamped
        {a, b, 2.0f, b},   // clamped
        {a, negatedB, 0.5f, Quaternion::Euler(0, 45, 0)},
        {Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 11, 0), 0.5f, Quaternion::Euler(0, 10.5f, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SameRotation(Quaternion::Slerp(c.from, c.to, c.t), c.expected)) << "t=" << c.t;
        EXPECT_TRUE(SameRotation(Quaternion::Lerp(c.from, c.to, c.t), c.expected, 0.5f)) << "t=" << c.t;
    }
    // Past the ends the turn goes on at the same rate: 2 * 90 gives 180 degrees, and -0.5 * 90
    // gives -45.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, -0.5f), Quaternion::Euler(0, -45, 0)));
}

TEST(Quaternion, AxisAndDirectionConstructors) {
    const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3::up), yaw90));
    // The axis may have any length: (0, 5, 0) must act as (0, 1, 0). A zero axis names no
    // direction and gives the identity.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3(0, 5, 0)), yaw90));
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::zero), Quaternion::identity));

    float angle = 0;
    Vector3 axis;
    // An angle above 180 must survive. Returning 110 degrees about the opposite axis would be the
    // same rotation but fails here.
    Quaternion::AngleAxis(250, Vector3(1, 2, 3)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 250.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 2, 3).normalized()));
    // The identity has no axis of its own, so the result is fixed by convention: angle 0 about
    // right, which keeps the axis a unit vector.
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_TRUE(Near(axis, Vector3::right));

    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward), Quaternion::identity));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), yaw90));
    // Looking straight down needs an up hint other than the vertical. Pitch 90 carries forward to
    // down and up to forward, which matches this pair.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::down, Vector3::forward), Quaternion::Euler(90, 0, 0)));
    // Neither argument is unit length and up is not square to forward. Only the part of up across
    // forward counts: (1, 2, 0) loses its x and leaves (0, 2, 0), a plain yaw.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3(3, 0, 0), Vector3(1, 2, 0)), yaw90));
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::zero), Quaternion::identity));
    // Up parallel to forward still faces forward.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up, Vector3::up) * Vector3::forward, Vector3::up));
    const Quaternion look = Quaternion::LookRotation(Vector3(1, 1, 1), Vector3::up);
    EXPECT_TRUE(Near(look * Vector3::forward, Vector3(1, 1, 1).normalized()));
    EXPECT_NEAR((look * Vector3::right).y, 0.0f, 1e-5f);  // no roll

    // Back is the hard entry: it is opposite to forward, so the cross product is zero and some
    // perpendicular axis has to be picked. The last entry is parallel to forward and longer.
    const Vector3 directions[] = {Vector3::right, Vector3::back, Vector3(1, -2, 0.5f), Vector3::forward * 3.0f};
    for (Vector3 to : directions) {
        EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::forward, to) * Vector3::forward, to.normalized()))
            << MathTest::Str(to);
    }
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::up, Vector3::down) * Vector3::up, Vector3::down));
}

TEST(Quaternion, InverseAngleRotateTowardsAndEquality) {
    const Quaternion q = Quaternion::Euler(30, -70, 200);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity));
    const Vector3 v{1, 2, 3};
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));

    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // The angle is measured across the wrap at 360: from 350 to 10 is 20 degrees, not 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0)), 20.0f, 1e-3f);

    const Quaternion target = Quaternion::Euler(0, 90, 0);
    const Quaternion step = Quaternion::RotateTowards(Quaternion::identity, target, 30);
    EXPECT_TRUE(SameRotation(step, Quaternion::Euler(0, 30, 0)));
    // A step larger than the 90 degrees left stops at the target instead of turning past it.
    EXPECT_TRUE(Near(Quaternion::RotateTowards(Quaternion::identity, target, 200), target));

    // Equality is approximate and sign-sensitive.
    const Quaternion nearly = Quaternion::Euler(0, 90.01f, 0);
    // The turns differ by 0.01 degrees, so the dot product of the two is within about 4e-9 of 1.
    // At 5 degrees apart, below, it has dropped to about 0.999 and must count as different.
    EXPECT_TRUE(target == nearly);
    EXPECT_FALSE(target == Quaternion::Euler(0, 95, 0));
    const Quaternion negated{-target.x, -target.y, -target.z, -target.w};
    EXPECT_FALSE(target == negated);
    // Both signs give the same rotation, so the angle is 0 although == has just told them apart.
    // Use Angle, not ==, to ask whether two rotations match.
    EXPECT_EQ(Quaternion::Angle(target, negated), 0.0f);

    // Normalising a zero quaternion can't divide by its length, so it falls back to the identity.
    EXPECT_TRUE(Near(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity));
    EXPECT_TRUE(Near(Quaternion(0, 0, 0, 2).normalized(), Quaternion::identity));
}

// One bad component is enough, and the bad value sits in a different place from case to case, so a
// check that skips a component is likely to be caught.
TEST(Quaternion, IsFiniteRejectsNanAndInfinity) {
    EXPECT_TRUE(IsFinite(Quaternion::identity));
    EXPECT_FALSE(IsFinite(Quaternion(std::nanf(""), 0, 0, 1)));
    EXPECT_FALSE(IsFinite(Quaternion(0, 0, Mathf::Infinity, 1)));
    EXPECT_TRUE(IsFinite(Vector3(1, 2, 3)));
    EXPECT_FALSE(IsFinite(Vector3(1, std::nanf(""), 3)));
    EXPECT_FALSE(IsFinite(Vector2(Mathf::NegativeInfinity, 0)));
    EXPECT_FALSE(IsFinite(Vector4(0, 0, 0, std::nanf(""))));
}

}  // namespace
