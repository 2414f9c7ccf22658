/*
 * Registers ObjectGroup as a tree node without fields of its own.
 */
#include "foundation/data/ObjectGroup.h"

#include "engine/reflect/TypeRegistry.h"

namespace EngineData {

QUORV_REGISTER_TYPE(ObjectGroup, "EngineData.ObjectGroup", DataEditor::EditableDataObjectTreed) {}

}  // namespace EngineData
