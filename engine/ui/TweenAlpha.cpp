/*
 * Fades whatever the entity shows: each step blends from and to and writes the result to its
 * widget, or to its panel when it has no widget.
 */
#include "engine/ui/TweenAlpha.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(TweenAlpha, "QuorvEngine.TweenAlpha", UITweener)
{
    type.Field("from", &TweenAlpha::from);
    type.Field("to", &TweenAlpha::to);
}

float TweenAlpha::value() const
{
    if (const auto* widget = GetComponent<UIWidget>())
        return widget->alpha();
    if (const auto* panel = GetComponent<UIPanel>())
        return panel->alpha();
    // With neither component the answer is fully opaque, and SetValue does nothing.
    return 1.0f;
}

void TweenAlpha::SetValue(float v)
{
    if (auto* widget = GetComponent<UIWidget>())
        widget->SetAlpha(v);
    else if (auto* panel = GetComponent<UIPanel>())
        panel->SetAlpha(v);
}

// The factor is not clamped here; 1 to 0.2 at 0.5 gives 0.6.
void TweenAlpha::OnUpdate(float factor, bool /*isFinished*/) { SetValue(from + (to - from) * factor); }

TweenAlpha* TweenAlpha::Begin(Entity* entity, float duration, float target)
{
    return BeginTo<TweenAlpha>(entity, duration, target);
}

}  // namespace QuorvEngine
