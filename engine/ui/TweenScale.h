#pragma once

#include "engine/math/Vector3.h"
#include "engine/ui/UITweener.h"

namespace QuorvEngine {

// Tweens the entity's local scale (buttons grow when selected and pulse).
class TweenScale : public UITweener
{
    QUORV_TYPE(TweenScale, UITweener)

public:
    Vector3 from = Vector3::one;
    Vector3 to = Vector3::one;

    Vector3 value() const;
    void SetValue(const Vector3& scale);
    // From the current scale to scale over the duration.
    static TweenScale* Begin(Entity* entity, float duration, const Vector3& scale);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace QuorvEngine
