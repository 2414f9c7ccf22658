#include "camera/CameraHandheldEvent.h"

#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(CameraHandheldEvent, "PlotloomData.CameraHandheldEvent", DataEditor::TimelineDurationEvent)
{
    type.Property("positionShakeSpeed", &CameraHandheldEvent::positionShakeSpeed,
                  &CameraHandheldEvent::SetPositionShakeSpeed);
    type.Property("positionShakeMagnitude", &CameraHandheldEvent::positionShakeMagnitude,
                  &CameraHandheldEvent::SetPositionShakeMagnitude);
    type.Property("rotationShakeSpeed", &CameraHandheldEvent::rotationShakeSpeed,
                  &CameraHandheldEvent::SetRotationShakeSpeed);
    type.Property("rotationShakeMagnitude", &CameraHandheldEvent::rotationShakeMagnitude,
                  &CameraHandheldEvent::SetRotationShakeMagnitude);
    type.Field("randomizeShake", &CameraHandheldEvent::randomizeShake);
}

}  // namespace PlotloomData
