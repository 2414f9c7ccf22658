/*
 * Holds the running story state and lets the game keep reading and changing it while a save reads
 * the same fields. While m_threadLocked is set, the setters queue a modification entry instead of
 * writing, the getters pass the committed value through that queue, and UnLockPropertyChanges
 * replays it in order. Bind has to come first: it builds the variable and item states from the
 * story definitions and fills the lower-cased lookups that name-based access relies on. Saving
 * goes through WriteToBuffer; loading goes through ReadFromBuffer into a temporary model, which
 * SetFromExisting merges into the running one. Checkpoint code works on one of two
 * current-checkpoint slots, chosen by whether the catalogue's current episode is number 4.
 */
#include "story/GameStateModel.h"

#include <algorithm>
#include <utility>

#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/json/JsonUtil.h"
#include "foundation/output/Output.h"
#include "foundation/pbl/PBLDeserializer.h"
#include "foundation/util/CallRecorder.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "online/AnalyticFunctions.h"
#include "screens/LocationTabUI.h"
#include "screens/PosterWindow.h"
#include "story/Checkpoints.h"
#include "story/GameStateManager.h"
#include "story/GameStateModifications.h"
#include "story/GraphManager.h"
#include "storydata/EpisodeObject.h"
#include "storydata/OutfitObject.h"
#include "ui/hub/BrimorUI.h"

// The registered names are the keys of the saved text, so renaming one cuts the field off from
// existing saves. State that is not registered, such as the lookups, the change queue, the lock
// mark and the boundary counters, does not come back from a save.
QUORV_REGISTER_TYPE(GameStateModel, "GameStateModel", StoryDataObject)
{
    // Saved game states carry the tear-down mark of every data object, always false in a save.
    type.Field("Destroying", &DataEditor::EditableDataObject::Destroying);
    // This name and those of items and flags are also spelled out in ReadFromBuffer, which marks a
    // payload incomplete when one of the three arrays is absent. Change them in both places
    // together.
    type.Field("variables", &GameStateModel::variables);
    type.Field("items", &GameStateModel::items);
    type.Field("flags", &GameStateModel::flags);
    type.Field("currentObjective", &GameStateModel::currentObjective);
    type.Field("checkpoints", &GameStateModel::checkpoints);
    type.Field("currentCheckpoint", &GameStateModel::currentCheckpoint);
    // A slot of its own for episode 4, so that checkpoints taken there do not replace the one in
    // currentCheckpoint. SetActiveCurrentCheckpoint picks between the two.
    type.Field("e4Checkpoint", &GameStateModel::e4Checkpoint);
    type.Field("episodes", &GameStateModel::episodes);
    type.Field("majorChoiceVariables", &GameStateModel::majorChoiceVariables);
    type.Field("minorChoiceVariables", &GameStateModel::minorChoiceVariables);
    type.Field("floatValuesDict", &GameStateModel::floatValuesDict);
    type.Field("infoCastCache", &GameStateModel::infoCastCache);
    type.Field("gameTime", &GameStateModel::gameTime);
    type.Field("timeInGame", &GameStateModel::timeInGame);
    // One bit for each poster migration already applied: 1 for the location suffix, 2 for the
    // lower-cased texture name. A save with 0 gets both and ends at 3, one with 1 gets the second
    // step, and one with 3 gets neither.
    type.Field("versionFlags", &GameStateModel::versionFlags);
}

using QuorvEngine::EqualsIgnoreCase;
using QuorvEngine::ToLowerInvariant;
using eEpisodePlayState = EpisodePlaythroughModel::eEpisodePlayState;
using eListOperationType = GameStateModificationEntryListBase::eListOperationType;
using Entry = GameStateModificationEntryBase;

namespace {

// Null until the game master and its catalogue exist. The callers in this code test for that and
// fall back to an answer such as "not in episode 4" or "no scene".
GameDataManager* Catalogue()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_gameDataManager.get() : nullptr;
}

// The catalogue's first episode (the first numbered 1) is always open to play.
bool IsFirstEpisode(std::string_view name)
{
    const GameDataManager* catalogue = Catalogue();
    if (catalogue == nullptr)
        return false;
    for (const BrimorData::EpisodeObject* episode : catalogue->episodes())
    {
        if (episode != nullptr && episode->episodeNumber() == 1)
            return episode->nodeName == name;
    }
    return false;
}

// Whether a player character receives the item from someone other than themself.
bool ReceivesFromAnother(const StoryCharacter& receiver, std::string_view previousOwner, std::string_view playerCharacter)
{
    // An item owned by nobody has an empty previous owner, which differs from the player
    // character's name, so picking up an unowned item counts as receiving it. An item going from
    // quenna to tolvi counts too; quenna to quenna does not.
    return EqualsIgnoreCase(receiver.objectName, playerCharacter) && !EqualsIgnoreCase(previousOwner, playerCharacter);
}

// A state made for a new definition: an identity of its own, registered, listed and entered in its lookup.
template <class State, class Lookup>
State* Adopt(std::unique_ptr<State> created, std::string_view name, std::vector<std::unique_ptr<State>>& list, Lookup& lookup)
{
    // The caller must have looked the name up already: emplace leaves an existing entry as it is,
    // so a second state of the same name would sit in the list without being reachable through the
    // lookup.
    created->GenerateUniqueId();
    DataEditor::EditableDataObjectManager::RegisterObject(created.get());
    // Taken before the move, which leaves created empty. The state lives on the heap, so this
    // pointer and the one in the lookup stay valid when the list grows; they end when the list
    // entry is destroyed.
    State* state = created.get();
    list.push_back(std::move(created));
    lookup.emplace(ToLowerInvariant(name), state);
    return state;
}

// A stored checkpoint of its own, with copies of the states, so that no two checkpoints share one.
std::unique_ptr<CheckpointModel> CopyCheckpoint(const CheckpointModel& source, std::string identifier)
{
    // The copy gets an identity of its own and drops empty entries. The node id, m_nodeUID, is not
    // carried over; a caller that wants the copy tied to a graph node sets it afterwards, as
    // SceneCheckpointCurrentModel does.
    auto copy = std::make_unique<CheckpointModel>();
    copy->GenerateUniqueId();
    copy->pointIdentifier = std::move(identifier);
    copy->floatValuesDict = source.floatValuesDict;
    copy->flags = source.flags;
    copy->currentObjective = source.currentObjective;
    for (const std::unique_ptr<GameStateVariableModel>& variable : source.variables)
        if (variable)
            copy->variables.push_back(variable->Clone());
    for (const std::unique_ptr<GameStateItemModel>& item : source.items)
        if (item)
            copy->items.push_back(item->Clone());
    return copy;
}

}  // namespace

// The sound request is built once here and Give plays the same one for each item that a player
// character receives.
GameStateModel::GameStateModel()
    : m_inventorySounds("Inventory", "Global", nullptr, ZaltAudioManager::ePriorityLevel::Low, 1.0f, 0, 1.0f, false, "", 0.0f, "", "", nullptr)
{
}

// ------------------------------------------------------------------------------------------ events

void GameStateModel::RaiseValueChanged(GameStateObjectModel& state)
{
    // The change is already stored or queued when this runs, so without a manager just the
    // notification is lost. The state passed on may be a temporary of the caller; listeners must
    // not keep its address.
    if (GameStateManager* manager = GameMaster::States())
        manager->InternalTriggerValueChanged(this, &state);
}

void GameStateModel::RaiseFlagChanged(std::string_view flag, bool value)
{
    if (GameStateManager* manager = GameMaster::States())
        manager->InternalTriggerFlagChanged(this, flag, value);
}

void GameStateModel::RaiseObjectiveChanged()
{
    if (GameStateManager* manager = GameMaster::States())
        manager->InternalTriggerObjectiveChanged(this);
}

// --------------------------------------------------------------------------------------- variables

GameStateVariableModel* GameStateModel::FindVariable(std::string_view name) const
{
    // The keys were lower-cased when they were inserted. The pointer belongs to the variables list
    // and dies when Bind clears it, so look the name up again after a rebind.
    auto found = m_currentVariablesHash.find(name);
    return found != m_currentVariablesHash.end() ? found->second : nullptr;
}

