#pragma once

#include <memory>

#include "foundation/data/EditableDataObjectAsset.h"
#include "foundation/data/EditableDataObjectWithAsset.h"

namespace EngineData {

// A node that names a scene, loaded on its own or added to the open ones.
class SceneData : public DataEditor::EditableDataObjectWithAsset
{
    QUORV_TYPE(SceneData, DataEditor::EditableDataObjectWithAsset)

public:
    std::unique_ptr<DataEditor::EditableDataObjectAsset> m_sceneAsset;
    bool additiveScene = false;
};

}  // namespace EngineData
