#include "story/CheckpointModel.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"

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

