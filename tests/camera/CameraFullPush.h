#pragma once

#include "camera/CameraUtils.h"

namespace BrimorTest {

// Every story-camera value pushed once onto the main camera, as a story camera does each frame it
// applies its values. Shared by the allocation test and the push benchmark.
inline void FullCameraPush()
{
    using QuorvEngine::Color32;
    using QuorvEngine::Vector3;
    CameraUtils::SetMainCameraLocalPosition(Vector3(1, 2, 3));
    CameraUtils::SetMainCameraRotation(QuorvEngine::Quaternion(0, 0, 0, 1));
    CameraUtils::SetMainCameraViewValues(35, 100, 0.1f, false, 5, 1280);
    CameraUtils::SetMainCameraColorStrokesValues(true, Vector3(1, 1, 1), Vector3(2, 2, 2), Color32(1, 2, 3, 4),
                                                 Vector3(3, 3, 3), Vector3(4, 4, 4), Color32(5, 6, 7, 8));
    CameraUtils::SetMainCameraDOFValues(true, false, 3, 50, 2.8f, 2, false);
    CameraUtils::SetMainCameraCCValues(false, 2, 2, 1);
    CameraUtils::SetMainCameraVignetteAndChromaticAberrationValues(true, 0.3f, 0.2f, 0.1f);
    CameraUtils::SetMainCameraGlobalFogValues(true, Color32(10, 20, 30, 255), 1, 100);
    CameraUtils::SetMainCameraFadeValue(0.0f, Color32(0, 0, 0, 255));
}

}  // namespace BrimorTest
