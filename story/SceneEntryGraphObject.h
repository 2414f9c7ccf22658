#pragma once

#include <string>

#include "story/EditableDataObjectGraphed.h"

namespace PlotloomData::GraphObjects {

// A scene project's graph entry: entering it takes the scene checkpoint, or, when the game state holds
// one for the scene already, walks the graph back to it. It hands over at the next graph step.
class SceneEntryGraphObject : public DataEditor::Graph::EditableDataObjectGraphed
{
    QUORV_TYPE(SceneEntryGraphObject, DataEditor::Graph::EditableDataObjectGraphed)

public:
    // Set by a project jump that takes no checkpoint; every scene entry clears it.
    static inline bool s_skipCheckpointLogic = false;

    // Passed through after a project jump or a scene exit, unless a level is loading.
    bool SkipNode() override;
    // The checkpoint logic runs also when the node is passed through.
    void OnNodeSkipped() override;
    bool OnEnter() override;
    bool ShouldExit() override { return true; }

    // The checkpoint identifier of the scene this entry belongs to: the current scene's name, and for
    // a later project of the level the letter before the last ".dpf" of the project's name.
    std::string CheckpointIdentifier() const;

    bool enterScene = false;
};

}  // namespace PlotloomData::GraphObjects
