/*
 * Pins the tolerance comparisons for floats, doubles, vectors and quaternions, mostly at values
 * near the bound, where strictness and rounding decide the result.
 */
#include "foundation/output/Support.h"

#include <gtest/gtest.h>

using CommonTools::Support;

namespace {
// These types exist just in this test, so the comparisons must work on whatever has the named
// components and not on one engine type.
struct V3 { float x, y, z; };
struct Q { float x, y, z, w; };
} // namespace

TEST(Support, FloatAndDoubleComparisons)
{
    EXPECT_TRUE(Support::FloatEqual(5.0f, 5.0f, 0.001f));
    // 5 plus the smallest float rounds back to 5, and the bound is strict.
    EXPECT_FALSE(Support::FloatEqual(5.0f, 5.0f));
    // At zero the smallest float is not lost to rounding, so equal values do pass with the default
    // tolerance.
    EXPECT_TRUE(Support::FloatEqual(0.0f, 0.0f));
    EXPECT_FALSE(Support::FloatEqual(1.0f, 1.001f, 0.001f));

    EXPECT_TRUE(Support::FloatGreaterThanOrEqualTo(0.999f, 1.0f, 0.001f));
    // Without a tolerance argument 0.9995 counts as reaching 1 but 0.99 does not, so this default
    // is far wider than the one of FloatEqual.
    EXPECT_TRUE(Support::FloatGreaterThanOrEqualTo(0.9995f, 1.0f));
    EXPECT_FALSE(Support::FloatGreaterThanOrEqualTo(0.99f, 1.0f));
    EXPECT_TRUE(Support::FloatLessThanOrEqualTo(1.001f, 1.0f, 0.001f));
    EXPECT_FALSE(Support::FloatLessThanOrEqualTo(1.01f, 1.0f));

    EXPECT_TRUE(Support::DoubleEqual(2.0, 2.0005, 0.001));
    // With a strict bound a tolerance of zero rejects even identical values.
    EXPECT_FALSE(Support::DoubleEqual(2.0, 2.0, 0.0));
    EXPECT_TRUE(Support::DoubleEqual(0.0, 0.0));
}

TEST(Support, VectorsAndRotationsComponentByComponent)
{
    EXPECT_TRUE(Support::Vector3Equal(V3{1, 2, 3}, V3{1, 2, 3.0005f}, 0.001f));
    EXPECT_FALSE(Support::Vector3Equal(V3{1, 2, 3}, V3{1, 2.01f, 3}, 0.001f));
    EXPECT_TRUE(Support::QuaternionEqual(Q{0, 0, 0, 1}, Q{0.0005f, 0, 0, 1}));
    // The same orientation, negated: not equal, components are compared as they stand.
    EXPECT_FALSE(Support::QuaternionEqual(Q{0, 0, 0, 1}, Q{0, 0, 0, -1}));
}