// An unknown name reads as 0, just like a variable whose value is 0. With 3 committed and a queued
// change to 5, the answer is 5 while currentValue stays 3 until unlock.
int32_t GameStateModel::GetVal(std::string_view name) const
{
    const GameStateVariableModel* variable = FindVariable(name);
    if (variable == nullptr)
        return 0;
    return Fold(variable->currentValue, [name](const Entry& entry, int32_t value) { return entry.GetVariableValue(name, value); });
}

int32_t GameStateModel::GetInitialVal(std::string_view name) const
{
    const GameStateVariableModel* variable = FindVariable(name);
    return variable != nullptr ? variable->InitialValue() : 0;
}

// Changes existing variables and creates none: an unknown name gives 0 and changes nothing.
// Otherwise the result is the new value, not the previous one as with SetOwner. The quiet form
// skips just the notification; the change is still stored or queued.
int32_t GameStateModel::SetValue(std::string_view name, int32_t value, bool quietly)
{
    GameStateVariableModel* variable = FindVariable(name);
    if (variable == nullptr)
        return 0;
    if (m_threadLocked)
    {
        // The entry keeps the address of the state until the replay, so the states must not be
        // destroyed while the queue holds entries. That is why Bind and SyncStoryObjects return
        // early on a locked model.
        Record(std::make_unique<GameStateVariableModification>(variable, ToLowerInvariant(name), value));
        if (!quietly)
        {
            // The committed state keeps its value until unlock, so listeners get one of their own.
            GameStateVariableModel detached(variable->storyVariable, value);
            detached.objectName = variable->objectName;
            RaiseValueChanged(detached);
        }
        return value;
    }
    variable->currentValue = value;
    if (!quietly)
        RaiseValueChanged(*variable);
    return value;
}

// The sum starts from GetVal, which sees queued changes, so additions build on each other while
// locked. From a committed 3, adding 2 twice queues 5 and then 7, and the replay leaves 7; reading
// currentValue instead would queue 5 twice.
int32_t GameStateModel::AddValue(std::string_view name, int32_t delta) { return SetValue(name, GetVal(name) + delta, false); }

int32_t GameStateModel::SubValue(std::string_view name, int32_t delta) { return SetValue(name, GetVal(name) - delta, false); }

void GameStateModel::CreateIgnoreList(const std::vector<std::string>& names)
{
    auto add = [this](std::string_view name) {
        // Under exactly that key: the names come lower-cased.
        auto found = m_currentVariablesHash.find(name);
        // The stored keys are lower case, so a name with a capital letter fails the exact
        // comparison and is left out. Names the bound story does not define are skipped without a
        // message.
        if (found == m_currentVariablesHash.end() || found->first != name)
            return;
        // This method adds to the list and does not empty it; Bind does that. The duplicate test
        // lets it run again on the same story without listing a variable twice.
        if (std::find(m_checkpointIgnoreVariables.begin(), m_checkpointIgnoreVariables.end(), found->second) == m_checkpointIgnoreVariables.end())
            m_checkpointIgnoreVariables.push_back(found->second);
    };
    for (const std::string& name : names)
        add(name);
    // The photo variables are added whatever names the caller passes, provided the bound story
    // defines them.
    for (std::string_view photo : c_E4PHOTOS)
        add(photo);
}

bool GameStateModel::IgnoreListContainsName(std::string_view name) const
{
    return std::any_of(m_checkpointIgnoreVariables.begin(), m_checkpointIgnoreVariables.end(),
                       [name](const GameStateVariableModel* variable) { return EqualsIgnoreCase(variable->Name(), name); });
}

// ------------------------------------------------------------------------------- items, characters

GameStateItemModel* GameStateModel::FindItem(std::string_view name) const
{
    auto found = m_currentItemsHash.find(name);
    return found != m_currentItemsHash.end() ? found->second : nullptr;
}

StoryCharacter* GameStateModel::FindCharacter(std::string_view name) const
{
    // Characters belong to the bound story data, not to the model. Before Bind, or after binding
    // to null, no name is found and owners resolve to nobody.
    if (m_rootData == nullptr)
        return nullptr;
    auto found = m_rootData->characterDictionary.find(name);
    return found != m_rootData->characterDictionary.end() ? found->second : nullptr;
}

// An empty result means either an unknown item or one that nobody owns; the two cannot be told
// apart here. The text is a view into data held elsewhere, so copy it before changing the owner.
std::string_view GameStateModel::GetOwner(std::string_view item) const
{
    const GameStateItemModel* state = FindItem(item);
    if (state == nullptr)
        return {};
    return Fold(state->CurrentOwner(), [item](const Entry& entry, std::string_view owner) { return entry.GetItemOwnerName(item, owner); });
}

bool GameStateModel::HasItem(std::string_view owner, std::string_view item) const
{
    const std::string_view current = GetOwner(item);
    // The test for an empty owner keeps an empty name from matching an unowned item: asking with
    // "" gives false even when nobody has the item.
    return !current.empty() && EqualsIgnoreCase(current, owner);
}

std::string GameStateModel::SetOwner(GameStateItemModel& item, std::string_view owner)
{
    // Copied into a string before anything changes, because the view from GetOwner may not outlive
    // the change below. This is the text that Give and Take return.
    std::string previous(GetOwner(item.Name()));
    StoryCharacter* character = owner.empty() ? nullptr : FindCharacter(owner);
    if (m_threadLocked)
    {
        Record(std::make_unique<GameStateItemModification>(&item, ToLowerInvariant(item.Name()), std::string(owner)));
        // The committed state keeps its owner until unlock, so listeners get one of their own.
        GameStateItemModel detached(item.storyItem, character);
        detached.objectName = item.objectName;
        RaiseValueChanged(detached);
        return previous;
    }
    // An empty owner name, or one the story does not know, has become a null character by now, so
    // on this direct path the item ends up owned by nobody. Listeners are told even when the owner
    // is the same as before.
    item.currentOwnedBy = character;
    RaiseValueChanged(item);
    return previous;
}

std::string GameStateModel::Give(std::string_view item, std::string_view owner)
{
    GameStateItemModel* state = FindItem(item);
    if (state == nullptr)
        return {};
    const StoryCharacter* receiver = FindCharacter(owner);
    // The sound needs a known receiver, a running audio manager and an item that has a texture. If
    // one is missing, the item still changes hands, silently.
    if (receiver != nullptr && ZaltAudioManager::s_audioManager != nullptr && state->storyItem != nullptr &&
        !state->storyItem->textureName.empty())
    {
        // Read before SetOwner runs; afterwards the receiver would already be the owner and the
        // sound would not play.
        const std::string_view previous = GetOwner(item);
        if (ReceivesFromAnother(*receiver, previous, "quenna") || ReceivesFromAnother(*receiver, previous, "tolvi"))
            ZaltAudioManager::s_audioManager->Play(m_inventorySounds, 0, -1.0f, false);
    }
    return SetOwner(*state, owner);
}

std::string GameStateModel::Take(std::string_view item)
{
    GameStateItemModel* state = FindItem(item);
    // An empty owner stands for nobody, so the item becomes unowned and the previous owner's name
    // is returned. An unknown item gives an empty string.
    return state != nullptr ? SetOwner(*state, {}) : std::string();
}

// ----------------------------------------------------------------------- flags, objective, choices

bool GameStateModel::GetFlag(std::string_view name) const
{
    // Flags are compared in exact letter case here, unlike the poster renaming further down, which
    // ignores case. Show_A and show_a are two flags to this method.
    const bool set = std::find(flags.begin(), flags.end(), name) != flags.end();
    return Fold(set, [name](const Entry& entry, bool value) { return entry.HasFlag(name, value); });
}

// A flag is added just when GetFlag does not see it, queued changes included, so setting it twice
// while locked records one entry. The change event is raised even when nothing changed. The name
// is still read after the erase, so it must not be a view into the flags list itself.
void GameStateModel::SetFlag(std::string_view name, bool value)
{
    if (value)
    {
        if (!GetFlag(name))
        {
            if (m_threadLocked)
                Record(std::make_unique<GameStateFlagModification>(std::string(name), eListOperationType::kAddModify));
            else
                flags.emplace_back(name);
        }
    }
    else if (m_threadLocked)
        Record(std::make_unique<GameStateFlagModification>(std::string(name), eListOperationType::kRemove));
    else if (auto found = std::find(flags.begin(), flags.end(), name); found != flags.end())
        flags.erase(found);
    RaiseFlagChanged(name, value);
}

