#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/data/EditableDataObject.h"
#include "story/CheckpointModel.h"
#include "story/MidLevelCheckpointModel.h"

class GameStateModel;

// What the bonus episode (episode 4) adds to the game state, saved apart from the slot while the
// player is in that episode: its checkpoints, its current checkpoint, its major and minor choices and
// its play state. Merged into the running model when the slot loads.
class GameDataSaveEbbmark : public DataEditor::EditableDataObject
{
    QUORV_TYPE(GameDataSaveEbbmark, DataEditor::EditableDataObject)

public:
    // Fills the record from m_stateModel (when set) and answers its JSON form as ASCII bytes.
    std::vector<uint8_t> WriteToBuffer();
    // A record read from its JSON form; none (logged) for anything else, PBL included.
    static std::unique_ptr<GameDataSaveEbbmark> ReadFromBuffer(std::span<const uint8_t> bytes);
    // Merges the record into the game-state manager's model; the record's checkpoints move there.
    // False (logged, nothing changed) when there is no model or the record lacks its choice lists.
    bool ApplyToGameState();

    // The model the record is taken from; not saved.
    GameStateModel* m_stateModel = nullptr;

    std::vector<std::unique_ptr<CheckpointModel>> checkpoints;
    std::unique_ptr<MidLevelCheckpointModel> currentCheckpoint;
    std::vector<std::string> majorChoices;
    std::vector<std::string> minorChoices;
    // Episode 4's play state, as the number of its state.
    int32_t ep4State = 0;

private:
    // A read record held both choice lists.
    bool m_hasChoiceLists = true;
};
