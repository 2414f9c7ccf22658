/*
 * Registers the base type of the catalogue's records, without stored fields.
 */
#include "storydata/GameDataObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(GameDataObject, "PlotloomData.GameDataObject", DataEditor::EditableDataObjectTreed) {}

}  // namespace PlotloomData
