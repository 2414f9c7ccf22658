/*
 * Implements each kind of recorded change twice over: as a query that adjusts a value being read
 * while the model is locked, and as an apply step that writes the same result into the model on
 * unlock. The two sides must agree, or a read would change its answer when the lock ends. Most
 * changes fetch the current model when applied and do nothing without one, while variable and item
 * changes hold a reference to the state they alter. Order matters, since a later change to the
 * same key overrides an earlier one in both paths. Checkpoints and new episode records are owned
 * by their change until applying moves them into the model, so such a change can be applied only
 * once.
 */
#include "story/GameStateModifications.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/InvariantText.h"
#include "foundation/output/Output.h"
#include "story/GameStateModel.h"

using CommonTools::Output;
using QuorvEngine::EqualsIgnoreCase;
using eListOperationType = GameStateModificationEntryListBase::eListOperationType;

namespace {

// The model's lists of texts (flags, choices) take an addition once and lose the first occurrence on removal.
void ApplyToList(std::vector<std::string>& list, eListOperationType operation, const std::string& value)
{
    // Only the first match counts: removing "a" from {a, b, a} leaves {b, a}, and adding "b" to
    // that changes nothing, so the order in which texts were first added survives.
    auto found = std::find(list.begin(), list.end(), value);
    if (operation == eListOperationType::kRemove)
    {
        if (found != list.end())
            list.erase(found);
    }
    else if (found == list.end())
        list.push_back(value);
}

}  // namespace

// -------------------------------------------------------------------------------------- variables

GameStateVariableModification::GameStateVariableModification(GameStateVariableModel* variable, std::string variableName, int32_t newValue)
    : m_variableReference(variable), m_variableName(std::move(variableName)), m_newValue(newValue)
{
}

// Writes through the reference taken when the change was recorded, so no lookup by name happens
// here; the name serves only the reads.
void GameStateVariableModification::ApplyToGameState()
{
    GameStateVariableModel* variable = m_variableReference.Get();
    if (variable == nullptr)
    {
        Output::ErrorMsg("Attempted to apply GameStateVariableModification but variableReference was null");
        return;
    }
    // An absolute value, not a difference: with 3 committed and changes to 5 and then 7 recorded,
    // reads give 7 and the variable ends at 7.
    variable->currentValue = m_newValue;
}

int32_t GameStateVariableModification::GetVariableValue(std::string_view variableName, int32_t value) const
{
    return EqualsIgnoreCase(variableName, m_variableName) ? m_newValue : value;
}

// ------------------------------------------------------------------------------------------ items

GameStateItemModification::GameStateItemModification(GameStateItemModel* item, std::string itemName, std::string newOwner)
    : m_itemReference(item), m_itemName(std::move(itemName)), m_newOwner(std::move(newOwner))
{
}

void GameStateItemModification::ApplyToGameState()
{
    GameStateItemModel* item = m_itemReference.Get();
    if (item == nullptr)
    {
        Output::ErrorMsg("Attempted to apply GameStateItemModification but itemReference was null");
        return;
    }
    // An empty name is the recorded form of nobody, so it clears the owner; it must be handled
    // before the lookup, which would otherwise report it as an unresolved character.
    if (m_newOwner.empty())
    {
        item->currentOwnedBy = nullptr;
        return;
    }
    // The new owner was recorded as a name and is turned into a character only now; when that
    // fails, the item keeps the owner it had.
    GameStateModel* model = GetCurrentModel();
    StoryCharacter* owner = model != nullptr ? model->GetCharacter(m_newOwner) : nullptr;
    if (owner == nullptr)
    {
        Output::ErrorMsg("Could not apply GameStateItemModification because the new owner could not be resolved: " + m_newOwner);
        return;
    }
    item->currentOwnedBy = owner;
}

// The returned view points into this change's own text, so it lasts no longer than the change. An
// empty result for a matching item means that nobody owns it, not that the change has no answer.
std::string_view GameStateItemModification::GetItemOwnerName(std::string_view itemName, std::string_view ownerName) const
{
    return EqualsIgnoreCase(itemName, m_itemName) ? std::string_view(m_newOwner) : ownerName;
}

