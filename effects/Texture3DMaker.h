#pragma once

#include "engine/core/Component.h"

// Placed in stage scenes; it takes no part in the show at run time and exists so those scenes load.
class Texture3DMaker : public QuorvEngine::Component
{
    QUORV_TYPE(Texture3DMaker, QuorvEngine::Component)

protected:
    bool TakesFrameSteps() const override { return false; }
};
