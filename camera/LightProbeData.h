#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"

// Light-probe coefficients stored with a scene and put back into the scene's probe set at start: 27
// floats per probe, in probe order, each probe's red, green and blue channels after each other with
// their 9 coefficients (element probe x 27 + channel x 9 + coefficient). The messages go to the
// engine's log.
class LightProbeData : public QuorvEngine::Component
{
    QUORV_TYPE(LightProbeData, QuorvEngine::Component)

public:
    enum class ProbeMode : int32_t
    {
        kEditing = 0,
        kBaked = 1,
    };
    QUORV_DECLARE_NESTED_TYPE(ProbeMode)

    static constexpr int32_t C_NUMCHANNELS = 3;
    static constexpr int32_t C_NUMCOEFFICIENTS = 9;

    ProbeMode m_probeMode = ProbeMode::kEditing;
    uint32_t checkSum = 0;
    std::vector<float> m_probeCoefficients;
    bool m_getProbes = false;
    bool m_applyProbes = false;

    // Copies the scene's baked probes into the array and stores their checksum.
    void GetProbes();
    // Replaces the scene's baked probes with the array's, when both hold as many probes.
    void ApplyProbes();
    // Warns for each coefficient where the array and the scene's probes differ.
    void TestProbes() const;

    // 17, then checksum x 23 + the coefficient's bit pattern for each coefficient, in unsigned 32-bit
    // arithmetic; both zeros hash as 0 and every not-a-number as positive infinity.
    static uint32_t Checksum(std::span<const float> coefficients);

protected:
    void Awake() override;
    void Update() override;
};
