#include "camera/CameraUtils.h"

#include "foundation/util/CallRecorder.h"

void CameraUtils::ResetAffectedCameras() { CallRecorder::Record("CameraUtils.ResetAffectedCameras"); }
