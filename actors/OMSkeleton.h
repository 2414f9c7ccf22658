#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// The rig description on a character rig: where its face and mouth bones start, the full paths of its
// bones, and the face bones that baked animation reads and writes.
class OMSkeleton : public QuorvEngine::Component
{
    QUORV_TYPE(OMSkeleton, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::Transform> m_mouthRoot;
    QuorvEngine::Ref<QuorvEngine::Transform> m_faceRoot;
    // Full "/"-joined paths of the rig's bones; empty until the bake tool refreshes it.
    std::vector<std::string> m_boneList;

    // The bones baked animation drives, in bake order. The first call fixes the list for the life of
    // the component, whatever version a later call asks for, so a bake and its playback agree.
    const std::vector<QuorvEngine::Ref<QuorvEngine::Transform>>& GetBakedBones(uint16_t bakeVersion);

    // Compares the rig's skinned bones (and attach sockets) with the stored list: true when they differ.
    // With apply, a differing answer replaces the list. A rig without skinned meshes changes nothing.
    bool UpdateBoneList(bool apply = true);

    // The skinned bone nearest the top of the hierarchy (the first met on a tie); without skinned bones
    // the direct child "Hips"; without that the rig's own node. The actor drives its root motion on it.
    QuorvEngine::Transform* GetShortestPathBone();

    // Nodes from the hierarchy root down to the node, both counted: a root is 1 deep.
    static int32_t GetTransformDepth(const QuorvEngine::Transform* node);
    // Names from the hierarchy root down to the node, joined by "/". Empty, with an error, for none.
    static std::string GetFullTransformPath(const QuorvEngine::Transform* node);

    // Called when assets are saved; the rig has nothing of its own to write.
    virtual void OnSaveAssets() {}

private:
    std::vector<QuorvEngine::Ref<QuorvEngine::Transform>> m_bakedBones;
    bool m_bakedBonesCached = false;
};
