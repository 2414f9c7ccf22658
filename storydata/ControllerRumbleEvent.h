#pragma once

#include "storydata/MarkerEvent.h"

namespace PlotloomData {

// Rumbles the game pad when the timeline crosses it: motor strengths, length, fades and pulsing.
class ControllerRumbleEvent : public DataEditor::MarkerEvent
{
    QUORV_TYPE(ControllerRumbleEvent, DataEditor::MarkerEvent)

public:
    // Full strength unless the data says otherwise: stored events omit the strengths left at 1.
    float m_leftMotor = 1.0f;
    float m_rightMotor = 1.0f;
    float Duration = 0.0f;
    bool Continuous = false;
    float FadeOutTime = 0.0f;
    bool StopAll = false;
    bool Pulse = false;
    float PulsePauseDuration = 0.0f;
    float FadeInTime = 0.0f;
    float PulseDuration = 0.0f;

    // A rumble belongs to the moment it is felt: none while the story graph fast-forwards.
    bool evaluateDuringSkip() const override { return false; }
    // Starts the rumble, or with StopAll clears every rumble over FadeOutTime, through the game
    // master's rumble manager when there is one.
    void Started() override;
};

}  // namespace PlotloomData
