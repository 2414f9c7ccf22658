#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// The rig description on a character rig: where its face bones start, and the face bones that baked
// animation reads and writes.
class OMSkeleton : public QuorvEngine::Component
{
    QUORV_TYPE(OMSkeleton, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::Transform> m_mouthRoot;
    QuorvEngine::Ref<QuorvEngine::Transform> m_faceRoot;

    // The bones baked animation drives, in bake order. The first call fixes the list for the life of
    // the component, whatever version a later call asks for, so a bake and its playback agree.
    const std::vector<QuorvEngine::Ref<QuorvEngine::Transform>>& GetBakedBones(uint16_t bakeVersion);

    // The rig's animation root bone: the direct child named "Hips", else the rig's own node. (The
    // shallowest skinned-mesh bone is looked for first once the rig's bone list joins.)
    QuorvEngine::Transform* GetShortestPathBone();

private:
    std::vector<QuorvEngine::Ref<QuorvEngine::Transform>> m_bakedBones;
    bool m_bakedBonesCached = false;
};
