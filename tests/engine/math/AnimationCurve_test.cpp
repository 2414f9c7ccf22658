/*
 * Checks curve evaluation against hand-computed values, then how the key list reacts to insertion,
 * replacement and NaN. A key is given as time, value and two tangents.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/AnimationCurve.h"

using namespace QuorvEngine;

TEST(AnimationCurve, HermiteBetweenKeysAndHeldEnds)
{
    const AnimationCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
    // With zero tangents the segment is 3t² - 2t³: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(flat.Evaluate(0.25f), 0.15625f) << "eases in";
    EXPECT_FLOAT_EQ(flat.Evaluate(-3.0f), 0.0f);
    EXPECT_FLOAT_EQ(flat.Evaluate(7.0f), 1.0f);

    const AnimationCurve line = AnimationCurve::Linear(0, 1, 2, 3);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 2.5f);

    // A peak above the end values: an overshooting easing curve.
    const AnimationCurve peak({{0, 0, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(peak.Evaluate(0.5f), 1.2f);
    EXPECT_GT(peak.Evaluate(0.6f), 1.0f);
}

TEST(AnimationCurve, KeysStayInOrderAndBadInputIsQuiet)
{
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(0.5f), 0.0f) << "no keys";
    curve.AddKey({1, 10, 0, 0});
    EXPECT_EQ(curve.Evaluate(-1.0f), 10.0f) << "one key holds everywhere";
    curve.AddKey({0, 0, 0, 0});
    curve.AddKey({1, 20, 0, 0});
    curve.AddKey({NAN, 5, 0, 0});
    // Four additions leave two keys, since the second key at time 1 replaced the first and the NaN
    // key was dropped.
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.keys[0].time, 0.0f);
    EXPECT_EQ(curve.keys[1].value, 20.0f) << "a key at the time of another replaces it";
    EXPECT_EQ(curve.Evaluate(NAN), 0.0f);
}
