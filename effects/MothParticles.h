#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"

// Moths circling a lamp: once their particle system has emitted its full count, the moths are its
// particles, each flying to random points of a region around the node. The main character coming at them
// scares them off toward the flee point; they come back a few seconds after the danger has gone.
// Positions are in the system's space, and the particles never expire.
class MothParticles : public QuorvEngine::Component
{
    QUORV_TYPE(MothParticles, QuorvEngine::Component)

public:
    enum class RegionType : int32_t
    {
        kCylinder = 0,
        kCapsule = 1,
    };
    QUORV_DECLARE_NESTED_TYPE(RegionType)
    enum class State : int32_t
    {
        kNormal = 0,
        kFleeing = 1,
        kFled = 2,
    };

    RegionType m_regionType = RegionType::kCylinder;
    float m_radius = 1.0f;
    float m_height = 1.0f;
    float m_speed = 1.2f;
    QuorvEngine::Ref<QuorvEngine::Transform> m_fleePoint;
    bool m_initialized = false;
    QuorvEngine::Ref<QuorvEngine::ParticleSystem> m_particleSystem;
    std::vector<QuorvEngine::ParticleSystem::Particle> m_particles;
    std::vector<QuorvEngine::Vector3> m_destinations;
    std::vector<float> m_distances;
    QuorvEngine::Vector3 m_fleeVector;
    float m_lifeTime = 8.0f;
    float m_dangerTimer = 0.0f;
    float m_currentSpeed = 0.0f;
    State m_state = State::kNormal;

protected:
    void Update() override;

private:
    void Initialize();
    QuorvEngine::Vector3 RandomPosition() const;
    void ResetDestinations();
    void CheckDanger(float dt);
    void MoveParticles(float dt);
};