// The view points at the model's text or at a queued entry's text, so it does not outlast the next
// change of objective or an unlock. Copy it to keep it.
std::string_view GameStateModel::GetCurrentObjective() const
{
    return Fold(std::string_view(currentObjective), [](const Entry& entry, std::string_view objective) { return entry.GetObjective(objective); });
}

void GameStateModel::SetCurrentObjective(std::string_view key)
{
    if (m_threadLocked)
        Record(std::make_unique<GameStateObjectiveModification>(std::string(key)));
    else
        currentObjective = key;
    RaiseObjectiveChanged();
}

bool GameStateModel::HasMajorChoice(std::string_view id) const
{
    // Choices, like flags, are matched in exact letter case. The committed answer is then passed
    // through the queue, which is what lets AddMajorChoice and RemoveMajorChoice test against
    // changes not yet applied.
    const bool made = std::find(majorChoiceVariables.begin(), majorChoiceVariables.end(), id) != majorChoiceVariables.end();
    return Fold(made, [id](const Entry& entry, bool value) { return entry.HasMajorChoice(id, value); });
}

bool GameStateModel::HasMinorChoice(std::string_view id) const
{
    const bool made = std::find(minorChoiceVariables.begin(), minorChoiceVariables.end(), id) != minorChoiceVariables.end();
    return Fold(made, [id](const Entry& entry, bool value) { return entry.HasMinorChoice(id, value); });
}

// For a direct removal the id must be in the list, because erasing the end position is undefined.
// For an addition it must be absent, or the list would hold it twice. The four public methods
// establish this by asking HasMajorChoice or HasMinorChoice first.
template <class Modification>
void GameStateModel::ChangeChoice(std::vector<std::string>& list, std::string_view id, eListOperationType operation)
{
    if (m_threadLocked)
        Record(std::make_unique<Modification>(std::string(id), operation));
    else if (operation == eListOperationType::kAddModify)
        list.emplace_back(id);
    else
        list.erase(std::find(list.begin(), list.end(), id));
}

void GameStateModel::AddMajorChoice(std::string_view id)
{
    if (!HasMajorChoice(id))
        ChangeChoice<GameStateMajorChoiceModification>(majorChoiceVariables, id, eListOperationType::kAddModify);
}

void GameStateModel::AddMinorChoice(std::string_view id)
{
    if (!HasMinorChoice(id))
        ChangeChoice<GameStateMinorChoiceModification>(minorChoiceVariables, id, eListOperationType::kAddModify);
}

void GameStateModel::RemoveMajorChoice(std::string_view id)
{
    if (HasMajorChoice(id))
        ChangeChoice<GameStateMajorChoiceModification>(majorChoiceVariables, id, eListOperationType::kRemove);
}

void GameStateModel::RemoveMinorChoice(std::string_view id)
{
    if (HasMinorChoice(id))
        ChangeChoice<GameStateMinorChoiceModification>(minorChoiceVariables, id, eListOperationType::kRemove);
}

// Applies the queued choices of one kind to a copy of the committed list, giving the list as it
// will stand after unlock. The member pointer says which text of the entry holds the id. With
// "spare" committed and a queued addition of "tell" followed by a removal of "spare", the copy
// ends as "tell".
template <class Modification>
void GameStateModel::ReplayChoices(std::vector<std::string>& list, std::string Modification::*id) const
{
    if (!m_threadLocked)
        return;
    for (const std::unique_ptr<Entry>& entry : m_lockedModificationQueue)
    {
        const auto* choice = dynamic_cast<const Modification*>(entry.get());
        if (choice == nullptr)
            continue;
        const std::string& recorded = choice->*id;
        if (choice->m_listOperation == eListOperationType::kRemove)
        {
            if (auto found = std::find(list.begin(), list.end(), recorded); found != list.end())
                list.erase(found);
        }
        else
            list.push_back(recorded);
    }
}

void GameStateModel::GetMajorChoiceListCopy(std::vector<std::string>& list) const
{
    // Assigning over the caller's texts keeps their storage.
    list.assign(majorChoiceVariables.begin(), majorChoiceVariables.end());
    ReplayChoices(list, &GameStateMajorChoiceModification::m_majorChoice);
}

void GameStateModel::GetMinorChoiceListCopy(std::vector<std::string>& list) const
{
    list.assign(minorChoiceVariables.begin(), minorChoiceVariables.end());
    ReplayChoices(list, &GameStateMinorChoiceModification::m_minorChoice);
}

// ------------------------------------------------------------ real values, info-cast texts, times

bool GameStateModel::HasFloatDictValue(std::string_view key) const
{
    const bool present = floatValuesDict.find(key) != floatValuesDict.end();
    return Fold(present, [key](const Entry& entry, bool value) { return entry.HasFloatValueKey(key, value); });
}

float GameStateModel::GetFloatDictValue(std::string_view key, float defaultValue) const
{
    auto found = floatValuesDict.find(key);
    const float stored = found != floatValuesDict.end() ? found->second : defaultValue;
    if (!m_threadLocked)
        return stored;
    // Presence is settled first, queue included, so a key the queue reports as absent gives the
    // default and not the number still in the dictionary.
    if (!HasFloatDictValue(key))
        return defaultValue;
    return Fold(stored, [key](const Entry& entry, float value) { return entry.GetFloatValue(key, value); });
}

void GameStateModel::ModifyAddFloatDictValue(std::string_view key, float value)
{
    if (m_threadLocked)
        Record(std::make_unique<GameStateFloatValueModification>(std::string(key), value, eListOperationType::kAddModify));
    else if (auto found = floatValuesDict.find(key); found != floatValuesDict.end())
        found->second = value;
    else
        floatValuesDict.emplace(std::string(key), value);
}

bool GameStateModel::HasInfoCastValue(std::string_view key) const
{
    const bool present = infoCastCache.find(key) != infoCastCache.end();
    return Fold(present, [key](const Entry& entry, bool value) { return entry.HasInfoCacheKey(key, value); });
}

// Returns a copy, so the caller may keep the text across later changes and an unlock, unlike the
// views from GetOwner and GetCurrentObjective.
std::string GameStateModel::GetInfoCastValue(std::string_view key, std::string_view defaultValue) const
{
    auto found = infoCastCache.find(key);
    const std::string_view stored = found != infoCastCache.end() ? std::string_view(found->second) : defaultValue;
    if (!m_threadLocked)
        return std::string(stored);
    if (!HasInfoCastValue(key))
        return std::string(defaultValue);
    return std::string(Fold(stored, [key](const Entry& entry, std::string_view text) { return entry.GetInfoCache(key, text); }));
}

void GameStateModel::ModifyAddInfoCastValue(std::string_view key, std::string_view text)
{
    if (m_threadLocked)
        Record(std::make_unique<GameStateInfoCastModification>(std::string(key), std::string(text), eListOperationType::kAddModify));
    else if (auto found = infoCastCache.find(key); found != infoCastCache.end())
        found->second = text;
    else
        infoCastCache.emplace(std::string(key), std::string(text));
}

float GameStateModel::GetGameTime() const
{
    return Fold(gameTime, [](const Entry& entry, float seconds) { return entry.GetGameTime(seconds); });
}

void GameStateModel::SetGameTime(float seconds)
{
    if (m_threadLocked)
        Record(std::make_unique<GameStateGameTimeModification>(seconds));
    else
        gameTime = seconds;
}

float GameStateModel::GetTimeInGame() const
{
    return Fold(timeInGame, [](const Entry& entry, float seconds) { return entry.GetTimeInGame(seconds); });
}

void GameStateModel::SetTimeInGame(float seconds)
{
    if (m_threadLocked)
        Record(std::make_unique<GameStateTimeInGameModification>(seconds));
    else
        timeInGame = seconds;
}

// Starts a new measuring span. CloseBoundary calls this after it has logged the counters; the
// other order would report zeros. The counters are not saved fields, so they are written directly
// even while the model is locked.
void GameStateModel::ResetBoundaryAnalytics()
{
    m_timeSinceLastBoundary = 0.0f;
    m_hintsSinceLastBoundary = 0;
    m_npcsTalkedToSinceLastBoundary = 0;
    m_graffitiSinceLastBoundary = 0;
    m_backtalkSinceLastBoundary = 0;
    m_looksSinceLastBoundary = 0;
    CallRecorder::Record("GameStateModel.ResetBoundaryAnalytics");
}

// ---------------------------------------------------------------------------------------- episodes

