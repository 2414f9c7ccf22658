#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "audio/ZaltAudioManager.h"
#include "engine/core/IgnoreCaseKeys.h"
#include "story/CheckpointModel.h"
#include "story/EpisodePlaythroughModel.h"
#include "story/GameStateItemModel.h"
#include "story/GameStateModificationEntryBase.h"
#include "story/GameStateVariableModel.h"
#include "story/MidLevelCheckpointModel.h"
#include "story/StoryDataObject.h"
#include "story/StoryExport.h"

namespace DataEditor::Graph {
class EditableDataObjectGraphed;
}

// The story state that is saved: story variables, who owns each story item, the flags set, the
// objective, checkpoints, one play record per episode, the choices made, named real values, the
// info-cast cache, the play-time counters and the migration bits. Exactly one model runs; a save
// read from disk is a second, temporary one that is merged into it.
//
// Names: story variables, items and characters are found by their definition's node name in any
// letter case; named real values ignore case; flags, choices, checkpoint identifiers, episode names
// and info-cast keys compare exactly. Names the model does not hold read as 0, empty, false or none
// and change nothing, silently.
//
// While a background save reads the saved members the model is locked: every change is recorded in
// order and applied on unlock, and every read passes the committed value through the recorded
// changes. Events are raised when a change is made, not when it applies. Texts read as string_view
// (owners, the objective) stay valid until the model next changes or unlocks.
class GameStateModel : public StoryDataObject
{
    QUORV_TYPE(GameStateModel, StoryDataObject)
    // Applying a snapshot writes the committed state directly and raises the value-change events.
    friend class CheckpointModel;

public:
    using eEpisodePlayState = EpisodePlaythroughModel::eEpisodePlayState;
    using Entry = GameStateModificationEntryBase;

    // Episode-4 photo variables, which checkpoints leave alone like the graffiti.
    static constexpr std::array<std::string_view, 5> c_E4PHOTOS = {"e4_s01_mirrorphoto", "e4_s02b_amuletphoto", "e4_s03a_piratephoto",
                                                                   "e4_s04_tookbaseballcapphoto", "e4_s04_tookphoto"};
    // Set by whoever changes an episode-4 photo variable; the bonus-episode backup reads and clears it.
    static inline bool s_changedPhotoVariable = false;

    GameStateModel();

    // ---- story variables ----
    int32_t GetVal(std::string_view name) const;
    // Does not look at recorded changes.
    int32_t GetInitialVal(std::string_view name) const;
    // The value, or 0 for an unknown name (which raises nothing). Unless quietly, raises the
    // value-change event with the variable's state.
    int32_t SetValue(std::string_view name, int32_t value, bool quietly = false);
    int32_t AddValue(std::string_view name, int32_t delta);
    int32_t SubValue(std::string_view name, int32_t delta);
    // Adds the states of the given lower-cased variable names, then of the episode-4 photo variables,
    // each once, to the variables checkpoints leave alone; names that are no variable are skipped.
    void CreateIgnoreList(const std::vector<std::string>& names);
    bool IgnoreListContainsName(std::string_view name) const;
    const std::vector<GameStateVariableModel*>& checkpointIgnoreVariables() const { return m_checkpointIgnoreVariables; }

    // ---- story items and characters ----
    // The owner's node name; empty for nobody or an unknown item.
    std::string_view GetOwner(std::string_view item) const;
    // Whether the item has an owner and it is that one (letter case ignored).
    bool HasItem(std::string_view owner, std::string_view item) const;
    // Makes the named character the owner (nobody when the name is no character) and answers the
    // previous owner's name. A player character receiving a pictured item from someone else hears the
    // inventory cue first.
    std::string Give(std::string_view item, std::string_view owner);
    // Makes nobody the owner; answers the previous owner's name.
    std::string Take(std::string_view item);
    StoryCharacter* FindCharacter(std::string_view name) const;
    StoryCharacter* GetCharacter(std::string_view name) const { return FindCharacter(name); }
    bool HasCharacter(std::string_view name) const { return FindCharacter(name) != nullptr; }

