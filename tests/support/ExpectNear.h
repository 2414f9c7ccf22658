/*
 * Compares two vectors axis by axis with non-fatal checks, so one call can report three failures
 * and the test continues.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/math/Vector3.h"

namespace BrimorTest {

// Each component within the tolerance.
inline void ExpectNear(const QuorvEngine::Vector3& actual, const QuorvEngine::Vector3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace BrimorTest
