#pragma once

#include "engine/core/Component.h"

namespace QuorvEngine {

// Marks a camera that draws the UI toolkit's widgets. Only the mark is kept: screenshots leave such
// cameras out unless asked to take the UI too.
class UICamera : public Component
{
    QUORV_TYPE(UICamera, Component)

protected:
    bool TakesFrameSteps() const override { return false; }
};

}  // namespace QuorvEngine
