#pragma once

#include "engine/ui/UITweener.h"

namespace QuorvEngine {

// Tweens the alpha of the widget on the entity, or else of its panel (a movie's fade overlay).
class TweenAlpha : public UITweener
{
    QUORV_TYPE(TweenAlpha, UITweener)

public:
    float from = 1.0f;
    float to = 1.0f;

    float value() const;
    void SetValue(float v);
    // From the current alpha to the given one over the duration.
    static TweenAlpha* Begin(Entity* entity, float duration, float target);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace QuorvEngine
