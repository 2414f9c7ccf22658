#include "story/SequenceGraphObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData::GraphObjects {

QUORV_REGISTER_TYPE(SequenceGraphObject, "PlotloomData.GraphObjects.SequenceGraphObject", DataEditor::Graph::EditableDataObjectGraphed) {}

}  // namespace PlotloomData::GraphObjects
