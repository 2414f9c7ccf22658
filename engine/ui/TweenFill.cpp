/*
 * Fills or empties an image over time: each step blends from and to and writes the result to the
 * entity's sprite, or to its raw image when it has no sprite.
 */
#include "engine/ui/TweenFill.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UISprite.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(TweenFill, "QuorvEngine.TweenFill", UITweener)
{
    type.Field("from", &TweenFill::from);
    type.Field("to", &TweenFill::to);
}

float TweenFill::value() const
{
    // Tested in the same order as in SetValue, so reading and writing reach the same component.
    if (const auto* sprite = GetComponent<UISprite>())
        return sprite->fillAmount();
    if (const auto* texture = GetComponent<UIRawImage>())
        return texture->fillAmount();
    return 1.0f;
}

void TweenFill::SetValue(float v)
{
    if (auto* sprite = GetComponent<UISprite>())
        sprite->SetFillAmount(v);
    else if (auto* texture = GetComponent<UIRawImage>())
        texture->SetFillAmount(v);
}

// From 0.2 to 1 at a factor of 0.25 the fill is 0.4.
void TweenFill::OnUpdate(float factor, bool /*isFinished*/) { SetValue(from + (to - from) * factor); }

TweenFill* TweenFill::Begin(Entity* entity, float duration, float target)
{
    return BeginTo<TweenFill>(entity, duration, target);
}

}  // namespace QuorvEngine
