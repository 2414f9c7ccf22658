#include "actors/OMSkeleton.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "foundation/output/Output.h"
#include "foundation/util/UtilFunctions.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LoadLevel.h"
#include "game/master/GameMaster.h"
#include "storydata/ParticleSystemEvent.h"

using QuorvEngine::Ref;
using QuorvEngine::Transform;

QUORV_REGISTER_TYPE(OMSkeleton, "OMSkeleton", QuorvEngine::Component)
{
    type.Field("m_mouthRoot", &OMSkeleton::m_mouthRoot);
    type.Field("m_faceRoot", &OMSkeleton::m_faceRoot);
    type.Field("m_boneList", &OMSkeleton::m_boneList);
}

namespace {

// Every active node at and below start, depth first, parent before children.
template <class Keep>
void CollectActive(Transform* node, const Keep& keep, std::vector<Ref<Transform>>& bones)
{
    if (node == nullptr || !node->entity()->activeInHierarchy())
        return;
    if (keep(node->entity()->name()))
        bones.emplace_back(node);
    for (int32_t i = 0; i < node->childCount(); ++i)
        CollectActive(node->GetChild(i), keep, bones);
}

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// One scene is staged with a prop bone the rig itself lacks; its bake carries one extra node for it.
bool NeedsStagePlayNode(const Transform& rig)
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_levelManager)
        return false;
    const LoadLevel* level = master->m_levelManager->CurrentLoadedLevel();
    return level != nullptr && Contains(QuorvEngine::ToUpperInvariant(level->Name()), "E2_S05_A") &&
           Contains(QuorvEngine::ToUpperInvariant(rig.entity()->name()), "CH_M_CALVESSA_STAGEPLAY");
}

} // namespace

const std::vector<Ref<Transform>>& OMSkeleton::GetBakedBones(uint16_t bakeVersion)
{
    if (m_bakedBonesCached)
        return m_bakedBones;
    m_bakedBonesCached = true;
    Transform* faceRoot = m_faceRoot.get();
    if (faceRoot == nullptr)
        return m_bakedBones;
    if (bakeVersion == 0)
    {
        Transform* start = faceRoot->entity()->name() == "Face_Root" ? faceRoot
                                                           : PlotloomData::ParticleSystemEvent::FindDeepChild(faceRoot, "Face_Root");
        CollectActive(
            start, [](std::string_view name) { return !Contains(name, "Eyeball") && !Contains(name, "Hair"); },
            m_bakedBones);
        return m_bakedBones;
    }
    CollectActive(
        faceRoot,
        [](std::string_view name) {
            const std::string lower = QuorvEngine::ToLowerInvariant(name);
            return !Contains(lower, "hair") && !Contains(lower, "face_root") && !Contains(lower, "earring");
        },
        m_bakedBones);
    if (NeedsStagePlayNode(*transform()))
    {
        QuorvEngine::Entity* extra = QuorvEngine::Entity::Create("BakedStagePlayNode", entity()->scene());
        extra->transform()->SetParent(faceRoot, false);
        m_bakedBones.emplace_back(extra->transform());
    }
    return m_bakedBones;
}

bool OMSkeleton::UpdateBoneList(bool apply)
{
    std::optional<std::vector<std::string>> bones = UtilFunctions::GetBoneList(entity());
    if (!bones || bones->empty())
        return false;
    const bool differs = bones->size() != m_boneList.size() ||
                         std::any_of(bones->begin(), bones->end(), [this](const std::string& path) {
                             return std::find(m_boneList.begin(), m_boneList.end(), path) == m_boneList.end();
                         });
    if (differs && apply)
        m_boneList = std::move(*bones);
    return differs;
}

Transform* OMSkeleton::GetShortestPathBone()
{
    Transform* shortest = nullptr;
    int32_t shortestDepth = 0;
    for (const QuorvEngine::SkinnedMeshRenderer* renderer : entity()->GetComponentsInChildren<QuorvEngine::SkinnedMeshRenderer>(true))
    {
        for (const Ref<Transform>& boneRef : renderer->bones)
        {
            Transform* bone = boneRef.get();
            if (bone == nullptr)
                continue;
            const int32_t depth = GetTransformDepth(bone);
            if (shortest == nullptr || depth < shortestDepth)
            {
                shortest = bone;
                shortestDepth = depth;
            }
        }
    }
    if (shortest != nullptr)
        return shortest;
    for (int32_t i = 0; i < transform()->childCount(); ++i)
    {
        Transform* child = transform()->GetChild(i);
        if (child->entity()->name() == "Hips")
            return child;
    }
    return transform();
}

int32_t OMSkeleton::GetTransformDepth(const Transform* node)
{
    int32_t depth = 0;
    for (const Transform* up = node; up != nullptr; up = up->parent())
        ++depth;
    return depth;
}

std::string OMSkeleton::GetFullTransformPath(const Transform* node)
{
    if (node == nullptr)
    {
        CommonTools::Output::ErrorMsg("OMSkeleton.GetFullTransformPath: no transform given");
        return {};
    }
    std::string path = node->entity()->name();
    for (const Transform* up = node->parent(); up != nullptr; up = up->parent())
        path.insert(0, up->entity()->name() + "/");
    return path;
}
