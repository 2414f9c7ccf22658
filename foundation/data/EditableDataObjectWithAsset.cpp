/*
 * Registers the asset-carrying tree node with the reflection registry, adding stripAndRelink to
 * what its base type registers.
 */
#include "foundation/data/EditableDataObjectWithAsset.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(EditableDataObjectWithAsset, "DataEditor.EditableDataObjectWithAsset", EditableDataObjectTreed)
{
    type.Field("stripAndRelink", &EditableDataObjectWithAsset::stripAndRelink);
}

}  // namespace DataEditor