    // ---- flags, objective and choices ----
    bool GetFlag(std::string_view name) const;
    // Sets the flag once (true) or clears it (false); raises the flag-change event either way, also
    // when nothing changed.
    void SetFlag(std::string_view name, bool value);
    std::string_view GetCurrentObjective() const;
    void SetCurrentObjective(std::string_view key);
    bool HasMajorChoice(std::string_view id) const;
    bool HasMinorChoice(std::string_view id) const;
    void AddMajorChoice(std::string_view id);
    void AddMinorChoice(std::string_view id);
    void RemoveMajorChoice(std::string_view id);
    void RemoveMinorChoice(std::string_view id);
    // Fill the caller's list, which keeps its storage from call to call.
    void GetMajorChoiceListCopy(std::vector<std::string>& list) const;
    void GetMinorChoiceListCopy(std::vector<std::string>& list) const;

    // ---- named real values, info-cast texts and times ----
    bool HasFloatDictValue(std::string_view key) const;
    float GetFloatDictValue(std::string_view key, float defaultValue) const;
    void ModifyAddFloatDictValue(std::string_view key, float value);
    bool HasInfoCastValue(std::string_view key) const;
    std::string GetInfoCastValue(std::string_view key, std::string_view defaultValue) const;
    void ModifyAddInfoCastValue(std::string_view key, std::string_view text);
    float GetGameTime() const;
    void SetGameTime(float seconds);
    float GetTimeInGame() const;
    void SetTimeInGame(float seconds);
    // Zeroes the time and the five counters since the last analytics boundary.
    void ResetBoundaryAnalytics();

    // ---- play records of the episodes ----
    // Adds a record once per name (exact text), with a fresh unique id. The catalogue's first episode
    // is never locked away: its record starts not played whatever state is asked for.
    void AddEpisode(const std::string& name, eEpisodePlayState state);
    // False only for an empty name; a name without a record gets one, unavailable.
    bool HasEpisodeForName(const std::string& name);
    eEpisodePlayState GetEpisodeStateByName(std::string_view name) const;
    void SetEpisodeStateByName(std::string_view name, eEpisodePlayState state);
    eEpisodePlayState GetEpisodeStateByNumber(int32_t number) const;
    void SetEpisodeStateByNumber(int32_t number, eEpisodePlayState state);
    // The records, with those added while locked at the end; their states are the committed ones.
    void GetEpisodeListCopy(std::vector<EpisodePlaythroughModel*>& list) const;
    // The current checkpoint's episode; else the first in progress; else the highest-numbered finished
    // one; else the lowest-numbered one that is not unavailable; else empty.
    std::string GetCurrentEpisodeName() const;

    // ---- binding to the initial story data ----
    // Resets the whole state to the data (not while locked): every list emptied, every set flag
    // cleared with its event, one state per definition, and the ignore list asked of the catalogue.
    void Bind(StoryExport* rootData);
    void ResetToInitial() { Bind(m_rootData); }
    // Takes the data as the model's definitions (not while locked): each known state goes back to
    // its initial value or owner, each new definition gets a state; one value-change event per state.
    void SyncStoryObjects(StoryExport* rootData);
    void RebuildHashes();
    // Whether the catalogue's current episode is episode 4.
    bool IsInE4() const;

    // ---- checkpoints ----
    int32_t GetCheckpointModelIndex(std::string_view identifier) const;
    // Whether a stored checkpoint, the current checkpoint or the episode-4 one carries the identifier.
    bool HasCheckpoint(std::string_view identifier) const;
    void GetCheckpointListCopy(std::vector<CheckpointModel*>& list) const;
    // A stored checkpoint of that identifier goes; else the current checkpoint, when it is that one.
    void RemoveCheckpoint(std::string_view identifier);
    // Replaces any checkpoint of the same identifier; the new one is stored last.
    void AddModifyCheckpoint(std::unique_ptr<CheckpointModel> checkpoint);
    MidLevelCheckpointModel* GetCurrentCheckpoint() const;
    MidLevelCheckpointModel* GetE4CurrentCheckpoint() const;
    // None clears it.
    void SetCurrentCheckpoint(std::unique_ptr<MidLevelCheckpointModel> checkpoint);
    void SetE4CurrentCheckpoint(std::unique_ptr<MidLevelCheckpointModel> checkpoint);
    // The current checkpoint exists (with ignoreE4, or outside episode 4), or the episode-4 one does.
    bool HasCurrentCheckpoint(bool ignoreE4) const;
    std::string_view GetCurrentCheckpointEpisode(bool ignoreE4) const;
    std::string_view GetCurrentCheckpointScene(bool ignoreE4) const;

