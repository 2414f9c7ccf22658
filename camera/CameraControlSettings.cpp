/*
 * Puts the camera navigation's orbit-object switch, speeds and modifiers into the reflection
 * registry, so that code which knows only a name can reach them; each registered string equals its
 * member's name, so renaming one side alone parts them.
 */
#include "camera/CameraControlSettings.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(CameraControlSettings, "PlotloomData.CameraControlSettings", DataEditor::SceneObject)
{
    type.Field("showOrbitObject", &CameraControlSettings::showOrbitObject);
    type.Field("zoomSpeed", &CameraControlSettings::zoomSpeed);
    type.Field("moveSpeed", &CameraControlSettings::moveSpeed);
    type.Field("rotateSpeed", &CameraControlSettings::rotateSpeed);
    type.Field("orbitSpeed", &CameraControlSettings::orbitSpeed);
    type.Field("slowMoveMod", &CameraControlSettings::slowMoveMod);
    type.Field("planarMod", &CameraControlSettings::planarMod);
    type.Field("distSensitivityScalar", &CameraControlSettings::distSensitivityScalar);
}

}  // namespace PlotloomData
