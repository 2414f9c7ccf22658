/*
 * Changes the light-probe mode of a target's skinned meshes at a point on the timeline.
 * PostLoadLate must run first, as it gathers the renderers that ToggleProbes later writes to.
 * Started then applies the stored mode to that list without searching the target again, so a
 * target set after loading has no effect until the list is gathered anew.
 */
#include "storydata/ToggleLightProbesMarker.h"

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/SceneObject.h"

namespace PlotloomData {

QUORV_REGISTER_ENUM(ToggleLightProbesMarker::eLightProbeUsage,
                    "PlotloomData.ToggleLightProbesMarker+eLightProbeUsage")
{
    using E = ToggleLightProbesMarker::eLightProbeUsage;
    type
        .Add("kOff", E::kOff)
        .Add("kBlendProbes", E::kBlendProbes)
        .Add("kUseProxyVolume", E::kUseProxyVolume);
}

QUORV_REGISTER_TYPE(ToggleLightProbesMarker, "PlotloomData.ToggleLightProbesMarker", DataEditor::MarkerEvent)
{
    // The stored field, for the readers; the data formats go through the property.
    type.Field("m_targetObject", &ToggleLightProbesMarker::m_targetObject).NonPublicSetter();
    type.Property("targetObject", &ToggleLightProbesMarker::targetObject, &ToggleLightProbesMarker::SetTargetObject)
        .Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("m_lightProbeUsage", &ToggleLightProbesMarker::m_lightProbeUsage);
}

}  // namespace PlotloomData

namespace PlotloomData {

void ToggleLightProbesMarker::PostLoadLate()
{
    // Emptying the list first keeps a repeated call from holding the same renderer twice. With no
    // target or no instance it stays empty, and crossing the marker changes nothing.
    renderers.clear();
    if (m_targetObject != nullptr)
        if (QuorvEngine::Entity* instance = m_targetObject->Instance())
            for (QuorvEngine::SkinnedMeshRenderer* renderer : instance->GetComponentsInChildren<QuorvEngine::SkinnedMeshRenderer>())
                renderers.emplace_back(renderer);
    DataEditor::MarkerEvent::PostLoadLate();
}

void ToggleLightProbesMarker::Started()
{
    DataEditor::MarkerEvent::Started();
    ToggleProbes();
}

void ToggleLightProbesMarker::ToggleProbes()
{
    using QuorvEngine::LightProbeUsage;
    // This starting value serves kBlendProbes and also any stored number outside the enum.
    LightProbeUsage usage = LightProbeUsage::BlendProbes;
    if (m_lightProbeUsage == eLightProbeUsage::kOff)
        usage = LightProbeUsage::Off;
    else if (m_lightProbeUsage == eLightProbeUsage::kUseProxyVolume)
        usage = LightProbeUsage::UseProxyVolume;
    // The list dates from load time, so each reference is tested before it is written through.
    for (const auto& renderer : renderers)
        if (renderer)
            renderer->lightProbeUsage = usage;
}

}  // namespace PlotloomData
