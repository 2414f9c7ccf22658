/*
 * Registers ImportedObject as a child type of EditableDataObjectTreed, adding no fields.
 */
#include "story/ImportedObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(ImportedObject, "PlotloomData.ImportedObject", DataEditor::EditableDataObjectTreed) {}

}  // namespace PlotloomData
