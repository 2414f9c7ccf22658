#include "story/FreeroamGraphObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData::GraphObjects {

QUORV_REGISTER_TYPE(FreeroamGraphObject, "PlotloomData.GraphObjects.FreeroamGraphObject", DataEditor::Graph::EditableDataObjectGraphed) {}

}  // namespace PlotloomData::GraphObjects
