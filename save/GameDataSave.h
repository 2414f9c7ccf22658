#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/data/EditableDataObject.h"
#include "story/EpisodePlaythroughModel.h"

// The header record of a save slot: where the player is, when it was saved, and how far each
// episode has been played.
class GameDataSave : public DataEditor::EditableDataObject
{
    QUORV_TYPE(GameDataSave, DataEditor::EditableDataObject)

public:
    std::string currentEpisode;
    std::string currentScene;
    std::vector<int32_t> saveDate;
    std::vector<EpisodePlaythroughModel::eEpisodePlayState> cachedEpisodes;
};
