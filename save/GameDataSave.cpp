/*
 * Turns a game state into the small header of a save slot and back, and formats the header for
 * display. WriteToBuffer derives the episode, scene and play states from stateModel and serialises
 * the registered fields as JSON; ReadFromBuffer accepts that JSON or PBL bytes. The date methods
 * and HasCurrentEpisodeBeenCompleted work from the stored fields alone, so they need no model.
 * currentEpisode and currentScene hold either a real position or the same text key twice, and
 * readers must cope with both.
 */
#include "save/GameDataSave.h"

#include <algorithm>
#include <ctime>
#include <regex>

#include <fmt/format.h>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/json/JsonUtil.h"
#include "foundation/output/Output.h"
#include "foundation/pbl/PBLDeserializer.h"
#include "foundation/pbl/ProtoReader.h"
#include "foundation/text/OmbrelLanguage.h"
#include "story/GameStateModel.h"

using CommonTools::Output;
using eEpisodePlayState = EpisodePlaythroughModel::eEpisodePlayState;

// These names are the keys in the saved JSON, so renaming one cuts off headers already on disk.
// ReadFromBuffer also looks for "cachedEpisodes" by its literal name. Members not listed here,
// such as stateModel, stay out of the file.
QUORV_REGISTER_TYPE(GameDataSave, "GameDataSave", DataEditor::EditableDataObject)
{
    type.Field("currentEpisode", &GameDataSave::currentEpisode);
    type.Field("currentScene", &GameDataSave::currentScene);
    type.Array("saveDate", &GameDataSave::saveDate);
    type.Field("cachedEpisodes", &GameDataSave::cachedEpisodes);
}

namespace {

// An episode's end checkpoint, such as "Episode1End".
const std::regex& EpisodeEnd()
{
    // The ".+" needs at least one character between the words, so "Episode1End" matches and
    // "EpisodeEnd" does not. The static keeps the pattern from being compiled again on each save.
    static const std::regex s_regex("Episode.+End");
    return s_regex;
}

void DeserializeFailed(std::string_view reason)
{
    Output::ErrorMsg("GameDataSave: Could not Deserialize Header: ");
    Output::ErrorMsg(reason);
}

}  // namespace

