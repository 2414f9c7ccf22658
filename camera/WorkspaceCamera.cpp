/*
 * Registers the workspace camera and replaces its starting focal length.
 */
#include "camera/WorkspaceCamera.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData::Workspace {

QUORV_REGISTER_TYPE(WorkspaceCamera, "PlotloomData.Workspace.WorkspaceCamera", PlotloomData::CameraInstance)
{
}

void WorkspaceCamera::InitValues()
{
    // The base goes first, so that the 24 set below is the final value.
    CameraInstance::InitValues();
    focalLength = s_workCameraFocalLength;
}

}  // namespace PlotloomData::Workspace
