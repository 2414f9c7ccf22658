#pragma once

#include "engine/math/Vector3.h"

// The authoring tool's camera navigation: orbit, fly and pan of the current story camera. Only one
// exists at a time; a story camera in main control hands it its orbit pivot on every full push.
class CameraNavigation
{
public:
    CameraNavigation();
    virtual ~CameraNavigation();
    CameraNavigation(const CameraNavigation&) = delete;
    CameraNavigation& operator=(const CameraNavigation&) = delete;

    static inline CameraNavigation* s_instance = nullptr;

    // Moves the orbit pivot object.
    void ApplyOrbitObjectPos(const QuorvEngine::Vector3& position) { m_orbitObjectPosition = position; }
    // The current story camera back at position with its pivot at the origin, without roll.
    void CameraReset(const QuorvEngine::Vector3& position);

    const QuorvEngine::Vector3& orbitObjectPosition() const { return m_orbitObjectPosition; }
    float roll = 0.0f;

private:
    QuorvEngine::Vector3 m_orbitObjectPosition;
};

// The navigation with a top-down lock and a resend of the camera values after it moved the camera.
class ExpandedCameraNavigation : public CameraNavigation
{
public:
    bool lockToTopDown = false;
    bool m_cameraValuesDirty = false;
    // Whether the navigation takes the pointer: the authoring client gives it on a press and takes it
    // away on the release.
    bool QuorvHasFocus = false;

    // The frame's step: the pose the navigation wrote goes to the UI camera.
    void ApplyNewPositions();
};
