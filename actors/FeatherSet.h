#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/reflect/TypeInfo.h"
#include "foundation/data/EditableDataObjectTreed.h"

namespace PlotloomData {

class FeatherWeightPair;

// Per-bone weights for laying one animation over another (dialogue over the body, say).
class FeatherSet : public DataEditor::EditableDataObjectTreed
{
    QUORV_TYPE(FeatherSet, DataEditor::EditableDataObjectTreed)

public:
    FeatherSet();
    ~FeatherSet() override;

    // Indexes the entries by bone end name (the text after the last "/"). Two entries of one end name
    // cannot both be indexed: the first stays and the set is reported as bad content.
    void InitDictionary();
    // The weight indexed under exactly that name; 0 for a bone the set does not name.
    float GetBoneWeight(std::string_view boneName) const;

    void PostLoad(DataEditor::SceneObject* parentSceneNode) override;
    void PostLoadLate() override;
    void PostCreate() override;

    std::vector<std::unique_ptr<FeatherWeightPair>> boneWeights;
    std::unordered_map<std::string, FeatherWeightPair*, QuorvEngine::NameHash, std::equal_to<>> m_boneDict;
};

}  // namespace PlotloomData
