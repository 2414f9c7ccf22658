#pragma once

#include <cstdint>
#include <optional>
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

    // Not played, no unique id.
    EpisodePlaythroughModel() = default;
    // Not played, with a fresh unique id.
    explicit EpisodePlaythroughModel(std::string episodeName);

    // The number in the name: the lower-cased name without its letters "e", read as a decimal number
    // ("E3" and "e3" are 3); 0 when that is no number. Kept after the first answer, but never for an
    // empty name.
    int32_t GetNumber() const;
    static std::string GetNameFromNumber(int32_t number);
    // The retired kUnavailableOLD becomes kUnavailable; every other state stays.
    static eEpisodePlayState TryUpgradeState(eEpisodePlayState state);

    // The episode's name as the catalogue names it, for example "E1".
    std::string name;
    eEpisodePlayState episodeState = eEpisodePlayState::kNotPlayed;

private:
    mutable std::optional<int32_t> m_parsedNumber;
};