// ------------------------------------------------------------------------------------------ flags

GameStateFlagModification::GameStateFlagModification(std::string flagName, eListOperationType operation)
    : GameStateModificationEntryListBase(operation), m_flagName(std::move(flagName))
{
}

void GameStateFlagModification::ApplyToGameState()
{
    if (GameStateModel* model = GetCurrentModel())
        ApplyToList(model->flags, m_listOperation, m_flagName);
}

// The answer for a matching flag ignores the incoming value. With the flag unset, a recorded set
// and then a clear turn false into true and back into false, which is also what applying both
// leaves.
bool GameStateFlagModification::HasFlag(std::string_view flagName, bool value) const
{
    return flagName == m_flagName ? m_listOperation == eListOperationType::kAddModify : value;
}

void GameStateObjectiveModification::ApplyToGameState()
{
    if (GameStateModel* model = GetCurrentModel())
        model->currentObjective = m_objective;
}

// ------------------------------------------------------------------------------------ checkpoints

GameStateCheckpointModification::GameStateCheckpointModification(std::unique_ptr<CheckpointModel> checkpoint)
    : GameStateModificationEntryListBase(eListOperationType::kAddModify), m_checkpointModel(std::move(checkpoint))
{
    // The identifier is copied because applying moves the checkpoint away, while matching still
    // needs the name.
    if (m_checkpointModel)
        m_pointIdentifier = m_checkpointModel->pointIdentifier;
}

// Records a removal by the identifier of a stored checkpoint. The checkpoint itself stays in the
// model's list, and keeps its owner, until the change is applied.
GameStateCheckpointModification::GameStateCheckpointModification(CheckpointModel* stored)
    : GameStateModificationEntryListBase(eListOperationType::kRemove), m_removedCheckpoint(stored)
{
    if (stored != nullptr)
        m_pointIdentifier = stored->pointIdentifier;
}

CheckpointModel* GameStateCheckpointModification::checkpoint() const
{
    return m_listOperation == eListOperationType::kAddModify ? m_checkpointModel.get() : m_removedCheckpoint.Get();
}

// Matches by exact identifier against the list as earlier changes have left it, so a removal also
// reaches a checkpoint that a previous change in the queue has just added.
void GameStateCheckpointModification::ApplyToGameState()
{
    GameStateModel* model = GetCurrentModel();
    if (model == nullptr)
        return;
    std::vector<std::unique_ptr<CheckpointModel>>& stored = model->checkpoints;
    auto found = std::find_if(stored.begin(), stored.end(), [this](const std::unique_ptr<CheckpointModel>& checkpoint) {
        return checkpoint && checkpoint->pointIdentifier == m_pointIdentifier;
    });
    if (m_listOperation == eListOperationType::kRemove)
    {
        if (found != stored.end())
            stored.erase(found);
    }
    else if (m_checkpointModel)
    {
        // Replacing keeps the position in the list and destroys the checkpoint that was there;
        // only a new identifier goes to the end. Either way the model becomes the owner.
        if (found != stored.end())
            *found = std::move(m_checkpointModel);
        else
            stored.push_back(std::move(m_checkpointModel));
    }
}

bool GameStateCheckpointModification::HasCheckpoint(std::string_view identifier, bool value) const
{
    return identifier == m_pointIdentifier ? m_listOperation == eListOperationType::kAddModify : value;
}

// Before applying, an added checkpoint is handed out while this change still owns it, so callers
// must not delete it. A removal answers none even though the model's list still holds the
// checkpoint.
CheckpointModel* GameStateCheckpointModification::GetCheckpoint(std::string_view identifier, CheckpointModel* checkpoint) const
{
    if (identifier != m_pointIdentifier)
        return checkpoint;
    return m_listOperation == eListOperationType::kAddModify ? m_checkpointModel.get() : nullptr;
}

// The plain pointer is read from the member, not from the parameter, which the move has already
// emptied.
GameStateMidLevelCheckpointModification::GameStateMidLevelCheckpointModification(std::unique_ptr<MidLevelCheckpointModel> checkpoint)
    : m_midLevelCheckpoint(std::move(checkpoint)), m_checkpoint(m_midLevelCheckpoint.get())
{
}

