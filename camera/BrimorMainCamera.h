#pragma once

namespace QuorvEngine {
class Camera;
}

// The game's registry of its main camera. Level and menu code register the camera the player looks
// through; reading falls back to the engine's own main camera while none is registered (or the
// registered one has been destroyed, which counts as none), and last to the game master's camera.
class BrimorMainCamera
{
public:
    BrimorMainCamera() = delete;

    static QuorvEngine::Camera* main();
    // Registers the camera (nothing when it is registered already) and gives it the game's near clip
    // plane; none clears the registry.
    static void SetMain(QuorvEngine::Camera* camera);

    static constexpr float c_nearClipPlane = 0.1f;
};
