#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/data/EditableDataObject.h"
#include "story/CheckpointModel.h"

// The checkpoint to resume from: a state snapshot and, mid-level, the graph nodes visited so far.
class MidLevelCheckpointModel : public DataEditor::EditableDataObject
{
    QUORV_TYPE(MidLevelCheckpointModel, DataEditor::EditableDataObject)

public:
    // A fresh unique id; a scene checkpoint until the visited nodes are recorded.
    MidLevelCheckpointModel() { GenerateUniqueId(); }

    std::unique_ptr<CheckpointModel> stateCheckpoint;
    bool hasMidLevelData = false;
    std::string currentEpisode;
    std::string currentScene;
    std::vector<std::string> visitedNodes;
    bool goToNext = false;
};
