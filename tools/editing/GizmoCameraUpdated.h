#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace QuorvEngine {
class Camera;
}

// A gizmo part that follows the view: its start and display steps are empty here.
class GizmoCameraUpdated : public QuorvEngine::Component
{
    QUORV_TYPE(GizmoCameraUpdated, QuorvEngine::Component)

public:
    virtual void StartGizmo() {}
    virtual void UpdateDisplay() {}

protected:
    void Start() override { StartGizmo(); }
    bool TakesFrameSteps() const override { return false; }
};

// Kept at a screen position: pixels from an anchor of the screen, at a distance in front of the camera.
class ScreenRelative : public GizmoCameraUpdated
{
    QUORV_TYPE(ScreenRelative, GizmoCameraUpdated)

public:
    enum class ScreenAnchor : int32_t
    {
        kCenter = 0,
        kTop = 1,
        kTopRight = 2,
        kTopLeft = 3,
    };

    void UpdateDisplay() override;
    // The screen pixel (and depth) the object is placed under.
    QuorvEngine::Vector3 ScreenPoint() const;

    // None: the engine's main camera.
    QuorvEngine::Ref<QuorvEngine::Camera> m_camera;
    ScreenAnchor m_screenAnchor = ScreenAnchor::kCenter;
    // x and y in pixels from the anchor, z the distance in front of the camera.
    QuorvEngine::Vector3 m_screenPos;

protected:
    QuorvEngine::Camera* DisplayCamera() const;
};

// An axis tripod in a screen corner that turns with the view.
class GizmoAxis : public ScreenRelative
{
    QUORV_TYPE(GizmoAxis, ScreenRelative)

public:
    void UpdateDisplay() override;
};
