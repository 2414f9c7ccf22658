/*
 * Registers the reference node with its two file names as fields, which makes them reachable by
 * name.
 */
#include "foundation/data/ProjectReference.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(ProjectReference, "DataEditor.ProjectReference", EditableDataObjectTreed)
{
    type.Field("bundleFile", &ProjectReference::bundleFile);
    type.Field("exportFile", &ProjectReference::exportFile);
}

}  // namespace DataEditor