const EpisodePlaythroughModel* GameStateModel::FindEpisode(std::string_view name) const
{
    // Committed records come first, then those still waiting in the queue, so a record added while
    // locked is found at once. Its episodeState may lack queued changes; ask GetEpisodeStateByName
    // for the state.
    for (const std::unique_ptr<EpisodePlaythroughModel>& episode : episodes)
    {
        if (episode && episode->name == name)
            return episode.get();
    }
    if (m_threadLocked)
    {
        for (const std::unique_ptr<Entry>& entry : m_lockedModificationQueue)
        {
            const auto* added = dynamic_cast<const GameStateEpisodeAddModification*>(entry.get());
            if (added != nullptr && added->episode() != nullptr && added->episode()->name == name)
                return added->episode();
        }
    }
    return nullptr;
}

bool GameStateModel::HasEpisode(std::string_view name) const { return FindEpisode(name) != nullptr; }

void GameStateModel::AddEpisode(const std::string& name, eEpisodePlayState state)
{
    // An existing record keeps its state and the state passed in is ignored; use
    // SetEpisodeStateByName to change it. Queued records count as well, which prevents a second
    // addition under the same lock.
    if (HasEpisode(name))
        return;
    auto record = std::make_unique<EpisodePlaythroughModel>(name);
    // For the catalogue's first episode the requested state is overridden. HasEpisodeForName asks
    // for unavailable, for example, yet episode 1 still comes out as not played. Without a
    // catalogue no episode counts as the first and the requested state stands.
    record->episodeState = IsFirstEpisode(name) ? eEpisodePlayState::kNotPlayed : state;
    // A background save may be reading the list: the record joins it on unlock.
    if (m_threadLocked)
        Record(std::make_unique<GameStateEpisodeAddModification>(std::move(record)));
    else
        episodes.push_back(std::move(record));
}

// Asking has an effect: a missing record is created as unavailable, so the answer is true for a
// non-empty name. Use HasEpisode to test without adding anything.
bool GameStateModel::HasEpisodeForName(const std::string& name)
{
    if (name.empty())
        return false;
    if (!HasEpisode(name))
        AddEpisode(name, eEpisodePlayState::kUnavailable);
    return true;
}

eEpisodePlayState GameStateModel::GetEpisodeStateByName(std::string_view name) const
{
    // An episode without a record reads as unavailable. The committed state is just the starting
    // point; queued state changes are applied to it at the end.
    eEpisodePlayState state = eEpisodePlayState::kUnavailable;
    for (const std::unique_ptr<EpisodePlaythroughModel>& episode : episodes)
    {
        if (episode && episode->name == name)
        {
            state = episode->episodeState;
            break;
        }
    }
    return Fold(state, [name](const Entry& entry, eEpisodePlayState value) { return entry.GetEpisodeState(name, value, false); });
}

void GameStateModel::SetEpisodeStateByName(std::string_view name, eEpisodePlayState state)
{
    if (m_threadLocked)
    {
        // The existence test sees queued additions. Entries are replayed in the order they were
        // recorded, so a record added under this lock is in the list before its state change is
        // applied. A name without a record changes nothing, locked or not.
        if (HasEpisode(name))
            Record(std::make_unique<GameStateEpisodeStateModification>(state, std::string(name)));
        return;
    }
    for (const std::unique_ptr<EpisodePlaythroughModel>& episode : episodes)
    {
        if (episode && episode->name == name)
        {
            episode->episodeState = state;
            return;
        }
    }
}

eEpisodePlayState GameStateModel::GetEpisodeStateByNumber(int32_t number) const
{
    eEpisodePlayState state = eEpisodePlayState::kUnavailable;
    for (const std::unique_ptr<EpisodePlaythroughModel>& episode : episodes)
    {
        if (episode && episode->GetNumber() == number)
        {
            state = episode->episodeState;
            break;
        }
    }
    if (!m_threadLocked)
        return state;
    // Queued state changes carry the episode's name, so the number has to be turned into one
    // before the queue can be asked. That is put off until the model is known to be locked, which
    // spares the usual read from building a string.
    const std::string name = EpisodePlaythroughModel::GetNameFromNumber(number);
    return Fold(state, [&name](const Entry& entry, eEpisodePlayState value) { return entry.GetEpisodeState(name, value, true); });
}

void GameStateModel::SetEpisodeStateByNumber(int32_t number, eEpisodePlayState state)
{
    // Resolves the number to a record, queued ones included, and leaves the change to
    // SetEpisodeStateByName, so the locked case is handled in one place. The scratch list is
    // shared with GetCurrentEpisodeName, and either call overwrites its contents.
    GetEpisodeListCopy(m_cachedEpisodeList);
    for (EpisodePlaythroughModel* episode : m_cachedEpisodeList)
    {
        if (episode->GetNumber() == number)
        {
            SetEpisodeStateByName(episode->name, state);
            return;
        }
    }
}

// The list is a copy but the records are not: the pointers belong to the model or to queued
// entries. Do not keep them across Bind, SetFromExisting or an unlock, and do not write through
// them while the model is locked.
void GameStateModel::GetEpisodeListCopy(std::vector<EpisodePlaythroughModel*>& list) const
{
    list.clear();
    for (const std::unique_ptr<EpisodePlaythroughModel>& episode : episodes)
    {
        if (episode)
            list.push_back(episode.get());
    }
    if (!m_threadLocked)
        return;
    for (const std::unique_ptr<Entry>& entry : m_lockedModificationQueue)
    {
        const auto* added = dynamic_cast<const GameStateEpisodeAddModification*>(entry.get());
        if (added != nullptr && added->episode() != nullptr)
            list.push_back(added->episode());
    }
}

std::string GameStateModel::GetCurrentEpisodeName() const
{
    if (GetCurrentCheckpoint() != nullptr)
        return std::string(GetCurrentCheckpointEpisode(false));
    GetEpisodeListCopy(m_cachedEpisodeList);
    // By number; records of one number keep their list order. An insertion sort: the list is a handful
    // of records, and a stable library sort would take a buffer from the heap on every read.
    for (size_t i = 1; i < m_cachedEpisodeList.size(); ++i)
    {
        EpisodePlaythroughModel* record = m_cachedEpisodeList[i];
        size_t at = i;
        for (; at > 0 && m_cachedEpisodeList[at - 1]->GetNumber() > record->GetNumber(); --at)
            m_cachedEpisodeList[at] = m_cachedEpisodeList[at - 1];
        m_cachedEpisodeList[at] = record;
    }
    // Without a checkpoint the episode is worked out from the play states. The first in progress,
    // by number, wins outright; next comes the highest-numbered finished one; then the first that
    // is not unavailable. With 1 and 2 finished and 3 not played the answer is 2; with 3 in
    // progress it is 3; if they are all unavailable it is empty.
    const EpisodePlaythroughModel* candidate = nullptr;
    for (const EpisodePlaythroughModel* episode : m_cachedEpisodeList)
    {
        switch (GetEpisodeStateByName(episode->name))
        {
            case eEpisodePlayState::kInProgress: return episode->name;
            case eEpisodePlayState::kFinished: candidate = episode; break;
            case eEpisodePlayState::kUnavailable: break;
            default:
                if (candidate == nullptr)
                    candidate = episode;
                break;
        }
    }
    return candidate != nullptr ? candidate->name : std::string();
}

// -------------------------------------------------------------------------- binding, definitions

void GameStateModel::Bind(StoryExport* rootData)
{
    // A locked model ignores the request and keeps its present binding: a save may be reading the
    // lists, and queued entries point at states that would be destroyed here.
    if (m_threadLocked)
        return;
    variables.clear();
    items.clear();
    majorChoiceVariables.clear();
    minorChoiceVariables.clear();
    floatValuesDict.clear();
    gameTime = 0.0f;
    timeInGame = 0.0f;
    infoCastCache.clear();
    checkpoints.clear();
    episodes.clear();
    currentCheckpoint.reset();
    e4Checkpoint.reset();
    // The states the ignore list named are gone; the catalogue names the new ones below.
    m_checkpointIgnoreVariables.clear();
    // By index: a listener may read the flags while they are cleared one by one.
    for (size_t i = 0; i < flags.size(); ++i)
    {
        const std::string flag = flags[i];
        RaiseFlagChanged(flag, false);
    }
    flags.clear();
    // Both lookups must be empty before SyncStoryObjects runs. Otherwise it would find the old
    // names, take them for existing states and write through pointers to states that were
    // destroyed above.
    m_currentVariablesHash.clear();
    m_currentItemsHash.clear();
    SyncStoryObjects(rootData);
    // The catalogue rebuilds the list now when its episodes are in, else once they are.
    if (GameDataManager* catalogue = Catalogue())
        catalogue->InitIgnoreList();
}

