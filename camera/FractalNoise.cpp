/*
 * Turns one number into three smoothly varying ones by walking along three parallel lines of a 2D
 * noise plane. The constructor fills the permutation and gradient tables, Noise2 blends four
 * gradients looked up through them, HybridMultifractal stacks Noise2 at rising frequencies, and
 * Noise3 runs that stack once per axis. Sampling changes no state.
 */
#include "camera/FractalNoise.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr uint32_t c_seed = 2423523;
constexpr float c_h = 1.27f;
constexpr float c_lacunarity = 2.04f;
constexpr float c_octaves = 8.36f;
constexpr float c_offset = 0.0f;
// Rows of the noise plane, one per axis.
constexpr float c_rowX = 15.73f;
constexpr float c_rowY = 63.94f;
constexpr float c_rowZ = 25.2f;

// The slope is 0 at t = 0 and t = 1, so neighbouring cells join without a crease; t = 0.25 gives
// 0.15625.
float SCurve(float t) { return t * t * (3.0f - 2.0f * t); }

float Lerp(float t, float a, float b) { return a + t * (b - a); }

}  // namespace

const FractalNoise& FractalNoise::Shared()
{
    static const FractalNoise noise(c_seed, c_h, c_lacunarity, c_octaves, c_offset);
    return noise;
}

FractalNoise::FractalNoise(uint32_t seed, float h, float lacunarity, float octaves, float offset)
    : m_lacunarity(lacunarity), m_octaves(octaves), m_offset(offset), m_octaveWeight(std::pow(lacunarity, -h))
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> coordinate(-c_tableSize, c_tableSize - 1);
    for (int32_t i = 0; i < c_tableSize; ++i)
    {
        m_permutation[i] = i;
        float gx = 0.0f;
        float gy = 0.0f;
        // A zero gradient would flatten its cell: draw again.
        while (gx == 0.0f && gy == 0.0f)
        {
            gx = static_cast<float>(coordinate(random)) / c_tableSize;
            gy = static_cast<float>(coordinate(random)) / c_tableSize;
        }
        const float length = std::sqrt(gx * gx + gy * gy);
        m_gradients[i] = {gx / length, gy / length};
    }
    // Entry i swaps with one at 0..i, itself included, so the table stays a permutation of 0..255.
    // This must precede the copy below, which would otherwise repeat the unshuffled order.
    for (int32_t i = c_tableSize - 1; i > 0; --i)
    {
        std::uniform_int_distribution<int32_t> pick(0, i);
        std::swap(m_permutation[i], m_permutation[pick(random)]);
    }
    for (int32_t i = 0; i < c_tableSize + 2; ++i)
    {
        // Repeating the start past 255 lets Noise2 add a cell index to a permutation value, at
        // most 255 + 255 = 510, without another modulo.
        m_permutation[c_tableSize + i] = m_permutation[i % c_tableSize];
        m_gradients[c_tableSize + i] = m_gradients[i % c_tableSize];
    }
}

float FractalNoise::Noise2(float x, float y) const
{
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // The cell index wraps into the table; the double modulo keeps it non-negative for any float.
    const auto wrap = [](float v) {
        // fmod keeps the sign: -1 stays -1 and the addition turns it into 255, while -256 ends at
        // 0.
        const int32_t i = static_cast<int32_t>(std::fmod(v, static_cast<float>(c_tableSize)));
        return (i + c_tableSize) % c_tableSize;
    };
    const int32_t bx0 = wrap(fx);
    const int32_t bx1 = (bx0 + 1) % c_tableSize;
    const int32_t by0 = wrap(fy);
    const int32_t by1 = (by0 + 1) % c_tableSize;
    const float rx0 = x - fx;
    const float rx1 = rx0 - 1.0f;
    const float ry0 = y - fy;
    const float ry1 = ry0 - 1.0f;

    const int32_t i = m_permutation[bx0];
    const int32_t j = m_permutation[bx1];
    const auto& g00 = m_gradients[m_permutation[i + by0]];
    const auto& g10 = m_gradients[m_permutation[j + by0]];
    const auto& g01 = m_gradients[m_permutation[i + by1]];
    const auto& g11 = m_gradients[m_permutation[j + by1]];

    const float sx = SCurve(rx0);
    const float sy = SCurve(ry0);
    const float a = Lerp(sx, rx0 * g00[0] + ry0 * g00[1], rx1 * g10[0] + ry0 * g10[1]);
    const float b = Lerp(sx, rx0 * g01[0] + ry1 * g01[1], rx1 * g11[0] + ry1 * g11[1]);
    return Lerp(sy, a, b);
}

float FractalNoise::HybridMultifractal(float x, float y) const
{
    float result = (Noise2(x, y) + m_offset) * m_octaveWeight;
    float weight = result;
    const int32_t whole = static_cast<int32_t>(m_octaves);
    for (int32_t octave = 1; octave < whole; ++octave)
    {
        x *= m_lacunarity;
        y *= m_lacunarity;
        // The cap stops a strong octave from amplifying later ones. With weight 0.2 and signal 0.1
        // the octave adds 0.02, which is also the next weight, so fine detail fades there.
        weight = std::min(weight, 1.0f);
        const float signal = (Noise2(x, y) + m_offset) * m_octaveWeight;
        result += weight * signal;
        weight *= signal;
    }
    // 8.36 octaves make 8 whole ones, the first before the loop and 7 inside it, and leave 0.36 as
    // the share of a ninth.
    const float remainder = m_octaves - static_cast<float>(whole);
    x *= m_lacunarity;
    y *= m_lacunarity;
    result += remainder * Noise2(x, y) * m_octaveWeight;
    return result;
}

QuorvEngine::Vector3 FractalNoise::Noise3(float s) const
{
    // Noise2 is 0 where both coordinates are integers; the fractional rows keep the first octave
    // off those points.
    return {HybridMultifractal(s, c_rowX), HybridMultifractal(s, c_rowY), HybridMultifractal(s, c_rowZ)};
}
