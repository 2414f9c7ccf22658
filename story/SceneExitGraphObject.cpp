#include "story/SceneExitGraphObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData::GraphObjects {

QUORV_REGISTER_TYPE(SceneExitGraphObject, "PlotloomData.GraphObjects.SceneExitGraphObject", DataEditor::Graph::EditableDataObjectGraphed)
{
    type.Field("NextLevelKey", &SceneExitGraphObject::NextLevelKey);
    type.Field("EndOfEpisode", &SceneExitGraphObject::EndOfEpisode);
}

}  // namespace PlotloomData::GraphObjects