    // The active current checkpoint's identifier; empty without one.
    std::string GetCurrentCheckpointIdentifier() const;
    // The last node visited at the active current checkpoint, when that checkpoint lies in the
    // current scene; none otherwise.
    DataEditor::Graph::EditableDataObjectGraphed* GetTraversalFinalNode() const;

    // A mid-level checkpoint: a new snapshot with the graph's visited nodes becomes the active
    // current checkpoint (a stored checkpoint of the identifier goes), then finished runs and the
    // analytics boundary closes. The checkpoint is stored before finished, which saves, runs, so
    // that the save holds it. An empty identifier takes nothing and calls nothing.
    void CheckpointCurrentModel(const std::string& identifier, const std::string& nodeUID, bool goToNext,
                                const std::function<void()>& finished);
    // A scene checkpoint: the snapshot becomes the active current checkpoint without history and,
    // with updateCollectable, is also stored; startEpisode marks the episode in progress.
    void SceneCheckpointCurrentModel(const std::string& identifier, const std::string& nodeUID, bool updateCollectable, bool startEpisode);
    // Applies the stored checkpoint of exactly that identifier, when there is one.
    void SetModelFromCheckpoint(std::string_view identifier);
    // Applies the active current checkpoint. Unless told to ignore the scene, one taken in another
    // scene is dropped instead and the values stay.
    void SetModelFromLastCheckpoint(bool ignoreSceneDiscrepency);
    // Walks the story graph back to the active current checkpoint: through its visited nodes, then
    // to its node (and past it with goToNext); one taken in another scene is dropped instead.
    void SetGraphFromModel();

    // ---- the payload of a save ----
    // The streamlined JSON form of the committed state: ASCII bytes, every other character escaped.
    std::vector<uint8_t> WriteToBuffer() const;
    // A new, temporary model read from a payload (PBL or the JSON form), its retired episode states
    // upgraded; none, logged, when the bytes hold no game-state model. Its pointers to definitions
    // resolve through the registry when the caller fixes pointers up.
    static std::unique_ptr<GameStateModel> ReadFromBuffer(std::span<const uint8_t> bytes);
    // Merges a loaded model into this one and repairs what older saves lack. The lists and
    // checkpoints taken over move here; what stays in loaded dies with it. False only when loaded is
    // none or incomplete; true also when the lock made it skip the merge.
    bool SetFromExisting(GameStateModel* loaded);

    // ---- the lock of a background save ----
    void LockOutPropertyChanges() { m_threadLocked = true; }
    // Unlocks, then applies the recorded changes first to last.
    void UnLockPropertyChanges();
    bool IsLocked() const { return m_threadLocked; }
    const std::vector<std::unique_ptr<Entry>>& lockedModificationQueue() const { return m_lockedModificationQueue; }

    // ---- saved members ----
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
    // Named real values (tutorial progress, graffiti indices and the like); keys ignore letter case.
    std::map<std::string, float, QuorvEngine::LessIgnoreCase> floatValuesDict;
    // Fetched info-cast texts by key.
    std::map<std::string, std::string, std::less<>> infoCastCache;
    float gameTime = 0.0f;
    float timeInGame = 0.0f;
    // Bit 0 and bit 1 record that the two poster-flag migrations ran.
    int32_t versionFlags = 0;

