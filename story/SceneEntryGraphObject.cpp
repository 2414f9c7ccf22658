#include "story/SceneEntryGraphObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData::GraphObjects {

QUORV_REGISTER_TYPE(SceneEntryGraphObject, "PlotloomData.GraphObjects.SceneEntryGraphObject", DataEditor::Graph::EditableDataObjectGraphed)
{
    type.Field("enterScene", &SceneEntryGraphObject::enterScene);
}

}  // namespace PlotloomData::GraphObjects
