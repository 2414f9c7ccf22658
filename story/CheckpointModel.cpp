/*
 * Stores a game state as its difference from the initial values and puts it back later. Capturing
 * clones only the variables and items that have changed, so applying must reset those the
 * checkpoint does not list. Flags, float values and the objective are copied whole. Variables the
 * model marks as ignored are left out in both directions.
 */
#include "story/CheckpointModel.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "story/EditableDataObjectGraphed.h"
#include "story/GameStateModel.h"
#include "story/StoryCharacter.h"
#include "story/StoryItem.h"
#include "story/StoryVariable.h"

QUORV_REGISTER_TYPE(CheckpointModel, "CheckpointModel", DataEditor::EditableDataObject)
{
    // Saved game states carry the tear-down mark of every data object, always false in a save.
    type.Field("Destroying", &DataEditor::EditableDataObject::Destroying);
    type.Field("pointIdentifier", &CheckpointModel::pointIdentifier);
    type.Field("floatValuesDict", &CheckpointModel::floatValuesDict);
    type.Field("variables", &CheckpointModel::variables);
    type.Field("items", &CheckpointModel::items);
    type.Field("flags", &CheckpointModel::flags);
    type.Field("currentObjective", &CheckpointModel::currentObjective);
    type.Field("nodeUID", &CheckpointModel::m_nodeUID);
    // Earlier saves wrote the node id under the field's own name.
    type.Field("m_nodeUID", &CheckpointModel::m_nodeUID).Mark(std::string(DataEditor::EditDeprecateAttribute::c_name));
}

CheckpointModel::CheckpointModel(const GameStateModel& model, std::string identifier, std::string nodeUID)
    : pointIdentifier(std::move(identifier)), m_nodeUID(std::move(nodeUID))
{
    GenerateUniqueId();
    GenerateFromGameState(model);
}

void CheckpointModel::GenerateFromGameState(const GameStateModel& model)
{
    const std::vector<GameStateVariableModel*>& ignored = model.checkpointIgnoreVariables();
    for (const std::unique_ptr<GameStateVariableModel>& variable : model.variables)
    {
        // Absence stands for the initial value: a variable that starts at 3 and is still 3 gets no
        // record, while one now at 5 is cloned.
        if (!variable || variable->storyVariable == nullptr || variable->currentValue == variable->InitialValue())
            continue;
        if (std::find(ignored.begin(), ignored.end(), variable.get()) == ignored.end())
            variables.push_back(variable->Clone());
    }
    for (const std::unique_ptr<GameStateItemModel>& item : model.items)
    {
        if (item && item->storyItem != nullptr && item->CurrentOwner() != item->InitialOwner())
            items.push_back(item->Clone());
    }
    // Flags are appended and float values overwritten by key, so calling this on a filled
    // checkpoint adds to it. The constructor calls it on an empty one.
    flags.insert(flags.end(), model.flags.begin(), model.flags.end());
    for (const auto& [key, value] : model.floatValuesDict)
        floatValuesDict[key] = value;
    currentObjective = model.currentObjective;
}

void CheckpointModel::GenerateInternalHashes()
{
    // The lookups hold raw pointers to records owned by the two vectors, so they are rebuilt
    // before each apply.
    variableHash.clear();
    itemHash.clear();
    for (const std::unique_ptr<GameStateVariableModel>& variable : variables)
        if (variable && !variable->Name().empty())
            variableHash.emplace(std::string(variable->Name()), variable.get());
    for (const std::unique_ptr<GameStateItemModel>& item : items)
        if (item && !item->Name().empty())
            itemHash.emplace(std::string(item->Name()), item.get());
}

void CheckpointModel::ApplyToGameState(GameStateModel& model)
{
    GenerateInternalHashes();
    const std::vector<GameStateVariableModel*>& ignored = model.checkpointIgnoreVariables();
    for (const std::unique_ptr<GameStateVariableModel>& variable : model.variables)
    {
        // An ignored variable keeps its live value across the restore.
        if (!variable || std::find(ignored.begin(), ignored.end(), variable.get()) != ignored.end())
            continue;
        auto stored = variableHash.find(std::string(variable->Name()));
        // With an initial value of 0, a stored 2 and a live 7, the variable returns to 2; without
        // a record it returns to 0.
        const int32_t target = stored != variableHash.end() ? stored->second->currentValue : variable->InitialValue();
        if (variable->currentValue == target)
            continue;
        // The value is written before the change is raised. Flags, float values and the objective
        // are restored only after the variables and items, so they still hold their old contents
        // at this point.
        variable->currentValue = target;
        model.RaiseValueChanged(*variable);
    }
    for (const std::unique_ptr<GameStateItemModel>& item : model.items)
    {
        if (!item)
            continue;
        auto stored = itemHash.find(std::string(item->Name()));
        // A stored record counts even when its owner is null: an item nobody held at the
        // checkpoint goes back to nobody, not to its initial owner.
        StoryCharacter* target = stored != itemHash.end() ? stored->second->currentOwnedBy
                                 : item->storyItem != nullptr ? item->storyItem->initalOwnedBy
                                                              : nullptr;
        if (item->currentOwnedBy == target)
            continue;
        item->currentOwnedBy = target;
        model.RaiseValueChanged(*item);
    }
    // Replaced as a whole, so a flag set after the checkpoint disappears; the float values are
    // cleared for the same reason.
    model.flags = flags;
    model.floatValuesDict.clear();
    for (const auto& [key, value] : floatValuesDict)
        model.floatValuesDict[key] = value;
    model.currentObjective = currentObjective;
}

DataEditor::Graph::EditableDataObjectGraphed* CheckpointModel::GetGraphNodeFromStoredUID() const
{
    if (m_nodeUID.empty())
        return nullptr;
    // The node is looked up by id on each call, so it has to be registered by then.
    return DataEditor::EditableDataObjectManager::GetRegisteredObject<DataEditor::Graph::EditableDataObjectGraphed>(m_nodeUID);
}
