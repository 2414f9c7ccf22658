/*
 * Moves nodes over the navigation mesh, each frame and on request. Enabled agents share one list,
 * stepped by a single animation-phase hook. SetDestination plans corners that Step then walks;
 * Move and Warp shift the node directly. An agent keeps the mesh version it last snapped to, and
 * Step drops the path when that has changed.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(NavMeshAgent, "QuorvEngine.NavMeshAgent", Component)
{
    type.Field("speed", &NavMeshAgent::speed);
    type.Field("angularSpeed", &NavMeshAgent::angularSpeed);
    type.Field("updateRotation", &NavMeshAgent::updateRotation);
    type.Field("isStopped", &NavMeshAgent::isStopped);
}

namespace {

// How far from the mesh an agent's position or a warp may lie and still be on it.
constexpr float c_onMeshReach = NavMeshBuildSettings::agentHeight * 0.5f;
// A corner closer than this counts as reached.
constexpr float c_cornerReached = 1.0e-3f;

std::vector<NavMeshAgent*>& Stepping()
{
    static std::vector<NavMeshAgent*> s_agents;
    return s_agents;
}

// Nothing run from Step may enable or disable an agent, because OnEnable and OnDisable change the
// vector this loop walks.
void StepAll()
{
    float dt = Time::deltaTime();
    for (NavMeshAgent* agent : Stepping())
        agent->Step(dt);
}

}  // namespace

// Copies the settings only; path, mesh state and m_stepping keep their defaults, so a copy joins
// the list through its own OnEnable.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other),
      speed(other.speed),
      angularSpeed(other.angularSpeed),
      updateRotation(other.updateRotation),
      isStopped(other.isStopped)
{
}

NavMeshAgent::~NavMeshAgent()
{
    if (m_stepping)
        std::erase(Stepping(), this);
}

void NavMeshAgent::OnEnable()
{
    if (!m_stepping)
    {
        Stepping().push_back(this);
        m_stepping = true;
    }
    // The list's address is the hook's key, so one hook per engine serves every agent.
    if (Engine* engine = Engine::Current(); engine != nullptr && !engine->HasPhaseHook(Engine::Phase::kAnimation, &Stepping()))
        engine->AddPhaseHook(Engine::Phase::kAnimation, &Stepping(), StepAll);
    Snap();
}

void NavMeshAgent::OnDisable()
{
    if (m_stepping)
    {
        std::erase(Stepping(), this);
        m_stepping = false;
    }
    ResetPath();
    m_onMesh = false;
}

// The reach is 1.0, half the agent height of 2.0. The version is recorded on a miss too, so an
// agent off the mesh does not search again at every step.
void NavMeshAgent::Snap()
{
    NavMeshHit hit;
    m_onMesh = NavMesh::SamplePosition(transform()->position(), hit, c_onMeshReach, NavMesh::AllAreas);
    if (m_onMesh)
        transform()->SetPosition(hit.position);
    m_meshVersion = NavMesh::version();
}

bool NavMeshAgent::isOnNavMesh() const { return m_onMesh && !MeshChanged(); }

bool NavMeshAgent::hasPath() const { return m_cornerCount > 0 && !MeshChanged(); }

// The old path goes first, so every failure leaves none. A finite destination is stored even when
// no path to it is found.
bool NavMeshAgent::SetDestination(const Vector3& destination)
{
    ResetPath();
    if (!IsFinite(destination))
    {
        Debug::LogError("NavMeshAgent: the destination of " + entity()->name() + " is not a point");
        return false;
    }
    if (MeshChanged())
        Snap();
    m_destination = destination;
    if (!m_onMesh)
        return false;
    m_cornerCount = NavMesh::FindPath(transform()->position(), destination, m_corners.data(), maxCorners);
    m_cornerIndex = 0;
    return m_cornerCount > 0;
}

void NavMeshAgent::ResetPath()
{
    m_cornerCount = 0;
    m_cornerIndex = 0;
    m_velocity = Vector3::zero;
    m_desiredVelocity = Vector3::zero;
}

Vector3 NavMeshAgent::steeringTarget() const
{
    return hasPath() ? m_corners[static_cast<size_t>(m_cornerIndex)] : transform()->position();
}

void NavMeshAgent::Move(const Vector3& offset)
{
    if (!IsFinite(offset))
        return;
    if (MeshChanged())
        Snap();
    if (!m_onMesh)
        return;
    Vector3 from = transform()->position();
    Vector3 reached;
    if (NavMesh::MoveAlongSurface(from, from + offset, reached))
    {
        transform()->SetPosition(reached);
        // The slide may stop short of the offset, so only the distance covered counts towards the
        // velocity.
        m_movedSinceStep += reached - from;
    }
}

bool NavMeshAgent::Warp(const Vector3& position)
{
    if (!IsFinite(position))
        return false;
    ResetPath();
    transform()->SetPosition(position);
    Snap();
    return m_onMesh;
}

bool NavMeshAgent::Raycast(const Vector3& target, NavMeshHit& hit) const
{
    return NavMesh::Raycast(transform()->position(), target, hit);
}

void NavMeshAgent::Step(float deltaTime)
{
    if (MeshChanged())
    {
        ResetPath();
        m_onMesh = false;
        Snap();
    }
    const Vector3 moved = m_movedSinceStep;
    m_movedSinceStep = Vector3::zero;
    // isStopped keeps the corners, so clearing it resumes the same path. The negated comparison
    // also catches a NaN time.
    if (!hasPath() || isStopped || !m_onMesh || !(deltaTime > 0))
    {
        // Without a path the agent goes as fast as it was moved by hand since the last step.
        m_velocity = deltaTime > 0 ? moved / deltaTime : Vector3::zero;
        m_desiredVelocity = Vector3::zero;
        return;
    }
    Vector3 start = transform()->position();
    Vector3 position = start;
    // The distance this step may cover, spent corner by corner. At speed 3.5 and 0.1 s it is 0.35:
    // a corner 0.2 away is reached and the remaining 0.15 goes towards the next.
    float budget = std::max(speed, 0.0f) * deltaTime;
    Vector3 heading = Vector3::zero;
    while (m_cornerIndex < m_cornerCount)
    {
        Vector3 corner = m_corners[static_cast<size_t>(m_cornerIndex)];
        Vector3 toCorner = corner - position;
        float distance = toCorner.magnitude();
        if (distance > c_cornerReached)
            heading = toCorner / distance;
        if (distance > budget)
        {
            position = position + toCorner * (budget / distance);
            break;
        }
        position = corner;
        budget -= distance;
        ++m_cornerIndex;
    }
    // The corners are joined by straight lines; the slide brings the end point onto the surface.
    // If it fails, the straight-line point stands.
    Vector3 reached = position;
    if (NavMesh::MoveAlongSurface(start, position, reached))
        position = reached;
    transform()->SetPosition(position);
    m_desiredVelocity = heading * std::max(speed, 0.0f);
    m_velocity = (position - start) / deltaTime;
    // Height is dropped so the agent stays upright as it turns: at 120 degrees per second and 0.1
    // s, by at most 12 degrees.
    Vector3 flat(heading.x, 0, heading.z);
    if (updateRotation && flat.sqrMagnitude() > 1.0e-8f)
        transform()->SetRotation(Quaternion::RotateTowards(transform()->rotation(), Quaternion::LookRotation(flat),
                                                           std::max(angularSpeed, 0.0f) * deltaTime));
    // ResetPath also zeroes the velocities just set, so an agent that arrives reads as standing
    // still.
    if (m_cornerIndex >= m_cornerCount)
        ResetPath();  // arrived
}

}  // namespace QuorvEngine
