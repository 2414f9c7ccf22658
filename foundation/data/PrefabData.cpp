/*
 * Registers PrefabData with the reflection registry, exposing its asset reference as a field.
 */
#include "foundation/data/PrefabData.h"

#include "engine/reflect/TypeRegistry.h"

namespace EngineData {

QUORV_REGISTER_TYPE(PrefabData, "EngineData.PrefabData", DataEditor::EditableDataObjectWithAsset)
{
    type.Field("m_prefabAsset", &PrefabData::m_prefabAsset);
}

}  // namespace EngineData
