#include "camera/CameraUtils.h"

#include "game/master/CallRecorder.h"

void CameraUtils::ResetAffectedCameras() { CallRecorder::Record("CameraUtils.ResetAffectedCameras"); }
