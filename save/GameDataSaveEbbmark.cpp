/*
 * Extracts the episode-4 part of a game state into a record of its own and merges such a record
 * back. WriteToBuffer copies the checkpoints, the choices and the episode state out of
 * m_stateModel and serialises them as JSON. ReadFromBuffer rebuilds a record from those bytes and
 * notes whether its choice lists were present, which ApplyToGameState requires before it touches
 * the current model. Applying moves the checkpoints out, so a record can be applied in full only
 * once.
 */
#include "save/GameDataSaveEbbmark.h"

#include <algorithm>
#include <string_view>

#include "engine/core/InvariantText.h"
#include "engine/reflect/DeepCopy.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/json/JsonUtil.h"
#include "foundation/output/Output.h"
#include "foundation/pbl/ProtoReader.h"
#include "game/master/GameMaster.h"
#include "online/ChoiceVariables.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"

using CommonTools::Output;

// These names are the JSON keys, and ReadFromBuffer looks for "majorChoices" and "minorChoices" by
// literal name. m_hasChoiceLists is not registered, so it is set by hand after reading.
QUORV_REGISTER_TYPE(GameDataSaveEbbmark, "GameDataSaveEbbmark", DataEditor::EditableDataObject)
{
    type.Field("checkpoints", &GameDataSaveEbbmark::checkpoints);
    type.Field("currentCheckpoint", &GameDataSaveEbbmark::currentCheckpoint);
    type.Field("majorChoices", &GameDataSaveEbbmark::majorChoices);
    type.Field("minorChoices", &GameDataSaveEbbmark::minorChoices);
    type.Field("ep4State", &GameDataSaveEbbmark::ep4State);
}

namespace {

using ChoiceTable = std::unordered_map<std::string, std::vector<std::string>>;

// Tests the prefix without regard to case: "E4_S01" belongs to the record, while "Episode4End"
// does not begin with "e4" and is left out. How far the episode got travels in ep4State instead.
bool IsE4Checkpoint(std::string_view identifier) { return QuorvEngine::StartsWithIgnoreCase(identifier, "e4"); }

// The choices of the list that the table names, in list order.
std::vector<std::string> SelectChoices(const std::vector<std::string>& choices, const ChoiceTable& table)
{
    // Only the table's keys matter here; the lists stored under them are not read.
    std::vector<std::string> selected;
    for (const std::string& choice : choices)
        if (table.contains(choice))
            selected.push_back(choice);
    return selected;
}

// Episode-4 choices of the model that the record does not hold go; then the record's are added.
void ReplaceChoices(GameStateModel& model, const std::vector<std::string>& modelChoices, const std::vector<std::string>& recordChoices,
                    const ChoiceTable& table, void (GameStateModel::*remove)(std::string_view), void (GameStateModel::*add)(std::string_view))
{
    // If the table names A, B and C, the model holds A, B and X, and the record holds B and C,
    // then A is removed, X stays because it is not an episode-4 choice, and B and C are added. The
    // add call is made for B too, although the model already has it.
    std::vector<std::string> stale;
    for (const std::string& choice : modelChoices)
        if (table.contains(choice) && std::find(recordChoices.begin(), recordChoices.end(), choice) == recordChoices.end())
            stale.push_back(choice);
    for (const std::string& choice : stale)
        (model.*remove)(choice);
    for (const std::string& choice : recordChoices)
        (model.*add)(choice);
}

}  // namespace

