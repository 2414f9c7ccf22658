#pragma once

#include <string>

#include "story/EditableDataObjectGraphed.h"

namespace PlotloomData::GraphObjects {

// A node that continues in another scene project of the loaded level, found by name. Continuous
// play always passes through it; a target that is not found keeps the graph on the node.
class JumpToProjectGraphObject : public DataEditor::Graph::EditableDataObjectGraphed
{
    QUORV_TYPE(JumpToProjectGraphObject, DataEditor::Graph::EditableDataObjectGraphed)

public:
    bool SkipNode() override { return true; }
    void OnNodeSkipped() override;
    bool OnEnter() override;
    bool ShouldExit() override { return foundProject; }
    // The entry node of the loaded level's first scene project named ProjectNameKey (any letter
    // case); else the output connections.
    // The entry node of the level's first scene project named ProjectNameKey (any letter case);
    // the output connections when the node has no scene project above it or no level is loaded.
    DataEditor::Graph::EditableDataObjectGraphed* GetNext(bool consume) override;

    std::string ProjectNameKey;
    // The next scene entry takes no checkpoint.
    bool SkipCheckpoint = false;
    bool foundProject = false;
};

}  // namespace PlotloomData::GraphObjects
