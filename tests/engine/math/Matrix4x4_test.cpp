/*
 * Checks 4x4 matrices by building them from position, rotation and scale, then inverting, applying
 * and decomposing them. The inverse and decomposition tests share one table of transforms, and
 * they compare rebuilt matrices within a tolerance because rounding builds up. The last test fixes
 * the column-by-column storage that the element indices elsewhere depend on.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "MathTestHelpers.h"

namespace {

using namespace QuorvEngine;
using MathTest::Near;
using MathTest::SameRotation;

::testing::AssertionResult NearMatrix(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-4f) {
    for (int i = 0; i < 16; ++i) {
        // The negated comparison makes a NaN element fail, since a comparison with NaN is false.
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance)) {
            return ::testing::AssertionFailure() << "element " << i << " (row " << i % 4 << ", column " << i / 4
                                                 << ") is " << actual[i] << ", expected " << expected[i];
        }
    }
    return ::testing::AssertionSuccess();
}

// Inputs for one transform, with the Euler angles in degrees.
struct TrsCase {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// The mirrored row has a negative determinant, -1 * 2 * 0.1 = -0.2, and a pitch of 89 degrees,
// close to where Euler angles degenerate.
const TrsCase kTransforms[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}},
    {{-5, 0.5f, 12}, {30, -70, 200}, {0.5f, 3, 1.25f}},
    {{100, -20, 7}, {89, 10, -45}, {-1, 2, 0.1f}},  // mirrored
};

TEST(Matrix4x4, TrsTimesInverseIsIdentity) {
    for (const TrsCase& c : kTransforms) {
        const Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
        EXPECT_TRUE(NearMatrix(m * m.inverse(), Matrix4x4::identity, 1e-3f)) << MathTest::Str(c.euler);
        EXPECT_TRUE(NearMatrix(m.inverse() * m, Matrix4x4::identity, 1e-3f)) << MathTest::Str(c.euler);
        // A rotation has determinant 1 and the translation adds nothing, so only the scales
        // remain: 2 * 2 * 2 = 8 for the second row.
        EXPECT_NEAR(m.determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-4f);
        const Vector3 p{0.25f, -3, 8};
        EXPECT_TRUE(Near(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-3f));
    }
    // Singular matrices have no inverse: zero by convention.
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero);
    // General matrices, with every element in play, invert too.
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
    // A perspective matrix does not end in the row 0, 0, 0, 1, so an inverse that took that row
    // for granted would fail here.
    EXPECT_TRUE(NearMatrix(projection * projection.inverse(), Matrix4x4::identity));
    const Matrix4x4 dense{Vector4(2, -1, 0.5f, 3), Vector4(1, 4, -2, 0.25f), Vector4(-3, 0.5f, 5, 1),
                          Vector4(0.75f, 2, 1, -4)};
    EXPECT_TRUE(NearMatrix(dense * dense.inverse(), Matrix4x4::identity));
    EXPECT_TRUE(NearMatrix(dense.inverse() * dense, Matrix4x4::identity));
    EXPECT_NEAR(dense.determinant() * dense.inverse().determinant(), 1.0f, 1e-4f);
    EXPECT_NEAR(dense.transpose().determinant(), dense.determinant(), 1e-3f);
}

TEST(Matrix4x4, TransformsPointsAndDirections) {
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Matrix4x4 m = Matrix4x4::TRS(Vector3(1, 2, 3), yaw, Vector3(2, 2, 2));
    // Scale applies first, then rotation, then translation: forward becomes (0, 0, 2), the yaw
    // turns it to (2, 0, 0), and the position makes it (3, 2, 3). MultiplyVector leaves out the
    // position.
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::forward), Vector3(3, 2, 3)));
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::forward), Vector3(3, 2, 3)));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward), Vector3(2, 0, 0)));
    EXPECT_TRUE(Near(m.GetPosition(), Vector3(1, 2, 3)));

    // Composition applies the right-hand matrix first.
    const Matrix4x4 composed = Matrix4x4::Translate(Vector3(10, 0, 0)) * Matrix4x4::Rotate(yaw);
    // The rotation gives (1, 0, 0), which is then shifted to 11. In the other order the result
    // would be (1, 0, -10).
    EXPECT_TRUE(Near(composed.MultiplyPoint3x4(Vector3::forward), Vector3(11, 0, 0)));
    const Vector3 v{0.3f, -2, 1.5f};
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(Near(Matrix4x4::Rotate(q).MultiplyVector(v), q * v));

    // The projection maps the near and far planes (in front of the camera, down -z) to -1 and 1.
    const Matrix4x4 projection = Matrix4x4::Perspective(90, 2, 1, 100);
    EXPECT_TRUE(Near(projection.MultiplyPoint(Vector3(0, 0, -1)), Vector3(0, 0, -1)));
    EXPECT_TRUE(Near(projection.MultiplyPoint(Vector3(0, 0, -100)), Vector3(0, 0, 1)));
    // At 90 degrees the view reaches 1 up at distance 1, and the aspect of 2 makes that 2
    // sideways, so this point is the top right corner. MultiplyPoint has to divide by w for these
    // results.
    EXPECT_TRUE(Near(projection.MultiplyPoint(Vector3(2, 1, -1)), Vector3(1, 1, -1)));
    const Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 10);
    EXPECT_TRUE(Near(ortho.MultiplyPoint(Vector3(4, -2, -0.5f)), Vector3(1, -1, -1)));
    EXPECT_TRUE(Near(ortho.MultiplyPoint(Vector3(-4, 2, -10)), Vector3(-1, 1, 1)));

    // The eye looks along +z, so the rotation is the identity. The origin maps to the eye
    // position, so this matrix goes from local to world space; a view matrix would give (-1, -1,
    // -1).
    const Matrix4x4 look = Matrix4x4::LookAt(Vector3(1, 1, 1), Vector3(1, 1, 5), Vector3::up);
    EXPECT_TRUE(Near(look.MultiplyVector(Vector3::forward), Vector3::forward));
    EXPECT_TRUE(Near(look.MultiplyPoint3x4(Vector3::zero), Vector3(1, 1, 1)));
}

TEST(Matrix4x4, DecomposesRotationAndScale) {
    for (const TrsCase& c : kTransforms) {
        const Quaternion q = Quaternion::Euler(c.euler);
        const Matrix4x4 m = Matrix4x4::TRS(c.position, q, c.scale);
        const Vector3 scale = m.lossyScale();
        const Quaternion rotation = m.rotation();
        // A mirroring can be put on any axis; check the decomposition rebuilds the same matrix.
        EXPECT_TRUE(NearMatrix(Matrix4x4::TRS(m.GetPosition(), rotation, scale), m, 1e-3f)) << MathTest::Str(c.euler);
        // With positive scales the split into rotation and scale is unique, so the parts can be
        // compared directly.
        if (c.scale.x > 0) {
            EXPECT_TRUE(Near(scale, c.scale, 1e-4f));
            EXPECT_TRUE(SameRotation(rotation, q, 0.05f));
        }
    }
}

TEST(Matrix4x4, RowsColumnsAndLayout) {
    Matrix4x4 m;
    m.SetColumn(3, Vector4(1, 2, 3, 1));
    // Row 0 and column 3 share one element, so this write replaces the 1 set above with 8.
    m.SetRow(0, Vector4(5, 6, 7, 8));
    EXPECT_EQ(m.m03, 8.0f);  // the row write came last
    EXPECT_EQ(m.m13, 2.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(8, 2, 3, 1));
    EXPECT_EQ(m.GetRow(0), Vector4(5, 6, 7, 8));
    // Storage runs down the columns.
    EXPECT_EQ(m[1], m.m10);
    // The flat index is column * 4 + row, so m01 sits at 4 and m13 at 3 * 4 + 1 = 13. The call
    // operator takes the row first.
    EXPECT_EQ(m[4], m.m01);
    EXPECT_EQ(m[13], m.m13);
    EXPECT_EQ(m(1, 3), m.m13);
    EXPECT_EQ(m.transpose().GetColumn(0), m.GetRow(0));
    EXPECT_EQ(m.transpose().transpose(), m);
    const Matrix4x4 copy = m;
    EXPECT_EQ(Matrix4x4::identity * copy, m);
}

}  // namespace
