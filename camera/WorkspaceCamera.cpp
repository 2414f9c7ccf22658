#include "camera/WorkspaceCamera.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData::Workspace {

QUORV_REGISTER_TYPE(WorkspaceCamera, "PlotloomData.Workspace.WorkspaceCamera", PlotloomData::CameraInstance)
{
}

}  // namespace PlotloomData::Workspace
