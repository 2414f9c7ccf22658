#pragma once

#include "camera/WorkspaceCamera.h"

namespace PlotloomData::Workspace {

// The workspace camera that looks at the scene from above, cutting away what lies over the cull plane.
class BlockCamera : public WorkspaceCamera
{
    QUORV_TYPE(BlockCamera, WorkspaceCamera)

public:
    float cullplaneY = 0.0f;
};

}  // namespace PlotloomData::Workspace
