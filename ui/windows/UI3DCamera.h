#pragma once

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class UiBlockingObject;

// On the camera that draws the 3D parts of the UI; the UI root's s_ui3DCamera points at the one there
// is, and a second one removes itself. During play it rides on the main camera; while the menu level
// shows it waits in the entry scene. Its depth-only material lets render scaling write depth before
// the UI draws.
class UI3DCamera : public QuorvEngine::Component
{
    QUORV_TYPE(UI3DCamera, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::Camera> m_camera;
    // From the shader "Hidden/DepthOnly", made on the first frame; none without that shader.
    QuorvEngine::Ref<QuorvEngine::Material> m_zOnlyMaterial;

    // Back to the scene root at the origin, active: its parent camera went away.
    void Reset();
    // Marks every renderer of the object's active subtree with "_HighlightMask" 1.
    void AddBlocker(UiBlockingObject* blocker);
    void RemoveBlockers() {}
    void CreateCommandBuffer() {}

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool m_copiedFieldOfView = false;
};
