/*
 * Registers SceneData under its full type name and lists its two members as fields for the
 * registry.
 */
#include "foundation/data/SceneData.h"

#include "engine/reflect/TypeRegistry.h"

namespace EngineData {

QUORV_REGISTER_TYPE(SceneData, "EngineData.SceneData", DataEditor::EditableDataObjectWithAsset)
{
    type.Field("m_sceneAsset", &SceneData::m_sceneAsset);
    type.Field("additiveScene", &SceneData::additiveScene);
}

}  // namespace EngineData
