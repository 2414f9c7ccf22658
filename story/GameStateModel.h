#pragma once

#include <cstdint>
#include <memory>
#include <map>
#include <string>
#include <string_view>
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
    using eEpisodePlayState = EpisodePlaythroughModel::eEpisodePlayState;

    // ---- play records of the episodes ----
    // Adds a record once per name (exact text). The catalogue's first episode is never locked away:
    // its record starts not played whatever state is asked for.
    void AddEpisode(const std::string& name, eEpisodePlayState state);
    // False only for an empty name; a name without a record gets one, unavailable.
    bool HasEpisodeForName(const std::string& name);
    // The record's state; unavailable for a name without one.
    eEpisodePlayState GetEpisodeStateByName(std::string_view name) const;
    void SetEpisodeStateByName(std::string_view name, eEpisodePlayState state);
    // The episode play is in: the current checkpoint's, else the one in progress, else the latest
    // finished one, else the first not played; empty when there is none.
    std::string GetCurrentEpisodeName() const;

    // ---- story variables and checkpoints ----
    // The value of a story variable by name (letter case ignored); 0 for an unknown name.
    int32_t GetVal(std::string_view valueName) const;
    // Sets a known story variable; an unknown name is not set.
    void SetValue(std::string_view valueName, int32_t value, bool quietly);
    // Whether a stored or current checkpoint carries the identifier.
    bool HasCheckpoint(std::string_view id) const;
    // Adds the given variable names that the model holds, each once, to the variables a checkpoint
    // leaves alone.
    void CreateIgnoreList(const std::vector<std::string>& names);
    const std::vector<std::string>& checkpointIgnoreList() const { return m_checkpointIgnoreList; }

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
    // Sets what was counted since the last analytics boundary back to 0. The other counters (hints,
    // characters talked to, graffiti, backtalk, looks) come with the analytics.
    void ResetBoundaryAnalytics();

private:
    GameStateVariableModel* FindVariable(std::string_view valueName) const;
    EpisodePlaythroughModel* FindEpisode(std::string_view name) const;

    // Lower-cased names, in the order they were added.
    std::vector<std::string> m_checkpointIgnoreList;
};
