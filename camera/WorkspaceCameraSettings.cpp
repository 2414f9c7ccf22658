/*
 * Registers a plain settings record that keeps a camera's position, rotation and focal length
 * beside a separate orbit position and rotation.
 */
#include "camera/WorkspaceCameraSettings.h"

#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData::Workspace {

// The base is Reflected, not Component, so this type is not attached to an entity.
QUORV_REGISTER_TYPE(WorkspaceCameraSettings, "PlotloomData.Workspace.WorkspaceCameraSettings", QuorvEngine::Reflected)
{
    type.Field("Position", &WorkspaceCameraSettings::Position);
    type.Field("Rotation", &WorkspaceCameraSettings::Rotation);
    type.Field("FocalLength", &WorkspaceCameraSettings::FocalLength);
    type.Field("OrbitPosition", &WorkspaceCameraSettings::OrbitPosition);
    type.Field("OrbitRotation", &WorkspaceCameraSettings::OrbitRotation);
}

}  // namespace PlotloomData::Workspace