std::vector<uint8_t> GameDataSaveEbbmark::WriteToBuffer()
{
    // The id is renewed on every write, even when no model is set and the record's own contents
    // are written unchanged.
    GenerateUniqueId();
    if (m_stateModel != nullptr)
    {
        const GameStateModel& model = *m_stateModel;
        // These pointers still belong to the model, so they may be read and copied but must not be
        // kept or freed.
        std::vector<CheckpointModel*> stored;
        model.GetCheckpointListCopy(stored);
        // The record holds copies; the model keeps its own checkpoints.
        checkpoints.clear();
        for (const CheckpointModel* checkpoint : stored)
            if (checkpoint != nullptr && IsE4Checkpoint(checkpoint->pointIdentifier))
                if (std::unique_ptr<CheckpointModel> copy = QuorvEngine::DeepCopyAs(*checkpoint))
                    checkpoints.push_back(std::move(copy));
        const MidLevelCheckpointModel* current = model.GetE4CurrentCheckpoint();
        // A model without an episode-4 checkpoint leaves this null, which clears whatever an
        // earlier write had put there.
        currentCheckpoint = current != nullptr ? QuorvEngine::DeepCopyAs(*current) : nullptr;
        std::vector<std::string> choices;
        model.GetMajorChoiceListCopy(choices);
        majorChoices = SelectChoices(choices, ChoiceVariables::m_e4MajorChoices);
        model.GetMinorChoiceListCopy(choices);
        minorChoices = SelectChoices(choices, ChoiceVariables::m_e4MinorChoices);
        // The state is stored as a plain number and cast back in ApplyToGameState, so renumbering
        // the enum would change the meaning of saved records.
        ep4State = static_cast<int32_t>(model.GetEpisodeStateByNumber(4));
    }
    // The form escapes every character outside printable ASCII, so the text is its own bytes.
    const std::string text = DataEditor::JsonSerializer::SerializeObject(*this, DataEditor::JsonFormat::kStreamlined);
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::unique_ptr<GameDataSaveEbbmark> GameDataSaveEbbmark::ReadFromBuffer(std::span<const uint8_t> bytes)
{
    if (bytes.empty())
    {
        Output::ErrorMsg("GameDataSaveEbbmark.ReadFromBuffer: Could not read, passed buffer is null.");
        return nullptr;
    }
    // The record was never written as PBL, so no PBL class reads as one.
    if (ProtoBufLike::ProtoReader::ValidatePBLData(bytes))
        return nullptr;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::unique_ptr<GameDataSaveEbbmark> read = DataEditor::JsonSerializer::DeserializeJsonObject<GameDataSaveEbbmark>(text);
    if (read == nullptr)
    {
        Output::ErrorMsg("GameDataSaveEbbmark: Bad JSON Header data: \n" + std::string(text));
        return nullptr;
    }
    DataEditor::EditableDataObjectManager::FixupPointers();
    // An absent list and an empty one look alike once read, so the text itself is asked. The
    // difference matters: ReplaceChoices takes an empty list as an order to remove the model's
    // episode-4 choices.
    read->m_hasChoiceLists = DataEditor::JsonUtil::HoldsArrays(text, {"majorChoices", "minorChoices"});
    return read;
}

// Both refusals come before the first change, so false means the model is as it was. The result
// goes into the game state that is current at the time of the call, whichever slot the record came
// from.
bool GameDataSaveEbbmark::ApplyToGameState()
{
    GameMaster* master = GameMaster::Instance();
    GameStateModel* model = master != nullptr && master->m_gameStateManager ? master->m_gameStateManager->GetCurrentModel() : nullptr;
    if (model == nullptr)
    {
        Output::ErrorMsg("GameDataSaveEbbmark.ApplyToGameState: Could not apply, gamestate model was null");
        return false;
    }
    // Without its choice lists the record would be half merged; it is refused before anything changes.
    if (!m_hasChoiceLists)
    {
        Output::ErrorMsg("GameDataSaveEbbmark.ApplyToGameState: the bonus-episode record lacks its choice lists and is damaged");
        return false;
    }
    for (std::unique_ptr<CheckpointModel>& checkpoint : checkpoints)
    {
        if (!checkpoint)
            continue;
        // A checkpoint the model already has under the same identifier is dropped first, so the
        // record's version takes its place. Checkpoints that only the model holds are kept, unlike
        // choices, where ReplaceChoices removes the extra ones.
        if (model->HasCheckpoint(checkpoint->pointIdentifier))
            model->RemoveCheckpoint(checkpoint->pointIdentifier);
        model->AddModifyCheckpoint(std::move(checkpoint));
    }
    // The moves above left null pointers behind, and clearing drops them.
    checkpoints.clear();
    // A record without a current checkpoint passes null here, so the model is not left out of this
    // step.
    model->SetE4CurrentCheckpoint(std::move(currentCheckpoint));
    std::vector<std::string> choices;
    model->GetMajorChoiceListCopy(choices);
    // The list passed in is a local copy, so removing choices from the model does not disturb the
    // loop that compares them.
    ReplaceChoices(*model, choices, majorChoices, ChoiceVariables::m_e4MajorChoices, &GameStateModel::RemoveMajorChoice,
                   &GameStateModel::AddMajorChoice);
    model->GetMinorChoiceListCopy(choices);
    ReplaceChoices(*model, choices, minorChoices, ChoiceVariables::m_e4MinorChoices, &GameStateModel::RemoveMinorChoice,
                   &GameStateModel::AddMinorChoice);
    model->SetEpisodeStateByNumber(4, static_cast<EpisodePlaythroughModel::eEpisodePlayState>(ep4State));
    return true;
}
