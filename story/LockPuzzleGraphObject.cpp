#include "story/LockPuzzleGraphObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace BrimorData::GraphObjects {

QUORV_REGISTER_TYPE(LockPuzzleGraphObject, "BrimorData.GraphObjects.LockPuzzleGraphObject", DataEditor::Graph::EditableDataObjectGraphed) {}

}  // namespace BrimorData::GraphObjects
