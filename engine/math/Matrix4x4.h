#pragma once

#include <cassert>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace QuorvEngine {

// 4x4 transform matrix. mRC is row R, column C; storage is column by column (m00, m10, m20, m30,
// m01, ...), and vectors are columns multiplied on the right: M * v. Translation lives in column 3.
struct Matrix4x4 {
    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3)
        : m00(column0.x), m10(column0.y), m20(column0.z), m30(column0.w),
          m01(column1.x), m11(column1.y), m21(column1.z), m31(column1.w),
          m02(column2.x), m12(column2.y), m22(column2.z), m32(column2.w),
          m03(column3.x), m13(column3.y), m23(column3.z), m33(column3.w) {}

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    // Element by storage index, row + column * 4.
    constexpr float operator[](int index) const;
    constexpr float& operator[](int index);
    constexpr float operator()(int row, int column) const { return (*this)[row + column * 4]; }
    constexpr float& operator()(int row, int column) { return (*this)[row + column * 4]; }

    constexpr Vector4 GetColumn(int index) const {
        return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
    }
    constexpr Vector4 GetRow(int index) const {
        return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
    }
    constexpr void SetColumn(int index, Vector4 column) {
        (*this)(0, index) = column.x;
        (*this)(1, index) = column.y;
        (*this)(2, index) = column.z;
        (*this)(3, index) = column.w;
    }
    constexpr void SetRow(int index, Vector4 row) {
        (*this)(index, 0) = row.x;
        (*this)(index, 1) = row.y;
        (*this)(index, 2) = row.z;
        (*this)(index, 3) = row.w;
    }

    // Translation part.
    constexpr Vector3 GetPosition() const { return {m03, m13, m23}; }

    // Translation, then rotation, then scale as one transform: M * v == pos + rot * Scale(scale, v).
    static Matrix4x4 TRS(Vector3 pos, Quaternion rot, Vector3 scale);
    static Matrix4x4 Translate(Vector3 v) { return TRS(v, Quaternion::identity, Vector3::one); }
    static Matrix4x4 Rotate(Quaternion q) { return TRS(Vector3::zero, q, Vector3::one); }
    static Matrix4x4 Scale(Vector3 v) { return TRS(Vector3::zero, Quaternion::identity, v); }

    // Camera projections onto clip space x, y, z in -1..1 with the camera looking down its -z, as the
    // renderer's convention has it. fov is the vertical field of view in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Object-to-world transform at from whose forward (+z) faces to; up as in Quaternion::LookRotation.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

    float determinant() const;
    // The zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    constexpr Matrix4x4 transpose() const {
        return {GetRow(0), GetRow(1), GetRow(2), GetRow(3)};
    }
    // Rotation of the upper 3x3 once its scale is divided out. With a mirroring (negative determinant)
    // the x axis carries the flip, matching lossyScale().
    Quaternion rotation() const;
    // Length of each basis column; x is negative for a mirroring matrix.
    Vector3 lossyScale() const;

    friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        // Column j of the product is a times column j of b.
        return {a * b.GetColumnFast(0), a * b.GetColumnFast(1), a * b.GetColumnFast(2), a * b.GetColumnFast(3)};
    }
    friend constexpr Vector4 operator*(const Matrix4x4& m, Vector4 v) {
        return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
                m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
                m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
                m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
    }
    friend constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
        for (int i = 0; i < 16; ++i) {
            if (a[i] != b[i]) return false;
        }
        return true;
    }

    // Full projective transform of a point, divided by the resulting w (a point that lands at w = 0,
    // on a camera's eye plane, comes out infinite or NaN; IsFinite tells).
    constexpr Vector3 MultiplyPoint(Vector3 p) const {
        Vector3 r{m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
                  m20 * p.x + m21 * p.y + m22 * p.z + m23};
        float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
        return r / w;
    }
    // Affine transform of a point (bottom row ignored): the fast path for ordinary transforms.
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
                m20 * p.x + m21 * p.y + m22 * p.z + m23};
    }
    // Direction transform: rotation and scale, no translation.
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
                m20 * v.x + m21 * v.y + m22 * v.z};
    }

private:
    constexpr Vector4 GetColumnFast(int index) const {
        switch (index) {
            case 0: return {m00, m10, m20, m30};
            case 1: return {m01, m11, m21, m31};
            case 2: return {m02, m12, m22, m32};
            default: return {m03, m13, m23, m33};
        }
    }
};

namespace detail {
// Named fields in storage order, so indexing stays well defined (and usable in constant expressions)
// without treating the fields as an array.
inline constexpr float Matrix4x4::* kMatrixElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11,
    &Matrix4x4::m21, &Matrix4x4::m31, &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};
}  // namespace detail

constexpr float Matrix4x4::operator[](int index) const {
    assert(index >= 0 && index < 16);
    return this->*detail::kMatrixElements[index];
}
constexpr float& Matrix4x4::operator[](int index) {
    assert(index >= 0 && index < 16);
    return this->*detail::kMatrixElements[index];
}

inline constexpr Matrix4x4 Matrix4x4::identity{Vector4{1.0f, 0.0f, 0.0f, 0.0f}, Vector4{0.0f, 1.0f, 0.0f, 0.0f},
                                               Vector4{0.0f, 0.0f, 1.0f, 0.0f}, Vector4{0.0f, 0.0f, 0.0f, 1.0f}};
inline constexpr Matrix4x4 Matrix4x4::zero{};

}  // namespace QuorvEngine
