#include "storydata/SceneProject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SceneProject, "PlotloomData.SceneProject", DataEditor::ProjectObject)
{
    type.Field("ignoreInProjectTraversal", &SceneProject::ignoreInProjectTraversal);
    type.Field("m_overrideStartIndex", &SceneProject::m_overrideStartIndex);
}

}  // namespace PlotloomData