// Hands the checkpoint to the model and destroys the previous one. A change recorded with none
// therefore clears the current checkpoint.
void GameStateMidLevelCheckpointModification::ApplyToGameState()
{
    if (GameStateModel* model = GetCurrentModel())
        model->currentCheckpoint = std::move(m_midLevelCheckpoint);
}

GameState_E4_MidLevelCheckpointModification::GameState_E4_MidLevelCheckpointModification(std::unique_ptr<MidLevelCheckpointModel> checkpoint)
    : m_midLevelCheckpoint(std::move(checkpoint)), m_checkpoint(m_midLevelCheckpoint.get())
{
}

void GameState_E4_MidLevelCheckpointModification::ApplyToGameState()
{
    if (GameStateModel* model = GetCurrentModel())
        model->e4Checkpoint = std::move(m_midLevelCheckpoint);
}

// --------------------------------------------------------------------------------------- episodes

GameStateEpisodeStateModification::GameStateEpisodeStateModification(eEpisodePlayState newState, std::string episodeName)
    : m_newState(newState), m_episodeName(std::move(episodeName))
{
}

// Changes existing records only. A record added under the same lock is found because its addition
// stands earlier in the queue and has been applied by then.
void GameStateEpisodeStateModification::ApplyToGameState()
{
    GameStateModel* model = GetCurrentModel();
    if (model == nullptr)
        return;
    for (const std::unique_ptr<EpisodePlaythroughModel>& episode : model->episodes)
    {
        if (episode && episode->name == m_episodeName)
            episode->episodeState = m_newState;
    }
}

// Letter case is ignored only when the reader asks for it; applying compares exactly.
GameStateModificationEntryBase::eEpisodePlayState GameStateEpisodeStateModification::GetEpisodeState(std::string_view episodeName,
                                                                                                     eEpisodePlayState state,
                                                                                                     bool ignoreCase) const
{
    const bool matches = ignoreCase ? EqualsIgnoreCase(episodeName, m_episodeName) : episodeName == m_episodeName;
    return matches ? m_newState : state;
}

GameStateEpisodeAddModification::GameStateEpisodeAddModification(std::unique_ptr<EpisodePlaythroughModel> episode)
    : GameStateModificationEntryListBase(eListOperationType::kAddModify), m_episode(std::move(episode))
{
}

void GameStateEpisodeAddModification::ApplyToGameState()
{
    GameStateModel* model = GetCurrentModel();
    if (model == nullptr || !m_episode)
        return;
    // A record of that name already in the model wins, and the one held here then dies with the
    // change, so names stay unique.
    for (const std::unique_ptr<EpisodePlaythroughModel>& existing : model->episodes)
    {
        if (existing && existing->name == m_episode->name)
            return;
    }
    model->episodes.push_back(std::move(m_episode));
}

bool GameStateEpisodeAddModification::HasEpisode(std::string_view episodeName, bool value) const
{
    return m_episode && episodeName == m_episode->name ? true : value;
}

// Answers with the state the record was added with; a state change recorded later overrides it as
// the read passes on through the queue.
GameStateModificationEntryBase::eEpisodePlayState GameStateEpisodeAddModification::GetEpisodeState(std::string_view episodeName,
                                                                                                   eEpisodePlayState state,
                                                                                                   bool ignoreCase) const
{
    if (!m_episode)
        return state;
    const bool matches = ignoreCase ? EqualsIgnoreCase(episodeName, m_episode->name) : episodeName == m_episode->name;
    return matches ? m_episode->episodeState : state;
}

// ---------------------------------------------------------------------------------------- choices

GameStateMajorChoiceModification::GameStateMajorChoiceModification(std::string choice, eListOperationType operation)
    : GameStateModificationEntryListBase(operation), m_majorChoice(std::move(choice))
{
}

void GameStateMajorChoiceModification::ApplyToGameState()
{
    if (GameStateModel* model = GetCurrentModel())
        ApplyToList(model->majorChoiceVariables, m_listOperation, m_majorChoice);
}

