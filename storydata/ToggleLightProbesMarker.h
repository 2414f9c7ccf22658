#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"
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
};

}  // namespace PlotloomData
