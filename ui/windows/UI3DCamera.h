#pragma once

#include "engine/core/Component.h"

// On the camera that draws the 3D parts of the UI. Its node rides under the camera in charge: the
// location camera while one is active, else the tool's base camera.
class UI3DCamera : public QuorvEngine::Component
{
    QUORV_TYPE(UI3DCamera, QuorvEngine::Component)

protected:
    bool TakesFrameSteps() const override { return false; }
};
