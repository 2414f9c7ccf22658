#pragma once

#include <string>

#include "story/EditableDataObjectGraphed.h"

namespace PlotloomData::GraphObjects {

// A node that continues in another project of the level.
class JumpToProjectGraphObject : public DataEditor::Graph::EditableDataObjectGraphed
{
    QUORV_TYPE(JumpToProjectGraphObject, DataEditor::Graph::EditableDataObjectGraphed)

public:
    std::string ProjectNameKey;
    bool SkipCheckpoint = false;
};

}  // namespace PlotloomData::GraphObjects
