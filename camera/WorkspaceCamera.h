#pragma once

#include "camera/CameraInstance.h"

namespace PlotloomData::Workspace {

// The authoring tool's own free camera, with a wider lens than a story camera.
class WorkspaceCamera : public PlotloomData::CameraInstance
{
    QUORV_TYPE(WorkspaceCamera, PlotloomData::CameraInstance)

public:
    static constexpr float s_workCameraFocalLength = 24.0f;

    void InitValues() override;
};

}  // namespace PlotloomData::Workspace
