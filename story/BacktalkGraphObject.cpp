#include "story/BacktalkGraphObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace BrimorData::GraphObjects {

QUORV_REGISTER_TYPE(BacktalkGraphObject, "BrimorData.GraphObjects.BacktalkGraphObject", DataEditor::Graph::EditableDataObjectGraphed) {}

}  // namespace BrimorData::GraphObjects
