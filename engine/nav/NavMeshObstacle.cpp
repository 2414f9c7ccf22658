/*
 * Keeps the holes that obstacles cut in the navigation meshes in step with their nodes. Enabled
 * obstacles share one list, which an animation-phase hook walks. Refresh decides whether a cut
 * must appear, move or go, Recut records that in the cut list and the meshes, and ApplyCuts
 * rebuilds the ground. Enabling, disabling and SetCarving do not wait for the hook but go through
 * CutNow.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(NavMeshObstacleShape, "QuorvEngine.NavMeshObstacleShape")
{
    type.Add("Cylinder", NavMeshObstacleShape::Cylinder).Add("Box", NavMeshObstacleShape::Box);
}

QUORV_REGISTER_TYPE(NavMeshObstacle, "QuorvEngine.NavMeshObstacle", Component)
{
    type.Field("shape", &NavMeshObstacle::shape);
    type.Field("center", &NavMeshObstacle::center);
    type.Field("size", &NavMeshObstacle::size);
    type.Field("radius", &NavMeshObstacle::radius);
    type.Field("height", &NavMeshObstacle::height);
    type.Field("carveMoveThreshold", &NavMeshObstacle::carveMoveThreshold);
    type.Property("carving", &NavMeshObstacle::carving, &NavMeshObstacle::SetCarving);
}

namespace {

std::vector<NavMeshObstacle*>& Live()
{
    static std::vector<NavMeshObstacle*> s_obstacles;
    return s_obstacles;
}

std::vector<NavMeshCut>& CutList()
{
    static std::vector<NavMeshCut> s_cuts;
    return s_cuts;
}

}  // namespace

// m_live and m_cutting are not copied, so a copy cuts nothing until it is enabled.
NavMeshObstacle::NavMeshObstacle(const NavMeshObstacle& other)
    : Component(other),
      shape(other.shape),
      center(other.center),
      size(other.size),
      radius(other.radius),
      height(other.height),
      carveMoveThreshold(other.carveMoveThreshold),
      m_carving(other.m_carving)
{
}

NavMeshObstacle::~NavMeshObstacle()
{
    if (!m_live)
        return;
    std::erase(Live(), this);
    if (m_cutting)
    {
        // With m_cutting cleared, Recut skips Shape and only takes the cut away, so the transform
        // is not read during destruction.
        m_cutting = false;
        CutNow();
    }
}

const std::vector<NavMeshCut>& NavMeshObstacle::Cuts() { return CutList(); }

void NavMeshObstacle::StepAll()
{
    // Obstacles that moved together are cut together, so a tile they share is rebuilt once.
    bool changed = false;
    for (NavMeshObstacle* obstacle : Live())
        if (obstacle->Refresh())
        {
            obstacle->Recut();
            changed = true;
        }
    if (changed)
        NavMesh::ApplyCuts();
}

// Before the obstacle is enabled this just stores the flag, as Refresh finds nothing to change.
// Clearing m_reported lets an unusable size be logged again.
void NavMeshObstacle::SetCarving(bool carving)
{
    m_carving = carving;
    m_reported = false;
    if (Refresh())
        CutNow();
}

void NavMeshObstacle::OnEnable()
{
    if (!m_live)
    {
        Live().push_back(this);
        m_live = true;
    }
    if (Engine* engine = Engine::Current(); engine != nullptr && !engine->HasPhaseHook(Engine::Phase::kAnimation, &Live()))
        engine->AddPhaseHook(Engine::Phase::kAnimation, &Live(), StepAll);
    if (Refresh())
        CutNow();
}

void NavMeshObstacle::OnDisable()
{
    if (!m_live)
        return;
    std::erase(Live(), this);
    m_live = false;
    if (m_cutting)
    {
        m_cutting = false;
        CutNow();
    }
}

// Tells whether the cut is out of date and, if so, notes the new state; the caller must then
// recut. Distance is measured from the last cut, so small moves add up: with a threshold of 0.1,
// two moves of 0.06 the same way trigger a recut at the second.
bool NavMeshObstacle::Refresh()
{
    NavMeshCut cut;
    bool wants = m_live && m_carving && Shape(cut);
    Vector3 position = transform()->position();
    bool moved = wants && m_cutting && (position - m_cutPosition).magnitude() > carveMoveThreshold;
    if (wants == m_cutting && !moved)
        return false;
    m_cutting = wants;
    m_cutPosition = position;
    return true;
}

void NavMeshObstacle::CutNow()
{
    Recut();
    NavMesh::ApplyCuts();
}

void NavMeshObstacle::Recut()
{
    // Erasing first keeps at most one cut per obstacle in the list.
    std::erase_if(CutList(), [this](const NavMeshCut& cut) { return cut.owner == this; });
    NavMeshCut cut;
    if (m_cutting && Shape(cut))
    {
        CutList().push_back(cut);
        NavMesh::Carve(cut);
    }
    else
    {
        NavMesh::Uncarve(this);
    }
}

bool NavMeshObstacle::Shape(NavMeshCut& cut) const
{
    Vector3 scale = transform()->lossyScale();
    // A mirrored node has a negative scale, which would turn the extents inside out.
    scale = Vector3(std::abs(scale.x), std::abs(scale.y), std::abs(scale.z));
    bool box = shape == NavMeshObstacleShape::Box;
    bool usable = IsFinite(center) &&
                  (box ? IsFinite(size) && size.x > 0 && size.y > 0 && size.z > 0
                       : std::isfinite(radius) && std::isfinite(height) && radius > 0 && height > 0);
    if (!usable)
    {
        // Refresh asks at every step, so the flag limits the message to one until the size is
        // usable again or SetCarving is called.
        if (!m_reported && m_live && m_carving)
            Debug::LogError("NavMeshObstacle: the obstacle " + entity()->name() +
                            " has no size; it cuts nothing");
        m_reported = true;
        return false;
    }
    m_reported = false;
    Vector3 middle = transform()->TransformPoint(center);
    cut.owner = this;
    cut.shape = shape;
    if (box)
    {
        // The upright bounds of the turned box.
        Vector3 half(size.x * scale.x * 0.5f, size.y * scale.y * 0.5f, size.z * scale.z * 0.5f);
        // Each axis takes the farthest of the eight turned corners. Half extents of 1, 0.5, 2
        // turned 90 degrees about y reach 2, 0.5, 1.
        Vector3 reach;
        for (int corner = 0; corner < 8; ++corner)
        {
            Vector3 local((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                          (corner & 4) ? half.z : -half.z);
            Vector3 turned = transform()->rotation() * local;
            reach = Vector3(std::max(reach.x, std::abs(turned.x)), std::max(reach.y, std::abs(turned.y)),
                            std::max(reach.z, std::abs(turned.z)));
        }
        cut.min = middle - reach;
        cut.max = middle + reach;
    }
    else
    {
        // The cylinder stays upright whatever the node's rotation, and its radius follows the
        // wider horizontal scale: radius 0.5 and height 2 at scale (2, 3, 1) give 1 and 6, with
        // the base 3 below the middle.
        cut.radius = radius * std::max(scale.x, scale.z);
        cut.height = height * scale.y;
        cut.base = middle - Vector3(0, cut.height * 0.5f, 0);
    }
    return true;
}

}  // namespace QuorvEngine
