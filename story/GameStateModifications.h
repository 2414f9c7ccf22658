#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/data/Ptr.h"
#include "story/CheckpointModel.h"
#include "story/EpisodePlaythroughModel.h"
#include "story/GameStateItemModel.h"
#include "story/GameStateModificationEntryBase.h"
#include "story/GameStateVariableModel.h"
#include "story/MidLevelCheckpointModel.h"

// The changes the game-state model records while a background save reads it, one class per kind.
// "Matches" is exact equality of the given name with the recorded one unless a class says otherwise.
//
// A change that names a live state or a stored checkpoint holds it weakly: should the state go before
// the change applies, the change finds it gone and reports that instead of writing into freed memory.
// A change that brings a new object (a checkpoint, a play record) owns it until it applies.

// A story variable's new value. The name is the lower-cased variable name, so a read matches it in any
// letter case.
class GameStateVariableModification : public GameStateModificationEntryBase
{
public:
    GameStateVariableModification(GameStateVariableModel* variable, std::string variableName, int32_t newValue);
    void ApplyToGameState() override;
    int32_t GetVariableValue(std::string_view variableName, int32_t value) const override;

    DataEditor::Ptr<GameStateVariableModel> m_variableReference;
    std::string m_variableName;
    int32_t m_newValue;
};

// A story item's new owner, by the name as it was passed (empty for nobody); the item name is lower-cased.
class GameStateItemModification : public GameStateModificationEntryBase
{
public:
    GameStateItemModification(GameStateItemModel* item, std::string itemName, std::string newOwner);
    void ApplyToGameState() override;
    std::string_view GetItemOwnerName(std::string_view itemName, std::string_view ownerName) const override;

    DataEditor::Ptr<GameStateItemModel> m_itemReference;
    std::string m_itemName;
    std::string m_newOwner;
};

// A flag set (kAddModify) or cleared (kRemove).
class GameStateFlagModification : public GameStateModificationEntryListBase
{
public:
    GameStateFlagModification(std::string flagName, eListOperationType operation);
    void ApplyToGameState() override;
    bool HasFlag(std::string_view flagName, bool value) const override;

    std::string m_flagName;
};

class GameStateObjectiveModification : public GameStateModificationEntryBase
{
public:
    explicit GameStateObjectiveModification(std::string objective) : m_objective(std::move(objective)) {}
    void ApplyToGameState() override;
    std::string_view GetObjective(std::string_view) const override { return m_objective; }

    std::string m_objective;
};

// A stored checkpoint added or replaced (kAddModify, owning the new one) or removed (kRemove, naming the
// stored one).
class GameStateCheckpointModification : public GameStateModificationEntryListBase
{
public:
    // Adds or replaces.
    explicit GameStateCheckpointModification(std::unique_ptr<CheckpointModel> checkpoint);
    // Removes.
    explicit GameStateCheckpointModification(CheckpointModel* stored);
    void ApplyToGameState() override;
    bool HasCheckpoint(std::string_view identifier, bool value) const override;
    CheckpointModel* GetCheckpoint(std::string_view identifier, CheckpointModel* checkpoint) const override;

    // The checkpoint added, or the stored one removed (none once that is gone).
    CheckpointModel* checkpoint() const;

    std::string m_pointIdentifier;

private:
    std::unique_ptr<CheckpointModel> m_checkpointModel;
    DataEditor::Ptr<CheckpointModel> m_removedCheckpoint;
};

// The checkpoint to resume from outside episode 4; none clears it.
class GameStateMidLevelCheckpointModification : public GameStateModificationEntryBase
{
public:
    explicit GameStateMidLevelCheckpointModification(std::unique_ptr<MidLevelCheckpointModel> checkpoint);
    void ApplyToGameState() override;
    MidLevelCheckpointModel* GetMidLevelCheckpoint(MidLevelCheckpointModel*) const override { return m_checkpoint; }

private:
    std::unique_ptr<MidLevelCheckpointModel> m_midLevelCheckpoint;
    MidLevelCheckpointModel* m_checkpoint;
};

