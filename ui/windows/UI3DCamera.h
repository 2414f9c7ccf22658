#pragma once

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

// On the camera that draws the 3D parts of the UI; the UI root's s_ui3DCamera points at the one there
// is. Its node rides under the camera in charge: the location camera while one is active, else the
// tool's base camera. Its depth-only material lets render scaling write depth before the UI draws.
class UI3DCamera : public QuorvEngine::Component
{
    QUORV_TYPE(UI3DCamera, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::Camera> m_camera;
    // From the shader "Hidden/DepthOnly", made on the first frame; none without that shader.
    QuorvEngine::Ref<QuorvEngine::Material> m_zOnlyMaterial;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
