/*
 * Builds the ordered list of face bones that baked animation uses, and finds the rig's root bone.
 * The bake version picks the start node and the name filter, and one depth-first walk over the
 * active nodes fills the list. The list is built once and then returned by reference, so its order
 * and the moment of the first call both matter.
 */
#include "actors/OMSkeleton.h"

#include <string>
#include <string_view>

#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LoadLevel.h"
#include "game/master/GameMaster.h"
#include "storydata/ParticleSystemEvent.h"

using QuorvEngine::Ref;
using QuorvEngine::Transform;

QUORV_REGISTER_TYPE(OMSkeleton, "OMSkeleton", QuorvEngine::Component) {}

namespace {

// Every active node at and below start, depth first, parent before children.
template <class Keep>
void CollectActive(Transform* node, const Keep& keep, std::vector<Ref<Transform>>& bones)
{
    // An inactive node cuts off everything below it.
    if (node == nullptr || !node->entity()->activeInHierarchy())
        return;
    // The filter drops only the node itself; its children are still visited and judged by their
    // own names.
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
    // The views passed to Contains point into temporary strings, which live until the end of this
    // whole expression.
    return level != nullptr && Contains(QuorvEngine::ToUpperInvariant(level->Name()), "E2_S05_A") &&
           Contains(QuorvEngine::ToUpperInvariant(rig.entity()->name()), "CH_M_CALVESSA_STAGEPLAY");
}

} // namespace

const std::vector<Ref<Transform>>& OMSkeleton::GetBakedBones(uint16_t bakeVersion)
{
    if (m_bakedBonesCached)
        return m_bakedBones;
    // Set before the root is checked, so a first call without a face root fixes an empty list.
    // Assign m_faceRoot before calling.
    m_bakedBonesCached = true;
    Transform* faceRoot = m_faceRoot.get();
    if (faceRoot == nullptr)
        return m_bakedBones;
    if (bakeVersion == 0)
    {
        Transform* start = faceRoot->entity()->name() == "Face_Root" ? faceRoot
                                                           : PlotloomData::ParticleSystemEvent::FindDeepChild(faceRoot, "Face_Root");
        // This filter is case-sensitive: "Hair_01" is dropped but "hair_01" is kept. The other
        // versions lower the name first and drop both.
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
        // Created after the walk and appended last, so the other bones keep their indices: after
        // 60 collected bones it takes index 60.
        QuorvEngine::Entity* extra = QuorvEngine::Entity::Create("BakedStagePlayNode", entity()->scene());
        extra->transform()->SetParent(faceRoot, false);
        m_bakedBones.emplace_back(extra->transform());
    }
    return m_bakedBones;
}

Transform* OMSkeleton::GetShortestPathBone()
{
    Transform* rig = transform();
    if (rig == nullptr)
        return nullptr;
    for (int32_t i = 0; i < rig->childCount(); ++i)
        if (Transform* child = rig->GetChild(i); child != nullptr && child->entity()->name() == "Hips")
            return child;
    return rig;
}
