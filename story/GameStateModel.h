#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <map>
#include <vector>

#include "story/CheckpointModel.h"
#include "story/EpisodePlaythroughModel.h"
#include "story/GameStateItemModel.h"
#include "story/GameStateVariableModel.h"
#include "story/MidLevelCheckpointModel.h"
#include "story/StoryDataObject.h"

namespace DataEditor::Graph {
class EditableDataObjectGraphed;
}

// The story state that is saved: story variables, who owns each story item, the flags set, the
// objective, checkpoints, one play record per episode, the choices made, named real values, the
// info-cast cache, the play-time counters and the migration bits. Exactly one model runs; a save
// read from disk is a second, temporary one that is merged into it. The operations on the state
// and the lock against changes during a background save join it with the story graph.
class GameStateModel : public StoryDataObject
{
    QUORV_TYPE(GameStateModel, StoryDataObject)

public:
    // Seconds of total play time.
    float GetGameTime() const { return gameTime; }
    void SetGameTime(float seconds) { gameTime = seconds; }
    // Seconds spent inside levels.
    float GetTimeInGame() const { return timeInGame; }
    void SetTimeInGame(float seconds) { timeInGame = seconds; }

    // One state per story variable and per story item, in definition order.
    std::vector<std::unique_ptr<GameStateVariableModel>> variables;
    std::vector<std::unique_ptr<GameStateItemModel>> items;
    // Set flags, in the order they were set.
    std::vector<std::string> flags;
    // Localisation key of the current objective.
    std::string currentObjective;
    // Stored scene checkpoints.
    std::vector<std::unique_ptr<CheckpointModel>> checkpoints;
    // The checkpoint to resume from, outside episode 4 and in it.
    std::unique_ptr<MidLevelCheckpointModel> currentCheckpoint;
    std::unique_ptr<MidLevelCheckpointModel> e4Checkpoint;
    std::vector<std::unique_ptr<EpisodePlaythroughModel>> episodes;
    std::vector<std::string> majorChoiceVariables;
    std::vector<std::string> minorChoiceVariables;
    // Named real values (tutorial progress, graffiti indices and the like).
    std::map<std::string, float> floatValuesDict;
    // Fetched info-cast texts by key.
    std::map<std::string, std::string> infoCastCache;
    float gameTime = 0.0f;
    float timeInGame = 0.0f;
    // Bit 0 and bit 1 record that the two poster-flag migrations ran.
    int32_t versionFlags = 0;

    // The last node visited at the current checkpoint, when that checkpoint lies in the current scene;
    // none otherwise. The traversal record of a checkpoint comes with the story graph, so for now there
    // is none.
    DataEditor::Graph::EditableDataObjectGraphed* GetTraversalFinalNode() const { return nullptr; }

    // Seconds since the last analytics boundary; written directly, never saved.
    float m_timeSinceLastBoundary = 0.0f;
};
