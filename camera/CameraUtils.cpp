#include "camera/CameraUtils.h"

#include "foundation/util/CallRecorder.h"

void CameraUtils::ResetAffectedCameras() { CallRecorder::Record("CameraUtils.ResetAffectedCameras"); }

void CameraUtils::SetMainCameraDOFActive(bool act)
{
    CallRecorder::Record(act ? "CameraUtils.SetMainCameraDOFActive true" : "CameraUtils.SetMainCameraDOFActive false");
}
