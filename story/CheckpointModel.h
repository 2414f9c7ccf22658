#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/data/EditableDataObject.h"
#include "story/GameStateItemModel.h"
#include "story/GameStateVariableModel.h"

// A snapshot of the game state taken at a named point of a scene.
class CheckpointModel : public DataEditor::EditableDataObject
{
    QUORV_TYPE(CheckpointModel, DataEditor::EditableDataObject)

public:
    std::string pointIdentifier = "Unassigned";
    std::map<std::string, float> floatValuesDict;  // every named real value of the model
    std::vector<std::unique_ptr<GameStateVariableModel>> variables;
    std::vector<std::unique_ptr<GameStateItemModel>> items;
    std::vector<std::string> flags;
    std::string currentObjective;
    std::string m_nodeUID;
};
