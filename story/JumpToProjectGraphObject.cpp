#include "story/JumpToProjectGraphObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData::GraphObjects {

QUORV_REGISTER_TYPE(JumpToProjectGraphObject, "PlotloomData.GraphObjects.JumpToProjectGraphObject", DataEditor::Graph::EditableDataObjectGraphed)
{
    type.Field("ProjectNameKey", &JumpToProjectGraphObject::ProjectNameKey);
    type.Field("SkipCheckpoint", &JumpToProjectGraphObject::SkipCheckpoint);
}

}  // namespace PlotloomData::GraphObjects
