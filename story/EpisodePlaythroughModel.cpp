#include "story/EpisodePlaythroughModel.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_ENUM(EpisodePlaythroughModel::eEpisodePlayState, "EpisodePlaythroughModel+eEpisodePlayState")
{
    type.Add("kUnavailableOLD", EpisodePlaythroughModel::eEpisodePlayState::kUnavailableOLD)
        .Add("kNotPlayed", EpisodePlaythroughModel::eEpisodePlayState::kNotPlayed)
        .Add("kInProgress", EpisodePlaythroughModel::eEpisodePlayState::kInProgress)
        .Add("kFinished", EpisodePlaythroughModel::eEpisodePlayState::kFinished)
        .Add("kUnavailable", EpisodePlaythroughModel::eEpisodePlayState::kUnavailable);
}

QUORV_REGISTER_TYPE(EpisodePlaythroughModel, "EpisodePlaythroughModel", DataEditor::EditableDataObject)
{
    type.Field("name", &EpisodePlaythroughModel::name);
    type.Field("episodeState", &EpisodePlaythroughModel::episodeState);
}
