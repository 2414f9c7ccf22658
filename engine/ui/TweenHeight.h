#pragma once

#include <cstdint>

#include "engine/ui/UITweener.h"

namespace QuorvEngine {

// Tweens the height of the widget on the entity (the touch HUD's side bar).
class TweenHeight : public UITweener
{
    QUORV_TYPE(TweenHeight, UITweener)

public:
    int32_t from = 100;
    int32_t to = 100;

    int32_t value() const;
    void SetValue(int32_t v);
    // From the current height to the given one over the duration.
    static TweenHeight* Begin(Entity* entity, float duration, int32_t target);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace QuorvEngine
