#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMesh.h"

namespace QuorvEngine {

// Walks its node over the navigation mesh: along a planned path in the engine's animation phase, or by
// offsets and warps its owner asks for. The node's world position is the agent's position.
class NavMeshAgent final : public Component
{
    QUORV_TYPE(NavMeshAgent, Component)

public:
    static constexpr int32_t maxCorners = 32;

    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override;

    float speed = 3.5f;
    float angularSpeed = 120.0f;  // degrees per second
    bool updateRotation = true;
    bool isStopped = false;

    // Plans a path at once from the agent's mesh point to the mesh point nearest the destination. False,
    // with no path, when either end has no mesh near or the destination is no point.
    bool SetDestination(const Vector3& destination);
    Vector3 destination() const { return m_destination; }
    bool hasPath() const;
    bool isOnNavMesh() const;
    void ResetPath();

    Vector3 velocity() const { return m_velocity; }
    Vector3 desiredVelocity() const { return m_desiredVelocity; }
    // The corner the agent steers for; its own position when it has no path.
    Vector3 steeringTarget() const;

    // Slides the agent along the mesh surface by the offset; it never leaves the mesh.
    void Move(const Vector3& offset);
    // Places the agent at the mesh point near the position when there is one, else off the mesh there.
    bool Warp(const Vector3& position);
    // A straight-line trace over the mesh from the agent's position (see NavMesh::Raycast).
    bool Raycast(const Vector3& target, NavMeshHit& hit) const;

    void Step(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool TakesFrameSteps() const override { return false; }

private:
    void Snap();
    bool MeshChanged() const { return m_meshVersion != NavMesh::version(); }

    std::array<Vector3, maxCorners> m_corners{};
    int32_t m_cornerCount = 0;
    int32_t m_cornerIndex = 0;
    Vector3 m_destination;
    Vector3 m_velocity;
    Vector3 m_desiredVelocity;
    // How far Move carried the agent since its last step.
    Vector3 m_movedSinceStep;
    uint64_t m_meshVersion = 0;
    bool m_onMesh = false;
    bool m_stepping = false;
};

}  // namespace QuorvEngine