bool GameStateMajorChoiceModification::HasMajorChoice(std::string_view id, bool value) const
{
    return id == m_majorChoice ? m_listOperation == eListOperationType::kAddModify : value;
}

GameStateMinorChoiceModification::GameStateMinorChoiceModification(std::string choice, eListOperationType operation)
    : GameStateModificationEntryListBase(operation), m_minorChoice(std::move(choice))
{
}

void GameStateMinorChoiceModification::ApplyToGameState()
{
    if (GameStateModel* model = GetCurrentModel())
        ApplyToList(model->minorChoiceVariables, m_listOperation, m_minorChoice);
}

bool GameStateMinorChoiceModification::HasMinorChoice(std::string_view id, bool value) const
{
    return id == m_minorChoice ? m_listOperation == eListOperationType::kAddModify : value;
}

// ------------------------------------------------------------------ real values, texts and times

GameStateFloatValueModification::GameStateFloatValueModification(std::string key, float value, eListOperationType operation)
    : GameStateModificationEntryListBase(operation), m_value(value), m_key(std::move(key))
{
}

void GameStateFloatValueModification::ApplyToGameState()
{
    GameStateModel* model = GetCurrentModel();
    if (model == nullptr)
        return;
    // Both branches find the key without regard to letter case, as the map orders its keys that
    // way. Assigning to "Key" when "key" is present replaces the value and keeps the old spelling.
    if (m_listOperation == eListOperationType::kRemove)
    {
        if (auto found = model->floatValuesDict.find(m_key); found != model->floatValuesDict.end())
            model->floatValuesDict.erase(found);
    }
    else
        model->floatValuesDict.insert_or_assign(m_key, m_value);
}

bool GameStateFloatValueModification::HasFloatValueKey(std::string_view key, bool value) const
{
    return EqualsIgnoreCase(key, m_key) ? m_listOperation == eListOperationType::kAddModify : value;
}

float GameStateFloatValueModification::GetFloatValue(std::string_view key, float value) const
{
    // A removed key reads as 0, which is also a value a key can hold, so only HasFloatValueKey
    // tells the two apart.
    if (!EqualsIgnoreCase(key, m_key))
        return value;
    return m_listOperation == eListOperationType::kAddModify ? m_value : 0.0f;
}

// Replaces the total instead of adding to it: after recorded times of 10 and 12 the model holds
// 12.
void GameStateGameTimeModification::ApplyToGameState()
{
    if (GameStateModel* model = GetCurrentModel())
        model->gameTime = m_time;
}

void GameStateTimeInGameModification::ApplyToGameState()
{
    if (GameStateModel* model = GetCurrentModel())
        model->timeInGame = m_time;
}

GameStateInfoCastModification::GameStateInfoCastModification(std::string key, std::string value, eListOperationType operation)
    : GameStateModificationEntryListBase(operation), m_key(std::move(key)), m_value(std::move(value))
{
}

// Unlike the named real values, these keys compare exactly, so "Key" and "key" are separate
// entries here and in the queries below.
void GameStateInfoCastModification::ApplyToGameState()
{
    GameStateModel* model = GetCurrentModel();
    if (model == nullptr)
        return;
    if (m_listOperation == eListOperationType::kRemove)
    {
        if (auto found = model->infoCastCache.find(m_key); found != model->infoCastCache.end())
            model->infoCastCache.erase(found);
    }
    else
        model->infoCastCache.insert_or_assign(m_key, m_value);
}

bool GameStateInfoCastModification::HasInfoCacheKey(std::string_view key, bool value) const
{
    return key == m_key ? m_listOperation == eListOperationType::kAddModify : value;
}

// The view refers to the text held by this change and must not outlive it; a removed key gives an
// empty text.
std::string_view GameStateInfoCastModification::GetInfoCache(std::string_view key, std::string_view text) const
{
    if (key != m_key)
        return text;
    return m_listOperation == eListOperationType::kAddModify ? std::string_view(m_value) : std::string_view();
}
