#include "storydata/ModeObjectInternalCamera.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(ModeObjectInternalCamera, "DataEditor.ModeObjectInternalCamera", ModeObject)
{
    type.Field("focalLength", &ModeObjectInternalCamera::focalLength);
    type.Field("useDepthOfField", &ModeObjectInternalCamera::useDepthOfField);
    type.Field("dofVisualize", &ModeObjectInternalCamera::dofVisualize);
    type.Field("focalDistance", &ModeObjectInternalCamera::focalDistance);
    type.Field("dofFocalLength", &ModeObjectInternalCamera::dofFocalLength);
    type.Field("aperture", &ModeObjectInternalCamera::aperture);
    type.Field("renderBeforeAlpha", &ModeObjectInternalCamera::renderBeforeAlpha);
    type.Field("colorCorrectionDebug", &ModeObjectInternalCamera::colorCorrectionDebug);
    type.Field("colorCorrectionFalloffStart", &ModeObjectInternalCamera::colorCorrectionFalloffStart);
    type.Field("colorCorrectionFalloffWidth", &ModeObjectInternalCamera::colorCorrectionFalloffWidth);
    type.Field("colorCorrectionWeight", &ModeObjectInternalCamera::colorCorrectionWeight);
    type.Field("clippingFar", &ModeObjectInternalCamera::clippingFar);
    type.Field("m_blurSamples", &ModeObjectInternalCamera::m_blurSamples);
}

}  // namespace DataEditor
