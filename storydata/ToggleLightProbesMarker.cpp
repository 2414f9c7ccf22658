#include "storydata/ToggleLightProbesMarker.h"

#include "engine/reflect/TypeRegistry.h"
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