void GameStateModel::SyncStoryObjects(StoryExport* rootData)
{
    if (m_threadLocked)
        return;
    // The model does not own the story data, yet its states and character lookups point into it,
    // so the data must outlive the binding. Binding to null leaves no characters to find.
    m_rootData = rootData;
    if (rootData == nullptr)
        return;
    for (const std::unique_ptr<StoryVariable>& definition : rootData->variables)
    {
        if (!definition)
            continue;
        // After Bind the lookups are empty, so states are created here. On a model that already
        // has states, the existing object is kept and put back to its starting value, so pointers
        // to it, such as those in the ignore list, stay valid.
        GameStateVariableModel* state = FindVariable(definition->nodeName);
        if (state != nullptr)
            state->currentValue = definition->initialValue;
        else
            state = Adopt(GameStateVariableModel::CreateFromStoryVariable(definition.get()), definition->nodeName, variables,
                          m_currentVariablesHash);
        // Raised for each definition, even if the value is unchanged, so listeners get a full
        // round of values. Later definitions may not have their states yet when an early listener
        // runs.
        RaiseValueChanged(*state);
    }
    for (const std::unique_ptr<StoryItem>& definition : rootData->items)
    {
        if (!definition)
            continue;
        GameStateItemModel* state = FindItem(definition->nodeName);
        if (state != nullptr)
            state->currentOwnedBy = definition->initalOwnedBy;
        else
            state = Adopt(GameStateItemModel::CreateFromStoryItem(definition.get()), definition->nodeName, items, m_currentItemsHash);
        RaiseValueChanged(*state);
    }
}

void GameStateModel::RebuildHashes()
{
    m_currentVariablesHash.clear();
    m_currentItemsHash.clear();
    for (const std::unique_ptr<GameStateVariableModel>& variable : variables)
    {
        // The lookup follows the list: a new entry is made under the lower-cased name. If two
        // names differ just in letter case, emplace keeps the first and the other cannot be
        // reached by name.
        if (variable)
            m_currentVariablesHash.emplace(ToLowerInvariant(variable->Name()), variable.get());
    }
    for (const std::unique_ptr<GameStateItemModel>& item : items)
    {
        if (item)
            m_currentItemsHash.emplace(ToLowerInvariant(item->Name()), item.get());
    }
}

bool GameStateModel::IsInE4() const
{
    const GameDataManager* catalogue = Catalogue();
    // Asked anew on each call, so the active checkpoint slot changes the moment the catalogue
    // moves into or out of episode 4. Code that reads a checkpoint and writes it back must do both
    // under the same current episode. Without a catalogue the ordinary slot is used.
    return catalogue != nullptr && catalogue->currentEpisodeNumber() == 4;
}

// ------------------------------------------------------------------------------------- checkpoints

