#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <simdjson.h>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace QuorvEngine {

// Second-order spherical harmonics of one light probe: 9 coefficients for each of the red, green and
// blue channels, stored channel by channel (element channel x 9 + coefficient).
struct SphericalHarmonicsL2
{
    static constexpr int32_t c_channels = 3;
    static constexpr int32_t c_coefficients = 9;
    static constexpr int32_t c_floats = c_channels * c_coefficients;

    std::array<float, c_floats> values{};

    // Channel 0..2 and coefficient 0..8; the caller keeps them in range.
    float& operator()(int32_t channel, int32_t coefficient)
    {
        return values[static_cast<size_t>(channel * c_coefficients + coefficient)];
    }
    float operator()(int32_t channel, int32_t coefficient) const
    {
        return values[static_cast<size_t>(channel * c_coefficients + coefficient)];
    }
    bool operator==(const SphericalHarmonicsL2&) const = default;
};

// A set of baked light probes: where each probe stands and the light it caught. Read from a
// ".probes.json" asset:
//   {"positions": [[x, y, z], ...], "coefficients": [[27 numbers], ...]}
// with one coefficient list of 27 numbers (channel x 9 + coefficient) per position; without
// "coefficients" every probe is dark.
class LightProbes final : public Object
{
    QUORV_TYPE(LightProbes, Object)

public:
    // A probe set made in code: a loose asset of the asset store.
    static LightProbes* Create(std::vector<Vector3> positions);
    // None, with an engine log line, when the manifest's lists do not match up.
    static std::unique_ptr<LightProbes> Read(simdjson::dom::element root, std::string_view file);

    int32_t count() const { return static_cast<int32_t>(m_positions.size()); }
    const std::vector<Vector3>& positions() const { return m_positions; }
    const std::vector<SphericalHarmonicsL2>& bakedProbes() const { return m_bakedProbes; }
    // Replaces the baked light of every probe at once: a list of another length than the probe count is
    // refused with an engine log line, and false.
    bool SetBakedProbes(const std::vector<SphericalHarmonicsL2>& probes);

private:
    std::vector<Vector3> m_positions;
    std::vector<SphericalHarmonicsL2> m_bakedProbes;
};

}  // namespace QuorvEngine
