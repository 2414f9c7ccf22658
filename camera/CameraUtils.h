#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

// Helpers around the story's cameras.
class CameraUtils
{
public:
    // Parents the main camera in the VR build; none otherwise.
    static inline QuorvEngine::Ref<QuorvEngine::Entity> cameraParentObject;
    // The factor every story camera's field of view takes: below 1 for a surround display.
    static inline float SurroundViewFOVPercent = 1.0f;

    // Forgets the cameras and post-processing behaviours that camera events changed, and the camera
    // parent object.
    static void ResetAffectedCameras();
    // Switches depth of field on the main camera.
    static void SetMainCameraDOFActive(bool act);
};
