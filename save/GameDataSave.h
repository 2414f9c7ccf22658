#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/data/EditableDataObject.h"
#include "story/EpisodePlaythroughModel.h"

class GameStateModel;

// The header record of a save slot: where the player is, when it was saved, and how far each
// episode has been played, so the save-slot screens need not load the whole game state.
class GameDataSave : public DataEditor::EditableDataObject
{
    QUORV_TYPE(GameDataSave, DataEditor::EditableDataObject)

public:
    // Shown by the save-slot screen in place of an episode and a scene.
    static constexpr std::string_view c_storyComplete = "GLOBAL_CODE_STORYCOMPLETE";
    static constexpr std::string_view c_readyToStartEpisode = "GLOBAL_CODE_READYTOSTARTEPISODE";
    static constexpr std::string_view c_saveJustStarted = "GLOBAL_CODE_SAVEJUSTSTARTED";

    // Fills the record from stateModel (when set), with a new id and today's date, and answers its
    // JSON form as ASCII bytes.
    std::vector<uint8_t> WriteToBuffer();
    // A header read from JSON (its retired play states upgraded) or PBL; none, logged, otherwise.
    static std::unique_ptr<GameDataSave> ReadFromBuffer(std::span<const uint8_t> bytes);
    void SetSaveDateToNow();
    // The save date as the current language writes dates.
    std::string GetDateForCurrentLanguage() const;
    std::string GetDateStringDayFirst() const;
    std::string GetDateStringMonthFirst() const;
    std::string GetDateStringYearFirst() const;
    bool HasCurrentEpisodeBeenCompleted() const;

    // The model to describe; not saved.
    GameStateModel* stateModel = nullptr;
    // Set by the save-slot screen; not saved.
    bool m_wasFoundCorrupt = false;

    std::string currentEpisode;
    std::string currentScene;
    // Day, month and year (four digits) of the local date of the save.
    std::vector<int32_t> saveDate;
    // The play state of each episode, episode 1 first.
    std::vector<EpisodePlaythroughModel::eEpisodePlayState> cachedEpisodes;

private:
    std::string DateString(int32_t first, int32_t second, int32_t third) const;
};
