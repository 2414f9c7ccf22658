#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

// On the main camera's object: the reduced-resolution target the camera renders into, which the
// "UpresMain" buffer blits onto the screen.
class CameraUpscalerMain : public QuorvEngine::Component
{
    QUORV_TYPE(CameraUpscalerMain, QuorvEngine::Component)

public:
    // Made (or remade at the current reduced size) on demand and set as the camera's target; none while
    // clipping is disabled.
    QuorvEngine::RenderTexture* RenderTextureMain();

    QuorvEngine::Ref<QuorvEngine::RenderTexture> m_renderTextureMain;
    QuorvEngine::Ref<QuorvEngine::Camera> m_camera;

protected:
    bool TakesFrameSteps() const override { return false; }
};
