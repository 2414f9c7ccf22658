/*
 * Wraps angles into one turn and finds the short way round between two of them, working only from
 * its arguments, which must share the unit of twoPi.
 */
#include "foundation/util/MathHelpers.h"

#include "foundation/output/Output.h"

#include <cmath>

float MathHelpers::NormalizeAngle(float angle, float twoPi)
{
    if (angle > twoPi) {
        return std::fmod(angle, twoPi);
    }
    if (angle < -twoPi) {
        // fmod keeps the sign of the angle, so a turn is added: -370 with a turn of 360 gives -10,
        // then 350.
        return std::fmod(angle, twoPi) + twoPi;
    }
    if (angle < 0.0f) {
        return angle + twoPi;
    }
    return angle;
}

float MathHelpers::MinimumAngle(float initialAngle, float targetAngle, float twoPi)
{
    const float diff = targetAngle - initialAngle;
    // The same target one turn lower. From 350 to 10 with a turn of 360, diff is -340 and alt is
    // -700, which wraps to 20.
    float alt = targetAngle - twoPi - initialAngle;
    if (alt < -twoPi) {
        alt = std::fmod(alt, twoPi) + twoPi;
    }
    const float halfTurn = twoPi * 0.5f;
    if (std::fabs(diff) <= halfTurn) {
        return diff;
    }
    if (std::fabs(alt) < halfTurn) {
        return alt;
    }
    if ((targetAngle == 0.0f && initialAngle == twoPi) || (targetAngle == twoPi && initialAngle == 0.0f)) {
        return 0.0f;
    }
    CommonTools::Output::WarningMsg("MinimumAngle() Could not find adequate angle from: {} to: {}, possible angles found were: {} and {}. "
                                    "0 will be returned for this calculation",
                                    initialAngle, targetAngle, diff, alt);
    return 0.0f;
}
