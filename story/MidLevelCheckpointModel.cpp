#include "story/MidLevelCheckpointModel.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(MidLevelCheckpointModel, "MidLevelCheckpointModel", DataEditor::EditableDataObject)
{
    // Saved game states carry the tear-down mark of every data object, always false in a save.
    type.Field("Destroying", &DataEditor::EditableDataObject::Destroying);
    type.Field("stateCheckpoint", &MidLevelCheckpointModel::stateCheckpoint);
    type.Field("hasMidLevelData", &MidLevelCheckpointModel::hasMidLevelData);
    type.Field("currentEpisode", &MidLevelCheckpointModel::currentEpisode);
    type.Field("currentScene", &MidLevelCheckpointModel::currentScene);
    type.Field("visitedNodes", &MidLevelCheckpointModel::visitedNodes);
    type.Field("goToNext", &MidLevelCheckpointModel::goToNext);
}

