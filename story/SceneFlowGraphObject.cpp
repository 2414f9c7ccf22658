/*
 * Registers the scene's story graph type for reflection, adding no fields to those of its base
 * graph.
 */
#include "story/SceneFlowGraphObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomCommon::GraphObjects {

QUORV_REGISTER_TYPE(SceneFlowGraphObject, "PlotloomCommon.GraphObjects.SceneFlowGraphObject", DataEditor::Graph::EditableDataGraph) {}

}  // namespace PlotloomCommon::GraphObjects
