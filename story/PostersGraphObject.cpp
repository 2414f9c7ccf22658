#include "story/PostersGraphObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData::GraphObjects {

QUORV_REGISTER_TYPE(PostersGraphObject, "PlotloomData.GraphObjects.PostersGraphObject", DataEditor::Graph::EditableDataObjectGraphed) {}

}  // namespace PlotloomData::GraphObjects
