#pragma once

#include <cstdint>
#include <string_view>

#include "story/EpisodePlaythroughModel.h"

class CheckpointModel;
class GameStateModel;
class MidLevelCheckpointModel;

// One change made to the game-state model while a background save reads it. The model keeps the
// changes in order, answers every read by passing the committed value through each change's query of
// that kind (a change of another kind or key hands the value on as it is), and writes them into
// itself on unlock.
class GameStateModificationEntryBase
{
public:
    using eEpisodePlayState = EpisodePlaythroughModel::eEpisodePlayState;

    GameStateModificationEntryBase() = default;
    GameStateModificationEntryBase(const GameStateModificationEntryBase&) = delete;
    GameStateModificationEntryBase& operator=(const GameStateModificationEntryBase&) = delete;
    virtual ~GameStateModificationEntryBase() = default;

    // Writes the change into the current model's fields directly: applying records nothing new and
    // raises no events.
    virtual void ApplyToGameState() = 0;

    virtual int32_t GetVariableValue(std::string_view /*variableName*/, int32_t value) const { return value; }
    virtual std::string_view GetItemOwnerName(std::string_view /*itemName*/, std::string_view ownerName) const { return ownerName; }
    virtual bool HasFlag(std::string_view /*flagName*/, bool value) const { return value; }
    virtual std::string_view GetObjective(std::string_view objective) const { return objective; }
    virtual bool HasCheckpoint(std::string_view /*identifier*/, bool value) const { return value; }
    virtual CheckpointModel* GetCheckpoint(std::string_view /*identifier*/, CheckpointModel* checkpoint) const { return checkpoint; }
    virtual MidLevelCheckpointModel* GetMidLevelCheckpoint(MidLevelCheckpointModel* checkpoint) const { return checkpoint; }
    virtual MidLevelCheckpointModel* Get_E4_MidLevelCheckpoint(MidLevelCheckpointModel* checkpoint) const { return checkpoint; }
    // With ignoreCase the name is compared without regard to letter case (the fold of a read by
    // episode number, which knows only the number's name).
    virtual eEpisodePlayState GetEpisodeState(std::string_view /*episodeName*/, eEpisodePlayState state, bool /*ignoreCase*/) const
    {
        return state;
    }
    // Whether a play record of exactly that name exists.
    virtual bool HasEpisode(std::string_view /*episodeName*/, bool value) const { return value; }
    virtual bool HasMajorChoice(std::string_view /*id*/, bool value) const { return value; }
    virtual bool HasMinorChoice(std::string_view /*id*/, bool value) const { return value; }
    virtual bool HasFloatValueKey(std::string_view /*key*/, bool value) const { return value; }
    virtual float GetFloatValue(std::string_view /*key*/, float value) const { return value; }
    virtual float GetGameTime(float seconds) const { return seconds; }
    virtual float GetTimeInGame(float seconds) const { return seconds; }
    virtual bool HasInfoCacheKey(std::string_view /*key*/, bool value) const { return value; }
    virtual std::string_view GetInfoCache(std::string_view /*key*/, std::string_view text) const { return text; }

    // The game master's manager's model, which every change applies to; none without one.
    static GameStateModel* GetCurrentModel();
};

// A change that adds to or removes from one of the model's collections.
class GameStateModificationEntryListBase : public GameStateModificationEntryBase
{
public:
    enum class eListOperationType : int32_t
    {
        kAddModify = 0,
        kRemove = 1,
    };

    explicit GameStateModificationEntryListBase(eListOperationType operation) : m_listOperation(operation) {}

    // Every concrete change says how it applies; this only reports that one did not.
    void ApplyToGameState() override;

    eListOperationType m_listOperation;
};
