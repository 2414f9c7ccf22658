#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/CameraClearFlags.h"

namespace QuorvEngine {

class RenderTexture;

// A view into the scene. Nothing of the scene is drawn: a camera keeps its settings as inspectable
// state, takes part in the choice of the main camera, and draws only its clear colour into a target.
class Camera : public Component
{
    QUORV_TYPE(Camera, Component)

public:
    Camera() = default;
    Camera(const Camera& other) = default;
    ~Camera() override;

    // The first enabled camera, in the order they were enabled, on an active entity tagged
    // "MainCamera"; none when there is no such camera.
    static Camera* main();
    // Every enabled camera on an active entity, in the order they were enabled.
    static const std::vector<Camera*>& allCameras() { return s_enabled; }

    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float fieldOfView = 60.0f;
    float depth = 0.0f;
    // Layers the camera sees, one bit per layer; every layer by default.
    int32_t cullingMask = -1;
    Color backgroundColor = Color(0.192157f, 0.301961f, 0.474510f, 0.0f);
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    // The part of the target drawn into, in fractions of its width and height from the lower left.
    Rect rect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    // Where the camera draws; none is the screen, which keeps no image.
    Ref<RenderTexture> targetTexture;

    // From world space into the camera's view space, which looks down its negative z axis.
    Matrix4x4 worldToCameraMatrix() const;

    // Draws the camera once now. Headless, drawing is clearing: unless the camera clears only depth
    // or nothing, its viewport of the target is filled with the background colour (there is no sky).
    void Render();

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool TakesFrameSteps() const override { return false; }

private:
    static inline std::vector<Camera*> s_enabled;
};

}  // namespace QuorvEngine
