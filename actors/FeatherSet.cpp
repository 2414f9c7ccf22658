/*
 * Builds and serves a lookup from bone end name to weight. Loading and creation both end in
 * InitDictionary, and GetBoneWeight then reads the index. The index holds plain pointers into
 * boneWeights, so it must be rebuilt after entries are removed or replaced.
 */
#include "actors/FeatherSet.h"

#include "actors/FeatherWeightPair.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "timeline/BoneUtil.h"

namespace PlotloomData {

// Defined here because destroying the owned pairs needs their full type, which the header only
// declares.
FeatherSet::FeatherSet() = default;
FeatherSet::~FeatherSet() = default;

void FeatherSet::InitDictionary()
{
    m_boneDict.clear();
    for (const std::unique_ptr<FeatherWeightPair>& pair : boneWeights)
    {
        if (pair == nullptr)
            continue;
        pair->Parent = this;
        // "Spine/Neck/Head" is indexed as "Head".
        std::string endName = EngineData::BoneUtil::GetBoneEndName(pair->boneName);
        if (!m_boneDict.emplace(endName, pair.get()).second)
            CommonTools::Output::ErrorMsg("FeatherSet " + FullPathName() + ": bone \"" + endName +
                                          "\" is named twice; the first weight is kept");
    }
}

float FeatherSet::GetBoneWeight(std::string_view boneName) const
{
    // Looked up every frame for every bone: the search builds no key.
    auto found = m_boneDict.find(boneName);
    // Queries must use the end name too; a full path finds nothing and weighs 0.
    return found != m_boneDict.end() ? found->second->boneWeight : 0.0f;
}

void FeatherSet::PostLoad(DataEditor::SceneObject* parentSceneNode)
{
    EditableDataObjectTreed::PostLoad(parentSceneNode);
    InitDictionary();
}

void FeatherSet::PostLoadLate()
{
    EditableDataObjectTreed::PostLoadLate();
    for (const std::unique_ptr<FeatherWeightPair>& pair : boneWeights)
        if (pair != nullptr)
            pair->m_owningProject = m_owningProject;
}

void FeatherSet::PostCreate()
{
    EditableDataObjectTreed::PostCreate();
    InitDictionary();
}

QUORV_REGISTER_TYPE(FeatherSet, "PlotloomData.FeatherSet", DataEditor::EditableDataObjectTreed)
{
    type.Field("boneWeights", &FeatherSet::boneWeights);
}

}  // namespace PlotloomData
