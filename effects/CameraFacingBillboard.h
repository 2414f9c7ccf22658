#pragma once

#include "engine/core/Component.h"

// A billboard that always shows the camera's own orientation: late in each frame it turns to look
// along the main camera's forward direction, with the camera's up.
class CameraFacingBillboard : public QuorvEngine::Component
{
    QUORV_TYPE(CameraFacingBillboard, QuorvEngine::Component)

protected:
    void LateUpdate() override;
};
