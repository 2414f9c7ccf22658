/*
 * Registers the overhead camera for reflection and sets its starting values.
 */
#include "camera/BlockCamera.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData::Workspace {

QUORV_REGISTER_TYPE(BlockCamera, "PlotloomData.Workspace.BlockCamera", PlotloomData::Workspace::WorkspaceCamera)
{
    type.Field("cullplaneY", &BlockCamera::cullplaneY);
}

void BlockCamera::InitValues()
{
    WorkspaceCamera::InitValues();
    orthographic = true;
    lockedToTopDown = true;
    SetLocalPosition(s_blockPosition);
    // Looking straight down is parallel to world up, so world forward serves as the up hint.
    SetLocalRotation(QuorvEngine::Quaternion::LookRotation(-QuorvEngine::Vector3::up, QuorvEngine::Vector3::forward));
}

}  // namespace PlotloomData::Workspace
