#include "story/DialogChoiceGraphObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData::GraphObjects {

QUORV_REGISTER_TYPE(DialogChoiceGraphObject, "PlotloomData.GraphObjects.DialogChoiceGraphObject", DataEditor::Graph::EditableDataObjectGraphed) {}

}  // namespace PlotloomData::GraphObjects
