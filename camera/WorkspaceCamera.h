#pragma once

#include "camera/CameraInstance.h"

namespace PlotloomData::Workspace {

// The authoring tool's own camera, stored with the workspace.
class WorkspaceCamera : public PlotloomData::CameraInstance
{
    QUORV_TYPE(WorkspaceCamera, PlotloomData::CameraInstance)

public:
};

}  // namespace PlotloomData::Workspace
