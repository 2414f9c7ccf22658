/*
 * Moves an entity by blending two local positions, relative to its parent, and tells its widget,
 * if any, about each move.
 */
#include "engine/ui/TweenPosition.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIWidget.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(TweenPosition, "QuorvEngine.TweenPosition", UITweener)
{
    type.Field("from", &TweenPosition::from);
    type.Field("to", &TweenPosition::to);
}

Vector3 TweenPosition::value() const
{
    return transform()->localPosition();
}

void TweenPosition::SetValue(const Vector3& v)
{
    transform()->SetLocalPosition(v);
    if (auto* widget = GetComponent<UIWidget>())
        widget->MarkAsChanged();
}

// Weighting both ends gives exactly from at 0 and to at 1; x from 10 to 30 at 0.25 is 7.5 + 7.5 =
// 15.
void TweenPosition::OnUpdate(float factor, bool /*isFinished*/) { SetValue(from * (1.0f - factor) + to * factor); }

TweenPosition* TweenPosition::Begin(Entity* entity, float duration, const Vector3& target)
{
    return BeginTo<TweenPosition>(entity, duration, target);
}

}  // namespace QuorvEngine
