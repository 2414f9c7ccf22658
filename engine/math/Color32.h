#pragma once

#include <cmath>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

namespace QuorvEngine {

// RGBA colour with one byte per channel, as stored in textures, vertex colours and screenshots.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel is clamped to 0..1, scaled by 255 and rounded to nearest with halves to even
    // (0.5 -> 127.5 -> 128). NaN counts as 0.
    Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    // Each channel divided by 255.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    friend constexpr bool operator==(Color32 x, Color32 y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }

    // Channels blend in float and truncate back to bytes.
    static constexpr Color32 Lerp(Color32 x, Color32 y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    static constexpr Color32 LerpUnclamped(Color32 x, Color32 y, float t) {
        return {LerpByte(x.r, y.r, t), LerpByte(x.g, y.g, t), LerpByte(x.b, y.b, t), LerpByte(x.a, y.a, t)};
    }

private:
    static uint8_t ToByte(float channel) {
        // Written so that NaN fails both tests and lands on 0.
        float clamped = channel > 0.0f ? (channel < 1.0f ? channel : 1.0f) : 0.0f;
        return static_cast<uint8_t>(std::nearbyint(clamped * 255.0f));
    }
    static constexpr uint8_t LerpByte(uint8_t from, uint8_t to, float t) {
        // Unclamped blends can leave the byte range; keep them inside instead of wrapping.
        float v = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
        v = v > 0.0f ? (v < 255.0f ? v : 255.0f) : 0.0f;
        return static_cast<uint8_t>(v);
    }
};

}  // namespace QuorvEngine
