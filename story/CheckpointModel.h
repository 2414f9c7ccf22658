#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/data/EditableDataObject.h"
#include "story/GameStateItemModel.h"
#include "story/GameStateVariableModel.h"

class GameStateModel;

namespace DataEditor::Graph {
class EditableDataObjectGraphed;
}

// A snapshot of the game state taken at a named point of a scene. Only what differs from the initial
// story data is kept: restoring treats a variable or item missing from the snapshot as being at its
// initial value or owner.
class CheckpointModel : public DataEditor::EditableDataObject
{
    QUORV_TYPE(CheckpointModel, DataEditor::EditableDataObject)

public:
    // "Unassigned", nothing held and no identity: the form the save reader fills.
    CheckpointModel() = default;
    // A fresh identity (not registered), then the snapshot of the model's committed state.
    CheckpointModel(const GameStateModel& model, std::string identifier, std::string nodeUID);

    // Copies the variables that left their initial value (but those checkpoints leave alone), the
    // items that changed hands, every flag and named real value, and the objective.
    void GenerateFromGameState(const GameStateModel& model);
    // The snapshot's variable and item copies by exact node name, the first of equal names kept.
    void GenerateInternalHashes();
    // Puts the snapshot into the model's committed state: one value-change event per variable or
    // item that actually changes; flags and objective change silently.
    void ApplyToGameState(GameStateModel& model);
    // The registered story-graph node of m_nodeUID; none without one.
    DataEditor::Graph::EditableDataObjectGraphed* GetGraphNodeFromStoredUID() const;

    std::string pointIdentifier = "Unassigned";
    std::map<std::string, float> floatValuesDict;  // every named real value of the model
    std::vector<std::unique_ptr<GameStateVariableModel>> variables;
    std::vector<std::unique_ptr<GameStateItemModel>> items;
    std::vector<std::string> flags;
    std::string currentObjective;
    std::string m_nodeUID;

    // Built by GenerateInternalHashes; they point into the lists above and are never saved.
    std::unordered_map<std::string, GameStateVariableModel*> variableHash;
    std::unordered_map<std::string, GameStateItemModel*> itemHash;
};
