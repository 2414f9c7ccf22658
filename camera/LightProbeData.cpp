/*
 * Moves baked light-probe coefficients between the scene and a flat array on this component. Awake
 * requests an apply when the array has data, and Update carries out get and apply requests until
 * an apply succeeds and sets the mode to kBaked. TestProbes compares the two sides without
 * changing either.
 */
#include "camera/LightProbeData.h"

#include <bit>
#include <cmath>
#include <string>

#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/LightProbes.h"
#include "engine/render/LightmapSettings.h"

using QuorvEngine::Debug;
using QuorvEngine::LightProbes;
using QuorvEngine::SphericalHarmonicsL2;

QUORV_REGISTER_ENUM(LightProbeData::ProbeMode, "LightProbeData+ProbeMode")
{
    type.Add("kEditing", LightProbeData::ProbeMode::kEditing).Add("kBaked", LightProbeData::ProbeMode::kBaked);
}

QUORV_REGISTER_TYPE(LightProbeData, "LightProbeData", QuorvEngine::Component)
{
    type.Field("m_probeMode", &LightProbeData::m_probeMode);
    type.Field("checkSum", &LightProbeData::checkSum);
    type.Field("m_probeCoefficients", &LightProbeData::m_probeCoefficients);
    type.Field("m_getProbes", &LightProbeData::m_getProbes);
    type.Field("m_applyProbes", &LightProbeData::m_applyProbes);
}

namespace {

constexpr size_t c_floatsPerProbe = static_cast<size_t>(LightProbeData::C_NUMCHANNELS * LightProbeData::C_NUMCOEFFICIENTS);
// The copy loops use one index for both the flat array and a probe's values, so the two sizes must
// agree.
static_assert(c_floatsPerProbe == static_cast<size_t>(SphericalHarmonicsL2::c_floats));

// The scene's probe set, when it holds baked probes.
LightProbes* BakedSceneProbes()
{
    LightProbes* probes = QuorvEngine::LightmapSettings::lightProbes();
    return probes != nullptr && !probes->bakedProbes().empty() ? probes : nullptr;
}

uint32_t HashOf(float value)
{
    // -0.0 equals 0.0 but has another bit pattern; this test makes both hash alike.
    if (value == 0.0f)
        return 0;
    // Not-a-numbers come in many bit patterns; one shared value keeps the checksum from depending
    // on which was stored.
    if (std::isnan(value))
        return std::bit_cast<uint32_t>(INFINITY);
    return std::bit_cast<uint32_t>(value);
}

}  // namespace

uint32_t LightProbeData::Checksum(std::span<const float> coefficients)
{
    // An empty array yields 17, and a single 1.0 yields 17 x 23 + 1065353216 = 1065353607. The
    // multiplication makes the order of coefficients count.
    uint32_t checksum = 17;
    for (float value : coefficients)
        checksum = checksum * 23u + HashOf(value);
    return checksum;
}

void LightProbeData::Awake()
{
    if (m_probeCoefficients.empty())
        return;
    m_applyProbes = true;
    // A mode saved as kBaked would make Update return before the apply, so it is reset here.
    m_probeMode = ProbeMode::kEditing;
}

void LightProbeData::Update()
{
    if (m_probeMode == ProbeMode::kBaked)
        return;
    if (m_getProbes)
    {
        m_getProbes = false;
        GetProbes();
    }
    // Apply comes after get, so with both requests set in one frame the array is refreshed before
    // it is written back.
    if (m_applyProbes)
    {
        // The request is dropped whatever the outcome, so a refused apply is not retried on the
        // next frame.
        m_applyProbes = false;
        ApplyProbes();
    }
}

void LightProbeData::GetProbes()
{
    const LightProbes* probes = BakedSceneProbes();
    if (probes == nullptr)
        return;
    const std::vector<SphericalHarmonicsL2>& baked = probes->bakedProbes();
    Debug::Log("Getting " + std::to_string(baked.size()) + " probes");
    m_probeCoefficients.assign(baked.size() * c_floatsPerProbe, 0.0f);
    for (size_t probe = 0; probe < baked.size(); ++probe)
        for (size_t i = 0; i < c_floatsPerProbe; ++i)
            m_probeCoefficients[probe * c_floatsPerProbe + i] = baked[probe].values[i];
    checkSum = Checksum(m_probeCoefficients);
    Debug::Log("Get Probes successful. Checksum = " + std::to_string(checkSum));
}

void LightProbeData::ApplyProbes()
{
    LightProbes* probes = BakedSceneProbes();
    if (probes == nullptr)
        return;
    const size_t stored = m_probeCoefficients.size() / c_floatsPerProbe;
    const size_t inScene = probes->bakedProbes().size();
    Debug::Log("Applying " + std::to_string(stored) + " probes");
    Debug::Log("Scene has " + std::to_string(inScene) + " probes");
    // Probes are paired by position, so the counts must match: 54 floats make 2 probes, which a
    // scene with 3 refuses.
    if (stored != inScene)
    {
        Debug::LogWarning("Scene has different probe count from probe prefab. Probes not applied to scene");
        return;
    }
    std::vector<SphericalHarmonicsL2> applied(stored);
    for (size_t probe = 0; probe < stored; ++probe)
        for (size_t i = 0; i < c_floatsPerProbe; ++i)
            applied[probe].values[i] = m_probeCoefficients[probe * c_floatsPerProbe + i];
    // On refusal the mode stays kEditing, so a later request can still run.
    if (!probes->SetBakedProbes(applied))
        return;
    m_probeMode = ProbeMode::kBaked;
    Debug::Log("Apply Probes Successful");
}

void LightProbeData::TestProbes() const
{
    const LightProbes* probes = BakedSceneProbes();
    if (probes == nullptr)
        return;
    const std::vector<SphericalHarmonicsL2>& baked = probes->bakedProbes();
    if (m_probeCoefficients.size() != baked.size() * c_floatsPerProbe)
    {
        Debug::LogWarning("Probe error");
        return;
    }
    // The comparison is exact, with no tolerance, and a not-a-number differs even from itself.
    for (size_t probe = 0; probe < baked.size(); ++probe)
        for (size_t i = 0; i < c_floatsPerProbe; ++i)
            if (m_probeCoefficients[probe * c_floatsPerProbe + i] != baked[probe].values[i])
                Debug::LogWarning("Probe error");
}
