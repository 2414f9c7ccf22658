/*
 * Builds light probe sets from code or from JSON and lets their baked lighting be replaced.
 * Positions and baked probes are parallel lists matched by index, and each path here keeps them
 * the same length.
 */
#include "engine/render/LightProbes.h"

#include <cmath>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/JsonValues.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(LightProbes, "QuorvEngine.LightProbes", Object) {}

// The store takes ownership; the caller gets a plain pointer. The baked probes start at their
// default values.
LightProbes* LightProbes::Create(std::vector<Vector3> positions)
{
    auto made = std::make_unique<LightProbes>();
    // The size must be read before the positions are moved away on the next line.
    made->m_bakedProbes.resize(positions.size());
    made->m_positions = std::move(positions);
    return AssetStore::Instance().AddLoose(std::move(made));
}

// Gives a complete set or null: any refusal logs the file and reason and discards what was read so
// far.
std::unique_ptr<LightProbes> LightProbes::Read(simdjson::dom::element root, std::string_view file)
{
    const auto refuse = [file](const std::string& why) {
        Debug::LogError("Asset " + std::string(file) + ": " + why);
        return nullptr;
    };
    simdjson::dom::array positions;
    // A missing key and a value that is not a list end in the same refusal; an empty list passes
    // and makes an empty set.
    if (root["positions"].get_array().get(positions) != simdjson::SUCCESS)
        return refuse("a probe set needs a \"positions\" list");
    auto probes = std::make_unique<LightProbes>();
    for (simdjson::dom::element entry : positions)
    {
        float p[3];
        if (!JsonFloats(entry, p, 3) || !std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]))
            return refuse("a probe position is three finite numbers");
        probes->m_positions.emplace_back(p[0], p[1], p[2]);
    }
    probes->m_bakedProbes.resize(probes->m_positions.size());
    simdjson::dom::element coefficients;
    // Coefficients are optional: without them the set is valid and its probes keep their default
    // values.
    if (root["coefficients"].get(coefficients) != simdjson::SUCCESS)
        return probes;
    simdjson::dom::array lists;
    // Three positions with two coefficient lists are refused. This check also keeps the index in
    // the loop below within the baked probes.
    if (coefficients.get_array().get(lists) != simdjson::SUCCESS || lists.size() != probes->m_positions.size())
        return refuse("a probe set needs one coefficient list per position");
    size_t probe = 0;
    for (simdjson::dom::element list : lists)
    {
        // Numbers are read straight into the probe. A bad list may leave it half filled, which
        // does no harm as the whole set is then dropped.
        float* values = probes->m_bakedProbes[probe++].values.data();
        if (!JsonFloats(list, values, SphericalHarmonicsL2::c_floats))
            return refuse("a probe's coefficients are " + std::to_string(SphericalHarmonicsL2::c_floats) + " numbers");
    }
    return probes;
}

bool LightProbes::SetBakedProbes(const std::vector<SphericalHarmonicsL2>& probes)
{
    // The count must match because list order alone ties a baked probe to its position.
    if (probes.size() != m_positions.size())
    {
        Debug::LogError("LightProbes " + name() + ": " + std::to_string(probes.size()) + " baked probes given for " +
                        std::to_string(m_positions.size()) + " probes; nothing was replaced");
        return false;
    }
    m_bakedProbes = probes;
    return true;
}

}  // namespace QuorvEngine
