#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/UIProgressBar.h"

namespace QuorvEngine {

// A progress bar the player sets; dragging it arrives through the UI camera's pointer messages.
class UISlider : public UIProgressBar
{
    QUORV_TYPE(UISlider, UIProgressBar)

public:
    // A pan (a pad stick or a pan gesture) moves the value by the horizontal delta, clamped to 0..1.
    void OnPan(Vector2 delta) { SetValue(value() + delta.x); }
};

}  // namespace QuorvEngine
