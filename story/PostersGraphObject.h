#pragma once

#include "story/EditableDataObjectGraphed.h"

namespace PlotloomData::GraphObjects {

// A graph node that shows posters.
class PostersGraphObject : public DataEditor::Graph::EditableDataObjectGraphed
{
    QUORV_TYPE(PostersGraphObject, DataEditor::Graph::EditableDataObjectGraphed)

public:
};

}  // namespace PlotloomData::GraphObjects
