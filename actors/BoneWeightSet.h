#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/reflect/TypeInfo.h"
#include "foundation/data/EditableDataObjectTreed.h"

namespace PlotloomData {

class BoneWeight;

// Per-bone weights held as BoneWeight children of the set. The game itself reads none; the set is
// kept so that story data holding one loads and writes back whole.
class BoneWeightSet : public DataEditor::EditableDataObjectTreed
{
    QUORV_TYPE(BoneWeightSet, DataEditor::EditableDataObjectTreed)

public:
    BoneWeightSet();
    ~BoneWeightSet() override;

    int32_t boneCount = 0;
    // The BoneWeight children by bone name; the children own them. Two children of one bone name
    // cannot both be indexed: the first stays and the set is reported as bad content.
    std::unordered_map<std::string, BoneWeight*, QuorvEngine::NameHash, std::equal_to<>> m_weights;
    std::vector<BoneWeight*> m_bwsTempList;

    void InitDictionary();

    void PostLoad(DataEditor::SceneObject* parentSceneNode) override;
    void PostCreate() override;
    // A child that leaves the set leaves its index too, so no entry outlives its weight.
    std::unique_ptr<DataEditor::EditableDataObjectTreed> RemoveChild(DataEditor::EditableDataObjectTreed* child) override;
};

}  // namespace PlotloomData
