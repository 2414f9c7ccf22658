#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "tools/editing/GizmoCameraUpdated.h"

namespace QuorvEngine {
class Entity;
}

// The authoring tool's camera navigation. It moves the data of the story camera the authoring
// client's camera manager has made active (position, rotation, orbit pivot, focal length, orthographic
// size); the display camera follows once per movement step. The pivot shows as a capsule. It switches
// itself off when it starts: the viewer drives it.
class CameraNavigation : public QuorvEngine::Component
{
    QUORV_TYPE(CameraNavigation, QuorvEngine::Component)

public:
    CameraNavigation();
    CameraNavigation(const CameraNavigation&) = delete;
    CameraNavigation& operator=(const CameraNavigation&) = delete;
    ~CameraNavigation() override;

    static inline CameraNavigation* s_instance = nullptr;
    static constexpr const char* c_orbitObjectName = "CameraOrbitObject";

    QuorvEngine::Ref<QuorvEngine::Entity> orbitObj;
    bool showOrbitCapsule = false;

    // At (-10, 10, 10).
    virtual void CameraReset();
    // Pivot at the origin, the camera at camPos looking at it.
    virtual void CameraReset(const QuorvEngine::Vector3& camPos);
    virtual void Navigate() {}
    virtual void ApplyOrbitObjectPos(const QuorvEngine::Vector3& pos);
    // The capsule's local position; zero without a capsule.
    virtual QuorvEngine::Vector3 GetOrbitObjectPos() const;
    // The pivot about 31.6 units (the root of 1000) in front of the main camera.
    virtual void InitOrbitObjectPos();

protected:
    void Start() override;
    // The active camera looking at its pivot; on the pivot itself, the identity.
    static void AimAtPivot();
    static void MarkUpdating();
};

// The navigation the tool viewer uses: mouse with Alt, Shift and Ctrl; keys W, A, S, D fly, Z and X
// rise and sink, E, R and T restrict free look.
class ExpandedCameraNavigation : public CameraNavigation
{
    QUORV_TYPE(ExpandedCameraNavigation, CameraNavigation)

public:
    static constexpr float c_orbitMinDistance = 0.2f;
    static constexpr float c_focalLengthMin = 8.0f;
    static constexpr float c_focalLengthMax = 400.0f;
    static constexpr float c_viewPadding = 1.25f;
    static inline float s_wheelThreshold = 9.99999975e-06f;

    float zoomSpeed = 1.2f;
    float rotateSpeed = 0.03f;
    float orbitSpeed = 0.03f;
    float slowSpeedMod = 0.4f;
    float neutralSpeedMod = 0.8f;
    float fastSpeedMod = 1.8f;
    float distanceSensitivityScalar = 50.0f;
    float m_currentMoveMod = 0.8f;
    float dollySpeed = 25.0f;
    float pedestalSpeed = 20.5f;
    float planarSpeed = 200.0f;
    float wheelZoomScalar = 20.0f;
    float m_orthosizeScalar = 0.2f;
    float moveSpeed = 0.5f;
    float planarMod = 0.2f;
    bool lockToTopDown = false;
    // Set when a step moved the camera; the camera's next full push to the display clears it.
    bool m_cameraValuesDirty = false;
    bool m_enableAll = true;
    bool m_enableTilt = false;
    bool m_enablePan = false;
    bool m_enableRoll = false;
    bool m_altPressed = false;
    bool m_ctrlPressed = false;
    bool m_shiftPressed = false;
    bool canFreeRotate = true;
    QuorvEngine::Vector3 m_dollyDir;
    QuorvEngine::Vector3 m_pedestalDir;
    QuorvEngine::Vector3 m_planarDir;
    QuorvEngine::Vector3 m_dollyVelocity;
    QuorvEngine::Vector3 m_pedestalVelocity;

    void CameraReset() override { CameraNavigation::CameraReset(); }
    void CameraReset(const QuorvEngine::Vector3& camPos) override { CameraNavigation::CameraReset(camPos); }
    void Navigate() override;
    void ApplyOrbitObjectPos(const QuorvEngine::Vector3& pos) override { CameraNavigation::ApplyOrbitObjectPos(pos); }
    void InitOrbitObjectPos() override { CameraNavigation::InitOrbitObjectPos(); }

    bool QuorvHasFocus() const { return m_quorvHasFocus; }
    // Losing focus cancels flying, rising, restricted free look and the modifiers, and releases every
    // key held through the virtual keyboard but the modifiers.
    void SetQuorvHasFocus(bool focus);

    // One movement step of delta seconds.
    void UpdateTime(float delta);
    // Frames the object; none does nothing.
    void Focus(QuorvEngine::Entity* focusObj);
    void Dolly(const QuorvEngine::Vector3& moveDir) { m_dollyDir = moveDir; }
    void Pedestal(const QuorvEngine::Vector3& moveDir) { m_pedestalDir = moveDir; }
    // The active camera's pose to the display camera; its values turn dirty when a step had moved it.
    void ApplyNewPositions();

    void PlaneRestrictionInput();
    void SpeedModifierInput();
    void DollyInput();
    void PedestalInput();
    void PlanarInput();
    void Orbit(float distanceToOrbit);
    void Zoom(float distanceToOrbit);
    void ZoomWheel(float distanceToOrbit);
    void Pan(float distanceToOrbit);
    void Tilt(float distanceToOrbit);
    void Roll(float distanceToOrbit);
    void ZoomInternal(float distanceToOrbit, float delta);
    void ScrollFOVInternal(float distanceToOrbit, float delta);
    void UpdateDolly(float delta);
    void UpdatePedestal(float delta);
    void UpdatePlanar(float delta);

private:
    bool m_quorvHasFocus = false;
};

// Registers itself; its camera-updated gizmo parts are set in the scene.
class MayaStyleCameraNavigation : public QuorvEngine::Component
{
    QUORV_TYPE(MayaStyleCameraNavigation, QuorvEngine::Component)

public:
    MayaStyleCameraNavigation();
    ~MayaStyleCameraNavigation() override;

    static inline MayaStyleCameraNavigation* s_instance = nullptr;
    std::vector<QuorvEngine::Ref<GizmoCameraUpdated>> m_gizmoObjects;
};
