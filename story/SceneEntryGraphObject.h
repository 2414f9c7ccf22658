#pragma once

#include "story/EditableDataObjectGraphed.h"

namespace PlotloomData::GraphObjects {

// The node a scene starts from.
class SceneEntryGraphObject : public DataEditor::Graph::EditableDataObjectGraphed
{
    QUORV_TYPE(SceneEntryGraphObject, DataEditor::Graph::EditableDataObjectGraphed)

public:
    bool enterScene = false;

    // The entry hands over to the scene's first node at the next graph step.
    bool ShouldExit() override { return true; }
};

}  // namespace PlotloomData::GraphObjects
