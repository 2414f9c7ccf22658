#include "story/CheckpointModel.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(CheckpointModel, "CheckpointModel", DataEditor::EditableDataObject)
{
    type.Field("pointIdentifier", &CheckpointModel::pointIdentifier);
    type.Field("floatValuesDict", &CheckpointModel::floatValuesDict);
    type.Field("variables", &CheckpointModel::variables);
    type.Field("items", &CheckpointModel::items);
    type.Field("flags", &CheckpointModel::flags);
    type.Field("currentObjective", &CheckpointModel::currentObjective);
    type.Field("m_nodeUID", &CheckpointModel::m_nodeUID);
}

