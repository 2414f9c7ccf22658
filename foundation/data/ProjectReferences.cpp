/*
 * Registers ProjectReferences as a tree node without fields of its own.
 */
#include "foundation/data/ProjectReferences.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(ProjectReferences, "DataEditor.ProjectReferences", EditableDataObjectTreed) {}

}  // namespace DataEditor
