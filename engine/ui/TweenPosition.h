#pragma once

#include "engine/math/Vector3.h"
#include "engine/ui/UITweener.h"

namespace QuorvEngine {

// Tweens the entity's local position; a widget on it is refilled at its new place.
class TweenPosition : public UITweener
{
    QUORV_TYPE(TweenPosition, UITweener)

public:
    Vector3 from = Vector3::zero;
    Vector3 to = Vector3::zero;

    Vector3 value() const;
    void SetValue(const Vector3& v);
    // From the current localPosition to the given one over the duration.
    static TweenPosition* Begin(Entity* entity, float duration, const Vector3& target);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace QuorvEngine
