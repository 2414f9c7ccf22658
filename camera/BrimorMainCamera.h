#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

// The game's registry of its main camera. Level and menu code register the camera the player looks
// through; reading falls back to the engine's own main camera while none is registered (or the
// registered one has been destroyed, which counts as none), and last to the game master's camera.
class BrimorMainCamera
{
public:
    BrimorMainCamera() = delete;

    static QuorvEngine::Camera* main();
    // Registers the camera (nothing when it is registered already), gives it the game's near clip
    // plane and re-clips the screen to it; none only clears the registry.
    static void SetMain(QuorvEngine::Camera* camera);

    // The camera the picture-in-picture layout and the tool's camera navigation measure against: the
    // engine's main camera (remembered), else the first camera at or below the one last remembered,
    // else the game master's camera.
    static QuorvEngine::Camera* MainUICamera();

    static constexpr float c_nearClipPlane = 0.1f;

    static inline QuorvEngine::Ref<QuorvEngine::Camera> s_mainCamera;
    static inline QuorvEngine::Ref<QuorvEngine::Camera> m_lastMainCamera;
};
