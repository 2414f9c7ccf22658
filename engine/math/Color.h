/*
 * Holds a float RGBA colour with arithmetic, blending and named constants, usable in constant
 * expressions. Alpha is treated like the other channels throughout, and only Lerp limits anything,
 * namely its blend factor. The implicit conversions to and from Vector4 let either type be passed
 * where the other is expected.
 */
#pragma once

#include <cassert>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace QuorvEngine {

// Linear RGBA colour with float channels, nominally 0..1 (values outside are allowed, e.g. for HDR
// tints; Color32 clamps them).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Alpha starts at 0 too, so a default Color equals clear, not black.
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Without an alpha the colour is opaque.
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}
    // Colours pass to and from shader-style parameters as (r, g, b, a) = (x, y, z, w).
    constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr operator Vector4() const { return {r, g, b, a}; }

    // Only declared here, since Color is incomplete inside its own body; the constexpr definitions
    // follow the struct.
    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    // Indices 0..3 mean r, g, b, a; the range is a precondition checked by assert alone.
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 4);
        return i == 3 ? a : (i == 2 ? b : (i == 1 ? g : r));
    }
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 4);
        return i == 3 ? a : (i == 2 ? b : (i == 1 ? g : r));
    }

    // Sums are not clamped: two opaque colours add up to an alpha of 2.
    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    // Channel by channel: tinting.
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    // Scales alpha as well: white * 0.5f is (0.5, 0.5, 0.5, 0.5), a half-transparent grey rather
    // than an opaque one.
    friend constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator*(float d, Color x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
    constexpr Color& operator+=(Color y) { return *this = *this + y; }
    constexpr Color& operator-=(Color y) { return *this = *this - y; }
    constexpr Color& operator*=(Color y) { return *this = *this * y; }
    constexpr Color& operator*=(float d) { return *this = *this * d; }
    // Exact comparison.
    friend constexpr bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }

    // Holding t to 0..1 keeps the result between x and y: red to blue at 0.25 is (0.75, 0, 0.25,
    // 1).
    static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // A t outside 0..1 extrapolates: a channel going from 0.25 to 0.5 reaches 0.75 at t = 2.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

// Being inline, these definitions can sit in a header that many source files include without
// clashing at link time.
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// Slightly warm, not pure (1, 1, 0): content was authored against this shade.
inline constexpr Color Color::yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
// The colour channels are black, so blending from clear to white darkens on the way: halfway is
// (0.5, 0.5, 0.5, 0.5).
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace QuorvEngine
