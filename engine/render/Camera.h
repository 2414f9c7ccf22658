#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace QuorvEngine {

// A view into the scene. Nothing is drawn here: a camera keeps its settings as inspectable state and
// takes part in the choice of the main camera.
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

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool TakesFrameSteps() const override { return false; }

private:
    static inline std::vector<Camera*> s_enabled;
};

}  // namespace QuorvEngine
