/*
 * Hangs an effect on a character's bone and walks its moving part down a recorded chain of poses.
 * Initialize attaches it through AttachToRigs, which also finds the character version, then copies
 * the checkpoint poses and places the part at the last one. Update then consumes the distance left
 * in the current segment and blends between the segment's two ends. m_posIndex names the segment's
 * upper end and falls to 0, where the walk is over.
 */
#include "effects/ParticleAttach.h"

#include <algorithm>
#include <vector>

#include "actors/OMSkeleton.h"
#include "effects/ParticleAttachController.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"

using QuorvEngine::Quaternion;
using QuorvEngine::Transform;
using QuorvEngine::Vector3;

QUORV_REGISTER_TYPE(ParticleAttach, "ParticleAttach", QuorvEngine::Component)
{
    type.Field("m_localOffset", &ParticleAttach::m_localOffset);
    type.Field("m_localRotate", &ParticleAttach::m_localRotate);
    type.Field("m_mesh", &ParticleAttach::m_mesh);
    type.Field("m_targetBone", &ParticleAttach::m_targetBone);
    type.Field("m_movementSpeed", &ParticleAttach::m_movementSpeed);
    type.Field("m_checkPoints", &ParticleAttach::m_checkPoints);
    type.Field("m_lastCharacterCheckpoints", &ParticleAttach::m_lastCharacterCheckpoints);
}

namespace {

// The first node named exactly so among the rig's active nodes, the rig's own node included.
Transform* FindBone(Transform* node, const std::string& name)
{
    // An inactive node hides its whole subtree from the search.
    if (node == nullptr || !node->entity()->activeSelf())
        return nullptr;
    if (node->entity()->name() == name)
        return node;
    // The search is depth first, so a match deep under an earlier child wins over a later sibling.
    for (int32_t i = 0; i < node->childCount(); ++i)
        if (Transform* found = FindBone(node->GetChild(i), name))
            return found;
    return nullptr;
}

}  // namespace

void ParticleAttach::Initialize(const ParticleAttachController& controller)
{
    if (m_initialized)
        return;
    // Set before attaching, so a call that finds no matching rig still counts and is not repeated.
    m_initialized = true;
    AttachToRigs(controller);

    m_checkpointPositions.clear();
    m_checkpointRotations.clear();
    // The local poses are copied, so moving a checkpoint node later does not alter the walk. An
    // empty reference still adds a default pose, which keeps both lists aligned with
    // m_checkPoints.
    for (const QuorvEngine::Ref<Transform>& checkpoint : m_checkPoints)
    {
        const Transform* node = checkpoint.get();
        m_checkpointPositions.push_back(node != nullptr ? node->localPosition() : Vector3());
        m_checkpointRotations.push_back(node != nullptr ? node->localRotation() : Quaternion::identity);
    }
    // Must follow AttachToRigs, which sets the version index. While that is -1, or has no entry in
    // the list, checkpoint 0 keeps its own pose.
    if (!m_checkpointPositions.empty() && m_matchedNameIndex >= 0 &&
        static_cast<size_t>(m_matchedNameIndex) < m_lastCharacterCheckpoints.size())
        if (const Transform* version = m_lastCharacterCheckpoints[static_cast<size_t>(m_matchedNameIndex)].get())
        {
            m_checkpointPositions[0] = version->localPosition();
            m_checkpointRotations[0] = version->localRotation();
        }

    // No checkpoints give index -1 and a single one gives 0; Update returns at once for both.
    const int32_t count = static_cast<int32_t>(m_checkpointPositions.size());
    m_posIndex = count - 1;
    if (count > 0)
        Place(m_posIndex);
    m_totalStepDist = count >= 2 ? SegmentLength(m_posIndex) : 0.0f;
    m_remainingStepDist = m_totalStepDist;
    // Left switched off, so the walk waits until the effect is activated.
    entity()->SetActive(false);
}

