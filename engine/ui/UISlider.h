#pragma once

#include "engine/math/Vector2.h"
#include "engine/reflect/Value.h"
#include "engine/ui/UIProgressBar.h"

namespace QuorvEngine {

// A progress bar the player sets. A pan (a pad stick, a direction key) moves it by its delta; a press
// on it, with a collider on its entity, puts the value where the pointer is along the foreground, and a
// drag after the press follows the pointer.
class UISlider : public UIProgressBar
{
    QUORV_TYPE(UISlider, UIProgressBar)

public:
    // A pan moves the value by the horizontal delta, clamped to 0..1.
    void OnPan(Vector2 delta) { SetValue(value() + delta.x); }
    // The value under a screen point: the point's place along the foreground in its fill direction.
    void SetValueAtScreenPoint(Vector2 screenPosition);

private:
    void PressMessage(const Value& pressed);
    void DragMessage(const Value& delta);
};

}  // namespace QuorvEngine
