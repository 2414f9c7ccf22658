#include "game/master/ForceFeedback.h"

// The rumble events, their fades and pulses come with the rumble service itself; without events
// there is nothing to advance or fade.

void ForceFeedback::Update(float /*dt*/) {}

void ForceFeedback::ClearAllRumbles(float fadeOutTime)
{
    if (fadeOutTime > 0.0f)
        return;
    m_currLeftStrength = 0.0f;
    m_currRightStrength = 0.0f;
    StopAllRumbles();
}
