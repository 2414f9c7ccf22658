#pragma once

#include <string>

#include "storydata/SceneObjectEditor.h"

namespace PlotloomData {

// A story camera's editor, with the camera gizmo.
class CameraInstanceEditor : public SceneObjectEditor
{
    QUORV_TYPE(CameraInstanceEditor, SceneObjectEditor)

public:
    std::string GizmoTag() const override { return "Camera"; }
};

}  // namespace PlotloomData
