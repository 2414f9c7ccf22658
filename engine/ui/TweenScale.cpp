/*
 * Applies a tween's factor to the entity's local scale through its transform and registers the two
 * endpoints with the type system.
 */
#include "engine/ui/TweenScale.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(TweenScale, "QuorvEngine.TweenScale", UITweener)
{
    type.Field("from", &TweenScale::from);
    type.Field("to", &TweenScale::to);
}

Vector3 TweenScale::value() const { return transform()->localScale(); }

void TweenScale::SetValue(const Vector3& scale) { transform()->SetLocalScale(scale); }

// Factor 0 gives from and 1 gives to; from 1, to 1.2 at 0.5 gives 1.1.
void TweenScale::OnUpdate(float factor, bool /*isFinished*/) { SetValue(from * (1.0f - factor) + to * factor); }

TweenScale* TweenScale::Begin(Entity* entity, float duration, const Vector3& scale)
{
    return BeginTo<TweenScale>(entity, duration, scale);
}

}  // namespace QuorvEngine
