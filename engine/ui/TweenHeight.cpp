/*
 * Animates a widget's height in whole units; without a widget the height reads as 0 and writes are
 * dropped.
 */
#include "engine/ui/TweenHeight.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIWidget.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(TweenHeight, "QuorvEngine.TweenHeight", UITweener)
{
    type.Field("from", &TweenHeight::from);
    type.Field("to", &TweenHeight::to);
}

int32_t TweenHeight::value() const
{
    const auto* widget = GetComponent<UIWidget>();
    return widget != nullptr ? widget->height() : 0;
}

void TweenHeight::SetValue(int32_t v)
{
    if (auto* widget = GetComponent<UIWidget>())
        widget->SetHeight(v);
}

// The blend runs in float and is rounded only at the end: 100 to 103 at a factor of 0.25 is
// 100.75, so 101 is set.
void TweenHeight::OnUpdate(float factor, bool /*isFinished*/) { SetValue(Mathf::RoundToInt(static_cast<float>(from) + static_cast<float>(to - from) * factor)); }

TweenHeight* TweenHeight::Begin(Entity* entity, float duration, int32_t target)
{
    return BeginTo<TweenHeight>(entity, duration, target);
}

}  // namespace QuorvEngine
