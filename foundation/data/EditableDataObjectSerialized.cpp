/*
 * Registers the placeholder type with its base class, so that reflection can reach its export
 * filename by name.
 */
#include "foundation/data/EditableDataObjectSerialized.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(EditableDataObjectSerialized, "DataEditor.EditableDataObjectSerialized", EditableDataObjectTreed)
{
    type.Field("exportFilename", &EditableDataObjectSerialized::exportFilename);
}

}  // namespace DataEditor
