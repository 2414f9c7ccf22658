#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Vector3.h"

// Smooth, repeatable noise for the hand-held camera: a hybrid multifractal over two-dimensional
// gradient noise, one row of the noise plane per axis. Its tables come from a fixed seed, so the same
// input always gives the same output.
class FractalNoise
{
public:
    // The shared generator, made on first use.
    static const FractalNoise& Shared();

    FractalNoise(uint32_t seed, float h, float lacunarity, float octaves, float offset);

    // Three values, one per axis, at noise time s.
    QuorvEngine::Vector3 Noise3(float s) const;
    float HybridMultifractal(float x, float y) const;
    // Gradient noise in about -1..1.
    float Noise2(float x, float y) const;

private:
    static constexpr int32_t c_tableSize = 256;

    std::array<int32_t, 2 * c_tableSize + 2> m_permutation{};
    std::array<std::array<float, 2>, 2 * c_tableSize + 2> m_gradients{};
    float m_lacunarity;
    float m_octaves;
    float m_offset;
    float m_octaveWeight;
};