int32_t GameStateModel::GetCheckpointModelIndex(std::string_view identifier) const
{
    // Searches the committed list alone, since a queued checkpoint has no index yet. The result is
    // valid until the list changes; -1 means no match.
    for (size_t i = 0; i < checkpoints.size(); ++i)
    {
        if (checkpoints[i] && checkpoints[i]->pointIdentifier == identifier)
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool GameStateModel::HasCheckpoint(std::string_view identifier) const
{
    bool has = GetCheckpointModelIndex(identifier) >= 0;
    // Both current slots are searched whatever the episode, so a name held by the episode 4
    // checkpoint is reported outside episode 4 too. Queued changes are applied last.
    for (const MidLevelCheckpointModel* current : {GetCurrentCheckpoint(), GetE4CurrentCheckpoint()})
    {
        if (!has && current != nullptr && current->stateCheckpoint && current->stateCheckpoint->pointIdentifier == identifier)
            has = true;
    }
    return Fold(has, [identifier](const Entry& entry, bool value) { return entry.HasCheckpoint(identifier, value); });
}

void GameStateModel::GetCheckpointListCopy(std::vector<CheckpointModel*>& list) const
{
    list.clear();
    for (const std::unique_ptr<CheckpointModel>& checkpoint : checkpoints)
    {
        if (checkpoint)
            list.push_back(checkpoint.get());
    }
    if (!m_threadLocked)
        return;
    for (const std::unique_ptr<Entry>& entry : m_lockedModificationQueue)
    {
        const auto* change = dynamic_cast<const GameStateCheckpointModification*>(entry.get());
        if (change == nullptr || change->checkpoint() == nullptr)
            continue;
        if (change->m_listOperation == eListOperationType::kRemove)
        {
            // A removal is matched by the object's address, not by its name, so an old checkpoint
            // can be queued for removal and a new one of the same name for addition without the
            // two being confused.
            if (auto found = std::find(list.begin(), list.end(), change->checkpoint()); found != list.end())
                list.erase(found);
        }
        else
            list.push_back(change->checkpoint());
    }
}

void GameStateModel::RemoveCheckpoint(std::string_view identifier)
{
    if (!HasCheckpoint(identifier))
        return;
    // A stored checkpoint is removed first and that ends the call. The current checkpoint is
    // dropped just when no stored one had the name, so one call does not remove both.
    if (RemoveStoredCheckpoint(identifier))
        return;
    const MidLevelCheckpointModel* current = GetCurrentCheckpoint();
    if (current != nullptr && current->stateCheckpoint && current->stateCheckpoint->pointIdentifier == identifier)
        SetCurrentCheckpoint(nullptr);
}

bool GameStateModel::RemoveStoredCheckpoint(std::string_view identifier)
{
    // The merged list is searched, so a checkpoint still waiting to be added can be removed before
    // the unlock.
    GetCheckpointListCopy(m_cachedCheckpointList);
    for (CheckpointModel* stored : m_cachedCheckpointList)
    {
        if (stored->pointIdentifier != identifier)
            continue;
        // An entry made from a plain pointer records a removal; one made from a unique_ptr, as in
        // AppendStoredCheckpoint, records an addition and takes ownership. The stored object stays
        // alive for the running save and leaves the list on unlock.
        if (m_threadLocked)
            Record(std::make_unique<GameStateCheckpointModification>(stored));
        else
            std::erase_if(checkpoints, [stored](const std::unique_ptr<CheckpointModel>& checkpoint) { return checkpoint.get() == stored; });
        return true;
    }
    return false;
}

void GameStateModel::AddModifyCheckpoint(std::unique_ptr<CheckpointModel> checkpoint)
{
    if (!checkpoint)
        return;
    // Replacing means removing and then appending, so the checkpoint moves to the end of the list.
    // When the name belongs to the current checkpoint alone, that one is cleared.
    if (HasCheckpoint(checkpoint->pointIdentifier))
        RemoveCheckpoint(checkpoint->pointIdentifier);
    AppendStoredCheckpoint(std::move(checkpoint));
}

// Does not look for an existing checkpoint of that name; callers remove it first, or the list
// would hold two and searches would return the older one.
void GameStateModel::AppendStoredCheckpoint(std::unique_ptr<CheckpointModel> checkpoint)
{
    if (m_threadLocked)
        Record(std::make_unique<GameStateCheckpointModification>(std::move(checkpoint)));
    else
        checkpoints.push_back(std::move(checkpoint));
}

// While locked the result may be the object held by a queue entry, so it already reflects a
// SetCurrentCheckpoint made under the lock. Do not keep the pointer across an unlock or another
// set.
MidLevelCheckpointModel* GameStateModel::GetCurrentCheckpoint() const
{
    return Fold(currentCheckpoint.get(), [](const Entry& entry, MidLevelCheckpointModel* value) { return entry.GetMidLevelCheckpoint(value); });
}

MidLevelCheckpointModel* GameStateModel::GetE4CurrentCheckpoint() const
{
    return Fold(e4Checkpoint.get(), [](const Entry& entry, MidLevelCheckpointModel* value) { return entry.Get_E4_MidLevelCheckpoint(value); });
}

// Passing null clears the checkpoint. While locked the old object stays in the field for the save
// that is reading it, and the new one, or the clearing, takes effect in the replay.
void GameStateModel::SetCurrentCheckpoint(std::unique_ptr<MidLevelCheckpointModel> checkpoint)
{
    if (m_threadLocked)
        Record(std::make_unique<GameStateMidLevelCheckpointModification>(std::move(checkpoint)));
    else
        currentCheckpoint = std::move(checkpoint);
}

void GameStateModel::SetE4CurrentCheckpoint(std::unique_ptr<MidLevelCheckpointModel> checkpoint)
{
    if (m_threadLocked)
        Record(std::make_unique<GameState_E4_MidLevelCheckpointModification>(std::move(checkpoint)));
    else
        e4Checkpoint = std::move(checkpoint);
}

bool GameStateModel::HasCurrentCheckpoint(bool ignoreE4) const
{
    // With ignoreE4 the ordinary slot is asked whatever the episode; otherwise the slot of the
    // current episode is.
    return (ignoreE4 || !IsInE4() ? GetCurrentCheckpoint() : GetE4CurrentCheckpoint()) != nullptr;
}

const MidLevelCheckpointModel* GameStateModel::ChosenCurrentCheckpoint(bool ignoreE4) const
{
    if (!HasCurrentCheckpoint(false))
        return nullptr;
    return ignoreE4 || !IsInE4() ? GetCurrentCheckpoint() : GetE4CurrentCheckpoint();
}

std::string_view GameStateModel::GetCurrentCheckpointEpisode(bool ignoreE4) const
{
    const MidLevelCheckpointModel* chosen = ChosenCurrentCheckpoint(ignoreE4);
    return chosen != nullptr ? std::string_view(chosen->currentEpisode) : std::string_view();
}

std::string_view GameStateModel::GetCurrentCheckpointScene(bool ignoreE4) const
{
    const MidLevelCheckpointModel* chosen = ChosenCurrentCheckpoint(ignoreE4);
    return chosen != nullptr ? std::string_view(chosen->currentScene) : std::string_view();
}

MidLevelCheckpointModel* GameStateModel::ActiveCurrentCheckpoint() const { return IsInE4() ? GetE4CurrentCheckpoint() : GetCurrentCheckpoint(); }

void GameStateModel::SetActiveCurrentCheckpoint(std::unique_ptr<MidLevelCheckpointModel> checkpoint)
{
    if (IsInE4())
        SetE4CurrentCheckpoint(std::move(checkpoint));
    else
        SetCurrentCheckpoint(std::move(checkpoint));
}

std::string GameStateModel::GetCurrentCheckpointIdentifier() const
{
    const MidLevelCheckpointModel* active = HasCurrentCheckpoint(false) ? ActiveCurrentCheckpoint() : nullptr;
    // Empty both when there is no active checkpoint and when it holds no state snapshot, so an
    // empty result does not prove that the slot is empty.
    return active != nullptr && active->stateCheckpoint ? active->stateCheckpoint->pointIdentifier : std::string();
}

namespace {

// The checkpoint was taken in a scene other than the catalogue's current one (letter case ignored).
bool OfAnotherScene(const MidLevelCheckpointModel& checkpoint)
{
    const GameDataManager* catalogue = Catalogue();
    const std::optional<std::string> scene = catalogue != nullptr ? catalogue->GetCurrentSceneName() : std::nullopt;
    // Without a catalogue or a current scene the comparison is against an empty name, so a
    // checkpoint with a scene counts as belonging elsewhere. Two of the callers then discard it,
    // so the catalogue's scene must be set before a restore.
    return !EqualsIgnoreCase(checkpoint.currentScene, scene.value_or(std::string()));
}

GraphManager* StoryGraph()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_graphManager.get() : nullptr;
}

}  // namespace

DataEditor::Graph::EditableDataObjectGraphed* GameStateModel::GetTraversalFinalNode() const
{
    const MidLevelCheckpointModel* active = ActiveCurrentCheckpoint();
    const GameDataManager* catalogue = Catalogue();
    if (active == nullptr || GameMaster::Instance() == nullptr || catalogue == nullptr || catalogue->currentScene == nullptr)
        return nullptr;
    // Unlike SetGraphFromModel, this is a pure query: a checkpoint of another scene gives null
    // here and is left in place.
    if (active->currentScene.empty() || OfAnotherScene(*active))
        return nullptr;
    const std::vector<DataEditor::Graph::EditableDataObjectGraphed*> visited = active->GetVisitedGraphNodes();
    return visited.empty() ? nullptr : visited.back();
}

void GameStateModel::CheckpointCurrentModel(const std::string& identifier, const std::string& nodeUID, bool goToNext,
                                            const std::function<void()>& finished)
{
    if (identifier.empty())
    {
        // The finished callback is not called on this path, so the waiting flag is cleared here.
        // Left set, it would keep the save system reporting itself busy.
        if (GameStateManager* manager = GameMaster::States())
            manager->m_waitingForCheckpoint = false;
        return;
    }
    // Not RemoveCheckpoint, which could clear the current checkpoint when it has the same name;
    // that object is the one brought up to date below.
    RemoveStoredCheckpoint(identifier);

    MidLevelCheckpointModel* current = ActiveCurrentCheckpoint();
    // The code below writes through current even if the slot was empty before, so it depends on
    // this call leaving current pointing at a usable checkpoint. The returned pointer is empty
    // when there is no new object to hand to the model.
    std::unique_ptr<MidLevelCheckpointModel> made = MidLevelCheckpointModel::MakeMidLevelCheckpointModel(current, *this, nodeUID, identifier);
    // Read back by SetGraphFromModel, which then steps past the stored node instead of stopping on
    // it.
    current->goToNext = goToNext;
    const GameDataManager* catalogue = Catalogue();
    const std::string episode = catalogue != nullptr && catalogue->currentEpisode != nullptr ? catalogue->currentEpisode->nodeName : std::string();
    const std::string scene = catalogue != nullptr ? catalogue->GetCurrentSceneName().value_or(std::string()) : std::string();
    // An unknown episode leaves the name already in the checkpoint. If the slot is empty the
    // getter returns an empty text, which differs from a known episode, so a first checkpoint gets
    // its name as well. The scene below follows the same rule.
    if (!episode.empty() && episode != GetCurrentCheckpointEpisode(false))
        current->currentEpisode = episode;
    if (!scene.empty() && scene != GetCurrentCheckpointScene(false))
        current->currentScene = scene;

    // Stored before the completion: the save it starts locks the model, and a checkpoint object made
    // just now would otherwise wait in the change queue and miss that save.
    if (made)
        SetActiveCurrentCheckpoint(std::move(made));
    if (finished)
        finished();
    CloseBoundary(identifier);
}

void GameStateModel::SceneCheckpointCurrentModel(const std::string& identifier, const std::string& nodeUID, bool updateCollectable, bool startEpisode)
{
    if (identifier.empty())
        return;
    RemoveStoredCheckpoint(identifier);
    auto snapshot = std::make_unique<CheckpointModel>(*this, identifier, nodeUID);
    const GameDataManager* catalogue = Catalogue();
    if (catalogue == nullptr || catalogue->currentEpisode == nullptr)
        return;
    const std::string episode = catalogue->currentEpisode->nodeName;
    if (startEpisode)
    {
        // The call creates a missing record as a side effect. That has to happen before the state
        // is set, because SetEpisodeStateByName ignores names without a record.
        if (HasEpisodeForName(episode))
            SetEpisodeStateByName(episode, eEpisodePlayState::kInProgress);
        else
            AddEpisode(episode, eEpisodePlayState::kInProgress);
    }
    const std::string scene = catalogue->GetCurrentSceneName().value_or(std::string());

    // The stored list gets a copy of its own: the current checkpoint keeps the snapshot.
    std::unique_ptr<CheckpointModel> stored = updateCollectable ? CopyCheckpoint(*snapshot, identifier) : nullptr;
    // CopyCheckpoint leaves the node id out, so the stored copy receives it here.
    if (stored)
        stored->m_nodeUID = nodeUID;
    MidLevelCheckpointModel* current = ActiveCurrentCheckpoint();
    // The snapshot is handed over in this call and is empty afterwards, so the copy for the stored
    // list has to be made above.
    std::unique_ptr<MidLevelCheckpointModel> made = MidLevelCheckpointModel::MakeMidLevelCheckpointModel(current, std::move(snapshot), episode, scene);
    // A scene checkpoint resumes on its own node, so a value left from an earlier mid-level
    // checkpoint in the same object has to be reset.
    current->goToNext = false;
    if (stored)
        AppendStoredCheckpoint(std::move(stored));
    if (made)
        SetActiveCurrentCheckpoint(std::move(made));
    CloseBoundary(identifier);
}

void GameStateModel::CloseBoundary(const std::string& identifier)
{
    const GameDataManager* catalogue = Catalogue();
    const std::string outfit = catalogue != nullptr && catalogue->currentOutfitObject != nullptr ? catalogue->currentOutfitObject->nameKey : std::string();
    // The time is cut to whole seconds: 59.9 is logged as 59. Without an outfit the outfit text is
    // empty.
    AnalyticFunctions::LogBoundary(PlotloomData::Checkpoints::GetCheckpointNumber(identifier), static_cast<int32_t>(m_timeSinceLastBoundary),
                                   m_hintsSinceLastBoundary, m_npcsTalkedToSinceLastBoundary, m_graffitiSinceLastBoundary,
                                   m_backtalkSinceLastBoundary, outfit, identifier, m_looksSinceLastBoundary);
    ResetBoundaryAnalytics();
}

void GameStateModel::SetModelFromCheckpoint(std::string_view identifier)
{
    GraphManager::m_totalTraversalTime = 0.0f;
    // Just the committed list is searched. An unknown name leaves the model as it was, although
    // the traversal time has been reset by then.
    if (const int32_t stored = GetCheckpointModelIndex(identifier); stored >= 0)
        checkpoints[static_cast<size_t>(stored)]->ApplyToGameState(*this);
}

void GameStateModel::SetModelFromLastCheckpoint(bool ignoreSceneDiscrepency)
{
    MidLevelCheckpointModel* active = ActiveCurrentCheckpoint();
    if (active == nullptr)
        return;
    GraphManager::m_totalTraversalTime = 0.0f;
    // A checkpoint from another scene is dropped and the model keeps its present values. Passing
    // true skips the comparison and applies the checkpoint wherever the player is.
    if (!ignoreSceneDiscrepency && OfAnotherScene(*active))
    {
        SetActiveCurrentCheckpoint(nullptr);
        return;
    }
    if (!active->stateCheckpoint)
    {
        CommonTools::Output::ErrorMsg("Error in GameStateModel.SetModelFromLastCheckpoint: Could not find valid checkpoint for current state");
        return;
    }
    // A checkpoint without mid-level data switches the game mode's execute-mode header on before
    // its state is applied; one with such data leaves that setting alone.
    if (!active->hasMidLevelData)
        if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_gameModeManager)
            master->m_gameModeManager->SetExecuteModeHeader(true);
    active->stateCheckpoint->ApplyToGameState(*this);
}

