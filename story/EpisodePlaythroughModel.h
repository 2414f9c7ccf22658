#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/TypeBuilder.h"
#include "foundation/data/EditableDataObject.h"

// The play record of one episode.
class EpisodePlaythroughModel : public DataEditor::EditableDataObject
{
    QUORV_TYPE(EpisodePlaythroughModel, DataEditor::EditableDataObject)

public:
    enum class eEpisodePlayState : int32_t
    {
        kUnavailableOLD = -1,  // retired: older saves hold it, loading upgrades it to kUnavailable
        kNotPlayed = 0,
        kInProgress = 1,
        kFinished = 2,
        kUnavailable = 3,
    };
    QUORV_DECLARE_NESTED_TYPE(eEpisodePlayState)

    // The episode's name as the catalogue names it, for example "E1".
    std::string name;
    eEpisodePlayState episodeState = eEpisodePlayState::kNotPlayed;
};