void ParticleAttach::AttachToRigs(const ParticleAttachController& controller)
{
    QuorvEngine::Engine* engine = QuorvEngine::Engine::Current();
    if (engine == nullptr)
        return;
    std::vector<OMSkeleton*> rigs = engine->FindObjectsOfType<OMSkeleton>();
    for (OMSkeleton* rig : rigs)
    {
        const std::string& rigName = rig->entity()->name();
        // An empty target name is found in every rig name, so it matches all rigs.
        if (rigName.find(controller.m_targetCharacter) == std::string::npos)
            continue;
        // The first version found in a rig's name fixes the index for good. If one version's text
        // is contained in another's, the order of the list decides. An empty list selects index 0.
        if (m_matchedNameIndex < 0)
        {
            const std::vector<std::string>& versions = controller.m_targetCharacterVersions;
            if (versions.empty())
                m_matchedNameIndex = 0;
            for (size_t i = 0; i < versions.size(); ++i)
                if (rigName.find(versions[i]) != std::string::npos)
                {
                    m_matchedNameIndex = static_cast<int32_t>(i);
                    break;
                }
        }
        // There is no early exit: with several matching rigs the effect ends up on the last one
        // that has the bone.
        if (Transform* bone = FindBone(rig->transform(), m_targetBone))
        {
            transform()->SetParent(bone, false);
            transform()->SetLocalPosition(m_localOffset);
            transform()->SetLocalRotation(m_localRotate);
        }
        else
            CommonTools::Output::ErrorMsg("Error, did not find skeleton and bone");
    }
}

// Length between checkpoint index and the one below it; 0 when there is no such pair.
float ParticleAttach::SegmentLength(int32_t index) const
{
    if (index < 1 || static_cast<size_t>(index) >= m_checkpointPositions.size())
        return 0.0f;
    return Vector3::Distance(m_checkpointPositions[static_cast<size_t>(index)], m_checkpointPositions[static_cast<size_t>(index) - 1]);
}

// The index is not checked here, so the caller must pass one within the recorded poses.
void ParticleAttach::Place(int32_t index)
{
    if (Transform* mesh = m_mesh.get())
    {
        mesh->SetLocalPosition(m_checkpointPositions[static_cast<size_t>(index)]);
        mesh->SetLocalRotation(m_checkpointRotations[static_cast<size_t>(index)]);
    }
}

void ParticleAttach::Update()
{
    if (!m_initialized || m_posIndex <= 0 || static_cast<size_t>(m_posIndex) >= m_checkpointPositions.size())
        return;
    // Say 0.02 is left above checkpoint 2 and the frame covers 0.05: the remainder becomes -0.03,
    // the index drops to 2, and a segment of length 0.1 leaves 0.07. The part is then 0.03 past
    // checkpoint 2.
    m_remainingStepDist -= QuorvEngine::Time::deltaTime() * m_movementSpeed;
    // The overshoot carries into the next segment; zero-length segments are passed over in the same
    // frame, and the walk ends at checkpoint 0 however far the frame went.
    while (m_remainingStepDist < 0.0f && m_posIndex > 0)
    {
        --m_posIndex;
        if (m_posIndex == 0)
            break;
        m_totalStepDist = SegmentLength(m_posIndex);
        m_remainingStepDist += m_totalStepDist;
    }
    if (m_posIndex == 0)
    {
        Place(0);
        return;
    }
    Transform* mesh = m_mesh.get();
    if (mesh == nullptr)
        return;
    // t falls from 1 at the upper checkpoint to 0 at the lower. The test avoids dividing by zero
    // when a zero-length segment is entered with exactly nothing left over.
    const float t = m_totalStepDist > 0.0f ? m_remainingStepDist / m_totalStepDist : 0.0f;
    const size_t from = static_cast<size_t>(m_posIndex) - 1, to = static_cast<size_t>(m_posIndex);
    mesh->SetLocalPosition(Vector3::Lerp(m_checkpointPositions[from], m_checkpointPositions[to], std::clamp(t, 0.0f, 1.0f)));
    mesh->SetLocalRotation(Quaternion::Lerp(m_checkpointRotations[from], m_checkpointRotations[to], t));
}
