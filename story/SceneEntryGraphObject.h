#pragma once

#include "story/EditableDataObjectGraphed.h"

namespace PlotloomData::GraphObjects {

// The node a scene starts from.
class SceneEntryGraphObject : public DataEditor::Graph::EditableDataObjectGraphed
{
    QUORV_TYPE(SceneEntryGraphObject, DataEditor::Graph::EditableDataObjectGraphed)

public:
    bool enterScene = false;
};

}  // namespace PlotloomData::GraphObjects