    // ---- run-time state, never saved ----
    // The bound initial data; the states point into it.
    StoryExport* m_rootData = nullptr;
    // Merging a loaded save reports each difference; set only by test tools.
    static inline bool s_PrintLoadedDifferences = false;
    // Analytics since the last checkpoint boundary, each counter raised by what it counts.
    float m_timeSinceLastBoundary = 0.0f;
    int32_t m_hintsSinceLastBoundary = 0;
    int32_t m_npcsTalkedToSinceLastBoundary = 0;
    int32_t m_graffitiSinceLastBoundary = 0;
    int32_t m_backtalkSinceLastBoundary = 0;
    int32_t m_looksSinceLastBoundary = 0;
    // The cue a player character hears on receiving an item.
    ZaltAudioManager::ZaltPlayParams m_inventorySounds;

private:
    using VariableHash =
        std::unordered_map<std::string, GameStateVariableModel*, QuorvEngine::HashIgnoreCase, QuorvEngine::EqualIgnoreCase>;
    using ItemHash = std::unordered_map<std::string, GameStateItemModel*, QuorvEngine::HashIgnoreCase, QuorvEngine::EqualIgnoreCase>;

    // The current checkpoint the episode and scene queries read: none without one.
    const MidLevelCheckpointModel* ChosenCurrentCheckpoint(bool ignoreE4) const;
    // The episode-4 checkpoint in episode 4, the plain one elsewhere; folded.
    MidLevelCheckpointModel* ActiveCurrentCheckpoint() const;
    void SetActiveCurrentCheckpoint(std::unique_ptr<MidLevelCheckpointModel> checkpoint);
    // The first listed checkpoint of exactly that identifier goes (recorded while locked); false
    // when none is listed.
    bool RemoveStoredCheckpoint(std::string_view identifier);
    void AppendStoredCheckpoint(std::unique_ptr<CheckpointModel> checkpoint);
    // Logs the counters gathered since the last checkpoint with the identifier's number, then zeroes them.
    void CloseBoundary(const std::string& identifier);
    GameStateVariableModel* FindVariable(std::string_view name) const;
    GameStateItemModel* FindItem(std::string_view name) const;
    // The first record of exactly that name, committed or added while locked.
    const EpisodePlaythroughModel* FindEpisode(std::string_view name) const;
    bool HasEpisode(std::string_view name) const;
    std::string SetOwner(GameStateItemModel& item, std::string_view owner);
    void Record(std::unique_ptr<Entry> entry) { m_lockedModificationQueue.push_back(std::move(entry)); }
    // The value passed through every recorded change's answer, while locked.
    template <class T, class Query>
    T Fold(T value, Query query) const
    {
        if (m_threadLocked)
            for (const std::unique_ptr<Entry>& entry : m_lockedModificationQueue)
                value = query(*entry, value);
        return value;
    }
    // Adds to or removes from one choice list, or records that while locked; the caller has checked
    // the folded list.
    template <class Modification>
    void ChangeChoice(std::vector<std::string>& list, std::string_view id, GameStateModificationEntryListBase::eListOperationType operation);
    // Replays the recorded changes of one choice list onto a copy of it.
    template <class Modification>
    void ReplayChoices(std::vector<std::string>& list, std::string Modification::*id) const;

    void RaiseValueChanged(GameStateObjectModel& state);
    void RaiseFlagChanged(std::string_view flag, bool value);
    void RaiseObjectiveChanged();

    bool m_threadLocked = false;
    std::vector<std::unique_ptr<Entry>> m_lockedModificationQueue;
    std::vector<GameStateVariableModel*> m_checkpointIgnoreVariables;
    VariableHash m_currentVariablesHash;
    ItemHash m_currentItemsHash;
    // The two renamings of poster flags older saves need, and the episode-1 end checkpoint some lack.
    void MigratePosterLocations();
    void MigratePosterCase();
    void RenamePosterFlag(const std::string& oldName, const std::string& newName);
    void RepairEpisode1End();

    // A read payload lacked one of the lists every save holds; such a model is never merged.
    bool m_incomplete = false;
    // Scratch lists of the copies the model makes of itself, kept so that reads allocate nothing.
    mutable std::vector<std::string> m_cachedMajorChoiceList;
    mutable std::vector<std::string> m_cachedMinorChoiceList;
    mutable std::vector<CheckpointModel*> m_cachedCheckpointList;
    mutable std::vector<EpisodePlaythroughModel*> m_cachedEpisodeList;
};
