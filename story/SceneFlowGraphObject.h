#pragma once

#include "story/EditableDataGraph.h"

namespace PlotloomCommon::GraphObjects {

// The story graph of one scene.
class SceneFlowGraphObject : public DataEditor::Graph::EditableDataGraph
{
    QUORV_TYPE(SceneFlowGraphObject, DataEditor::Graph::EditableDataGraph)

public:
};

}  // namespace PlotloomCommon::GraphObjects