std::vector<uint8_t> GameDataSave::WriteToBuffer()
{
    GenerateUniqueId();
    SetSaveDateToNow();
    // Without a model only the id and the date are renewed; the episode, scene and play states are
    // written as they stand.
    if (stateModel != nullptr)
    {
        const GameStateModel& model = *stateModel;
        std::vector<EpisodePlaythroughModel*> episodes;
        model.GetEpisodeListCopy(episodes);
        for (size_t i = 0; i < episodes.size(); ++i)
            cachedEpisodes.insert(cachedEpisodes.begin() + static_cast<std::ptrdiff_t>(std::min(i, cachedEpisodes.size())),
                                  episodes[i]->episodeState);
        // The bonus episode's record may lag behind; its checkpoints tell how far it got.
        if (cachedEpisodes.size() > 3)
        {
            // The order of the two tests matters: a model holding both checkpoints is first marked
            // in progress and then finished, so the later stage wins.
            if (model.HasCheckpoint("E4_S01"))
                cachedEpisodes[3] = eEpisodePlayState::kInProgress;
            if (model.HasCheckpoint("Episode4End"))
                cachedEpisodes[3] = eEpisodePlayState::kFinished;
        }
        if (model.HasCurrentCheckpoint(true))
        {
            const MidLevelCheckpointModel* current = model.GetCurrentCheckpoint();
            // A missing checkpoint gives an empty identifier, which cannot match the end pattern,
            // so the episode and scene are then asked from the model.
            const std::string identifier = current != nullptr && current->stateCheckpoint ? current->stateCheckpoint->pointIdentifier : "";
            // At an episode's end there is no scene to show, so both fields get one key. Standing
            // at "Episode2End" without "Episode3End" gives c_readyToStartEpisode; once
            // "Episode3End" is held it gives c_storyComplete, also when the player stands at
            // "Episode4End".
            if (std::regex_search(identifier, EpisodeEnd()))
                currentEpisode = currentScene = std::string(model.HasCheckpoint("Episode3End") ? c_storyComplete : c_readyToStartEpisode);
            else
            {
                currentEpisode = model.GetCurrentCheckpointEpisode(true);
                currentScene = model.GetCurrentCheckpointScene(true);
            }
        }
        else
        {
            // With no current checkpoint, one finished episode is enough for
            // c_readyToStartEpisode. An empty episode list has none, so it counts as a save just
            // started.
            const bool anyFinished = std::any_of(episodes.begin(), episodes.end(), [](const EpisodePlaythroughModel* episode) {
                return episode->episodeState == eEpisodePlayState::kFinished;
            });
            currentEpisode = currentScene = std::string(anyFinished ? c_readyToStartEpisode : c_saveJustStarted);
        }
    }
    // The form escapes every character outside printable ASCII, so the text is its own bytes.
    const std::string text = DataEditor::JsonSerializer::SerializeObject(*this, DataEditor::JsonFormat::kStreamlined);
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::unique_ptr<GameDataSave> GameDataSave::ReadFromBuffer(std::span<const uint8_t> bytes)
{
    if (bytes.empty())
    {
        Output::ErrorMsg("GameDataSave.ReadFromBuffer: Could not read, passed buffer is null.");
        DeserializeFailed("no header bytes");
        return nullptr;
    }
    // PBL is tested before JSON and returned as the deserialiser gives it; the play-state upgrade
    // below is reached by JSON headers only.
    if (ProtoBufLike::ProtoReader::ValidatePBLData(bytes))
        return ProtoBufLike::PBLDeserializer::DeserializeFromBytes<GameDataSave>(bytes);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::unique_ptr<GameDataSave> read = DataEditor::JsonSerializer::DeserializeJsonObject<GameDataSave>(text);
    if (read == nullptr)
    {
        DeserializeFailed("the header holds no readable slot header");
        return nullptr;
    }
    // A header without its play states is still shown; only the upgrade has nothing to work on.
    if (!DataEditor::JsonUtil::HoldsArrays(text, {"cachedEpisodes"}))
        DeserializeFailed("the header holds no play states");
    // The states are upgraded in place before the header leaves this method, so callers compare
    // current values only.
    for (eEpisodePlayState& state : read->cachedEpisodes)
        state = EpisodePlaythroughModel::TryUpgradeState(state);
    return read;
}

void GameDataSave::SetSaveDateToNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_mon counts from 0 and tm_year from 1900, so a month of 2 is stored as 3 and a year of 124
    // as 2024. The order day, month, year is what the DateString indices rely on.
    saveDate = {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

// The arguments are positions in saveDate, not date values, and must lie within 0 to 2, which the
// size test covers. For {5, 3, 2024}, DateString(1, 0, 2) gives "3 / 5 / 2024", without leading
// zeros.
std::string GameDataSave::DateString(int32_t first, int32_t second, int32_t third) const
{
    if (saveDate.size() < 3)
        return "!!INVALID DATE SAVED!!";
    return fmt::format("{0} / {1} / {2}", saveDate[first], saveDate[second], saveDate[third]);
}

std::string GameDataSave::GetDateStringDayFirst() const { return DateString(0, 1, 2); }
std::string GameDataSave::GetDateStringMonthFirst() const { return DateString(1, 0, 2); }
std::string GameDataSave::GetDateStringYearFirst() const { return DateString(2, 1, 0); }

std::string GameDataSave::GetDateForCurrentLanguage() const
{
    switch (OmbrelLanguage::language())
    {
    case LanguageCode::DE:
    {
        // Only the slashes change and the spaces around them stay, so {5, 3, 2024} reads "5 . 3 .
        // 2024".
        std::string text = GetDateStringDayFirst();
        if (saveDate.size() >= 3)
            std::replace(text.begin(), text.end(), '/', '.');
        return text;
    }
    case LanguageCode::ES:
    case LanguageCode::ES_MX:
    case LanguageCode::FR:
    case LanguageCode::IT:
    case LanguageCode::PT:
        return GetDateStringDayFirst();
    case LanguageCode::ZH_HANS:
        return GetDateStringYearFirst();
    default:
        return GetDateStringMonthFirst();
    }
}

// A currentEpisode of "E2" is answered by cachedEpisodes[1] alone, and false if the list is too
// short to have it. Other text falls through to the list: with episode 1 finished, the answer is
// false if episode 2 is in progress and true if it is in another unfinished state.
bool GameDataSave::HasCurrentEpisodeBeenCompleted() const
{
    for (int32_t number = 1; number <= 4; ++number)
        if (currentEpisode == fmt::format("E{0}", number))
            return cachedEpisodes.size() > static_cast<size_t>(number - 1) && cachedEpisodes[number - 1] == eEpisodePlayState::kFinished;
    // A state key: decided by the first episode not finished.
    for (eEpisodePlayState state : cachedEpisodes)
        if (state != eEpisodePlayState::kFinished)
            return state != eEpisodePlayState::kInProgress;
    // Reached when the list is empty or holds finished episodes only.
    return false;
}
