#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/data/EditableDataObject.h"
#include "story/CheckpointModel.h"

class GameStateModel;

namespace DataEditor::Graph {
class EditableDataObjectGraphed;
}

// The checkpoint to resume from: a state snapshot and, mid-level, the graph nodes visited so far.
class MidLevelCheckpointModel : public DataEditor::EditableDataObject
{
    QUORV_TYPE(MidLevelCheckpointModel, DataEditor::EditableDataObject)

public:
    // A fresh unique id; a scene checkpoint until the visited nodes are recorded.
    MidLevelCheckpointModel() { GenerateUniqueId(); }

    // Fills the current checkpoint object with a new snapshot of the model and the graph's visited
    // nodes. With none in current a new object is made: current then points at it and the caller,
    // who stores it, receives it; an existing object is filled in place and nothing is returned.
    static std::unique_ptr<MidLevelCheckpointModel> MakeMidLevelCheckpointModel(MidLevelCheckpointModel*& current, const GameStateModel& model,
                                                                                 const std::string& nodeUID, const std::string& identifier);
    // The same with a snapshot already taken, for a scene checkpoint: no visited nodes.
    static std::unique_ptr<MidLevelCheckpointModel> MakeMidLevelCheckpointModel(MidLevelCheckpointModel*& current,
                                                                                 std::unique_ptr<CheckpointModel> snapshot, const std::string& episode,
                                                                                 const std::string& scene);

    // visitedNodes becomes the unique ids of the graph manager's visited nodes, in order.
    bool BuildMidLevelData();
    void ClearMidLevelData();
    DataEditor::Graph::EditableDataObjectGraphed* GetGraphNodeFromStoredUID() const;
    // The registered story-graph nodes of visitedNodes, in order; ids naming none are skipped.
    std::vector<DataEditor::Graph::EditableDataObjectGraphed*> GetVisitedGraphNodes() const;

    std::unique_ptr<CheckpointModel> stateCheckpoint;
    bool hasMidLevelData = false;
    std::string currentEpisode;
    std::string currentScene;
    std::vector<std::string> visitedNodes;
    bool goToNext = false;
};
