/*
 * Builds transform and projection matrices, inverts them, and reads rotation and scale back out.
 * Vectors are columns: the first three columns hold the scaled axes and the fourth the
 * translation. The factories assign only some elements and leave the rest as a default-constructed
 * matrix has them. determinant and inverse both start from ComputeMinors, so they agree on when a
 * matrix is singular.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace QuorvEngine {

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion q, Vector3 s) {
    // The rotation terms assume q has unit length; it is not normalised here. For 90 degrees about
    // z, q.z = q.w = 0.7071 gives zz = wz = 1, so m00 = 0 and m10 = 1: x turns into y.
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    // Each column is multiplied by one component of s, which means scale applies first, then
    // rotation, then translation.
    m.m00 = (1.0f - (yy + zz)) * s.x;
    m.m10 = (xy + wz) * s.x;
    m.m20 = (xz - wy) * s.x;
    m.m01 = (xy - wz) * s.y;
    m.m11 = (1.0f - (xx + zz)) * s.y;
    m.m21 = (yz + wx) * s.y;
    m.m02 = (xz + wy) * s.z;
    m.m12 = (yz - wx) * s.z;
    m.m22 = (1.0f - (xx + yy)) * s.z;
    m.m03 = pos.x;
    m.m13 = pos.y;
    m.m23 = pos.z;
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    // fov is the full vertical angle in degrees; 90 gives a cotangent of 1.
    const float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    const float depth = zNear - zFar;
    Matrix4x4 m;
    m.m00 = cotangent / aspect;
    m.m11 = cotangent;
    // Maps z = -zNear to -1 and z = -zFar to 1 after the divide by w. With planes 1 and 3, m22 =
    // -2 and m23 = -3: z = -3 gives 3, divided by w = 3 is 1.
    m.m22 = (zFar + zNear) / depth;
    m.m23 = 2.0f * zNear * zFar / depth;
    // Puts -z into w, so the view looks down negative z.
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m;
    // Scale and offset together map each range to -1..1: left 0 and right 10 give m00 = 0.2 and
    // m03 = -1, so x = 10 lands on 1.
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    // The result is the pose of an object at from facing to, not the inverse of that pose.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

namespace {

// The twelve 2x2 minors of the top two and bottom two rows, shared by determinant and inverse.
struct Minors {
    float s0, s1, s2, s3, s4, s5;
    float c0, c1, c2, c3, c4, c5;
    // Laplace expansion: each minor of the top rows is paired with the bottom one that uses the
    // other two columns.
    float determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

Minors ComputeMinors(const Matrix4x4& m) {
    Minors r;
    // Suffixes 0 to 5 stand for the column pairs 01, 02, 03, 12, 13, 23, in both the s and c sets.
    r.s0 = m.m00 * m.m11 - m.m10 * m.m01;
    r.s1 = m.m00 * m.m12 - m.m10 * m.m02;
    r.s2 = m.m00 * m.m13 - m.m10 * m.m03;
    r.s3 = m.m01 * m.m12 - m.m11 * m.m02;
    r.s4 = m.m01 * m.m13 - m.m11 * m.m03;
    r.s5 = m.m02 * m.m13 - m.m12 * m.m03;
    r.c5 = m.m22 * m.m33 - m.m32 * m.m23;
    r.c4 = m.m21 * m.m33 - m.m31 * m.m23;
    r.c3 = m.m21 * m.m32 - m.m31 * m.m22;
    r.c2 = m.m20 * m.m33 - m.m30 * m.m23;
    r.c1 = m.m20 * m.m32 - m.m30 * m.m22;
    r.c0 = m.m20 * m.m31 - m.m30 * m.m21;
    return r;
}

}  // namespace

float Matrix4x4::determinant() const { return ComputeMinors(*this).determinant(); }

Matrix4x4 Matrix4x4::inverse() const {
    const Minors k = ComputeMinors(*this);
    const float det = k.determinant();
    // A singular matrix, or one whose determinant overflowed or is NaN, yields the zero matrix.
    // The test is exact, so a tiny nonzero determinant is still inverted.
    if (det == 0.0f || !std::isfinite(det)) return zero;
    const float inv = 1.0f / det;
    Matrix4x4 r;
    // Transposed cofactors over the determinant: the first two columns draw on the bottom-row
    // minors, the last two on the top-row ones.
    r.m00 = (m11 * k.c5 - m12 * k.c4 + m13 * k.c3) * inv;
    r.m01 = (-m01 * k.c5 + m02 * k.c4 - m03 * k.c3) * inv;
    r.m02 = (m31 * k.s5 - m32 * k.s4 + m33 * k.s3) * inv;
    r.m03 = (-m21 * k.s5 + m22 * k.s4 - m23 * k.s3) * inv;
    r.m10 = (-m10 * k.c5 + m12 * k.c2 - m13 * k.c1) * inv;
    r.m11 = (m00 * k.c5 - m02 * k.c2 + m03 * k.c1) * inv;
    r.m12 = (-m30 * k.s5 + m32 * k.s2 - m33 * k.s1) * inv;
    r.m13 = (m20 * k.s5 - m22 * k.s2 + m23 * k.s1) * inv;
    r.m20 = (m10 * k.c4 - m11 * k.c2 + m13 * k.c0) * inv;
    r.m21 = (-m00 * k.c4 + m01 * k.c2 - m03 * k.c0) * inv;
    r.m22 = (m30 * k.s4 - m31 * k.s2 + m33 * k.s0) * inv;
    r.m23 = (-m20 * k.s4 + m21 * k.s2 - m23 * k.s0) * inv;
    r.m30 = (-m10 * k.c3 + m11 * k.c1 - m12 * k.c0) * inv;
    r.m31 = (m00 * k.c3 - m01 * k.c1 + m02 * k.c0) * inv;
    r.m32 = (-m30 * k.s3 + m31 * k.s1 - m32 * k.s0) * inv;
    r.m33 = (m20 * k.s3 - m21 * k.s1 + m22 * k.s0) * inv;
    return r;
}

Quaternion Matrix4x4::rotation() const {
    // Rebuilding the basis from forward and up discards scale, shear and any mirroring.
    return Quaternion::LookRotation(Vector3(m02, m12, m22), Vector3(m01, m11, m21));
}

Vector3 Matrix4x4::lossyScale() const {
    const Vector3 x{m00, m10, m20};
    const Vector3 y{m01, m11, m21};
    const Vector3 z{m02, m12, m22};
    // A negative triple product means the axes are mirrored, but not which one was flipped, so x
    // takes the sign: a scale of (1, -2, 1) reads back as (-1, 2, 1).
    const float mirror = Vector3::Dot(Vector3::Cross(x, y), z) < 0.0f ? -1.0f : 1.0f;
    return {x.magnitude() * mirror, y.magnitude(), z.magnitude()};
}

}  // namespace QuorvEngine
