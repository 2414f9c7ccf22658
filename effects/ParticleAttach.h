#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class ParticleAttachController;

// An effect carried on a character's bone whose moving part runs along a chain of checkpoints, from
// the last down to the first, at a steady speed, and then rests on the first. Its controller attaches
// it to the rig and then switches it on. A chain of fewer than two checkpoints never moves.
class ParticleAttach : public QuorvEngine::Component
{
    QUORV_TYPE(ParticleAttach, QuorvEngine::Component)

public:
    QuorvEngine::Vector3 m_localOffset;
    QuorvEngine::Quaternion m_localRotate = QuorvEngine::Quaternion::identity;
    // The moving part.
    QuorvEngine::Ref<QuorvEngine::Transform> m_mesh;
    std::string m_targetBone;
    float m_movementSpeed = 0.1f;
    std::vector<QuorvEngine::Ref<QuorvEngine::Transform>> m_checkPoints;
    // Per character version, the pose checkpoint 0 takes instead of its own.
    std::vector<QuorvEngine::Ref<QuorvEngine::Transform>> m_lastCharacterCheckpoints;
    std::vector<QuorvEngine::Vector3> m_checkpointPositions;
    std::vector<QuorvEngine::Quaternion> m_checkpointRotations;
    int32_t m_matchedNameIndex = -1;
    int32_t m_posIndex = -1;
    float m_totalStepDist = 0.0f;
    float m_remainingStepDist = 0.0f;
    bool m_initialized = false;

    // Once: attaches to the bone of the matching rigs, records the checkpoints and starts at the last.
    void Initialize(const ParticleAttachController& controller);

protected:
    void Update() override;

private:
    void AttachToRigs(const ParticleAttachController& controller);
    float SegmentLength(int32_t index) const;
    void Place(int32_t index);
};
