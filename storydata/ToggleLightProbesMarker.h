#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Renderer.h"
#include "storydata/MarkerEvent.h"

namespace DataEditor {
class SceneObject;
}


namespace PlotloomData {

// Switches how an object's renderers use light probes when the timeline crosses it.
class ToggleLightProbesMarker : public DataEditor::MarkerEvent
{
    QUORV_TYPE(ToggleLightProbesMarker, DataEditor::MarkerEvent)

public:
    // How the target's renderers use light probes.
    enum class eLightProbeUsage : int32_t
    {
        kOff = 0,
        kBlendProbes = 1,
        kUseProxyVolume = 2,
    };
    QUORV_DECLARE_NESTED_TYPE(eLightProbeUsage)

    DataEditor::SceneObject* m_targetObject = nullptr;
    eLightProbeUsage m_lightProbeUsage = eLightProbeUsage::kOff;

    DataEditor::SceneObject* targetObject() const { return m_targetObject; }
    void SetTargetObject(DataEditor::SceneObject* value) { m_targetObject = value; }

    // The skinned meshes under the target's instance, gathered at load.
    std::vector<QuorvEngine::Ref<QuorvEngine::SkinnedMeshRenderer>> renderers;

    // Sets the gathered renderers' light-probe usage.
    void ToggleProbes();

    void PostLoadLate() override;
    void Started() override;
};

}  // namespace PlotloomData
