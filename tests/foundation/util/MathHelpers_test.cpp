/*
 * Checks angle wrapping and the shortest signed turn between two angles with tables of cases,
 * mostly in degrees by passing 360 as the full turn. Two further checks leave that argument out
 * and so use radians.
 */
#include "foundation/util/MathHelpers.h"

#include "support/CaptureOutput.h"

#include <gtest/gtest.h>

TEST(MathHelpers, NormalizeAngle)
{
    struct Case {
        float angle;
        float twoPi;
        float expected;
    };
    // A full turn stays as it is, 360 to 360, while -360 becomes 0. Larger offsets take several
    // turns: -450 goes through -90 to 270.
    const Case cases[] = {
        {370, 360, 10},   {360, 360, 360}, {0, 360, 0},      {-90, 360, 270}, {-360, 360, 0},
        {-450, 360, 270}, {725, 360, 5},   {-1.0f, MathHelpers::c_twoPi, MathHelpers::c_twoPi - 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_FLOAT_EQ(MathHelpers::NormalizeAngle(c.angle, c.twoPi), c.expected);
    }
    EXPECT_FLOAT_EQ(MathHelpers::NormalizeAngle(7.0f), 7.0f - MathHelpers::c_twoPi) << "radians by default";
}

TEST(MathHelpers, MinimumAngleTakesTheShorterWayRound)
{
    struct Case {
        float initial;
        float target;
        float expected;
    };
    // From 10 to 350 the direct way is 340, so -20 is shorter. At exactly half a turn the sign
    // follows the direct difference: 180 one way, -180 the other.
    const Case cases[] = {
        {10, 350, -20}, {350, 10, 20}, {90, 270, 180}, {270, 90, -180}, {0, 360, 0}, {360, 0, 0}, {30, 60, 30},
    };
    BrimorTest::CaptureOutput output;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.initial << " to " << c.target);
        EXPECT_FLOAT_EQ(MathHelpers::MinimumAngle(c.initial, c.target, 360), c.expected);
    }
    EXPECT_EQ(output.Count(), 0u) << output.Dump();
    EXPECT_FLOAT_EQ(MathHelpers::MinimumAngle(0.5f, 6.0f), 6.0f - MathHelpers::c_twoPi - 0.5f) << "radians by default";
}

TEST(MathHelpers, MinimumAngleWarnsForAnglesMoreThanATurnApart)
{
    BrimorTest::CaptureOutput output;
    // The direct difference is 720 and one turn less is 360. Both exceed half a turn, so it warns
    // and returns 0.
    EXPECT_EQ(MathHelpers::MinimumAngle(0, 720, 360), 0.0f);
    EXPECT_EQ(output.Warnings(),
              std::vector<std::string>{"MinimumAngle() Could not find adequate angle from: 0 to: 720, possible angles found were: 720 and "
                                       "360. 0 will be returned for this calculation"});
}
