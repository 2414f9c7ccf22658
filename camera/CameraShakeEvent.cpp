#include "camera/CameraShakeEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(CameraShakeEvent, "PlotloomData.CameraShakeEvent", DataEditor::TimelineDurationEvent)
{
    type.Property("magnitude", &CameraShakeEvent::magnitude, &CameraShakeEvent::SetMagnitude);
    type.Property("timesPerSecond", &CameraShakeEvent::timesPerSecond, &CameraShakeEvent::SetTimesPerSecond);
    type.Field("xMagnitude", &CameraShakeEvent::xMagnitude);
    type.Field("zMagnitude", &CameraShakeEvent::zMagnitude);
    type.Field("yMagnitude", &CameraShakeEvent::yMagnitude);
}

}  // namespace PlotloomData
