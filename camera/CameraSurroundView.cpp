/*
 * Switches the surround view on and off: it sets a shared focal-length factor, has the active
 * story camera push its lens again and shows or hides the box. A factor below 1 shortens the focal
 * length, which widens the field of view.
 */
#include "camera/CameraSurroundView.h"

#include "camera/BrimorMainCamera.h"
#include "camera/CameraInstance.h"
#include "camera/CameraUtils.h"
#include "camera/FablewickCameraManager.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(CameraSurroundView, "CameraSurroundView", QuorvEngine::Component)
{
    type.Field("surroundViewFOVPercent", &CameraSurroundView::surroundViewFOVPercent);
}

void CameraSurroundView::Awake()
{
    s_instance = this;
    if (QuorvEngine::Entity* box = surroundViewBox.get())
        box->SetActive(false);
}

void CameraSurroundView::SetCameraSurroundViewMode(bool enabled)
{
    CameraSurroundView* view = s_instance.get();
    if (view == nullptr)
        return;
    // A factor of 1 leaves the focal length as stored, so switching off brings the normal lens
    // back.
    CameraUtils::SurroundViewFOVPercent = enabled ? view->surroundViewFOVPercent : 1.0f;
    // The factor only reaches the picture when the current story camera pushes its lens again.
    if (PlotloomData::CameraInstance* camera = FablewickCameraManager::GetActiveCameraInstance())
    {
        camera->PropertyChanged("focalLength");
        camera->ApplyValues(BrimorMainCamera::main());
    }
    if (QuorvEngine::Entity* box = view->surroundViewBox.get())
        box->SetActive(enabled);
}
