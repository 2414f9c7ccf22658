#include "story/GameStateModel.h"

#include <algorithm>

#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "storydata/EpisodeObject.h"

QUORV_REGISTER_TYPE(GameStateModel, "GameStateModel", StoryDataObject)
{
    type.Field("variables", &GameStateModel::variables);
    type.Field("items", &GameStateModel::items);
    type.Field("flags", &GameStateModel::flags);
    type.Field("currentObjective", &GameStateModel::currentObjective);
    type.Field("checkpoints", &GameStateModel::checkpoints);
    type.Field("currentCheckpoint", &GameStateModel::currentCheckpoint);
    type.Field("e4Checkpoint", &GameStateModel::e4Checkpoint);
    type.Field("episodes", &GameStateModel::episodes);
    type.Field("majorChoiceVariables", &GameStateModel::majorChoiceVariables);
    type.Field("minorChoiceVariables", &GameStateModel::minorChoiceVariables);
    type.Field("floatValuesDict", &GameStateModel::floatValuesDict);
    type.Field("infoCastCache", &GameStateModel::infoCastCache);
    type.Field("gameTime", &GameStateModel::gameTime);
    type.Field("timeInGame", &GameStateModel::timeInGame);
    type.Field("versionFlags", &GameStateModel::versionFlags);
}

using eEpisodePlayState = EpisodePlaythroughModel::eEpisodePlayState;

namespace {

// The catalogue's episode numbered 1 is always open to play.
bool IsFirstEpisode(const std::string& name)
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_gameDataManager)
        return false;
    const BrimorData::EpisodeObject* episode = master->m_gameDataManager->FindEpisodeByName(name);
    return episode != nullptr && episode->episodeNumber() == 1;
}

}  // namespace

GameStateVariableModel* GameStateModel::FindVariable(std::string_view valueName) const
{
    for (const std::unique_ptr<GameStateVariableModel>& variable : variables)
    {
        if (!variable)
            continue;
        const std::string& name =
            variable->objectName.empty() && variable->storyVariable != nullptr ? variable->storyVariable->objectName : variable->objectName;
        if (QuorvEngine::EqualsIgnoreCase(name, valueName))
            return variable.get();
    }
    return nullptr;
}

EpisodePlaythroughModel* GameStateModel::FindEpisode(std::string_view name) const
{
    for (const std::unique_ptr<EpisodePlaythroughModel>& episode : episodes)
    {
        if (episode && episode->name == name)
            return episode.get();
    }
    return nullptr;
}

void GameStateModel::AddEpisode(const std::string& name, eEpisodePlayState state)
{
    if (FindEpisode(name) != nullptr)
        return;
    auto record = std::make_unique<EpisodePlaythroughModel>();
    record->name = name;
    record->episodeState = IsFirstEpisode(name) ? eEpisodePlayState::kNotPlayed : state;
    episodes.push_back(std::move(record));
}

bool GameStateModel::HasEpisodeForName(const std::string& name)
{
    if (name.empty())
        return false;
    if (FindEpisode(name) == nullptr)
        AddEpisode(name, eEpisodePlayState::kUnavailable);
    return true;
}

eEpisodePlayState GameStateModel::GetEpisodeStateByName(std::string_view name) const
{
    const EpisodePlaythroughModel* episode = FindEpisode(name);
    return episode != nullptr ? episode->episodeState : eEpisodePlayState::kUnavailable;
}

void GameStateModel::SetEpisodeStateByName(std::string_view name, eEpisodePlayState state)
{
    if (EpisodePlaythroughModel* episode = FindEpisode(name))
        episode->episodeState = state;
}

std::string GameStateModel::GetCurrentEpisodeName() const
{
    if (currentCheckpoint && !currentCheckpoint->currentEpisode.empty())
        return currentCheckpoint->currentEpisode;
    const EpisodePlaythroughModel* finished = nullptr;
    const EpisodePlaythroughModel* notPlayed = nullptr;
    for (const std::unique_ptr<EpisodePlaythroughModel>& episode : episodes)
    {
        if (!episode)
            continue;
        if (episode->episodeState == eEpisodePlayState::kInProgress)
            return episode->name;
        if (episode->episodeState == eEpisodePlayState::kFinished)
            finished = episode.get();
        else if (episode->episodeState == eEpisodePlayState::kNotPlayed && notPlayed == nullptr)
            notPlayed = episode.get();
    }
    if (finished != nullptr)
        return finished->name;
    return notPlayed != nullptr ? notPlayed->name : std::string();
}

int32_t GameStateModel::GetVal(std::string_view valueName) const
{
    const GameStateVariableModel* variable = FindVariable(valueName);
    return variable != nullptr ? variable->currentValue : 0;
}

void GameStateModel::SetValue(std::string_view valueName, int32_t value, bool quietly)
{
    GameStateVariableModel* variable = FindVariable(valueName);
    if (variable == nullptr)
        return;
    variable->currentValue = value;
    // The value-change listeners come with the story graph; a loud write is noted until then.
    if (!quietly && CallRecorder::IsRecording())
        CallRecorder::Record("GameStateModel.SetValue " + std::string(valueName) + " " + std::to_string(value));
}

void GameStateModel::ResetBoundaryAnalytics()
{
    m_timeSinceLastBoundary = 0.0f;
    CallRecorder::Record("GameStateModel.ResetBoundaryAnalytics");
}

bool GameStateModel::HasCheckpoint(std::string_view id) const
{
    for (const std::unique_ptr<CheckpointModel>& checkpoint : checkpoints)
    {
        if (checkpoint && checkpoint->pointIdentifier == id)
            return true;
    }
    for (const MidLevelCheckpointModel* current : {currentCheckpoint.get(), e4Checkpoint.get()})
    {
        if (current != nullptr && current->stateCheckpoint && current->stateCheckpoint->pointIdentifier == id)
            return true;
    }
    return false;
}

void GameStateModel::CreateIgnoreList(const std::vector<std::string>& names)
{
    for (const std::string& name : names)
    {
        if (FindVariable(name) == nullptr)
            continue;
        std::string lower = QuorvEngine::ToLowerInvariant(name);
        if (std::find(m_checkpointIgnoreList.begin(), m_checkpointIgnoreList.end(), lower) == m_checkpointIgnoreList.end())
            m_checkpointIgnoreList.push_back(std::move(lower));
    }
}
