#include "story/GameStateObjectModel.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(GameStateObjectModel, "GameStateObjectModel", DataEditor::EditableDataObject)
{
    type.Field("objectName", &GameStateObjectModel::objectName);
}

