#pragma once

#include "storydata/SceneObject.h"

namespace PlotloomData {

// Speeds and modifiers of the authoring tool's camera navigation, kept with the scene.
class CameraControlSettings : public DataEditor::SceneObject
{
    QUORV_TYPE(CameraControlSettings, DataEditor::SceneObject)

public:
    bool showOrbitObject = false;
    float zoomSpeed = 0.0f;
    float moveSpeed = 0.0f;
    float rotateSpeed = 0.0f;
    float orbitSpeed = 0.0f;
    float slowMoveMod = 0.0f;
    float planarMod = 0.0f;
    float distSensitivityScalar = 0.0f;
};

}  // namespace PlotloomData
