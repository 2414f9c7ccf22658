#pragma once

#include "actors/AnimationEvent.h"

namespace PlotloomData {

class LocatorInstance;

// Plays an animation while moving the actor from one locator to another.
class AnimateToSpotEvent : public AnimationEvent
{
    QUORV_TYPE(AnimateToSpotEvent, AnimationEvent)

public:
    // Fast enough that the clip's strides cover the way from origin to destination over the event;
    // worked out again only when the start time or the duration changed, or no scalar was found yet.
    float GetAnimationTimeScalar() const override;
    void CalculateAnimationSettings() const;

    LocatorInstance* destination = nullptr;
    LocatorInstance* origin = nullptr;
    mutable float m_ratio = 1.0f;
    mutable float m_lastStartTime = 0.0f;
    mutable float m_lastDuration = 0.0f;

private:
    mutable bool m_sameSpotLogged = false;
};

}  // namespace PlotloomData
