#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// The shape an obstacle cuts. Stored as these numbers: never renumber.
enum class NavMeshObstacleShape : int32_t
{
    Cylinder = 0,
    Box = 1,
};
QUORV_DECLARE_TYPE(NavMeshObstacleShape)

class NavMeshObstacle;

// A world-space piece cut out of the navigation meshes by one obstacle: an upright box's bounds or a
// cylinder's base centre, radius and height.
struct NavMeshCut
{
    const NavMeshObstacle* owner = nullptr;
    NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
    Vector3 min;
    Vector3 max;
    Vector3 base;
    float radius = 0;
    float height = 0;
};

// While enabled and carving, cuts its shape (centre and size or radius and height, in the node's space)
// out of the navigation meshes; it cuts again once it has moved farther than the threshold from where it
// last cut. Switching carving off or disabling it gives the ground back.
class NavMeshObstacle final : public Component
{
    QUORV_TYPE(NavMeshObstacle, Component)

public:
    NavMeshObstacle() = default;
    NavMeshObstacle(const NavMeshObstacle& other);
    ~NavMeshObstacle() override;

    NavMeshObstacleShape shape = NavMeshObstacleShape::Cylinder;
    Vector3 center;
    Vector3 size = Vector3(1, 1, 1);
    float radius = 0.5f;
    float height = 2.0f;
    float carveMoveThreshold = 0.1f;

    bool carving() const { return m_carving; }
    void SetCarving(bool carving);

    // The cuts of every obstacle now cutting, and the frame step that re-cuts moved obstacles.
    static const std::vector<NavMeshCut>& Cuts();
    static void StepAll();

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool TakesFrameSteps() const override { return false; }

private:
    bool Refresh();
    // Puts this obstacle's cut, or its absence, into the cut list and the meshes.
    void Recut();
    void CutNow();
    bool Shape(NavMeshCut& cut) const;

    bool m_carving = false;
    bool m_live = false;     // enabled on an active node
    bool m_cutting = false;  // its shape is in the last cut
    mutable bool m_reported = false;  // the missing size was reported
    Vector3 m_cutPosition;
};

}  // namespace QuorvEngine
