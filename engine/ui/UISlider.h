#pragma once

#include "engine/ui/UIProgressBar.h"

namespace QuorvEngine {

// A progress bar the player sets; dragging it arrives through the UI camera's pointer messages.
class UISlider : public UIProgressBar
{
    QUORV_TYPE(UISlider, UIProgressBar)
};

}  // namespace QuorvEngine