void GameStateModel::SetGraphFromModel()
{
    MidLevelCheckpointModel* active = ActiveCurrentCheckpoint();
    if (active == nullptr)
        return;
    // The visited nodes are replayed just in the scene the checkpoint was taken in. Elsewhere the
    // checkpoint is discarded, and later calls find none.
    if (OfAnotherScene(*active))
    {
        SetActiveCurrentCheckpoint(nullptr);
        return;
    }
    GraphManager* graph = StoryGraph();
    if (graph == nullptr)
        return;
    const std::vector<DataEditor::Graph::EditableDataObjectGraphed*> visited = active->GetVisitedGraphNodes();
    // The order of the next three steps matters. The visited path is replayed first, then the
    // graph moves to the stored node unless it is already there, and goToNext finally skips ahead
    // from wherever that left it. Skipping earlier would start from the wrong node.
    graph->TraverseImmediatelyAlongPath(&visited);
    if (DataEditor::Graph::EditableDataObjectGraphed* node = active->GetGraphNodeFromStoredUID(); node != nullptr && node != graph->CurrentGraphNode())
        graph->SetNextAndExitCurrent(node);
    if (active->goToNext)
        graph->SkipNextOrCurrentNode();
    // Windows are reset after the graph has moved, in the variant that fits the checkpoint.
    if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_brimorUI)
    {
        if (active->hasMidLevelData)
            master->m_brimorUI->ResetWindowsForMidLevelCheckpoint();
        else
            master->m_brimorUI->ResetWindowsForSceneCheckpoint();
    }
}

// ------------------------------------------------------------------------------------------ lock

void GameStateModel::UnLockPropertyChanges()
{
    // Cleared before the replay: with the mark still set, a setter reached from an entry would
    // queue its change again instead of writing it, and the queue would grow while it is being
    // walked.
    m_threadLocked = false;
    // First to last. An entry writes into the model's fields, never into the queue.
    for (const std::unique_ptr<Entry>& entry : m_lockedModificationQueue)
        entry->ApplyToGameState();
    m_lockedModificationQueue.clear();
}

// ----------------------------------------------------------------------------------------- payload

