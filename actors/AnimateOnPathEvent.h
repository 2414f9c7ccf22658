#pragma once

#include "actors/AnimationEvent.h"

namespace DataEditor {
class Path3D;
}

namespace PlotloomData {

// Plays an animation while moving the actor along a path.
class AnimateOnPathEvent : public AnimationEvent
{
    QUORV_TYPE(AnimateOnPathEvent, AnimationEvent)

public:
    // Fast enough that the clip's strides cover the path over the event; measured again only when the
    // path's curve, the duration or the start time changed, or no scalar was found yet.
    float GetAnimationTimeScalar() const override;
    void CalculateAnimationSettings() const;

    DataEditor::Path3D* curve = nullptr;
    mutable float m_ratio = 0.0f;
    mutable const void* m_lastBezier = nullptr;
    mutable float m_lastDuration = 0.0f;
    mutable float m_lastStartTime = 0.0f;
};

}  // namespace PlotloomData
