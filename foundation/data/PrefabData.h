#pragma once

#include <memory>

#include "foundation/data/EditableDataObjectAsset.h"
#include "foundation/data/EditableDataObjectWithAsset.h"

namespace EngineData {

// A node that names an object template.
class PrefabData : public DataEditor::EditableDataObjectWithAsset
{
    QUORV_TYPE(PrefabData, DataEditor::EditableDataObjectWithAsset)

public:
    std::unique_ptr<DataEditor::EditableDataObjectAsset> m_prefabAsset;
};

}  // namespace EngineData
