#pragma once

// Helpers around the story's cameras.
class CameraUtils
{
public:
    // Forgets the cameras and post-processing behaviours that camera events changed, and the camera
    // parent object.
    static void ResetAffectedCameras();
    // Switches depth of field on the main camera.
    static void SetMainCameraDOFActive(bool act);
};
