#include "storydata/GlobalSceneData.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(GlobalSceneData, "PlotloomData.GlobalSceneData", DataEditor::SceneObject)
{
}

}  // namespace PlotloomData
