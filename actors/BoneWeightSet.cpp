/*
 * Keeps a lookup from bone name to weight in step with the set's children. The lookup is rebuilt
 * after loading and after creation, once the base class has done its part. Taking a child out
 * removes just its own entry.
 */
#include "actors/BoneWeightSet.h"

#include "actors/BoneWeight.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"

namespace PlotloomData {

BoneWeightSet::BoneWeightSet() = default;
BoneWeightSet::~BoneWeightSet() = default;

void BoneWeightSet::InitDictionary()
{
    m_weights.clear();
    m_bwsTempList.clear();
    GetChildrenOfType(m_bwsTempList);
    // emplace does not replace an existing key, so the earlier child in the list wins.
    for (BoneWeight* weight : m_bwsTempList)
        if (!m_weights.emplace(weight->boneName, weight).second)
            CommonTools::Output::ErrorMsg("BoneWeightSet " + FullPathName() + ": bone \"" + weight->boneName +
                                          "\" is named twice; the first weight is kept");
    m_bwsTempList.clear();
}

void BoneWeightSet::PostLoad(DataEditor::SceneObject* parentSceneNode)
{
    EditableDataObjectTreed::PostLoad(parentSceneNode);
    InitDictionary();
}

void BoneWeightSet::PostCreate()
{
    EditableDataObjectTreed::PostCreate();
    InitDictionary();
}

std::unique_ptr<DataEditor::EditableDataObjectTreed> BoneWeightSet::RemoveChild(DataEditor::EditableDataObjectTreed* child)
{
    std::unique_ptr<DataEditor::EditableDataObjectTreed> removed = EditableDataObjectTreed::RemoveChild(child);
    // Matching is by pointer, not name, so removing a duplicate that was never indexed leaves the
    // first child's entry alone.
    if (removed != nullptr)
        std::erase_if(m_weights, [&removed](const auto& entry) { return entry.second == removed.get(); });
    return removed;
}

QUORV_REGISTER_TYPE(BoneWeightSet, "PlotloomData.BoneWeightSet", DataEditor::EditableDataObjectTreed)
{
    type.Field("boneCount", &BoneWeightSet::boneCount);
}

}  // namespace PlotloomData