// The checkpoint to resume from in episode 4; none clears it.
class GameState_E4_MidLevelCheckpointModification : public GameStateModificationEntryBase
{
public:
    explicit GameState_E4_MidLevelCheckpointModification(std::unique_ptr<MidLevelCheckpointModel> checkpoint);
    void ApplyToGameState() override;
    MidLevelCheckpointModel* Get_E4_MidLevelCheckpoint(MidLevelCheckpointModel*) const override { return m_checkpoint; }

private:
    std::unique_ptr<MidLevelCheckpointModel> m_midLevelCheckpoint;
    MidLevelCheckpointModel* m_checkpoint;
};

// The new play state of every record of that name.
class GameStateEpisodeStateModification : public GameStateModificationEntryBase
{
public:
    GameStateEpisodeStateModification(eEpisodePlayState newState, std::string episodeName);
    void ApplyToGameState() override;
    eEpisodePlayState GetEpisodeState(std::string_view episodeName, eEpisodePlayState state, bool ignoreCase) const override;

    eEpisodePlayState m_newState;
    std::string m_episodeName;
};

// A play record added to the episodes: the catalogue adds its episodes' records at start-up, while
// the first save may be reading the list.
class GameStateEpisodeAddModification : public GameStateModificationEntryListBase
{
public:
    explicit GameStateEpisodeAddModification(std::unique_ptr<EpisodePlaythroughModel> episode);
    void ApplyToGameState() override;
    bool HasEpisode(std::string_view episodeName, bool value) const override;
    eEpisodePlayState GetEpisodeState(std::string_view episodeName, eEpisodePlayState state, bool ignoreCase) const override;

    EpisodePlaythroughModel* episode() const { return m_episode.get(); }

private:
    std::unique_ptr<EpisodePlaythroughModel> m_episode;
};

class GameStateMajorChoiceModification : public GameStateModificationEntryListBase
{
public:
    GameStateMajorChoiceModification(std::string choice, eListOperationType operation);
    void ApplyToGameState() override;
    bool HasMajorChoice(std::string_view id, bool value) const override;

    std::string m_majorChoice;
};

class GameStateMinorChoiceModification : public GameStateModificationEntryListBase
{
public:
    GameStateMinorChoiceModification(std::string choice, eListOperationType operation);
    void ApplyToGameState() override;
    bool HasMinorChoice(std::string_view id, bool value) const override;

    std::string m_minorChoice;
};

// A named real value set (kAddModify) or removed (kRemove). Named real values ignore letter case, so
// the key matches in any case too.
class GameStateFloatValueModification : public GameStateModificationEntryListBase
{
public:
    GameStateFloatValueModification(std::string key, float value, eListOperationType operation);
    void ApplyToGameState() override;
    bool HasFloatValueKey(std::string_view key, bool value) const override;
    float GetFloatValue(std::string_view key, float value) const override;

    float m_value;
    std::string m_key;
};

class GameStateGameTimeModification : public GameStateModificationEntryBase
{
public:
    explicit GameStateGameTimeModification(float seconds) : m_time(seconds) {}
    void ApplyToGameState() override;
    float GetGameTime(float) const override { return m_time; }

    float m_time;
};

class GameStateTimeInGameModification : public GameStateModificationEntryBase
{
public:
    explicit GameStateTimeInGameModification(float seconds) : m_time(seconds) {}
    void ApplyToGameState() override;
    float GetTimeInGame(float) const override { return m_time; }

    float m_time;
};

// An info-cast text set (kAddModify) or removed (kRemove).
class GameStateInfoCastModification : public GameStateModificationEntryListBase
{
public:
    GameStateInfoCastModification(std::string key, std::string value, eListOperationType operation);
    void ApplyToGameState() override;
    bool HasInfoCacheKey(std::string_view key, bool value) const override;
    std::string_view GetInfoCache(std::string_view key, std::string_view text) const override;

    std::string m_key;
    std::string m_value;
};