namespace {

// JSON text for a model cannot begin with these bytes, so the first four are enough to tell the
// two payload forms apart.
constexpr std::string_view c_pblSignature = "PBL\xAA";

std::string BlanksToUnderscores(std::string_view location)
{
    // Just blanks are replaced and letter case is kept: "Old Pier" becomes "Old_Pier".
    std::string text(location);
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

// The first flag equal to the old name in any letter case goes, and the new name is appended.
void ReplaceFlag(std::vector<std::string>& list, std::string_view oldName, const std::string& newName)
{
    auto found = std::find_if(list.begin(), list.end(), [&](const std::string& flag) { return EqualsIgnoreCase(flag, oldName); });
    if (found == list.end())
        return;
    // The old entry goes before the new one is added, so the list keeps its length and the renamed
    // flag moves to the end.
    list.erase(found);
    list.push_back(newName);
}


}  // namespace

// Writes the committed fields and not the change queue. A change made during a save is therefore
// part of the next save, not of the running one.
std::vector<uint8_t> GameStateModel::WriteToBuffer() const
{
    // The form escapes every character outside printable ASCII, so the text is its own bytes.
    const std::string text = DataEditor::JsonSerializer::SerializeObject(*this, DataEditor::JsonFormat::kStreamlined);
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::unique_ptr<GameStateModel> GameStateModel::ReadFromBuffer(std::span<const uint8_t> bytes)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The binary form returns from this branch. The check for missing arrays and the play-state
    // upgrade below apply to the JSON form.
    if (text.starts_with(c_pblSignature))
    {
        std::unique_ptr<GameStateModel> read = ProtoBufLike::PBLDeserializer::DeserializeFromBytes<GameStateModel>(bytes);
        DataEditor::EditableDataObjectManager::FixupPointers();
        return read;
    }

    std::unique_ptr<GameStateModel> read = DataEditor::JsonSerializer::DeserializeJsonObject<GameStateModel>(text);
    if (read == nullptr)
    {
        CommonTools::Output::ErrorMsg("GameStateModel: Could not Deserialize Data: ");
        CommonTools::Output::ErrorMsg("the payload holds no readable game-state model");
        return nullptr;
    }
    DataEditor::EditableDataObjectManager::FixupPointers();
    // A text can parse and still lack one of these arrays. The mark makes SetFromExisting refuse
    // such a model; otherwise the differing list sizes would put the running variables back to
    // their starting values.
    read->m_incomplete = !DataEditor::JsonUtil::HoldsArrays(text, {"variables", "items", "flags"});

    // Retired play states become their successors.
    std::vector<std::pair<int32_t, eEpisodePlayState>> upgrades;
    for (const std::unique_ptr<EpisodePlaythroughModel>& episode : read->episodes)
        if (episode)
            upgrades.emplace_back(episode->GetNumber(), EpisodePlaythroughModel::TryUpgradeState(episode->episodeState));
    // Goes through the number-based setter of the model just read. That model is new and not
    // locked, so the states are written at once.
    for (const auto& [number, state] : upgrades)
        read->SetEpisodeStateByNumber(number, state);
    return read;
}

bool GameStateModel::SetFromExisting(GameStateModel* loaded)
{
    // Nothing is merged while locked, yet the result is true, so true does not prove that the save
    // was taken in. False is kept for a missing or incomplete model, and the running state is
    // untouched then.
    if (m_threadLocked)
        return true;
    if (loaded == nullptr || loaded->m_incomplete)
        return false;

    // Different counts mean the save was made with another set of definitions. Running values are
    // reset first so that a variable the save does not know starts fresh instead of keeping the
    // value of the previous play: with 120 running and 118 saved, at least two have no
    // counterpart. With equal counts an unmatched variable keeps its value.
    if (loaded->variables.size() != variables.size())
        for (const std::unique_ptr<GameStateVariableModel>& variable : variables)
            variable->currentValue = variable->InitialValue();
    for (const std::unique_ptr<GameStateVariableModel>& saved : loaded->variables)
    {
        // Saved states are matched by name and copied into the running objects, which stay in
        // place, so the lookups and the ignore list remain valid. Saved variables that the story
        // no longer defines are skipped.
        GameStateVariableModel* running = saved ? FindVariable(saved->Name()) : nullptr;
        if (running == nullptr)
            continue;
        if (s_PrintLoadedDifferences)
        {
            if (running->Name() != saved->Name())
                CommonTools::Output::Msg("Found Difference in Loaded File for StoryVariable: {0} -> {1}", running->Name(), saved->Name());
            if (running->currentValue != saved->currentValue)
                CommonTools::Output::Msg("Found Difference in Loaded File for CurrentValue: {0} -> {1}", running->currentValue,
                                         saved->currentValue);
        }
        running->SetFromExisting(*saved);
    }

    // The same rule for items. The starting owner is looked up by name so that the pointer leads
    // into the bound story data.
    if (loaded->items.size() != items.size())
        for (const std::unique_ptr<GameStateItemModel>& item : items)
            item->currentOwnedBy = FindCharacter(item->InitialOwner());
    for (const std::unique_ptr<GameStateItemModel>& saved : loaded->items)
    {
        GameStateItemModel* running = saved ? FindItem(saved->Name()) : nullptr;
        if (running == nullptr)
            continue;
        if (s_PrintLoadedDifferences)
        {
            if (running->Name() != saved->Name())
                CommonTools::Output::Msg("Found Difference in Loaded File for StoryItem: {0} -> {1}", running->Name(), saved->Name());
            if (running->currentOwnedBy != nullptr && saved->currentOwnedBy != nullptr && running->CurrentOwner() != saved->CurrentOwner())
                CommonTools::Output::Msg("Found Difference in Loaded File for CurrentValue: {0} -> {1}", running->CurrentOwner(),
                                         saved->CurrentOwner());
        }
        running->SetFromExisting(*saved);
    }

    // From here on the contents are moved, not copied, so loaded must not be used as a model
    // afterwards. Flags and the objective are replaced without change events of their own; the
    // single event at the end stands for the whole merge.
    flags = std::move(loaded->flags);
    currentObjective = std::move(loaded->currentObjective);
    majorChoiceVariables = std::move(loaded->majorChoiceVariables);
    minorChoiceVariables = std::move(loaded->minorChoiceVariables);
    episodes = std::move(loaded->episodes);
    checkpoints = std::move(loaded->checkpoints);
    floatValuesDict = std::move(loaded->floatValuesDict);
    currentCheckpoint = std::move(loaded->currentCheckpoint);
    e4Checkpoint = std::move(loaded->e4Checkpoint);
    gameTime = loaded->gameTime;
    timeInGame = loaded->timeInGame;
    versionFlags = loaded->versionFlags;
    infoCastCache = std::move(loaded->infoCastCache);
    // What was moved out is left empty, so the temporary model frees only the states it still owns.
    loaded->flags.clear();
    loaded->episodes.clear();
    loaded->checkpoints.clear();
    loaded->floatValuesDict.clear();
    loaded->infoCastCache.clear();

    // The location step has to run before the case step, because the second one searches for names
    // that already end in a location. The bits are kept in the model and written with the next
    // save, so neither step is repeated.
    if ((versionFlags & 1) == 0)
    {
        MigratePosterLocations();
        versionFlags |= 1;
    }
    if ((versionFlags & 2) == 0)
    {
        MigratePosterCase();
        versionFlags |= 2;
    }
    RepairEpisode1End();
    // Invoked after the migrations and the repair, so listeners see the final flag names and
    // checkpoints.
    GameStateManager::s_onModelLoadChanged.Invoke();
    return true;
}

// Renames the flag in the stored checkpoints, the running flags and the current checkpoint, so
// that restoring a checkpoint does not bring the old name back. The old name is matched in any
// letter case.
void GameStateModel::RenamePosterFlag(const std::string& oldName, const std::string& newName)
{
    for (const std::unique_ptr<CheckpointModel>& checkpoint : checkpoints)
        if (checkpoint)
            ReplaceFlag(checkpoint->flags, oldName, newName);
    auto found = std::find_if(flags.begin(), flags.end(), [&](const std::string& flag) { return EqualsIgnoreCase(flag, oldName); });
    if (found != flags.end())
    {
        // Erased before the new name is set. When both names are the same text, setting first
        // would find the flag present and add nothing, and the erase would then lose it. SetFlag
        // also tells the listeners, which the checkpoint copies do not need.
        flags.erase(found);
        SetFlag(newName, true);
    }
    if (currentCheckpoint && currentCheckpoint->stateCheckpoint)
        ReplaceFlag(currentCheckpoint->stateCheckpoint->flags, oldName, newName);
}

void GameStateModel::MigratePosterLocations()
{
    // The poster table must be filled before a save is merged, because the caller marks this step
    // as done even when the table is empty. Posters without a location keep their flag name.
    for (const auto& [key, poster] : PosterWindow::s_posterData)
    {
        if (poster == nullptr || poster->location.empty())
            continue;
        const std::string oldName = poster->ShouldShowSaveName();
        RenamePosterFlag(oldName, oldName + "_" + BlanksToUnderscores(poster->location));
    }
}

void GameStateModel::MigratePosterCase()
{
    for (const auto& [key, poster] : PosterWindow::s_posterData)
    {
        if (poster == nullptr)
            continue;
        const std::string texture = poster->GetTextureName();
        // The flag may carry any of the known locations, so each one is tried. For a texture
        // "Harbor_Red" and the location "Old Pier", "Show_PosterHarbor_Red_Old_Pier" becomes
        // "Show_Posterharbor_red_Old_Pier"; the location keeps its case.
        for (const std::string& location : LocationTabUI::s_locations)
        {
            const std::string suffix = "_" + BlanksToUnderscores(location);
            RenamePosterFlag("Show_Poster" + texture + suffix, "Show_Poster" + ToLowerInvariant(texture) + suffix);
        }
    }
}

void GameStateModel::RepairEpisode1End()
{
    static constexpr std::string_view c_episode1End = "Episode1End";
    // Acts just on a save that has stored checkpoints and a finished episode 1, but no stored
    // "Episode1End". It appends to the list directly and so needs an unlocked model, which
    // SetFromExisting has made sure of.
    if (checkpoints.empty() || GetEpisodeStateByNumber(1) != eEpisodePlayState::kFinished)
        return;
    auto named = [&](std::string_view identifier) {
        return std::find_if(checkpoints.begin(), checkpoints.end(), [&](const std::unique_ptr<CheckpointModel>& checkpoint) {
            return checkpoint && checkpoint->pointIdentifier == identifier;
        });
    };
    if (named(c_episode1End) != checkpoints.end())
        return;
    // The stored copies are checkpoints of their own: the current checkpoint keeps its snapshot, and
    // the end of the last scene is not shared with the repaired one.
    if (currentCheckpoint && currentCheckpoint->stateCheckpoint && currentCheckpoint->stateCheckpoint->pointIdentifier == c_episode1End)
    {
        checkpoints.push_back(CopyCheckpoint(*currentCheckpoint->stateCheckpoint, std::string(c_episode1End)));
        // Copied by hand because CopyCheckpoint leaves the node id out.
        checkpoints.back()->m_nodeUID = currentCheckpoint->stateCheckpoint->m_nodeUID;
        return;
    }
    // The second choice is the stored checkpoint of this name, taken over under the new
    // identifier. Its node id is not carried over, and the original stays in the list. Without it
    // the save remains as it is and an error is logged.
    auto lastScene = named("E1_S10_B");
    if (lastScene == checkpoints.end())
    {
        CommonTools::Output::ErrorMsg("Failed to fix EP1 end save after it wasn't written out");
        return;
    }
    // The copy is complete before push_back can move the list's storage, so the iterator is still
    // valid when it is read; do not use it after this line.
    checkpoints.push_back(CopyCheckpoint(**lastScene, std::string(c_episode1End)));
}
