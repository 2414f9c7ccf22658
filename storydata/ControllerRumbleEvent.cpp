#include "storydata/ControllerRumbleEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(ControllerRumbleEvent, "PlotloomData.ControllerRumbleEvent", DataEditor::MarkerEvent)
{
    type.Field("m_leftMotor", &ControllerRumbleEvent::m_leftMotor);
    type.Field("m_rightMotor", &ControllerRumbleEvent::m_rightMotor);
    type.Field("Duration", &ControllerRumbleEvent::Duration);
    type.Field("Continuous", &ControllerRumbleEvent::Continuous);
    type.Field("FadeOutTime", &ControllerRumbleEvent::FadeOutTime);
    type.Field("StopAll", &ControllerRumbleEvent::StopAll);
    type.Field("Pulse", &ControllerRumbleEvent::Pulse);
    type.Field("PulsePauseDuration", &ControllerRumbleEvent::PulsePauseDuration);
    type.Field("FadeInTime", &ControllerRumbleEvent::FadeInTime);
    type.Field("PulseDuration", &ControllerRumbleEvent::PulseDuration);
}

}  // namespace PlotloomData
