#pragma once

#include "camera/WorkspaceCamera.h"

namespace PlotloomData::Workspace {

// The workspace camera that looks at the scene from above, cutting away what lies over the cull plane.
class BlockCamera : public WorkspaceCamera
{
    QUORV_TYPE(BlockCamera, WorkspaceCamera)

public:
    static constexpr QuorvEngine::Vector3 s_blockPosition{0.0f, 30.0f, 0.0f};

    float cullplaneY = 0.0f;

    // Orthographic, locked top-down, above the scene looking straight down with world forward up.
    void InitValues() override;
};

}  // namespace PlotloomData::Workspace
