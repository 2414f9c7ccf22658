/*
 * Registers the rumble event's stored fields and, when the marker starts, turns them into one call
 * on the rumble manager: either a clear of what is running or a new rumble.
 */
#include "storydata/ControllerRumbleEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/master/ForceFeedback.h"
#include "game/master/GameMaster.h"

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

void ControllerRumbleEvent::Started()
{
    DataEditor::MarkerEvent::Started();
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_rumbleManager)
        return;
    // StopAll wins over the rest: motor strengths, Duration and pulse settings are ignored, and of
    // the stored values only FadeOutTime is used.
    if (StopAll)
    {
        master->m_rumbleManager->ClearAllRumbles(FadeOutTime);
        return;
    }
    // The arguments do not follow the order of the fields: fade-out goes before fade-in, and the
    // pulse pause before the pulse length. Most neighbours are floats, so a swap would compile
    // unnoticed.
    master->m_rumbleManager->CreateRumble(Duration, m_leftMotor, m_rightMotor, FadeOutTime, FadeInTime, Pulse,
                                          PulsePauseDuration, PulseDuration, Continuous);
}

}  // namespace PlotloomData
