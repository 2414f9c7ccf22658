#include "camera/BlockCamera.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData::Workspace {

QUORV_REGISTER_TYPE(BlockCamera, "PlotloomData.Workspace.BlockCamera", PlotloomData::Workspace::WorkspaceCamera)
{
    type.Field("cullplaneY", &BlockCamera::cullplaneY);
}

}  // namespace PlotloomData::Workspace
