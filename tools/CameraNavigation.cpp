/*
 * Keeps track of the one current navigation object and passes camera poses between it and the
 * active story camera.
 */
#include "tools/CameraNavigation.h"

#include "camera/BrimorMainCamera.h"
#include "camera/CameraInstance.h"
#include "camera/FablewickCameraManager.h"

CameraNavigation::CameraNavigation()
{
    if (s_instance == nullptr)
        s_instance = this;
}

CameraNavigation::~CameraNavigation()
{
    // A later object that never became the current one leaves the pointer alone when it goes.
    if (s_instance == this)
        s_instance = nullptr;
}

void CameraNavigation::CameraReset(const QuorvEngine::Vector3& position)
{
    FablewickCameraManager::SetActiveCameraOrbitPosition(QuorvEngine::Vector3());
    FablewickCameraManager::SetActiveCameraLocalPosition(position);
    roll = 0.0f;
}

void ExpandedCameraNavigation::ApplyNewPositions()
{
    PlotloomData::CameraInstance* camera = FablewickCameraManager::GetActiveCameraInstance();
    if (camera == nullptr)
        return;
    // Remembered before the flag is cleared, since the push below runs with it off.
    const bool wasUpdating = camera->m_updatingFromCamNav;
    camera->m_updatingFromCamNav = false;
    camera->ApplyPosRotValues(BrimorMainCamera::MainUICamera());
    if (wasUpdating)
        m_cameraValuesDirty = true;
}
