#pragma once

#include "engine/ui/UITweener.h"

namespace QuorvEngine {

// Tweens the fill amount of the sprite or texture widget on the entity.
class TweenFill : public UITweener
{
    QUORV_TYPE(TweenFill, UITweener)

public:
    float from = 1.0f;
    float to = 1.0f;

    float value() const;
    void SetValue(float v);
    // From the current fill amount to the given one over the duration.
    static TweenFill* Begin(Entity* entity, float duration, float target);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace QuorvEngine
